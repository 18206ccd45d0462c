/*
 * Runs one playing room as an engine state under scripted input and can record hashes of the
 * gameplay state as it goes. The callbacks are free functions, so a run's settings reach them
 * through file-level variables that the PlayRun constructor and hashEvery fill in. Two runs alive
 * at once would overwrite each other's settings. loadRoom fills the textures that initRoom hands
 * to the objects, and updateRoom relies on the player, stairs and point total that initRoom leaves
 * in runState.
 */
#include "PlayRun.h"

#include "GameplayFixture.h"

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"
#include "audio/AudioManager.h"
#include "gameplay/Enemies.h"
#include "gameplay/GameplayTextures.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "input/Controls.h"
#include "objects/Animation.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include <cstring>

namespace {

constexpr uint8_t KeyNextRoom = 'N';

std::function<void()> roomBuilder;
bool drawingList = true;
int hashInterval = 0;
std::vector<PlayHash> recordedHashes;

void loadRoom()
{
    loadGameplayTextures();
    loadEffectSounds();
    startRunCounters();
}

void initRoom()
{
    const GameplayTextures& t = gameplayTextures;
    runState.playerObject = addObject(new player, "player", 0, 0, 1, 1, 0, unitSquareMesh, t.alexFrame);
    setAnimation(runState.playerObject, loadAnimation(".\\data\\Animation Data\\alex_anim"));
    runState.playerObject->animLoop = true;
    playAnimation(runState.playerObject);
    runState.playerObject->animSpeed = 0.2f;
    runState.stairsObject = nullptr;
    // Emptied before the builder adds this room's enemies, so that the point total below counts
    // them alone.
    enemyList.clear();
    if (roomBuilder) {
        roomBuilder();
    } else {
        readRoomLayout(".\\data\\newlayout.txt");
    }
    // Read only after the room is built, because building may move the player; the stairs and the
    // shield both start here.
    const Vec2 start = runState.playerObject->transform.position;
    runState.stairsObject = addObject(new end, "end", start.x, start.y, 50, 50, 0, unitSquareMesh, t.stairs);
    runState.stairsObject->layer = 9.0f;
    runState.stairsObject->active = false;
    runState.stairsObject->visible = false;
    GameObject* box =
        addObject(new GameObject, "redfeedbackbox", 0, 0, 1050, 810, 0, unitSquareMesh, t.hitFeedback);
    box->visible = false;
    box->layer = 12.0f;
    runState.playerObject->hitFeedbackBox = box;
    shield* guard = addObject(new shield, "shield", start.x, start.y, 1, 1, 0, unitSquareMesh, nullptr);
    runState.playerObject->shieldObject = guard;
    guard->setupShield();
    guard->kind = KindShield;
    // Only enemies pushed onto enemyList count. A room without them starts at zero, so its stairs
    // appear in the first update.
    runState.roomPointsLeft = 0;
    for (Enemy* enemy : enemyList) {
        runState.roomPointsLeft += enemy->pointValue;
    }
    // Sorting comes after the layers are assigned, or the stairs and the overlay would be placed
    // by their earlier values.
    sortObjectsByLayer();
}

void updateRoom()
{
    audioManager.update();
    Transform& body = runState.playerObject->transform;
    const float w = body.scale.x, h = body.scale.y;
    // The margin is the full width, not half: a player 800/35 (about 22.86) wide keeps its centre
    // within 377.14 of the middle. This runs before the frame's movement, so a step past the limit
    // is pulled back on the next update.
    body.position.x = ClampToRange(body.position.x, w - 400.0f, 400.0f - w);
    body.position.y = ClampToRange(body.position.y, h - 300.0f, 300.0f - h);
    if (runState.roomPointsLeft <= 0) {
        runState.stairsObject->active = true;
        runState.stairsObject->visible = true;
    }
    // Stored before updateObjects so that the player's update can act on this frame's input.
    const PlayerCommand command = buildPlayerCommand();
    followCommandPointing(command);
    runState.playerObject->command = command;
    updateObjects();
    resolveInteractions();
    // The interval test comes first, so zero turns hashing off and never reaches the modulo. An
    // interval of 10 records frame counts 10, 20, 30 and so on.
    if (hashInterval > 0 && engineClock.frameCount % hashInterval == 0) {
        recordedHashes.push_back({engineClock.frameCount, gameplayStateHash()});
    }
    if (IsKeyTriggered(KeyNextRoom)) {
        nextState = GameStateRestart;
    }
    // Neither of these states is registered here, so the request becomes a restart with fresh
    // counters.
    if (nextState == StateLose || nextState == StateWin) {
        startRunCounters();
        nextState = GameStateRestart;
    }
}

void drawRoom()
{
    camera.fitCameraToWindow();
    if (drawingList) {
        drawObjects(camera);
    }
}

void freeRoom()
{
    clearObjects();
    audioManager.stopAll();
}

void unloadRoom()
{
    unloadGameplayTextures();
    clearAnimationCache();
}

// Folds in one byte at a time, xor then multiply, so the order of the add calls matters as well as
// the values. Floats enter by their bits: 0.0f and -0.0f give different hashes.
struct Hasher {
    uint64_t value = 1469598103934665603ull;
    void bytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    void add(float f) { bytes(&f, sizeof f); }
    void add(int32_t i) { bytes(&i, sizeof i); }
    // The cast selects the int32_t overload; without it the call would resolve to itself and
    // recurse.
    void add(bool b) { add(static_cast<int32_t>(b)); }
};

}  // namespace

// Object names are mixed in too. Adding, removing or reordering a field here changes the results,
// so hashes compare only between runs of the same code. Without a player the two timers are left
// out.
uint64_t gameplayStateHash()
{
    Hasher h;
    h.add(static_cast<int32_t>(objectCount()));
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        h.add(object->kind);
        h.add(object->alive);
        h.add(object->active);
        h.add(object->visible);
        h.add(object->transform.position.x);
        h.add(object->transform.position.y);
        h.add(object->transform.rotation);
        h.add(object->transform.scale.x);
        h.add(object->transform.scale.y);
        h.bytes(object->name.data(), object->name.size());
    }
    h.add(runState.pointsToWin);
    h.add(runState.lives);
    h.add(runState.shieldCharge);
    h.add(runState.roomPointsLeft);
    if (runState.playerObject) {
        h.add(runState.playerObject->graceTimer);
        h.add(runState.playerObject->stunFrames);
    }
    return h.value;
}

PlayRun::PlayRun(std::function<void()> build, bool drawList) : engine(800, 600)
{
    resetGameplayState();
    roomBuilder = std::move(build);
    drawingList = drawList;
    hashInterval = 0;
    recordedHashes.clear();
    // The destructor makes the same check, so a run that never started does not free a mesh it
    // never created.
    if (!engine.started()) {
        return;
    }
    SetVSync(false);
    audioManager.initialize();
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    camera.transform = Transform(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.0f);
    camera.viewportCornerA = Vec2(0.0f, 0.0f);
    camera.viewportCornerB = Vec2(800.0f, 600.0f);
    camera.clearColor = 0xFF000000;
    RegisterState(StateLevel, loadRoom, initRoom, updateRoom, drawRoom, freeRoom, unloadRoom);
    SetInitialState(StateLevel);
}

PlayRun::~PlayRun()
{
    // A builder may capture a test's locals by reference, so this copy must not outlive the run.
    roomBuilder = nullptr;
    hashInterval = 0;
    if (!engine.started()) {
        return;
    }
    clearObjects();
    audioManager.stopAll();
    resetGameplayState();
    // Freed after clearObjects, since the objects were created with this mesh, and before the
    // engine member is destroyed, which happens once this body ends. The pointer is then nulled
    // because other fixtures pass it to addObject.
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
}

ScriptFrame PlayRun::pointAt(int frame, float worldX, float worldY)
{
    // The world origin is the window's centre and world y points up: (111, 6) becomes pixel (511,
    // 294). Fractions are cut off by the casts.
    return engine.at(frame).moveCursor(static_cast<int>(400.0f + worldX), static_cast<int>(300.0f - worldY));
}

void PlayRun::hashEvery(int every)
{
    hashInterval = every;
}

const std::vector<PlayHash>& PlayRun::hashes() const
{
    return recordedHashes;
}
