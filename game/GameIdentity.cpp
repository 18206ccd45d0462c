#include "GameIdentity.h"

#include "KEServices.h"

// Each system's custom for a program's settings folder: ~/.config/beatmire, %APPDATA%\Beatmire.
// The Windows install keeps data\ beside the program, where the data folder is looked for anyway;
// so does the Windows build folder, through a link to the source tree's, so that the program
// names no folder of the machine it was built on.
#ifdef _WIN32
constexpr const char* SettingsFolder = "Beatmire";
constexpr const char* InstalledDataParent = nullptr;
constexpr const char* BuildTree = nullptr;
constexpr const char* SourceTree = nullptr;
#else
constexpr const char* SettingsFolder = "beatmire";
constexpr const char* InstalledDataParent = BEATMIRE_INSTALLED_DATA_PARENT;
constexpr const char* BuildTree = BEATMIRE_BUILD_TREE;
constexpr const char* SourceTree = BEATMIRE_SOURCE_TREE;
#endif

// What tells the game's data folder from another folder named data: the room layout and the
// images of the first screen and of the cursor.
constexpr const char* DataFolderMarks[] = {"newlayout.txt",      "Icons/Oakhaven_Marrowby_WEB_RED.png",
                                           "Menu/Copyright.png", "Menu/TeamGameLogo.png",
                                           "Icons/cursor2.png",  nullptr};

void applyGameIdentity()
{
    static const GameIdentity identity = {"BEATMIRE_", "data",         InstalledDataParent, BuildTree,
                                          SourceTree,  SettingsFolder, DataFolderMarks};
    SetGameIdentity(identity);
}
