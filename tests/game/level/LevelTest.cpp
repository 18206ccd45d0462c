#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "LevelRun.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "audio/AudioManager.h"
#include "gameplay/Bullet.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/MainMenu.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

enum { MenuPlayIndex = 1 };

// Alex in the middle of the room, an enemy worth a point far off in the top left corner.
TestRoom quietRoom(int startRow = 13, int startColumn = 17)
{
    TestRoom room;
    room.put(startRow, startColumn, 'O').put(0, 0, 'E');
    return room;
}

bool musicPlaying()
{
    for (const ChannelSlot* slot : audioManager.getPlayingSlots()) {
        if (slot->group == MusicGroup && audioManager.isSlotPlaying(slot)) {
            return true;
        }
    }
    return false;
}

bool pauseViewsHidden()
{
    const PauseViews& v = levelState.pause;
    bool hidden = !v.background->visible && !v.confirmation.background->visible &&
                  !v.confirmation.yes->visible && !v.confirmation.no->visible &&
                  !v.options.background->visible && !v.options.toMenu->visible &&
                  !v.howToPlay.menuButton->visible;
    for (const GameObject* button : v.buttons) {
        hidden = hidden && !button->visible;
    }
    for (const GameObject* control : v.options.optionControls) {
        hidden = hidden && !control->visible;
    }
    for (const GameObject* page : v.howToPlay.pages) {
        hidden = hidden && !page->visible;
    }
    return hidden;
}

float barWidth()
{
    return levelState.hud.barFill->transform.scale.x;
}

TEST(Level, PlayLeadsToARoomBuiltFromTheLayout)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    TestRoom room;
    room.put(20, 17, 'O').put(5, 5, 'E').put(5, 30, 'C').put(10, 10, 'W');
    RoomFile rooms({room});
    ASSERT_TRUE(rooms.ok());
    run.clickOn(3, mainMenu.buttons[MenuPlayIndex]);
    run.at(5).check([] {
        ASSERT_EQ(currentState, StateLevel);
        EXPECT_EQ(levelState.mode, Playing);
        const Vec2 start = cellCentre(20, 17);
        EXPECT_TRUE(samePoint(runState.playerObject->transform.position, start));
        EXPECT_FLOAT_EQ(runState.playerObject->transform.scale.x, 800.0f / 35.0f);
        ASSERT_NE(runState.stairsObject, nullptr);
        EXPECT_TRUE(samePoint(runState.stairsObject->transform.position, start))
            << "the stairs stand where Alex starts";
        EXPECT_FALSE(runState.stairsObject->visible);
        EXPECT_FALSE(runState.stairsObject->active);
        EXPECT_EQ(runState.roomPointsLeft, 1) << "the cowboy is worth nothing";
        EXPECT_EQ(runState.pointsToWin, 50);
        EXPECT_EQ(runState.lives, 5);
        EXPECT_EQ(runState.shieldCharge, 0);
        for (const GameObject* icon : levelState.hud.lives) {
            EXPECT_TRUE(icon->visible);
        }
        EXPECT_EQ(barWidth(), 0.0f);
        EXPECT_TRUE(pauseViewsHidden());
        EXPECT_EQ(countObjectsNamed("wall"), 1);
        EXPECT_EQ(countObjectsNamed("shield_children"), 1);
        EXPECT_TRUE(musicPlaying());
        EXPECT_EQ(runState.playerObject->hitFeedbackBox->name, "redfeedbackbox");
    });
    run.runFrames(6);
}

// A room cleared (no points left) shows its stairs where Alex stands; they wait while he stands on
// them (the last kill made from the start point), and once he has stepped off and back on they
// lead to the other room of the file: the run's counters carry over, the room is new, its stairs
// hidden.
TEST(Level, StairsAtNoPointsLeftWaitForAlexToStepOffThenLeadToTheNextRoomKeepingTheRun)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom(13, 17), quietRoom(20, 5)});
    ASSERT_TRUE(rooms.ok());
    run.at(1).check([] {
        runState.lives = 3;
        runState.shieldCharge = 4;
        runState.pointsToWin = 20;
        runState.roomPointsLeft = 0;
    });
    run.at(2).check([] {
        EXPECT_TRUE(runState.stairsObject->visible);
        EXPECT_TRUE(runState.stairsObject->active);
    });
    // Half a second on the stairs, half a second right (90 units, out of their reach), then back.
    run.at(32).press('D');
    run.at(62).release('D').press('A');
    int askedAt = -1;
    bool newRoomSeen = false;
    run.engine.stopWhen([&] {
        if (askedAt < 0 && nextState == GameStateRestart) {
            askedAt = frameClock.frameCount;
            return false;
        }
        if (askedAt < 0) {
            return false;
        }
        newRoomSeen = true;
        EXPECT_EQ(previousState, StateLevel);
        EXPECT_TRUE(samePoint(runState.stairsObject->transform.position, cellCentre(20, 5))) << "a new room";
        EXPECT_FALSE(runState.stairsObject->visible);
        EXPECT_EQ(runState.lives, 3);
        EXPECT_EQ(runState.shieldCharge, 4);
        EXPECT_EQ(runState.pointsToWin, 20);
        EXPECT_EQ(runState.roomPointsLeft, 1);
        EXPECT_FALSE(levelState.hud.lives[3]->visible) << "the display follows the lives kept";
        EXPECT_TRUE(musicPlaying()) << "the music starts again with the room";
        return true;
    });
    run.runFrames(200);
    EXPECT_GT(askedAt, 62) << "no new room while Alex stood on the stairs or walked away";
    EXPECT_LT(askedAt, 100) << "the stairs took Alex on when he came back";
    EXPECT_TRUE(newRoomSeen);
}

// A room worth nothing (only cowboys, no enemy at all, or no room read) shows its stairs on the
// first frame where Alex stands. They wait while he stands on them, so the room is built and its
// music started once; walking off and back onto them takes him on.
TEST(Level, RoomWorthNothingOpensItsStairsUnderAlexWhoLeavesByWalkingOntoThem)
{
    TestRoom cowboys;
    cowboys.put(13, 17, 'O').put(3, 3, 'C');
    TestRoom nothing;
    nothing.put(13, 17, 'O');
    struct Case {
        const char* what;
        std::vector<TestRoom> rooms;  // none: the layout file holds no room
        Vec2 start;
    };
    const Case cases[] = {
        {"only cowboys", {cowboys}, cellCentre(13, 17)},
        {"no enemy", {nothing}, cellCentre(13, 17)},
        {"no room read", {}, Vec2(0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        RoomFile rooms(c.rooms);
        ASSERT_TRUE(rooms.ok());
        run.at(0).check([&] {
            EXPECT_EQ(runState.roomPointsLeft, 0);
            EXPECT_TRUE(runState.stairsObject->visible);
            EXPECT_TRUE(runState.stairsObject->active);
            EXPECT_TRUE(samePoint(runState.stairsObject->transform.position, c.start));
            EXPECT_TRUE(musicPlaying());
        });
        // A second on the stairs, then right for a second, well out of their reach, then back.
        run.at(60).press('D');
        run.at(120).release('D').press('A');
        // The run stops at the first frame that asks for the next room: only the init of a new
        // room starts the music again.
        run.engine.stopWhen([] { return nextState == GameStateRestart; });
        const int frames = run.runFrames(300);
        EXPECT_GT(frames, 121) << "no new room while Alex stood on the stairs or walked away";
        EXPECT_LT(frames, 300) << "the stairs took Alex on";
    }
}

// However the quit is asked for, the game ends at the end of that frame, even in a frame that also
// chose another state: the stairs taking Alex on, his last life lost, or a room worth nothing.
TEST(Level, AQuitIsNeverReplacedByAnotherStateInItsFrame)
{
    struct Quit {
        const char* what;
        std::function<void(ScreenRun&)> ask;  // reaches the engine in frame 2
    };
    const Quit quits[] = {
        {"the close button", [](ScreenRun& run) { run.at(2).requestClose(); }},
        {"SIGTERM", [](ScreenRun& run) { run.at(1).check([] { raise(SIGTERM); }); }},
        {"SIGINT", [](ScreenRun& run) { run.at(1).check([] { raise(SIGINT); }); }},
        {"SIGHUP", [](ScreenRun& run) { run.at(1).check([] { raise(SIGHUP); }); }},
        {"Alt+F4",
         [](ScreenRun& run) {
             run.at(1).press(KeyAlt);
             run.at(2).tap(KeyF4);
         }},
    };
    TestRoom spiked = quietRoom();
    spiked.put(20, 5, 'D');
    TestRoom cowboys;
    cowboys.put(13, 17, 'O').put(3, 3, 'C');
    struct Situation {
        const char* what;
        TestRoom room;
        std::function<void()> before;  // at the end of frame 1
        std::function<void()> during;  // checked at the end of frame 2
    };
    const Situation situations[] = {
        {"the stairs' frame", quietRoom(), [] { runState.roomPointsLeft = 0; },
         [] { EXPECT_TRUE(runState.stairsObject->active); }},
        {"the last life's frame", spiked,
         [] {
             runState.lives = 1;
             runState.playerObject->transform.position = cellCentre(20, 5);
         },
         [] { EXPECT_EQ(runState.lives, 0); }},
        {"a room worth nothing", cowboys, [] {}, [] { EXPECT_TRUE(runState.stairsObject->active); }},
    };
    for (const Situation& s : situations) {
        for (const Quit& q : quits) {
            SCOPED_TRACE(testing::Message() << q.what << " in " << s.what);
            ScreenRun run(StateLevel);
            ASSERT_TRUE(run.started());
            RoomFile rooms({s.room});
            ASSERT_TRUE(rooms.ok());
            run.at(1).check(s.before);
            q.ask(run);
            run.at(2).check([&] {
                s.during();
                EXPECT_EQ(nextState, GameStateQuit);
            });
            EXPECT_EQ(run.runFrames(60), 3);
            EXPECT_EQ(currentState, GameStateQuit);
        }
    }
}

// However long Alex walks, the centre stays a whole width from the left and right edges and a
// whole height from the bottom edge and from the top of the room's grid: in no frame does any of
// him reach into the heads-up display's strip above it, even on foot with the shield lowered.
TEST(Level, AlexStaysAFullSizeInsideTheRoomAndOutOfTheDisplayStrip)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    const float w = 800.0f / 35.0f;
    const float h = 550.0f / 27.0f;
    // Checked after the frame's walk (3 units with the shield raised), which the next frame's
    // clamp takes back.
    const float step = 3.0f;
    run.at(1).press('A').press('W');
    run.at(200).check([&] {
        EXPECT_FLOAT_EQ(runState.playerObject->transform.position.x, w - 400.0f - step);
        EXPECT_FLOAT_EQ(runState.playerObject->transform.position.y, 250.0f - h + step);
    });
    run.at(201).release('A').release('W').press('D').press('S');
    run.at(480).check([&] {
        EXPECT_FLOAT_EQ(runState.playerObject->transform.position.x, 400.0f - w + step);
        EXPECT_FLOAT_EQ(runState.playerObject->transform.position.y, h - 300.0f - step);
    });
    // The shield lowered (5 units a frame), up against the strip for a second.
    run.at(481).release('D').release('S').tap(MouseRight).press('W');
    float highest = -1000.0f;
    run.engine.stopWhen([&] {
        const Transform& t = runState.playerObject->transform;
        highest = std::max(highest, t.position.y + t.scale.y / 2.0f);
        return false;
    });
    run.runFrames(700);
    EXPECT_LT(highest, 250.0f) << "Alex's top edge entered the display's strip";
    EXPECT_GT(highest, 240.0f) << "Alex walked up to the strip";
}

// Off, the enemies fire as ever: the cowboy on the first frame Alex is in its reach, the plain
// enemy after its second, notes at 5 and rests at 7.5 units a frame. With the assist on, every
// shot timer waits through the room's first two seconds and the shots fly at two thirds of their
// speed.
TEST(Level, TheAssistHoldsTheEnemiesFireForTwoSecondsAndSlowsTheirShots)
{
    struct Case {
        bool assist;
        int firstRestFrom, firstRestTo, firstNoteFrom, firstNoteTo;
        float restSpeed, noteSpeed;
    };
    const Case cases[] = {
        {false, 0, 2, 58, 64, 7.5f, 5.0f},
        {true, 120, 122, 178, 184, 5.0f, 5.0f * 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assist ? "assist on" : "assist off");
        TestRoom room;
        // The cowboy well within its reach of 160, the plain enemy at a standing distance.
        room.put(13, 10, 'O').put(13, 15, 'C').put(13, 22, 'E');
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        RoomFile rooms({room});
        ASSERT_TRUE(rooms.ok());
        settings.assist = c.assist;
        int firstRest = -1, firstNote = -1;
        float restSpeed = 0.0f, noteSpeed = 0.0f;
        run.engine.stopWhen([&] {
            ObjectWalk walk;
            while (GameObject* object = walk.next()) {
                if (object->kind != KindEnemyShot) {
                    continue;
                }
                const bullet* shot = static_cast<const bullet*>(object);
                if (shot->stuns && firstRest < 0) {
                    firstRest = frameClock.frameCount;
                    restSpeed = shot->speed;
                } else if (!shot->stuns && firstNote < 0) {
                    firstNote = frameClock.frameCount;
                    noteSpeed = shot->speed;
                }
            }
            return firstRest >= 0 && firstNote >= 0;
        });
        run.runFrames(300);
        EXPECT_GE(firstRest, c.firstRestFrom);
        EXPECT_LE(firstRest, c.firstRestTo);
        EXPECT_GE(firstNote, c.firstNoteFrom);
        EXPECT_LE(firstNote, c.firstNoteTo);
        EXPECT_FLOAT_EQ(restSpeed, c.restSpeed);
        EXPECT_FLOAT_EQ(noteSpeed, c.noteSpeed);
    }
}

// Ctrl+J, Ctrl+H and Ctrl+L, playing and paused; the bar shows the points on the next playing
// frame and never grows past its full width; with nothing left to win the stairs lead to the win
// screen.
TEST(Level, CtrlShortcutsAndTheWinAtTheStairs)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    const float full = 50 * BarFillPerPoint;
    run.at(1).check([] {
        runState.pointsToWin = 3;
        runState.lives = 3;
    });
    run.at(2).press(KeyCtrl);
    run.at(3).tap('J');
    run.at(4).check([] { EXPECT_FLOAT_EQ(barWidth(), 48 * BarFillPerPoint); });
    run.at(5).tap(KeyEscape);
    run.at(7).tap('J').tap('H');
    run.at(8).check([] {
        EXPECT_EQ(levelState.mode, Paused);
        EXPECT_EQ(runState.pointsToWin, 1);
        EXPECT_EQ(runState.lives, 4);
        EXPECT_FLOAT_EQ(barWidth(), 48 * BarFillPerPoint) << "frozen while paused";
    });
    run.at(9).tap(KeyEscape);
    run.at(9).check([] { EXPECT_FLOAT_EQ(barWidth(), 49 * BarFillPerPoint); });
    run.at(11).tap('H');
    run.at(13).tap('H');
    run.at(14).check([] { EXPECT_EQ(runState.lives, 5); });
    run.at(15).tap('L');
    run.at(16).check([] {
        EXPECT_TRUE(runState.playerObject->invulnerable);
        for (const GameObject* icon : levelState.hud.lives) {
            EXPECT_TRUE(icon->modColorEnabled) << "the lives are tinted while Alex cannot be hurt";
        }
    });
    run.at(17).tap('J');
    run.at(19).tap('J');
    run.at(20).check([&] {
        EXPECT_EQ(runState.pointsToWin, -1);
        EXPECT_FLOAT_EQ(barWidth(), full);
        EXPECT_FLOAT_EQ(levelState.hud.barFill->transform.position.x, BarFillLeft + full / 2);
        runState.roomPointsLeft = 0;
        // Off the stairs as they appear, and back onto them a frame later.
        runState.playerObject->transform.position.x += 60.0f;
    });
    run.at(21).check(
        [] { runState.playerObject->transform.position = runState.stairsObject->transform.position; });
    run.at(23).check([] { EXPECT_EQ(currentState, StateWin); });
    run.at(22).release(KeyCtrl);
    run.runFrames(24);
}

TEST(Level, LastLifeLostLeadsToTheLoseScreen)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    TestRoom room;
    room.put(13, 17, 'O').put(13, 19, 'D').put(0, 0, 'E');
    RoomFile rooms({room});
    ASSERT_TRUE(rooms.ok());
    run.at(1).check([] { runState.lives = 1; });
    run.at(2).press('D');
    bool lost = false;
    run.engine.stopWhen([&] {
        lost = currentState == StateLose && previousState == StateLevel;
        return lost;
    });
    run.runFrames(60);
    EXPECT_TRUE(lost);
    EXPECT_LE(runState.lives, 0);
}

// Every mode's answer to Escape, reached through the pause menu's own buttons.
TEST(Level, EscapeInEveryModeAndThePauseButtons)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    GameObject* const* buttons = levelState.pause.buttons;
    std::vector<int> modes(40, -1);
    for (int f = 0; f < 40; ++f) {
        run.at(f).check([&modes, f] { modes[f] = levelState.mode; });
    }

    // Escape pauses, and the pause menu step of that frame already takes the click.
    run.at(2).tap(KeyEscape);
    run.clickOn(2, buttons[PauseOptions]);
    run.at(2).check([] { EXPECT_TRUE(levelState.pause.options.background->visible); });
    run.at(4).tap(KeyEscape);
    run.at(4).check([] {
        EXPECT_FALSE(levelState.pause.options.background->visible);
        EXPECT_TRUE(levelState.pause.background->visible);
    });
    run.at(6).tap(KeyEscape);
    run.at(6).check([&] {
        EXPECT_TRUE(pauseViewsHidden());
        EXPECT_FALSE(buttons[PauseResume]->active);
        EXPECT_FALSE(buttons[PauseResume]->alive);
    });
    run.at(8).tap(KeyEscape);
    run.clickOn(10, buttons[PauseHowToPlay]);
    run.at(10).check([] {
        EXPECT_TRUE(levelState.pause.howToPlay.pages[0]->visible);
        EXPECT_TRUE(levelState.pause.howToPlay.menuButton->visible);
    });
    run.at(12).tap(KeyEscape);
    run.clickOn(14, buttons[PauseHowToPlay]);
    for (int f = 16; f <= 22; f += 2) {
        run.at(f).tap(KeySpace);
    }
    run.at(20).check([] { EXPECT_TRUE(levelState.pause.howToPlay.pages[3]->visible); });
    run.at(22).check([] {
        for (const GameObject* page : levelState.pause.howToPlay.pages) {
            EXPECT_FALSE(page->visible);
        }
    });
    run.clickOn(24, buttons[PauseRestart]);
    run.at(24).check([] { EXPECT_TRUE(levelState.pause.confirmation.background->visible); });
    run.at(26).tap(KeyEscape);
    run.clickOn(28, buttons[PauseMainMenu]);
    // Where the resume button is: under the confirmation it does not react.
    run.clickAt(30, Vec2(0, 180));
    run.clickOn(32, levelState.pause.confirmation.no);
    run.at(32).check([] {
        EXPECT_FALSE(levelState.pause.confirmation.yes->visible);
        EXPECT_FALSE(levelState.pause.confirmation.yes->alive);
    });
    run.clickOn(34, buttons[PauseQuit]);
    run.at(36).tap(KeyEscape);
    run.at(38).tap(KeyEscape);
    run.runFrames(40);

    const struct {
        int frame;
        int mode;
    } expected[] = {
        {1, Playing},         {2, InOptions}, {4, Paused},           {6, Playing},          {8, Paused},
        {10, InHowToPlay},    {12, Paused},   {14, InHowToPlay},     {20, InHowToPlay},     {22, Paused},
        {24, ConfirmRestart}, {26, Paused},   {28, ConfirmMainMenu}, {30, ConfirmMainMenu}, {32, Paused},
        {34, ConfirmQuit},    {36, Paused},   {38, Playing},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(modes[e.frame], e.mode) << "frame " << e.frame;
    }
}

// Presses shorter than a frame reach the room once each: the right button lowers the shield,
// Escape pauses and Escape again resumes.
TEST(Level, PressesShorterThanAFrameActOnce)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    bool raised[6] = {};
    int modes[6] = {};
    for (int f = 0; f < 6; ++f) {
        run.at(f).check([&raised, &modes, f] {
            raised[f] = runState.playerObject->shieldRaised;
            modes[f] = levelState.mode;
        });
    }
    run.at(1).press(MouseRight).release(MouseRight);
    run.at(3).press(KeyEscape).release(KeyEscape);
    run.at(5).press(KeyEscape).release(KeyEscape);
    run.runFrames(6);
    EXPECT_TRUE(raised[0]);
    EXPECT_FALSE(raised[1]);
    EXPECT_FALSE(raised[2]) << "lowered once, not raised again";
    EXPECT_EQ(modes[2], Playing);
    EXPECT_EQ(modes[3], Paused);
    EXPECT_EQ(modes[4], Paused);
    EXPECT_EQ(modes[5], Playing);
}

TEST(Level, FocusLossPausesOnlyWhilePlayingAndRegainingItNeverResumes)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    std::vector<int> modes(16, -1);
    for (int f = 0; f < 16; ++f) {
        run.at(f).check([&modes, f] { modes[f] = levelState.mode; });
    }
    run.at(2).focus(false);
    run.at(4).focus(true);
    run.clickOn(6, levelState.pause.buttons[PauseOptions]);
    run.at(8).focus(false);
    run.at(10).focus(true);
    run.at(12).tap(KeyEscape);
    run.at(14).tap(KeyEscape);
    run.runFrames(16);
    const int expected[16] = {Playing,   Playing,   Paused,    Paused,    Paused,    Paused,
                              InOptions, InOptions, InOptions, InOptions, InOptions, InOptions,
                              Paused,    Paused,    Playing,   Playing};
    for (int f = 0; f < 16; ++f) {
        EXPECT_EQ(modes[f], expected[f]) << "frame " << f;
    }
}

// The texels the driver holds for a texture (0 when its pixels are released).
int storedWidth(const Texture* texture)
{
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    return width;
}

// The images of the views the pause menu opens are held only while they may show: a room in play
// holds no how-to-play page, the view has them when it opens (and the pause menu after it), the
// resume lets them go, and a restart from the pause plays the new room without them. The pause
// menu's own picture stays, so that a pause shows at once.
TEST(Level, ThePauseViewsImagesAreHeldOnlyWhileTheyMayShow)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    struct Seen {
        int frame;
        LevelMode mode;
        int pageWidth;
    };
    const Seen seen[] = {{1, Playing, 0}, {3, Paused, 0},  {5, InHowToPlay, 1600},  {7, Paused, 1600},
                         {9, Playing, 0}, {11, Paused, 0}, {13, ConfirmRestart, 0}, {16, Playing, 0}};
    for (Seen s : seen) {
        run.at(s.frame).check([s] {
            ASSERT_EQ(levelState.mode, s.mode) << "frame " << s.frame;
            EXPECT_EQ(storedWidth(levelState.pause.howToPlay.pages[0]->texture), s.pageWidth)
                << "frame " << s.frame;
            EXPECT_EQ(storedWidth(levelState.pause.background->texture), 1600) << "frame " << s.frame;
            if (s.mode == ConfirmRestart) {
                EXPECT_EQ(storedWidth(levelState.pause.confirmation.background->texture), 1600);
            }
        });
    }
    run.at(2).tap(KeyEscape);
    run.clickOn(4, levelState.pause.buttons[PauseHowToPlay]);
    run.at(6).tap(KeyEscape);
    run.at(8).tap(KeyEscape);
    run.at(10).focus(false);
    run.at(11).focus(true);
    run.clickOn(12, levelState.pause.buttons[PauseRestart]);
    run.clickOn(14, levelState.pause.confirmation.yes);
    run.runFrames(17);
}

// Yes in each confirmation: a restarted run in a new room, the main menu with its music, or the
// end of the program.
TEST(Level, ConfirmedAnswersOfThePauseMenu)
{
    const struct {
        int button;
        GameStateId state;
    } cases[] = {
        {PauseRestart, StateLevel},
        {PauseMainMenu, StateMainMenu},
        {PauseQuit, GameStateQuit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        RoomFile rooms({quietRoom(13, 17), quietRoom(20, 5)});
        ASSERT_TRUE(rooms.ok());
        Vec2 firstStart;
        run.at(1).check([&] {
            firstStart = runState.playerObject->transform.position;
            runState.lives = 2;
            runState.pointsToWin = 30;
            runState.shieldCharge = 7;
        });
        run.at(2).tap(KeyEscape);
        run.clickOn(4, levelState.pause.buttons[c.button]);
        run.clickOn(6, levelState.pause.confirmation.yes);
        bool checked = false;
        run.at(7).check([&] {
            checked = true;
            EXPECT_EQ(currentState, c.state);
            if (c.state == StateLevel) {
                EXPECT_EQ(levelState.mode, Playing);
                EXPECT_EQ(runState.lives, 5);
                EXPECT_EQ(runState.pointsToWin, 50);
                EXPECT_EQ(runState.shieldCharge, 0);
                EXPECT_EQ(barWidth(), 0.0f);
                EXPECT_FALSE(samePoint(runState.playerObject->transform.position, firstStart));
            }
            if (c.state == StateMainMenu) {
                EXPECT_EQ(levelState.music, nullptr) << "the level was unloaded";
                EXPECT_TRUE(musicPlaying()) << "the menu music";
            }
        });
        if (c.state == StateMainMenu) {
            // Play again: a new run.
            run.clickOn(9, mainMenu.buttons[MenuPlayIndex]);
            run.at(11).check([] {
                EXPECT_EQ(currentState, StateLevel);
                EXPECT_EQ(runState.lives, 5);
                EXPECT_EQ(runState.pointsToWin, 50);
                EXPECT_EQ(runState.shieldCharge, 0);
            });
        }
        int frames = run.runFrames(c.state == StateMainMenu ? 12 : 8);
        EXPECT_EQ(checked, c.state != GameStateQuit);
        if (c.state == GameStateQuit) {
            EXPECT_EQ(frames, 7);
        }
    }
}

// The view opened from the pause menu draws its first frame with the settings as they stand (here
// changed since the room began) and the hover of that moment, not as it was made.
TEST(Level, ThePauseOptionsShowTheSettingsFromTheirFirstFrame)
{
    ScreenRun run(StateLevel);
    ASSERT_TRUE(run.started());
    RoomFile rooms({quietRoom()});
    ASSERT_TRUE(rooms.ok());
    run.at(1).tap(KeyF11);
    run.at(3).check([] {
        settings.sfxLevel = 3;
        settings.musicLevel = 7;
        settings.sfxEnabled = false;
        SetVSync(true);
    });
    run.at(5).tap(KeyEscape);
    run.clickOn(7, levelState.pause.buttons[PauseOptions]);
    bool checked = false;
    run.at(7).check([&checked] {
        checked = true;
        const OptionsView& view = levelState.pause.options;
        ASSERT_EQ(levelState.mode, InOptions);
        int sfxBars = 0;
        int musicBars = 0;
        for (int i = 0; i < OptionsBarCount; ++i) {
            sfxBars += view.sfxBars[i]->visible;
            musicBars += view.musicBars[i]->visible;
        }
        EXPECT_EQ(sfxBars, 3);
        EXPECT_EQ(musicBars, 7);
        const OptionsTextures& t = *view.textures;
        EXPECT_EQ(view.optionControls[OptionFullscreenCheck]->texture, t.boxChecked);
        EXPECT_EQ(view.optionControls[OptionVsyncCheck]->texture, t.boxChecked);
        EXPECT_EQ(view.optionControls[OptionSfxToggle]->texture, t.noSounds);
        EXPECT_EQ(view.optionControls[OptionMusicToggle]->texture, t.music);
        // The pointer, on the pause menu's options button, is over the left resolution arrow.
        EXPECT_FALSE(view.optionControls[OptionResolutionLeft]->modColorEnabled);
        EXPECT_TRUE(view.optionControls[OptionResolutionRight]->modColorEnabled);
    });
    run.runFrames(8);
    EXPECT_TRUE(checked);
}

TEST(Level, ApplyInThePauseOptionsResizesAtOnceOnlyWhenWindowed)
{
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen);
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        RoomFile rooms({quietRoom()});
        ASSERT_TRUE(rooms.ok());
        int desktopWidth = 0;
        int desktopHeight = 0;
        PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
        if (fullscreen) {
            run.at(1).tap(KeyF11);
        }
        run.at(3).tap(KeyEscape);
        run.clickOn(5, levelState.pause.buttons[PauseOptions]);
        run.clickOn(7, levelState.pause.options.optionControls[OptionResolutionRight]);
        run.clickOn(9, levelState.pause.options.optionControls[OptionApplyResolution]);
        int width = 0;
        int height = 0;
        run.at(9).check([&] {
            width = engineWindow.clientWidth;
            height = engineWindow.clientHeight;
        });
        run.runFrames(10);
        EXPECT_EQ(settings.resolutionIndex, 1);
        EXPECT_EQ(width, fullscreen ? desktopWidth : 1024);
        EXPECT_EQ(height, fullscreen ? desktopHeight : 768);
    }
}

}  // namespace
