/*
 * Starts the game's own screens inside an EngineRun and gives tests helpers to aim the cursor at
 * world positions and compare drawn frames. The constructor loads the shared mesh and cursor
 * texture and registers the states; the destructor releases them while the engine is still up.
 * Aiming is done in two steps: a check at the end of one frame works out the position, and the
 * cursor moves there in the next.
 */
#include "ScreenRun.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEWindow.h"
#include "audio/AudioManager.h"
#include "gameplay/Interactions.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/LogoScreen.h"
#include "screens/MainMenu.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

ScreenRun::ScreenRun(GameStateId firstState, int width, int height) : engine(width, height)
{
    resetGameState();
    if (!engine.started()) {
        return;
    }
    SetVSync(false);
    audioManager.initialize();
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    cursorTexture = LoadTexture(".\\data\\Icons\\cursor2.png");
    setCameraStartValues();
    RegisterGameStates();
    SetInitialState(firstState);
}

// The engine member is destroyed after this body, so the mesh and texture are freed before its
// destructor calls SystemExit.
ScreenRun::~ScreenRun()
{
    if (!engine.started()) {
        return;
    }
    clearObjects();
    audioManager.stopAll();
    // The renderer keeps its window mode and swap interval across runs in one process; the next
    // run expects the window and the vertical sync the program starts with.
    if (settings.fullscreenOn) {
        toggleFullscreen();
    }
    SetVSync(false);
    MeshFree(unitSquareMesh);
    UnloadTexture(cursorTexture);
    unitSquareMesh = nullptr;
    cursorTexture = nullptr;
}

// Maps world units, with the origin at the centre and y upwards, to client pixels with y
// downwards. At 800 x 600, (100, 50) becomes (500, 250).
void worldToClient(Vec2 world, int width, int height, int* x, int* y)
{
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    // The width of the largest 4:3 area that fits the window. At 1920 x 1080 it is 1440, so a
    // world unit is 1.8 pixels and (100, 50) lands on (1140, 450).
    float fitted = std::min(w, h * 4.0f / 3.0f);
    *x = static_cast<int>(std::lround(w * 0.5f + world.x * fitted / 800.0f));
    *y = static_cast<int>(std::lround(h * 0.5f - world.y * fitted / 800.0f));
}

Vec2 centreOf(const GameObject* object)
{
    return object->transform.position;
}

ScriptFrame ScreenRun::pointAt(int frame, std::function<Vec2()> where)
{
    EXPECT_GE(frame, 1) << "the screen's objects exist from its init, before frame 0";
    // Evaluated after the previous frame's draw, so a moving target is aimed at where it then
    // stands. The action is added before the next frame's are applied.
    engine.at(frame - 1).check([this, frame, where] {
        int x = 0;
        int y = 0;
        worldToClient(where(), engineWindow.clientWidth, engineWindow.clientHeight, &x, &y);
        engine.at(frame).moveCursor(x, y);
    });
    return engine.at(frame);
}

ScriptFrame ScreenRun::pointAt(int frame, Vec2 world)
{
    return pointAt(frame, [world] { return world; });
}

ScriptFrame ScreenRun::pointAt(int frame, GameObject* const& object)
{
    // Keeps the address of the caller's pointer, so it may be filled in after this call. The
    // variable must outlive the check and hold an object by then.
    GameObject* const* held = &object;
    return pointAt(frame, [held] { return centreOf(*held); });
}

void ScreenRun::clickAt(int frame, Vec2 world)
{
    // The tap is scheduled before the cursor move, yet both are applied before the frame's first
    // event is handed out, so the press meets the new position.
    pointAt(frame, world).tap(MouseLeft);
}

void ScreenRun::clickOn(int frame, GameObject* const& object)
{
    pointAt(frame, object).tap(MouseLeft);
}

namespace {

// The frame in the back buffer, after the squares still gathered for one instanced draw.
std::vector<uint32_t> readBackFrame()
{
    FlushQuads();
    std::vector<uint32_t> rgba(static_cast<size_t>(engineWindow.clientWidth) *
                               static_cast<size_t>(engineWindow.clientHeight));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, engineWindow.clientWidth, engineWindow.clientHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return rgba;
}

}  // namespace

// Counts pixels whose colour differs at all between the current back buffer and a redraw under the
// change. Call it after a draw and before the swap, as a check does.
size_t pixelsDifferingWhenDrawnAgain(const std::function<void()>& change, const std::function<void()>& undo)
{
    std::vector<uint32_t> first = readBackFrame();
    change();
    drawScreen();
    std::vector<uint32_t> again = readBackFrame();
    // Undone only after the second read, because that read flushes gathered squares and they must
    // be drawn under the change.
    undo();
    size_t differing = 0;
    for (size_t p = 0; p < first.size(); ++p) {
        differing += first[p] != again[p] ? 1 : 0;
    }
    return differing;
}

size_t pixelsDifferingWhenDrawnOneByOne()
{
    return pixelsDifferingWhenDrawnAgain([] { SetQuadBatching(false); }, [] { SetQuadBatching(true); });
}
