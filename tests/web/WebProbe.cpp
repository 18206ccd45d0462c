// Linked into the game for the page's own tests (the beatmire_probe page): once every frame is
// drawn it tells the page what the game is doing, so that a test driving the page as a player
// can see the state, where Alex stands, where the shield faces, whether the room is paused, what
// the options are and where the buttons it presses are. A test that wants one room writes it to
// ProbeLayoutPath in the page's files and sets Module.probeUseLayout before Play.
#include "GameStateIds.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "level/Level.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "settings/Settings.h"

#include <emscripten.h>

#include <vector>

namespace {

const char* const ProbeLayoutPath = "/probe-layout.txt";

// The buttons the page's tests press, by the names the screens give them; the test clicks where
// the game has them, so that a screen laid out anew needs no change there.
const char* const ProbedButtons[] = {"PlayB", "OptionsB", "MenuB", "YESExitB", "BGMObj"};

// Module.probe.buttons[name]: the world position of the first shown object of that name.
void PublishButtons()
{
    EM_ASM({ Module.probe.buttons = {}; });
    std::vector<GameObject*> found;
    for (const char* name : ProbedButtons) {
        found.clear();
        findObjectsByName(name, found);
        for (const GameObject* object : found) {
            if (object->alive && object->visible) {
                // The array in parentheses too.
                EM_ASM(
                    {
                        Module.probe.buttons[UTF8ToString($0)] = ([ $1, $2 ]);
                    },
                    name, object->transform.position.x, object->transform.position.y);
                break;
            }
        }
    }
}

void PublishFrame()
{
    if (EM_ASM_INT({ return Module.probeUseLayout ? 1 : 0; }) != 0) {
        levelState.layoutPath = ProbeLayoutPath;
    }
    const player* alex = currentState == StateLevel ? runState.playerObject : nullptr;
    const shield* guard = alex != nullptr ? alex->shieldObject : nullptr;
    EM_ASM(
        {
            // In parentheses: the preprocessor would split the object at its commas.
            Module.probe = ({
                state : $0,
                inRoom : $1 != 0,
                alexX : $2,
                alexY : $3,
                shieldRotation : $4,
                levelMode : $5,
                clientWidth : $6,
                clientHeight : $7,
                musicOn : $8 != 0,
                fullscreenOn : $9 != 0,
                frames : (Module.probe ? Module.probe.frames : 0) + 1
            });
        },
        currentState, alex != nullptr ? 1 : 0, alex != nullptr ? alex->transform.position.x : 0.0f,
        alex != nullptr ? alex->transform.position.y : 0.0f,
        guard != nullptr ? guard->transform.rotation : 0.0f, static_cast<int>(levelState.mode),
        windowState.clientWidth, windowState.clientHeight, settings.musicEnabled ? 1 : 0,
        settings.fullscreenOn ? 1 : 0);
    PublishButtons();
}

// Set before the game's main runs; the engine calls it from its first frame on.
struct InstallProbe {
    InstallProbe() { frameDrawnHook = PublishFrame; }
} installProbe;

}  // namespace
