/*
 * Gives each gameplay test a temporary working directory and reset gameplay state, and undoes both
 * afterwards. SetUp saves the old directory before it moves, and TearDown reads scratchFolder to
 * learn whether the move happened. The helpers build objects with addObject and link them through
 * runState.playerObject, so addPlayer has to run before addShield. stepFrame then advances the
 * objects one frame at a time.
 */
#include "GameplayFixture.h"

#include "EngineState.h"
#include "GameStates.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"
#include "gameplay/Bullet.h"
#include "gameplay/Interactions.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

void resetGameplayState()
{
    clearObjects();
    resetGameState();
    nextState = StateLevel;
}

void GameplayTest::SetUp()
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    savedDirectory = cwd;
    // mkdtemp writes the chosen name over the trailing X characters, so the template must be a
    // writable array.
    char folder[] = "/tmp/beatmire-gameplay-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    scratchFolder = folder;
    // An empty data folder here is the first the game's paths resolve against: without the game's
    // marks asked for, it is taken as the game's.
    ASSERT_EQ(mkdir("data", 0700), 0);
    PlatformSetDataFolderMarks(nullptr);
    resetGameplayState();
    ResetFrameClock();
    ClearInput();
    engineInput.mousePosition = Vec2(0.0f, 0.0f);
    engineWindow.clientWidth = 800;
    engineWindow.clientHeight = 600;
    camera.transform = Transform(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.0f);
    camera.fitCameraToWindow();
}

void GameplayTest::TearDown()
{
    resetGameplayState();
    // A set-up that stopped short never left the working directory, which must stay as it is.
    if (scratchFolder.empty()) {
        return;
    }
    // rmdir takes only empty folders, so the layout file goes first, then data, and the scratch
    // folder last, once the process has left it. A test that wrote no layout makes this remove
    // fail, and the result is ignored.
    std::remove((scratchFolder + "/data/newlayout.txt").c_str());
    rmdir((scratchFolder + "/data").c_str());
    ASSERT_EQ(chdir(savedDirectory.c_str()), 0);
    rmdir(scratchFolder.c_str());
}

player* GameplayTest::addPlayer(float x, float y)
{
    runState.playerObject =
        addObject(new player, "player", x, y, CellWidth, CellHeight, 0.0f, unitSquareMesh, nullptr);
    // Centred on the origin, the box reaches 125 units past the 800 x 600 view at each side and
    // 105 above and below.
    GameObject* box =
        addObject(new GameObject, "redfeedbackbox", 0, 0, 1050, 810, 0, unitSquareMesh, nullptr);
    box->visible = false;
    box->layer = 12.0f;
    runState.playerObject->hitFeedbackBox = box;
    runState.playerObject->shieldRaised = false;
    return runState.playerObject;
}

shield* GameplayTest::addShield()
{
    const Vec2 at = runState.playerObject->transform.position;
    shield* guard = addObject(new shield, "shield", at.x, at.y, 1, 1, 0, unitSquareMesh, nullptr);
    runState.playerObject->shieldObject = guard;
    runState.playerObject->shieldRaised = true;
    guard->setupShield();
    guard->kind = KindShield;
    return guard;
}

bullet* GameplayTest::addShot(float x, float y, Vec2 direction, bool stuns, float speed)
{
    bullet* shot = addObject(new bullet(stuns, speed, 0, false), "bullet", x, y, stuns ? 14.0f : 7.0f, 20.0f,
                             0.0f, unitSquareMesh, nullptr);
    shot->direction = direction;
    return shot;
}

// The relative path lands in the scratch folder because SetUp has changed directory. A failed open
// ends this function only, and the calling test goes on.
void GameplayTest::writeLayout(const std::string& text)
{
    FILE* file = std::fopen("data/newlayout.txt", "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void GameplayTest::stepFrame()
{
    updateObjects();
    resolveInteractions();
}
