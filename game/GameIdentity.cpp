#include "GameIdentity.h"

#include "KESystem.h"

// Each system's custom for a program's settings folder: ~/.config/beatmire, %APPDATA%\Beatmire.
#ifdef _WIN32
constexpr const char* SettingsFolder = "Beatmire";
#else
constexpr const char* SettingsFolder = "beatmire";
#endif

// What tells the game's data folder from another folder named data: the room layout and the
// images of the first screen and of the cursor.
constexpr const char* DataFolderMarks[] = {"newlayout.txt",      "Icons/Oakhaven_Marrowby_WEB_RED.png",
                                           "Menu/Copyright.png", "Menu/TeamGameLogo.png",
                                           "Icons/cursor2.png",  nullptr};

void applyGameIdentity()
{
    static const GameIdentity identity = {"BEATMIRE_",
                                          "data",
                                          BEATMIRE_INSTALLED_DATA_PARENT,
                                          BEATMIRE_BUILD_TREE,
                                          BEATMIRE_SOURCE_TREE,
                                          SettingsFolder,
                                          DataFolderMarks};
    SetGameIdentity(identity);
}
