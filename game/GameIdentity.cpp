#include "GameIdentity.h"

#include "KESystem.h"

// Each system's custom for a program's settings folder: ~/.config/beatmire, %APPDATA%\Beatmire.
// The Windows install keeps data\ beside the program, where the data folder is looked for anyway.
#ifdef _WIN32
constexpr const char* SettingsFolder = "Beatmire";
constexpr const char* InstalledDataParent = nullptr;
#else
constexpr const char* SettingsFolder = "beatmire";
constexpr const char* InstalledDataParent = BEATMIRE_INSTALLED_DATA_PARENT;
#endif

void applyGameIdentity()
{
    static const GameIdentity identity = {
        "BEATMIRE_", "data", InstalledDataParent, BEATMIRE_BUILD_TREE, BEATMIRE_SOURCE_TREE, SettingsFolder};
    SetGameIdentity(identity);
}
