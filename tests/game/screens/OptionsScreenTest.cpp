/*
 * Checks the options controls in two settings: on the options screen, and as the same view hosted
 * by a state made for the test. The screen's tests reach its objects through control and identify
 * images by path through imageOf, with input and callbacks booked by frame number and played by
 * runFrames. The namespace hosted supplies load, init, update and unload for the extra state,
 * which a test registers and makes the initial state before the first frame. The host value set by
 * the test decides how a sound toggle acts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "audio/AudioManager.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/OptionsScreen.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

// Returns the array slot by reference rather than a copy of the pointer, so a caller can see an
// object put there later.
GameObject*& control(int index)
{
    return optionsScreenView.optionControls[index];
}

// An object with no texture gives an empty string, so a search for a file name in it comes back as
// npos and the expectation fails instead of a null texture being read. The object itself has to
// exist.
std::string imageOf(const GameObject* object)
{
    return object->texture ? object->texture->path : "";
}

TEST(OptionsScreen, ObjectsInTheirOrderAndPlaces)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    std::vector<std::string> names;
    run.at(0).check([&] {
        ObjectWalk walk;
        while (GameObject* object = walk.next()) {
            names.push_back(object->name);
        }
        EXPECT_EQ(centreOf(optionsScreenView.sfxBars[9]).x, 147.0f);
        EXPECT_EQ(centreOf(optionsScreenView.sfxBars[9]).y, -30.0f);
        EXPECT_EQ(optionsScreenView.sfxBars[9]->transform.scale.y, 40.0f);
        EXPECT_EQ(centreOf(optionsScreenView.musicBars[0]).y, -108.0f);
        EXPECT_EQ(optionsScreenView.musicBars[0]->transform.scale.y, 4.0f);
    });
    run.runFrames(1);
    std::vector<std::string> expected = {"BG",         "toMenu",  "FULLSCText",    "FULLSCCheck", "VsyncText",
                                         "VsyncCheck", "ResText", "ResNumberText", "resArrowL",   "resArrowR",
                                         "applyRes",   "SFXObj",  "BGMObj",        "SFXSbb",      "SFXAdd",
                                         "BGMSbb",     "BGMAdd"};
    // Effects and music bars share one name, so the twenty entries stand for the ten of each
    // group.
    expected.insert(expected.end(), 20, "SFXBar");
    expected.insert(expected.end(), {"AssistText", "AssistCheck", "AssistNote", "toControls", "ControlsBG"});
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        expected.insert(expected.end(), {"KeyBox", "KeyName"});
    }
    expected.insert(expected.end(), {"SwapCheck", "RumbleCheck", "Defaults", "ControlsBack", "cursor"});
    EXPECT_EQ(names, expected);
}

TEST(OptionsScreen, ResolutionArrowsStopAtTheirEnds)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    std::vector<int> pending;
    std::vector<std::string> images;
    auto note = [&] {
        pending.push_back(optionsScreenView.pendingResolutionIndex);
        images.push_back(imageOf(control(OptionResolutionNumber)));
    };
    // f moves on by two for the steps that follow: clicks in 2, 6, 8, 10, 12 and 16, notes in 4,
    // 14 and 18. The pending index goes 0, 1, 2, 3, stays at 3, then drops to 2.
    int f = 2;
    run.clickOn(f, control(OptionResolutionLeft));  // at 0 already
    run.at(f += 2).check(note);
    for (int i = 0; i < 4; ++i) {  // 0 -> 3, and once more at 3
        run.clickOn(f += 2, control(OptionResolutionRight));
    }
    run.at(f += 2).check(note);
    run.clickOn(f += 2, control(OptionResolutionLeft));
    run.at(f += 2).check(note);
    run.runFrames(f + 1);

    EXPECT_EQ(pending, (std::vector<int>{0, 3, 2}));
    ASSERT_EQ(images.size(), 3u);
    // File numbers are one above the index: 0 shows Res1.png, 3 shows Res4.png and 2 shows
    // Res3.png.
    EXPECT_NE(images[0].find("Res1.png"), std::string::npos);
    EXPECT_NE(images[1].find("Res4.png"), std::string::npos);
    EXPECT_NE(images[2].find("Res3.png"), std::string::npos);
    EXPECT_EQ(settings.resolutionIndex, 0) << "the arrows only choose; the apply button applies";
}

TEST(OptionsScreen, ApplyWhileWindowedResizesAtOnce)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    run.clickOn(2, control(OptionResolutionRight));
    run.clickOn(4, control(OptionApplyResolution));
    int width = 0;
    int height = 0;
    // Read in the frame of the apply click itself: the engine's size has to change within that
    // frame, while the platform window and the picture are looked at two frames later.
    run.at(4).check([&] {
        width = engineWindow.clientWidth;
        height = engineWindow.clientHeight;
    });
    int platformWidth = 0;
    int platformHeight = 0;
    run.at(6).capture().check([&] { PlatformGetClientSize(&platformWidth, &platformHeight); });
    run.runFrames(7);

    EXPECT_EQ(settings.resolutionIndex, 1);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_EQ(platformWidth, 1024);
    EXPECT_EQ(platformHeight, 768);
    EXPECT_EQ(run.picture(6).width, 1024);
    EXPECT_EQ(run.picture(6).height, 768);
}

TEST(OptionsScreen, ApplyWhileFullscreenOnlyRecords)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    int desktopWidth = 0;
    int desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    // F11 switches to fullscreen first; two clicks then choose index 2, and the apply in frame 8
    // stores it without a resize. The size comes into use when the check box in frame 12 leaves
    // fullscreen.
    run.at(1).tap(KeyF11);
    run.clickOn(4, control(OptionResolutionRight));
    run.clickOn(6, control(OptionResolutionRight));
    run.clickOn(8, control(OptionApplyResolution));
    int widthAfterApply = 0;
    run.at(10).check([&] { widthAfterApply = engineWindow.clientWidth; });
    run.clickOn(12, control(OptionFullscreenCheck));
    int width = 0;
    int height = 0;
    run.at(14).check([&] {
        width = engineWindow.clientWidth;
        height = engineWindow.clientHeight;
    });
    run.runFrames(15);

    EXPECT_EQ(widthAfterApply, desktopWidth) << "still fullscreen";
    EXPECT_EQ(settings.resolutionIndex, 2);
    EXPECT_FALSE(settings.fullscreenOn);
    EXPECT_EQ(width, 1600) << "leaving fullscreen takes the recorded size";
    EXPECT_EQ(height, 1200);
}

TEST(OptionsScreen, CheckBoxesFollowTheirSettingOnTheNextFrame)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    std::vector<std::string> fullscreenImages;
    std::vector<std::string> vsyncImages;
    std::vector<std::string> assistImages;
    // The vectors hold one entry per listed frame, so their indexes are not frame numbers: 0 to 4
    // stand for frames 1, 2, 3, 5 and 6. Index 3 is the frame of the vsync click and index 4 the
    // one after.
    for (int f : {1, 2, 3, 5, 6}) {
        run.at(f).check([&] {
            fullscreenImages.push_back(imageOf(control(OptionFullscreenCheck)));
            vsyncImages.push_back(imageOf(control(OptionVsyncCheck)));
            assistImages.push_back(imageOf(control(OptionAssistCheck)));
        });
    }
    run.at(2).tap(KeyF11);
    run.clickOn(5, control(OptionVsyncCheck));
    run.clickOn(3, control(OptionAssistCheck));
    run.runFrames(7);

    ASSERT_EQ(fullscreenImages.size(), 5u);
    EXPECT_NE(fullscreenImages[0].find("boxUnchecked"), std::string::npos);
    EXPECT_NE(fullscreenImages[1].find("boxChecked"), std::string::npos)
        << "F11 runs before the images are refreshed";
    EXPECT_TRUE(IsVSyncOn());
    EXPECT_NE(vsyncImages[3].find("boxUnchecked"), std::string::npos) << "refreshed before the click";
    EXPECT_NE(vsyncImages[4].find("boxChecked"), std::string::npos);
    EXPECT_TRUE(settings.assist);
    EXPECT_NE(assistImages[0].find("boxUnchecked"), std::string::npos) << "off unless chosen";
    EXPECT_NE(assistImages[4].find("boxChecked"), std::string::npos);
}

struct VolumeCase {
    const char* name;
    int control;
    bool music;
    int startLevel;
    int expectedLevel;
};

// The group is switched off before the click, which tells a button that turns it on from one that
// merely moves the level. At the ends the level stays at 10 or 0 and the switch still goes on;
// away from them it moves by one, 3 to 4 or 3 to 2.
TEST(OptionsScreen, VolumeButtonsSwitchTheirGroupOnAtEitherEnd)
{
    const VolumeCase cases[] = {
        {"SFXAdd at 10", OptionSfxUp, false, 10, 10}, {"SFXSbb at 0", OptionSfxDown, false, 0, 0},
        {"SFXAdd at 3", OptionSfxUp, false, 3, 4},    {"BGMAdd at 10", OptionMusicUp, true, 10, 10},
        {"BGMSbb at 0", OptionMusicDown, true, 0, 0}, {"BGMSbb at 3", OptionMusicDown, true, 3, 2},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRun run(StateOptions);
        ASSERT_TRUE(run.started());
        (c.music ? settings.musicEnabled : settings.sfxEnabled) = false;
        (c.music ? settings.musicLevel : settings.sfxLevel) = c.startLevel;
        run.clickOn(2, control(c.control));
        run.runFrames(4);
        EXPECT_TRUE(c.music ? settings.musicEnabled : settings.sfxEnabled);
        EXPECT_EQ(c.music ? settings.musicLevel : settings.sfxLevel, c.expectedLevel);
    }
}

int shownBars(GameObject* const* bars)
{
    int shown = 0;
    for (int i = 0; i < OptionsBarCount; ++i) {
        shown += bars[i]->visible ? 1 : 0;
    }
    return shown;
}

TEST(OptionsScreen, BarsShowTheLevelNotTheSwitch)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    settings.sfxLevel = 7;
    settings.musicLevel = 0;
    int sfxShown = -1;
    int musicShown = -1;
    bool firstBarsShown = false;
    std::string sfxIcon;
    run.clickOn(2, control(OptionSfxToggle));
    run.at(4).check([&] {
        sfxShown = shownBars(optionsScreenView.sfxBars);
        musicShown = shownBars(optionsScreenView.musicBars);
        // A count of seven would fit any seven bars; bar 6 on and bar 7 off places the edge at the
        // level.
        firstBarsShown = optionsScreenView.sfxBars[0]->visible && optionsScreenView.sfxBars[6]->visible &&
                         !optionsScreenView.sfxBars[7]->visible;
        sfxIcon = imageOf(control(OptionSfxToggle));
    });
    run.runFrames(5);
    EXPECT_FALSE(settings.sfxEnabled);
    EXPECT_EQ(sfxShown, 7);
    EXPECT_TRUE(firstBarsShown) << "the first seven, from the short end";
    EXPECT_EQ(musicShown, 0);
    EXPECT_NE(sfxIcon.find("NOSounds.png"), std::string::npos);
}

// The click in frame 2 moves the pending index to 1, and leaving without apply has to keep index 0
// and the width of 800.
TEST(OptionsScreen, BackButtonReturnsToTheMenuAndDropsThePendingChoice)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    run.clickOn(2, control(OptionResolutionRight));
    run.clickOn(4, optionsScreenView.toMenu);
    GameStateId after = 0;
    run.at(6).check([&] { after = currentState; });
    run.runFrames(7);
    EXPECT_EQ(after, StateMainMenu);
    EXPECT_EQ(settings.resolutionIndex, 0);
    EXPECT_EQ(engineWindow.clientWidth, 800);
}

}  // namespace

// The same view as the level's pause shows it: hidden on layers 15 and 16 until shown; its back
// button only reports the click, and its sound toggles change the settings without touching a
// playing sound. The options screen's own toggles apply their group's volume at once.
namespace hosted {

// The functions below take no arguments, so what they share with the tests lies at namespace scope
// and carries over from one test to the next.
OptionsTextures textures = {};
OptionsView view = {};
OptionsHost host = OptionsHostPause;
// update sets this and does not clear it, so a test that reads it resets it first.
bool backClicked = false;
SoundAsset* sound = nullptr;
ChannelSlot* slot = nullptr;

void load()
{
    loadOptionsTextures(textures);
    sound = audioManager.loadSound("data\\Sounds\\Pickup_GemBells142.wav");
}

// The layers are sorted after the view and the cursor have both been added. The looped sound in
// the effects group gives the tests a playing slot whose volume shows whether a toggle reached it.
void init()
{
    createOptionsView(view, textures, 15, 16, false);
    addCursorObject();
    sortObjectsByLayer();
    slot = audioManager.playLooped(sound, false, EffectsGroup);
}

// A hidden view gets no input: the visibility test comes first and short-circuits
// updateOptionsView. A true result is the back click, which is recorded and hides the view, so
// later frames skip it again.
void update()
{
    updateScreenCommon();
    if (view.background->visible && updateOptionsView(view, host)) {
        backClicked = true;
        setOptionsViewVisible(view, false);
    }
}

void unload()
{
    unloadOptionsTextures(textures);
    audioManager.releaseSound(sound);
}

constexpr GameStateId HostState = 77;

}  // namespace hosted

TEST(OptionsView, InThePauseStartsHiddenAndItsBackButtonOnlyCloses)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    RegisterState(hosted::HostState, hosted::load, hosted::init, hosted::update, drawScreen,
                  freeScreenAndSound, hosted::unload);
    // Replaces the options state before the first frame, so frame 0 already runs the hosting state
    // and its view.
    SetInitialState(hosted::HostState);
    hosted::host = OptionsHostPause;
    hosted::backClicked = false;
    int shownAtStart = 0;
    float backgroundLayer = 0;
    float controlLayer = 0;
    run.at(0).check([&] {
        ObjectWalk walk;
        while (GameObject* object = walk.next()) {
            shownAtStart += (object->visible && object != cursorObject) ? 1 : 0;
        }
        backgroundLayer = hosted::view.background->layer;
        controlLayer = hosted::view.optionControls[OptionMusicDown]->layer;
        // Shown after the counting, in the same callback, so that the clicks in frames 2 and 4
        // find controls they can hit.
        setOptionsViewVisible(hosted::view, true);
    });
    run.clickOn(2, hosted::view.optionControls[OptionSfxToggle]);
    run.clickOn(4, hosted::view.toMenu);
    bool shownAfterBack = true;
    run.at(5).check([&] { shownAfterBack = hosted::view.toMenu->visible; });
    run.runFrames(7);

    EXPECT_EQ(shownAtStart, 0);
    EXPECT_EQ(backgroundLayer, 15.0f);
    EXPECT_EQ(controlLayer, 16.0f);
    EXPECT_FALSE(settings.sfxEnabled);
    ASSERT_NE(hosted::slot, nullptr);
    EXPECT_EQ(hosted::slot->volume, 1.0f) << "the paused level stays silent on its own";
    EXPECT_TRUE(hosted::backClicked);
    EXPECT_FALSE(shownAfterBack);
    // After the run previousState holds the last screen, so a back button that asked for another
    // state would show up here.
    EXPECT_EQ(previousState, hosted::HostState) << "the back button changes no state";
}

// The same sound click as in the pause test, with the other host value: there the slot stays at 1,
// here it has to be 0 one frame after the click.
TEST(OptionsView, OnTheScreenTheSoundToggleAppliesItsVolume)
{
    ScreenRun run(StateOptions);
    ASSERT_TRUE(run.started());
    RegisterState(hosted::HostState, hosted::load, hosted::init, hosted::update, drawScreen,
                  freeScreenAndSound, hosted::unload);
    SetInitialState(hosted::HostState);
    hosted::host = OptionsHostScreen;
    run.at(0).check([] { setOptionsViewVisible(hosted::view, true); });
    run.clickOn(2, hosted::view.optionControls[OptionSfxToggle]);
    float volume = -1;
    run.at(3).check([&] { volume = hosted::slot->volume; });
    run.runFrames(4);
    EXPECT_FALSE(settings.sfxEnabled);
    EXPECT_EQ(volume, 0.0f);
}
