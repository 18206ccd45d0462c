#include "GameIdentity.h"

#include "KEServices.h"

// Each system's custom for a program's settings folder: ~/.config/beatmire, %APPDATA%\Beatmire.
#ifdef _WIN32
constexpr const char* SettingsFolder = "Beatmire";
#else
constexpr const char* SettingsFolder = "beatmire";
#endif

void applyGameIdentity()
{
    static const GameIdentity identity = {
        "BEATMIRE_",          "data",        BEATMIRE_INSTALLED_DATA_PARENT, BEATMIRE_BUILD_TREE,
        BEATMIRE_SOURCE_TREE, SettingsFolder};
    SetGameIdentity(identity);
}
