// The Controls view of the options, played as a player does: a box clicked waits for the next key
// or button, which then does the box's thing; Escape cancels a wait and then leaves the view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStates.h"
#include "KEInput.h"
#include "ScreenRun.h"
#include "input/Controls.h"
#include "objects/GameObject.h"
#include "screens/OptionsScreen.h"

namespace {

// Returns the view's own pointer by reference, so code that keeps the reference sees a box
// assigned later. The slot must be below BindingSlotCount.
GameObject*& box(int slot)
{
    return optionsScreenView.controls.boxes[slot].box;
}

// Clicks in the view change the process-wide controlBindings, so the defaults are restored both
// before and after each test.
class ControlsViewTest : public ::testing::Test {
protected:
    ControlsViewTest() { controlBindings = DefaultBindings; }
    ~ControlsViewTest() override { controlBindings = DefaultBindings; }
};

TEST_F(ControlsViewTest, ABoxClickedTakesTheNextKeyOrButtonAndEscapeCancelsThenLeaves)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    std::vector<std::string> seen;
    // Makes a check that runs later, during runFrames. It copies the what pointer, because that
    // parameter is gone by then, but refers to seen, which outlives the run.
    auto note = [&](const char* what) {
        return [&seen, what] {
            const ControlsView& view = optionsScreenView.controls;
            std::string line = std::string(what) + ":";
            line += view.shown ? " shown" : " hidden";
            // A negative waitingSlot means that no box is waiting for input.
            line += view.waitingSlot >= 0 ? std::string(" waiting ") + bindingSlotWord(view.waitingSlot) : "";
            line += optionsScreenView.toControls->visible ? " options" : "";
            seen.push_back(line);
        };
    };
    // f is the frame of the latest scripted input. Inputs are two frames apart, which leaves f + 1
    // free for a check or a release.
    int f = 2;
    run.clickOn(f, optionsScreenView.toControls);
    run.at(f + 1).check(note("opened"));
    run.clickOn(f += 2, box(BindWalkUp));
    run.at(f + 1).check(note("clicked"));
    run.at(f += 2).tap('I');
    run.clickOn(f += 2, box(BindShockwave));
    // While a box waits, a mouse button is taken as its new binding.
    run.at(f += 2).press(MouseMiddle);
    run.at(f + 1).release(MouseMiddle);
    // The shield takes the left button, and the catch the right one in trade.
    run.clickOn(f += 2, box(BindShield));
    run.at(f += 2).tap(MouseLeft);
    run.clickOn(f += 2, box(BindWalkDownSecond));
    // The cancelled slot has no entry in the expected bindings below, so it must keep its default.
    run.at(f += 2).tap(KeyEscape);
    run.at(f + 1).check(note("cancelled"));
    run.clickOn(f += 2, box(BindPause));
    // F11 is refused without ending the wait, so the P tapped next still goes to the pause box.
    run.at(f += 2).tap(KeyF11);
    run.at(f + 1).check(note("F11 is not bound"));
    run.at(f += 2).tap('P');
    // Nothing is waiting now, so the same key that cancelled before leaves the view.
    run.at(f += 2).tap(KeyEscape);
    run.at(f + 1).check(note("left"));
    // Frames count from 0, so f + 2 of them include the check at f + 1.
    run.runFrames(f + 2);

    EXPECT_EQ(seen,
              (std::vector<std::string>{"opened: shown", "clicked: shown waiting walk_up", "cancelled: shown",
                                        "F11 is not bound: shown waiting pause", "left: hidden options"}));
    // Starting from the defaults makes the loop also prove that no other slot changed.
    ControlBindings expected = DefaultBindings;
    expected.slots[BindWalkUp] = keyInput('I');
    expected.slots[BindShockwave] = mouseInput(MouseMiddle);
    expected.slots[BindShield] = mouseInput(MouseLeft);
    expected.slots[BindCatch] = mouseInput(MouseRight);
    expected.slots[BindPause] = keyInput('P');
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        EXPECT_TRUE(controlBindings.slots[slot] == expected.slots[slot]) << bindingSlotWord(slot);
    }
}

TEST_F(ControlsViewTest, TheSwitchesAndDefaults)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    std::vector<ControlBindings> seen;
    // Stores a full copy, so the later reset cannot alter the first snapshot.
    auto note = [&] { seen.push_back(controlBindings); };
    int f = 2;
    run.clickOn(f, optionsScreenView.toControls);
    run.clickOn(f += 2, box(BindShockwave));
    run.at(f += 2).tap('Q');
    // One click flips each switch from its default: swapping goes on and rumble goes off.
    run.clickOn(f += 2, optionsScreenView.controls.swapCheck);
    run.clickOn(f += 2, optionsScreenView.controls.rumbleCheck);
    run.at(f + 1).check(note);
    run.clickOn(f += 2, optionsScreenView.controls.defaults);
    run.at(f + 1).check(note);
    run.runFrames(f + 2);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].slots[BindShockwave] == keyInput('Q'));
    EXPECT_TRUE(seen[0].swapMouseButtons);
    EXPECT_FALSE(seen[0].padRumble);
    // One click on defaults must undo the key and both switches together.
    EXPECT_TRUE(seen[1] == DefaultBindings);
}

}  // namespace
