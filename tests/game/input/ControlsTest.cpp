// The player's command of a frame, built from real input through the engine: every input of the
// bindings sets its part and nothing else, a rebinding moves each thing to its new input, and the
// right stick's aim takes the pointing until the mouse moves.

#include "input/Controls.h"
#include "EngineHarness.h"
#include "EngineState.h"
#include "KEFrameClock.h"
#include "KEGamepad.h"
#include "KEInput.h"
#include "KEStateManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Keyed by the engine's frame count, so a test can run a whole script first and look up single
// frames afterwards. Looking up a frame that recorded nothing inserts a default command instead of
// failing.
std::map<int, PlayerCommand> commands;

// As a frame of play builds and hands over its command.
void PlayFrame()
{
    // Pointing is settled before the command is built, and the built command is then followed for
    // the pointing. A stick pushed in frame 3 thus reads "aim" there, and "padPoints" from frame 4
    // on.
    updatePointing();
    PlayerCommand command = buildPlayerCommand();
    followCommandPointing(command);
    commands[engineClock.frameCount] = command;
}

// The parts of a command that are set, in a fixed order.
std::string describe(const PlayerCommand& c)
{
    // The order here is the order of words in the expected strings: walking up and right reads "up
    // right", whichever input came first. The aim is a vector, so it counts as set when its length
    // is above zero.
    const std::pair<bool, const char*> parts[] = {
        {c.walkUp, "up"},
        {c.walkDown, "down"},
        {c.walkLeft, "left"},
        {c.walkRight, "right"},
        {c.padAim.length() > 0.0f, "aim"},
        {c.padPoints, "padPoints"},
        {c.catching, "catch"},
        {c.shieldToggle, "shield"},
        {c.shockwave, "wave"},
        {c.pause, "pause"},
    };
    std::string text;
    for (const auto& part : parts) {
        if (part.first) {
            text += text.empty() ? part.second : std::string(" ") + part.second;
        }
    }
    return text;
}

PlatformPadState padWith(uint16_t buttons, uint8_t rightTrigger = 0, int16_t lx = 0, int16_t ly = 0,
                         int16_t rx = 0, int16_t ry = 0)
{
    // The trigger and both sticks default to rest, so a case names just the control it is about.
    // The second field stays 0 in each state built here.
    return PlatformPadState{buttons, 0, rightTrigger, lx, ly, rx, ry};
}

// A stick pushed all the way, this many degrees clockwise from straight up.
PlatformPadState leftStickAt(double degrees)
{
    // The angle starts at straight up, so sine gives x and cosine gives y, with y positive
    // upwards: 0 degrees gives (0, 32767), and 225 gives about (-23169, -23169), down and left.
    // Scaling by 32767 keeps both within int16_t.
    const double radians = degrees * 3.14159265358979 / 180.0;
    return padWith(0, 0, static_cast<int16_t>(32767 * std::sin(radians)),
                   static_cast<int16_t>(32767 * std::cos(radians)));
}

struct Case {
    const char* what;
    // The input, given in one frame and taken away in the next.
    std::function<void(ScriptFrame&)> give;
    // Without this the input would stay held into the next frame, where play() expects an empty
    // command, and would mix with the cases after it.
    std::function<void(ScriptFrame&)> takeAway;
    const char* command;
};

Case key(const char* what, uint8_t code, const char* command)
{
    // Serves mouse buttons as well as keys, since both are pressed by code. The lambdas copy the
    // code because they run after this function has returned.
    return {what, [code](ScriptFrame& f) { f.press(code); }, [code](ScriptFrame& f) { f.release(code); },
            command};
}

Case pad(const char* what, PlatformPadState state, const char* command)
{
    // Static, so the lambda can take its address without capturing it. The pushed state is
    // captured by value instead, and the address given to the script is that of the copy kept
    // inside the Case.
    static const PlatformPadState rest = {};
    return {what, [state](ScriptFrame& f) { f.pad(0, &state); }, [](ScriptFrame& f) { f.pad(0, &rest); },
            command};
}

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest()
    {
        // The commands, bindings and pointing flag are globals that outlive a test, so each test
        // starts by resetting them. The member run is built before this body, so state 1 is
        // registered after the engine run exists and before a test makes it the initial state.
        commands.clear();
        controlBindings = DefaultBindings;
        padPointing = false;
        RegisterState(1, nullptr, nullptr, PlayFrame, nullptr, nullptr, nullptr);
    }
    // Puts back the bindings a test changed, so that tests outside this fixture in the same
    // process find the defaults.
    ~ControlsTest() override { controlBindings = DefaultBindings; }

    // Each case alone, three frames apart, after a pad at rest is plugged in: its command in the
    // frame it is given, and none in the next.
    void play(const std::vector<Case>& cases)
    {
        static const PlatformPadState rest = {};
        run.at(1).plugPad(0, &rest);
        // Case i is given in frame 3 + 3i, taken away in the next, and followed by one idle frame.
        // The first case waits until frame 3 so that the pad plugged in at frame 1 is already
        // there.
        int frame = 3;
        for (const Case& c : cases) {
            ScriptFrame at = run.at(frame);
            c.give(at);
            ScriptFrame after = run.at(frame + 1);
            c.takeAway(after);
            frame += 3;
        }
        SetInitialState(1);
        // The loop has left frame three past the last case, which is therefore covered along with
        // its release: 22 cases start in frames 3 to 66, and 69 is passed here.
        run.runFrames(frame);
        // Must step through the cases with the same numbering as the scripting loop, or commands
        // would be compared with the wrong case.
        frame = 3;
        for (const Case& c : cases) {
            EXPECT_EQ(describe(commands[frame]), c.command) << c.what;
            EXPECT_EQ(describe(commands[frame + 1]), "") << c.what << ", taken away";
            frame += 3;
        }
    }

    EngineRun run{320, 240};
};

TEST_F(ControlsTest, EachInputOfTheDefaultBindingsSetsItsPartAlone)
{
    ASSERT_TRUE(run.started());
    // The stick cases bracket the point where a diagonal begins, between 20 and 30 degrees off the
    // axis. The last one pushes 7000 of 32767, about a fifth of the way, and must not walk.
    play({
        key("W", 'W', "up"),
        key("S", 'S', "down"),
        key("A", 'A', "left"),
        key("D", 'D', "right"),
        key("Up", KeyUp, "up"),
        key("Down", KeyDown, "down"),
        key("Left", KeyLeft, "left"),
        key("Right", KeyRight, "right"),
        key("the left button held", MouseLeft, "catch"),
        key("the right button", MouseRight, "shield"),
        key("Space", KeySpace, "wave"),
        key("Escape", KeyEscape, "pause"),
        key("a key bound to nothing", 'Q', ""),
        pad("the left bumper", padWith(GamepadLeftShoulder), "shield"),
        pad("south", padWith(GamepadA), "wave"),
        pad("Start", padWith(GamepadStart), "pause"),
        pad("the right trigger", padWith(0, 255), "catch"),
        pad("the left stick straight up", leftStickAt(0), "up"),
        pad("the left stick 20 degrees off up", leftStickAt(20), "up"),
        pad("the left stick 30 degrees off up", leftStickAt(30), "up right"),
        pad("the left stick down and left", leftStickAt(225), "down left"),
        pad("the left stick inside its dead zone", padWith(0, 0, 7000, 0), ""),
    });
}

TEST_F(ControlsTest, ARebindingMovesEachThingToItsNewInput)
{
    ASSERT_TRUE(run.started());
    // Walking up has two slots and only the first changes here, so the Up arrow must go on working
    // while W stops. For walking left it is the second slot that changes, which frees the Left
    // arrow.
    controlBindings.slots[BindWalkUp] = keyInput('I');
    controlBindings.slots[BindWalkLeftSecond] = keyInput('J');
    controlBindings.slots[BindCatch] = keyInput(KeyShift);
    controlBindings.slots[BindShield] = keyInput('Q');
    controlBindings.slots[BindShockwave] = mouseInput(MouseRight);
    controlBindings.slots[BindPause] = keyInput('P');
    controlBindings.padShockwave = GamepadX;
    controlBindings.padPause = GamepadBack;
    play({
        key("W, no longer bound", 'W', ""),
        key("I", 'I', "up"),
        key("Up, the second set as it was", KeyUp, "up"),
        key("Left, no longer bound", KeyLeft, ""),
        key("J", 'J', "left"),
        key("Shift held", KeyShift, "catch"),
        key("the left button, no longer bound", MouseLeft, ""),
        key("Q", 'Q', "shield"),
        key("the right button", MouseRight, "wave"),
        key("Escape, which pauses whatever is bound", KeyEscape, "pause"),
        key("P", 'P', "pause"),
        pad("south, no longer bound", padWith(GamepadA), ""),
        pad("west", padWith(GamepadX), "wave"),
        pad("Back", padWith(GamepadBack), "pause"),
        pad("the left bumper, as it was", padWith(GamepadLeftShoulder), "shield"),
    });
}

TEST_F(ControlsTest, SwappedMouseButtonsTradeWhatTheyDo)
{
    ASSERT_TRUE(run.started());
    // The slots themselves keep their buttons: catching is still bound to the left one, yet the
    // right one must trigger it.
    controlBindings.swapMouseButtons = true;
    controlBindings.slots[BindShockwave] = mouseInput(MouseMiddle);
    play({
        key("the right button held", MouseRight, "catch"),
        key("the left button", MouseLeft, "shield"),
        key("the middle button, which has no twin", MouseMiddle, "wave"),
    });
}

// Binding from the Controls view or from settings.ini: what may be bound where, and a taken
// input trades places so that nothing is ever bound twice.
TEST(Bindings, EachInputIsBoundOnceAndOnlyWhereItCanBe)
{
    struct Case {
        const char* what;
        int slot;
        KeyOrMouse input;
        bool bound;
        // The slot that then holds the slot's old input, or -1.
        int traded;
    };
    // A trade needs both sides to be allowed. Pause cannot take Space, because the shockwave would
    // then receive Escape, which only pause may hold, so the whole binding is refused.
    const Case cases[] = {
        {"a free key", BindShockwave, keyInput('E'), true, -1},
        {"the middle button", BindCatch, mouseInput(MouseMiddle), true, -1},
        {"a key of the other walking set", BindWalkUp, keyInput(KeyUp), true, BindWalkUpSecond},
        {"the key of another thing", BindShield, keyInput(KeySpace), true, BindShockwave},
        {"its own key again", BindWalkLeft, keyInput('A'), true, -1},
        {"Escape to pause", BindPause, keyInput(KeyEscape), true, -1},
        {"Escape to anything else", BindWalkUp, keyInput(KeyEscape), false, -1},
        {"the shockwave's key to pause, whose Escape it cannot take", BindPause, keyInput(KeySpace), false,
         -1},
        {"F11, which turns fullscreen", BindShockwave, keyInput(KeyF11), false, -1},
        {"Alt, of Alt+F4", BindShield, keyInput(KeyAlt), false, -1},
        {"a key the game does not know", BindShockwave, keyInput(0xE7), false, -1},
        {"no such slot", BindingSlotCount, keyInput('E'), false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ControlBindings bindings = DefaultBindings;
        // The case with no such slot uses BindingSlotCount, one past the end, so the array is read
        // only for a real slot. The old input is copied before bindInput replaces it.
        const KeyOrMouse old = c.slot < BindingSlotCount ? bindings.slots[c.slot] : KeyOrMouse{};
        EXPECT_EQ(bindInput(bindings, c.slot, c.input), c.bound);
        if (!c.bound) {
            // A refused binding must leave the whole set as it was, with no half-finished trade.
            EXPECT_TRUE(bindings == DefaultBindings);
            continue;
        }
        EXPECT_TRUE(bindings.slots[c.slot] == c.input);
        for (int slot = 0; slot < BindingSlotCount; ++slot) {
            if (slot != c.slot) {
                // Binding walk up to the Up arrow must leave W in the second walk-up slot and the
                // defaults everywhere else. A traded value of -1 matches no slot, so then all the
                // others must be unchanged.
                EXPECT_TRUE(bindings.slots[slot] == (slot == c.traded ? old : DefaultBindings.slots[slot]))
                    << bindingSlotWord(slot);
            }
        }
    }
}

TEST_F(ControlsTest, TheRightStickTakesThePointingUntilTheMouseMoves)
{
    ASSERT_TRUE(run.started());
    static const PlatformPadState rest = {};
    static const PlatformPadState aiming = padWith(0, 0, 0, 0, 32767, 0);
    run.at(1).plugPad(0, &rest);
    run.at(3).pad(0, &aiming);
    // The stick is back at rest from frame 4, so "padPoints" in frames 4 and 5 shows that the pad
    // keeps the pointing without being pushed. The cursor's move in frame 6 ends it in that same
    // frame.
    run.at(4).pad(0, &rest);
    run.at(6).moveCursor(100, 100);
    SetInitialState(1);
    run.runFrames(8);
    EXPECT_EQ(describe(commands[2]), "");
    EXPECT_EQ(describe(commands[3]), "aim");
    EXPECT_EQ(describe(commands[4]), "padPoints");
    EXPECT_EQ(describe(commands[5]), "padPoints");
    EXPECT_EQ(describe(commands[6]), "");
    EXPECT_FLOAT_EQ(commands[3].padAim.x, 1.0f);
}

}  // namespace
