#include "level/Level.h"

#include <algorithm>

#include "KEFrameClock.h"
#include "KEGamepad.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "audio/AudioManager.h"
#include "gameplay/Enemies.h"
#include "gameplay/GameplayTextures.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RoomLayout.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "input/Controls.h"
#include "level/StillLayer.h"
#include "objects/Animation.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "objects/TextureList.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

LevelState levelState;

namespace {

constexpr uint32_t HudPink = 0xFFE91E63;
constexpr float ArenaHalfWidth = WorldWidth / 2.0f;
constexpr float ArenaHalfHeight = WorldHeight / 2.0f;
constexpr uint32_t BannerBlue = 0xFF1EC7E9;

struct HudTextures {
    Texture* floor;
    Texture* lives;
    Texture* pointBar;
    Texture* barFill;
};

HudTextures hudTextures = {};

// Hands over the addresses of the fields; levelLoad runs the list's load afterwards, and
// unloadHudTextures must release whatever is listed here.
void listHudTextures(TextureList& list)
{
    list.add(".\\data\\Environment\\Floor2.png", &hudTextures.floor);
    list.add(".\\data\\Pickups\\FaLivesWhite.png", &hudTextures.lives);
    list.add(".\\data\\Icons\\pointBar.png", &hudTextures.pointBar);
    list.add(".\\data\\Icons\\barFill.png", &hudTextures.barFill);
}

void unloadHudTextures()
{
    UnloadTexture(hudTextures.floor);
    UnloadTexture(hudTextures.lives);
    UnloadTexture(hudTextures.pointBar);
    UnloadTexture(hudTextures.barFill);
    hudTextures = HudTextures{};
}

// Comes before the other builders: the stairs, the feedback box and the shield all dereference
// runState.playerObject.
void createPlayer()
{
    runState.playerObject = new player;
    audioManager.playLooped(levelState.music, false, MusicGroup);
    addObject(runState.playerObject, "player", 0, 0, 1, 1, 0, unitSquareMesh, gameplayTextures.alexFrame);
    setAnimation(runState.playerObject, loadAnimation(".\\data\\Animation Data\\alex_anim"));
    runState.playerObject->animLoop = true;
    playAnimation(runState.playerObject);
    runState.playerObject->animSpeed = 0.2f;
}

void createStairs()
{
    // Read after the room layout, so if the layout moves the player, the stairs lie at the new
    // place.
    const Vec2 start = runState.playerObject->transform.position;
    end* stairs =
        addObject(new end, "end", start.x, start.y, 50, 50, 0, unitSquareMesh, gameplayTextures.stairs);
    stairs->layer = 9;
    // Inactive and hidden until playingStep finds no points left in the room.
    stairs->active = false;
    stairs->visible = false;
    runState.stairsObject = stairs;
}

void createHitFeedback()
{
    // Layer 12 lies over the HUD, whose highest layer is 10.
    GameObject* box = addScreenObject("redfeedbackbox", 0, 0, 1050, 810, gameplayTextures.hitFeedback, 12);
    box->visible = false;
    runState.playerObject->hitFeedbackBox = box;
}

void createShield()
{
    const Vec2 at = runState.playerObject->transform.position;
    // The shield gets the player's place before setupShield runs, because setupShield measures the
    // shield's and the piece's offsets from the transforms as they stand then.
    shield* guard = addObject(new shield, "shield", at.x, at.y, 1, 1, 0, unitSquareMesh, nullptr);
    runState.playerObject->shieldObject = guard;
    guard->setupShield();
    guard->kind = KindShield;
}

void countRoomPoints()
{
    runState.roomPointsLeft = 0;
    for (const Enemy* enemy : enemyList) {
        runState.roomPointsLeft += enemy->pointValue;
    }
}

void createHud()
{
    LevelHud& hud = levelState.hud;
    hud.floor = addScreenObject(newStillLayerFloor(), "floor", 0, -25, 800, 550, hudTextures.floor, 0);
    // Mirrored and plain in turn.
    const char* const names[LivesIcons] = {"lives1", "lives2", "lives3", "lives4", "lives5"};
    const float xs[LivesIcons] = {-380, -355, -320, -295, -260};
    for (int i = 0; i < LivesIcons; ++i) {
        float width = i % 2 == 0 ? -20.0f : 20.0f;
        hud.lives[i] = addScreenObject(names[i], xs[i], 275, width, 30, hudTextures.lives, 10);
        hud.lives[i]->modColor = HudPink;
    }
    hud.bar = addScreenObject("bar", 280, 272, 150, 90, hudTextures.pointBar, 10);
    // Under the bar's frame.
    hud.barFill = addScreenObject("barFill", BarFillLeft, 276, 0, 20, hudTextures.barFill, 9);
    hud.barFill->modColorEnabled = true;
    hud.barFill->modColor = HudPink;
    hud.banner = addScreenObject("banner", 0, 275, 800, 50, hudTextures.barFill, 8);
    hud.banner->modColorEnabled = true;
    hud.banner->modColor = BannerBlue;
}

// The centre stays its own size away from the room's edges: the screen's at the sides and the
// bottom, the grid's at the top, so that Alex never walks into the heads-up display's strip (no
// room starts him or has its stairs that high).
void keepPlayerInRoom()
{
    Transform& t = runState.playerObject->transform;
    const float w = t.scale.x;
    const float h = t.scale.y;
    t.position.x = ClampToRange(t.position.x, w - ArenaHalfWidth, ArenaHalfWidth - w);
    t.position.y = ClampToRange(t.position.y, h - ArenaHalfHeight, GridTop - h);
}

// Stairs that appear under Alex wait until he has stepped off them, so that the last kill made
// from the start point does not whisk him into the next room.
void showStairs()
{
    end* stairs = runState.stairsObject;
    if (!stairs->active) {
        stairs->waitsForPlayerToLeave = true;
    }
    stairs->visible = true;
    stairs->active = true;
}

void showLives()
{
    if (runState.lives < 1 || runState.lives > LivesIcons) {
        return;
    }
    for (int i = 0; i < LivesIcons; ++i) {
        levelState.hud.lives[i]->visible = i < runState.lives;
    }
}

// The fill grows with the points won. With 30 of 50 left, the width is 20 * 2.84 = 56.8 and the
// centre lies at 209 + 28.4 = 237.4; with none left it is 142 wide and ends at 351.
void showProgress()
{
    // Points may drop below zero; without the clamp the fill would grow past its full width.
    const int32_t left = std::max(runState.pointsToWin, 0);
    const float width = static_cast<float>(StartPointsToWin - left) * BarFillPerPoint;
    GameObject* fill = levelState.hud.barFill;
    fill->transform.scale.x = width;
    // The position is the quad's centre, so it moves by half the width to hold the left edge
    // still.
    fill->transform.position.x = BarFillLeft + width / 2.0f;
}

void playingStep(const PlayerCommand& command)
{
    runState.playSeconds += frameClock.frameTime;
    keepPlayerInRoom();
    if (runState.roomPointsLeft <= 0) {
        showStairs();
    }
    showLives();
    shield* guard = runState.playerObject->shieldObject;
    guard->shieldPiece->texture = runState.shieldCharge >= FullShieldCharge ? gameplayTextures.shieldShockwave
                                                                            : gameplayTextures.shield;
    // The cursor, where the player looks, shows whether the shield is up.
    cursorObject->texture = guard->isRaised() ? gameplayTextures.cursorShieldUp : cursorTexture;
    showProgress();
    runState.assist = settings.assist;
    followCommandPointing(command);
    runState.playerObject->command = command;
    updateObjects();
    resolveInteractions();
    ++runState.roomFrames;
    applyGroupVolumes();
}

// Escape, or the pad's Start; in the views over the paused room its east button too.
void handleEscape(const PlayerCommand& command)
{
    if (levelState.mode == Playing ? !command.pause : !backPressed()) {
        return;
    }
    switch (levelState.mode) {
    case Paused:
        setLevelPaused(false);
        break;
    case Playing:
        setLevelPaused(true);
        break;
    case InOptions:
        if (!optionsViewTakesBack(levelState.pause.options)) {
            closeOptionsView();
        }
        break;
    case InHowToPlay:
        closeHowToPlayView();
        break;
    case ConfirmQuit:
    case ConfirmMainMenu:
    case ConfirmRestart:
        closeConfirmation();
        break;
    }
}

void runModeStep(const PlayerCommand& command)
{
    switch (levelState.mode) {
    case Paused:
        pauseMenuStep();
        break;
    case Playing:
        playingStep(command);
        break;
    case InOptions:
        optionsViewStep();
        break;
    case InHowToPlay:
        howToPlayViewStep();
        break;
    case ConfirmQuit:
    case ConfirmMainMenu:
    case ConfirmRestart:
        confirmationStep();
        break;
    }
}

void debugShortcuts()
{
    if (!IsKeyDown(KeyCtrl)) {
        return;
    }
    if (IsKeyTriggered('L')) {
        runState.playerObject->invulnerable = !runState.playerObject->invulnerable;
    }
    if (IsKeyTriggered('J')) {
        runState.pointsToWin -= 1;
    }
    if (IsKeyTriggered('H')) {
        runState.lives = std::min(runState.lives + 1, MaxLives);
    }
}

}  // namespace

void levelLoad()
{
    // Every image of the level in one list, decoded side by side, in the order of their uses.
    TextureList images;
    listGameplayTextures(images);
    listHudTextures(images);
    listPauseTextures(images);
    images.load();
    releasePauseTextures();
    levelState.music = audioManager.loadSound("data\\Sounds\\Loop_Beatmire.wav");
    loadEffectSounds();
    applyGroupVolumes();
    startRunCounters();
}

void levelInit()
{
    levelState.mode = Playing;
    runState.roomFrames = 0;
    ++runState.roomsThisRun;
    // A room restarted from the pause's confirmation plays without the views' images.
    releasePauseTextures();
    // Before the music starts, so that it starts at the settings' volume.
    applyGroupVolumes();
    createPlayer();
    runState.stairsObject = nullptr;
    enemyList.clear();
    readRoomLayout(levelState.layoutPath);
    createStairs();
    createHitFeedback();
    createShield();
    countRoomPoints();
    createPauseViews();
    createHud();
    holdStillLayer(levelState.hud.floor);
    addCursorObject();
    sortObjectsByLayer();
}

void levelUpdate()
{
    updateScreenCommon();
    // Pulling the pad in play is as sudden as losing the focus.
    if ((!WindowHasFocus() || ActiveGamepadUnplugged()) && levelState.mode == Playing) {
        setLevelPaused(true);
    }
    audioManager.update();
    const PlayerCommand command = buildPlayerCommand();
    handleEscape(command);
    runModeStep(command);
    for (GameObject* icon : levelState.hud.lives) {
        icon->modColorEnabled = runState.playerObject->invulnerable;
    }
    debugShortcuts();
}

void levelUnload()
{
    unloadGameplayTextures();
    unloadHudTextures();
    unloadPauseTextures();
    releaseStillLayer();
    audioManager.releaseSound(levelState.music);
    levelState.music = nullptr;
    clearAnimationCache();
}

void setLevelPaused(bool paused)
{
    if (paused) {
        levelState.mode = Paused;
        StopGamepadRumble();
        // The pause's views are pointed at with the plain cursor.
        cursorObject->texture = cursorTexture;
        // Shots and pickups added since the last sort go back under the pause menu.
        sortObjectsByLayer();
        showPauseMenu(true);
        audioManager.setGroupVolume(EffectsGroup, 0.0f);
        audioManager.setGroupVolume(MusicGroup, 0.0f);
        return;
    }
    levelState.mode = Playing;
    showPauseMenu(false);
    releasePauseTextures();
    // The settings as they are, switches included, so that a group switched off in the pause's
    // options is not heard for the frame before the playing step applies them.
    applyGroupVolumes();
}
