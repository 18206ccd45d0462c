/*
 * Builds and runs the options view for two hosts, the options screen and the pause menu. The view
 * holds objects and the resolution not yet applied, while most values live in settings, from which
 * the pictures and bars are redrawn on each update of the options. The Controls view is nested
 * inside: while it is shown, updateOptionsView passes the frame to it and the options' own objects
 * are hidden. Textures must be loaded before a view is created, as the view keeps a pointer to
 * them. The screen's functions at the end are a thin host around the same view.
 */
#include "screens/OptionsScreen.h"

#include <algorithm>
#include <vector>

#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "audio/AudioManager.h"
#include "input/Controls.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "objects/TextureList.h"
#include "screens/PadFocus.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

OptionsView optionsScreenView = {};

namespace {

OptionsTextures optionsScreenTextures = {};

Texture* checkBox(const OptionsTextures& t, bool on)
{
    return on ? t.boxChecked : t.boxUnchecked;
}

// Keeps the picture lookup inside resolutionNumbers when the index is out of range: -1 picks the
// first picture. The index held in the view is not changed.
int clampResolution(int index)
{
    return std::clamp(index, 0, ResolutionCount - 1);
}

void refreshImages(OptionsView& view)
{
    const OptionsTextures& t = *view.textures;
    view.optionControls[OptionFullscreenCheck]->texture = checkBox(t, settings.fullscreenOn);
    // Vertical sync is asked of the graphics side, not read from settings.
    view.optionControls[OptionVsyncCheck]->texture = checkBox(t, IsVSyncOn());
    // Shows the resolution picked with the arrows, which may differ from the one in use until
    // apply is clicked.
    view.optionControls[OptionResolutionNumber]->texture =
        t.resolutionNumbers[clampResolution(view.pendingResolutionIndex)];
    view.optionControls[OptionSfxToggle]->texture = settings.sfxEnabled ? t.sounds : t.noSounds;
    view.optionControls[OptionMusicToggle]->texture = settings.musicEnabled ? t.music : t.noMusic;
    view.optionControls[OptionAssistCheck]->texture = checkBox(t, settings.assist);
}

void refreshBars(OptionsView& view)
{
    for (int i = 0; i < OptionsBarCount; ++i) {
        // Bar i shows when i is below the level: level 3 shows bars 0, 1 and 2, and level 0 shows
        // none. The on/off switches play no part, so a muted group still shows its level.
        setShown(view.sfxBars[i], i < settings.sfxLevel);
        setShown(view.musicBars[i], i < settings.musicLevel);
    }
}

void refreshHover(OptionsView& view, Vec2 mouse)
{
    buttonHovered(view.toMenu, mouse);
    // toControls exists only while the view is shown, so it may be null.
    if (view.toControls) {
        buttonHovered(view.toControls, mouse);
    }
    for (int control = 0; control < OptionControlCount; ++control) {
        // The resolution number is a plain image among the controls, so it gets no hover.
        if (control != OptionResolutionNumber) {
            buttonHovered(view.optionControls[control], mouse);
        }
    }
}

void clickControl(OptionsView& view, int control, OptionsHost host)
{
    switch (control) {
    case OptionFullscreenCheck:
        toggleFullscreen();
        break;
    case OptionVsyncCheck:
        SetVSync(!IsVSyncOn());
        break;
    case OptionResolutionLeft:
        // The arrows stop at both ends instead of wrapping round, and they change only the pending
        // choice.
        if (view.pendingResolutionIndex > 0) {
            --view.pendingResolutionIndex;
        }
        break;
    case OptionResolutionRight:
        if (view.pendingResolutionIndex < ResolutionCount - 1) {
            ++view.pendingResolutionIndex;
        }
        break;
    case OptionApplyResolution:
        // The choice becomes a setting even in fullscreen, but the window is resized here only
        // when the game is windowed.
        settings.resolutionIndex = view.pendingResolutionIndex;
        if (!settings.fullscreenOn) {
            applyWindowResolution();
        }
        break;
    case OptionSfxToggle:
        settings.sfxEnabled = !settings.sfxEnabled;
        // On the options screen the switch is heard at once: level 7 gives a volume of 0.7, and
        // off gives 0. Over the pause only the setting changes here, and the group's volume is
        // left as it is.
        if (host == OptionsHostScreen) {
            audioManager.setGroupVolume(EffectsGroup, settings.sfxEnabled ? settings.sfxLevel / 10.0f : 0.0f);
        }
        break;
    case OptionMusicToggle:
        settings.musicEnabled = !settings.musicEnabled;
        if (host == OptionsHostScreen) {
            audioManager.setGroupVolume(MusicGroup,
                                        settings.musicEnabled ? settings.musicLevel / 10.0f : 0.0f);
        }
        break;
    case OptionSfxUp:
        // Changing a level also switches the group on, so the new level is not hidden behind a
        // mute.
        settings.sfxEnabled = true;
        settings.sfxLevel = std::min(settings.sfxLevel + 1, 10);
        break;
    case OptionSfxDown:
        // Turning down switches the group on as well. At level 0 it therefore counts as enabled,
        // with no bars showing.
        settings.sfxEnabled = true;
        settings.sfxLevel = std::max(settings.sfxLevel - 1, 0);
        break;
    case OptionMusicUp:
        settings.musicEnabled = true;
        settings.musicLevel = std::min(settings.musicLevel + 1, 10);
        break;
    case OptionMusicDown:
        settings.musicEnabled = true;
        settings.musicLevel = std::max(settings.musicLevel - 1, 0);
        break;
    case OptionAssistCheck:
        settings.assist = !settings.assist;
        break;
    default:
        break;
    }
}

// In the browser the page sets the window's size and the browser its vertical sync: those rows
// are left out there.
bool controlApplies(int control)
{
    switch (control) {
    case OptionVsyncCheck:
    case OptionResolutionLeft:
    case OptionResolutionRight:
    case OptionApplyResolution:
    case OptionResolutionNumber:
        // Both showOptionsObjects and updateOptionsView ask this, so a row left out is neither
        // drawn nor clickable.
        return !SystemInBrowser();
    default:
        return true;
    }
}

}  // namespace

// The list is given the addresses of the fields in t, so t must stay where it is until load has
// run.
void loadOptionsTextures(OptionsTextures& t)
{
    TextureList list;
    listOptionsTextures(t, list);
    list.load();
}

// Only names the files and the fields they belong to; loading is up to the owner of the list. A
// texture added here also belongs in collectOptionsTextures, which is what unloading goes by.
void listOptionsTextures(OptionsTextures& t, TextureList& list)
{
    // The pause's veil and panel, titled "Options".
    list.add(".\\data\\Menu\\optionsBackground.png", &t.background);
    list.add(".\\data\\Menu\\menuButton.png", &t.menuButton);
    list.add(".\\data\\Menu\\boxUnchecked.png", &t.boxUnchecked);
    list.add(".\\data\\Menu\\boxChecked.png", &t.boxChecked);
    list.add(".\\data\\Menu\\applyButton.png", &t.applyButton);
    list.add(".\\data\\Menu\\volumeUp.png", &t.volumeUp);
    list.add(".\\data\\Menu\\volumeDown.png", &t.volumeDown);
    list.add(".\\data\\Menu\\Resolution.png", &t.resolution);
    // The file numbers start at 1 and the indices at 0, so Res1 is the picture for resolution
    // index 0.
    list.add(".\\data\\Menu\\Res1.png", &t.resolutionNumbers[0]);
    list.add(".\\data\\Menu\\Res2.png", &t.resolutionNumbers[1]);
    list.add(".\\data\\Menu\\Res3.png", &t.resolutionNumbers[2]);
    list.add(".\\data\\Menu\\Res4.png", &t.resolutionNumbers[3]);
    list.add(".\\data\\Menu\\Vsync.png", &t.vsync);
    list.add(".\\data\\Menu\\Fullscreen.png", &t.fullscreen);
    list.add(".\\data\\Menu\\NOSounds.png", &t.noSounds);
    list.add(".\\data\\Menu\\NOMusic.png", &t.noMusic);
    list.add(".\\data\\Menu\\Sounds.png", &t.sounds);
    list.add(".\\data\\Menu\\Music.png", &t.music);
    list.add(".\\data\\Icons\\barFill.png", &t.barFill);
    list.add(".\\data\\Menu\\Assist.png", &t.assist);
    list.add(".\\data\\Menu\\AssistNote.png", &t.assistNote);
    list.add(".\\data\\Menu\\controlsButton.png", &t.controlsButton);
    listControlsTextures(t.controls, list);
}

// Adds to the end and keeps what the list already holds. A texture missing here would not be
// released by unloadOptionsTextures.
void collectOptionsTextures(const OptionsTextures& t, std::vector<Texture*>* textures)
{
    textures->insert(textures->end(), {t.background,
                                       t.menuButton,
                                       t.boxUnchecked,
                                       t.boxChecked,
                                       t.applyButton,
                                       t.volumeUp,
                                       t.volumeDown,
                                       t.resolution,
                                       t.resolutionNumbers[0],
                                       t.resolutionNumbers[1],
                                       t.resolutionNumbers[2],
                                       t.resolutionNumbers[3],
                                       t.vsync,
                                       t.fullscreen,
                                       t.noSounds,
                                       t.noMusic,
                                       t.sounds,
                                       t.music,
                                       t.barFill,
                                       t.assist,
                                       t.assistNote,
                                       t.controlsButton});
    collectControlsTextures(t.controls, textures);
}

void unloadOptionsTextures(OptionsTextures& t)
{
    std::vector<Texture*> all;
    collectOptionsTextures(t, &all);
    for (Texture* texture : all) {
        UnloadTexture(texture);
    }
    // Leaves no pointers to released textures in t. Objects of a view made from t may still hold
    // them, so such a view must not be drawn after this.
    t = OptionsTextures{};
}

void createOptionsView(OptionsView& view, const OptionsTextures& t, float backgroundLayer, float controlLayer,
                       bool visible)
{
    // Starts with toControls null, which addControlsObjects takes to mean that the Controls
    // objects have yet to be made. Objects from an earlier use of the view are forgotten here, not
    // removed.
    view = OptionsView{};
    view.textures = &t;
    // The arrows start from the resolution in the settings; a choice that was never applied does
    // not survive a new view.
    view.pendingResolutionIndex = settings.resolutionIndex;
    GameObject** c = view.optionControls;
    const float layer = controlLayer;

    view.background = addScreenObject("BG", 0, 0, 800, 600, t.background, backgroundLayer);
    // The target state is read back from this button when the options screen is left.
    buttons* toMenu = addLinkButton("toMenu", 350, -270, 50, 50, t.menuButton, layer, StateMainMenu);
    view.toMenu = toMenu;
    view.fullscreenText = addScreenObject("FULLSCText", -100, 150, 150, 40, t.fullscreen, layer);
    c[OptionFullscreenCheck] =
        addButtonObject("FULLSCCheck", 100, 150, 40, 40, checkBox(t, settings.fullscreenOn), layer);
    view.vsyncText = addScreenObject("VsyncText", -100, 90, 100, 40, t.vsync, layer);
    c[OptionVsyncCheck] = addButtonObject("VsyncCheck", 100, 90, 40, 40, checkBox(t, IsVSyncOn()), layer);
    view.resolutionText = addScreenObject("ResText", -100, 30, 150, 40, t.resolution, layer);
    c[OptionResolutionNumber] =
        addScreenObject("ResNumberText", 100, 30, 110, 40,
                        t.resolutionNumbers[clampResolution(view.pendingResolutionIndex)], layer);
    c[OptionResolutionLeft] = addButtonObject("resArrowL", 10, 30, 40, 40, t.volumeDown, layer);
    c[OptionResolutionRight] = addButtonObject("resArrowR", 190, 30, 40, 40, t.volumeUp, layer);
    // A button that says what it does, not a tick that looks like another check box.
    c[OptionApplyResolution] = addButtonObject("applyRes", 258, 30, 80, 40, t.applyButton, layer);
    c[OptionSfxToggle] =
        addButtonObject("SFXObj", -100, -30, 100, 50, settings.sfxEnabled ? t.sounds : t.noSounds, layer);
    c[OptionMusicToggle] =
        addButtonObject("BGMObj", -100, -90, 100, 50, settings.musicEnabled ? t.music : t.noMusic, layer);
    c[OptionSfxDown] = addButtonObject("SFXSbb", 10, -30, 40, 40, t.volumeDown, layer);
    c[OptionSfxUp] = addButtonObject("SFXAdd", 190, -30, 40, 40, t.volumeUp, layer);
    c[OptionMusicDown] = addButtonObject("BGMSbb", 10, -90, 40, 40, t.volumeDown, layer);
    c[OptionMusicUp] = addButtonObject("BGMAdd", 190, -90, 40, 40, t.volumeUp, layer);
    // Both rows of bars grow by 4 units a bar from a common baseline, 10 units apart; the music
    // bars share the effects bars' name.
    for (int i = 0; i < OptionsBarCount; ++i) {
        float x = 57.0f + 10.0f * i;
        float height = 4.0f + 4.0f * i;
        // The centre rises by 2 a bar, half of the growth in height, which keeps the lower edges
        // level. Bar 0 is 4 high around -48 and bar 3 is 16 high around -42, so both stand on -50.
        // The music bars stand on -110 in the same way.
        view.sfxBars[i] = addScreenObject("SFXBar", x, -48.0f + 2.0f * i, 8, height, t.barFill, layer);
        view.musicBars[i] = addScreenObject("SFXBar", x, -108.0f + 2.0f * i, 8, height, t.barFill, layer);
    }
    // The assist's row, with a line on what it does, below the sound rows.
    view.assistText = addScreenObject("AssistText", -100, -150, 150, 40, t.assist, layer);
    c[OptionAssistCheck] =
        addButtonObject("AssistCheck", 100, -150, 40, 40, checkBox(t, settings.assist), layer);
    view.assistNote = addScreenObject("AssistNote", 0, -188, 440, 22, t.assistNote, layer);
    // The layers are kept because addControlsObjects makes its objects each time the view is
    // shown. They must be set before setOptionsViewVisible below, which may already need them.
    view.backgroundLayer = backgroundLayer;
    view.controlLayer = layer;
    // Comes last because showOptionsObjects goes through the whole control and bar arrays without
    // testing for null.
    setOptionsViewVisible(view, visible);
}

namespace {

// Made when the view is shown and taken away when it is hidden, so that a room whose options stay
// closed holds just the objects it held before there were Controls.
void addControlsObjects(OptionsView& view)
{
    // toControls doubles as the mark that the Controls objects exist, so showing a view that is
    // already shown makes no second set.
    if (view.toControls) {
        return;
    }
    view.toControls =
        addButtonObject("toControls", 0, -235, 100, 50, view.textures->controlsButton, view.controlLayer);
    createControlsView(view.controls, view.textures->controls, view.backgroundLayer, view.controlLayer);
    // The new objects join a list that may already have been sorted, so it is put in layer order
    // again.
    sortObjectsByLayer();
}

void removeControlsObjects(OptionsView& view)
{
    if (!view.toControls) {
        return;
    }
    removeObject(view.toControls);
    // Nulled so that the next showing makes the objects afresh and showOptionsObjects skips the
    // button.
    view.toControls = nullptr;
    // This also clears controls.shown, so a view hidden while Controls was open does not come back
    // with Controls taking its updates.
    removeControlsView(view.controls);
}

void showOptionsObjects(OptionsView& view, bool visible)
{
    GameObject* singles[] = {view.background, view.toMenu,     view.fullscreenText,
                             view.assistText, view.assistNote, view.toControls};
    for (GameObject* object : singles) {
        // Of these only toControls can be null, after removeControlsObjects has run.
        if (object) {
            setShown(object, visible);
        }
    }
    // A label goes by the same rule as its control, so no text is left beside a missing row.
    setShown(view.vsyncText, visible && controlApplies(OptionVsyncCheck));
    setShown(view.resolutionText, visible && controlApplies(OptionResolutionNumber));
    for (int control = 0; control < OptionControlCount; ++control) {
        setShown(view.optionControls[control], visible && controlApplies(control));
    }
    for (int i = 0; i < OptionsBarCount; ++i) {
        // This shows the bars of each row whatever the level; refreshBars below then hides those
        // above it.
        setShown(view.sfxBars[i], visible);
        setShown(view.musicBars[i], visible);
    }
    // Shown where no step of the view runs before the next draw (from the pause menu), the view
    // still draws the settings and the hover of now, not those it was last drawn with.
    if (visible) {
        refreshImages(view);
        refreshBars(view);
        refreshHover(view, mouseWorldPosition());
    }
}

}  // namespace

void setOptionsViewVisible(OptionsView& view, bool visible)
{
    if (visible) {
        // Made before showOptionsObjects runs, so that the button to Controls shows together with
        // the rest.
        addControlsObjects(view);
        // The view opens on the options themselves, even if Controls was open when this was
        // called.
        setControlsViewVisible(view.controls, false);
    } else {
        removeControlsObjects(view);
    }
    showOptionsObjects(view, visible);
}

// True while the Controls view is open. Its own update then deals with the back keys, to cancel a
// waiting box or to return to the options, so the host should not act on the same press.
bool optionsViewTakesBack(const OptionsView& view)
{
    return view.controls.shown;
}

// One frame of the shown view. True means that the player left the options. On the options screen
// nextState has then been set here, while over the pause the caller has to act on the result.
// Frames spent in Controls return false.
bool updateOptionsView(OptionsView& view, OptionsHost host)
{
    if (view.controls.shown) {
        if (updateControlsView(view.controls)) {
            setControlsViewVisible(view.controls, false);
            // Brings the options back with pictures, bars and hover up to date. The function still
            // returns false, so the press that closed Controls does not also leave the options.
            showOptionsObjects(view, true);
        }
        return false;
    }
    Vec2 mouse = mouseWorldPosition();
    GameObject** c = view.optionControls;
    // The rows are noted on each frame the options run. A check box stands for both ends of its
    // row; a row with arrows gives its down and up buttons and then the button that goes with
    // them. Rows left out in the browser are not noted.
    noteValueRow(c[OptionFullscreenCheck], c[OptionFullscreenCheck], nullptr);
    if (controlApplies(OptionVsyncCheck)) {
        noteValueRow(c[OptionVsyncCheck], c[OptionVsyncCheck], nullptr);
    }
    if (controlApplies(OptionResolutionNumber)) {
        noteValueRow(c[OptionResolutionLeft], c[OptionResolutionRight], c[OptionApplyResolution]);
    }
    noteValueRow(c[OptionSfxDown], c[OptionSfxUp], c[OptionSfxToggle]);
    noteValueRow(c[OptionMusicDown], c[OptionMusicUp], c[OptionMusicToggle]);
    noteValueRow(c[OptionAssistCheck], c[OptionAssistCheck], nullptr);
    // On the screen Escape and the pad's back button leave as its back button does; over the
    // pause the level takes them.
    bool backClicked = buttonClicked(view.toMenu, mouse) || (host == OptionsHostScreen && backPressed());
    if (backClicked) {
        // Returns before nextState is touched, so that the pause menu can decide what leaving
        // means.
        if (host == OptionsHostPause) {
            return true;
        }
        nextState = static_cast<buttons*>(view.toMenu)->targetState;
    }

    // Drawn from the settings before the controls' clicks are handled, so a change made by a click
    // below reaches the pictures and bars in the next update.
    refreshImages(view);
    refreshBars(view);
    if (buttonClicked(view.toControls, mouse)) {
        // Hides only the options' objects. setOptionsViewVisible(view, false) would also remove
        // the Controls objects that the next line shows.
        showOptionsObjects(view, false);
        setControlsViewVisible(view.controls, true);
        // Ends the frame, so that the click that opened Controls is not tried on the options'
        // controls too.
        return false;
    }

    for (int control = 0; control < OptionControlCount; ++control) {
        // Passes over the resolution number, which is an image and not a button, and the rows that
        // do not apply here.
        if (control == OptionResolutionNumber || !controlApplies(control)) {
            continue;
        }
        if (buttonClicked(view.optionControls[control], mouse)) {
            clickControl(view, control, host);
        }
    }
    return backClicked;
}

void optionsLoad()
{
    loadOptionsTextures(optionsScreenTextures);
}

void optionsInit()
{
    // Created visible, so the Controls objects are made right away and are already there for the
    // sort below.
    createOptionsView(optionsScreenView, optionsScreenTextures, 0, 0, true);
    addCursorObject();
    sortObjectsByLayer();
}

void optionsUpdate()
{
    updateScreenCommon();
    // The result is not needed: for this host the view sets nextState itself.
    updateOptionsView(optionsScreenView, OptionsHostScreen);
}

void optionsUnload()
{
    // optionsScreenView is not cleared here; createOptionsView starts it afresh at the next init,
    // and it must not be updated before then.
    unloadOptionsTextures(optionsScreenTextures);
}
