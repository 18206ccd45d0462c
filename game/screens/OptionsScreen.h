#pragma once
// The options: fullscreen, vertical sync, the windowed resolution, effects and music on or off
// and their levels, the assist for players who need it, and the way to the Controls view. One view
// serves both the options screen and the options of the level's pause; the view's owner keeps its
// textures, its objects and its pending resolution.

#include "screens/ControlsView.h"

#include <vector>

struct GameObject;
struct Texture;
class TextureList;

// The images of one options view, loaded in this order.
struct OptionsTextures {
    Texture* background;
    Texture* menuButton;
    Texture* boxUnchecked;
    Texture* boxChecked;
    Texture* applyButton;
    Texture* volumeUp;
    Texture* volumeDown;
    Texture* resolution;
    Texture* resolutionNumbers[4];
    Texture* vsync;
    Texture* fullscreen;
    Texture* noSounds;
    Texture* noMusic;
    Texture* sounds;
    Texture* music;
    Texture* barFill;
    Texture* assist;
    Texture* assistNote;
    Texture* controlsButton;
    ControlsTextures controls;
};

void loadOptionsTextures(OptionsTextures& textures);
// Adds them, in the same order, to a list loaded with others.
void listOptionsTextures(OptionsTextures& textures, TextureList& list);
void unloadOptionsTextures(OptionsTextures& textures);
// Appends them to a list, in the same order.
void collectOptionsTextures(const OptionsTextures& textures, std::vector<Texture*>* list);

// The controls in the order the update handles them.
enum OptionsControl {
    OptionFullscreenCheck,
    OptionVsyncCheck,
    OptionResolutionLeft,
    OptionResolutionRight,
    OptionApplyResolution,
    OptionResolutionNumber,  // a display only: neither hovered nor clicked
    OptionSfxToggle,
    OptionMusicToggle,
    OptionSfxUp,
    OptionSfxDown,
    OptionMusicUp,
    OptionMusicDown,
    OptionAssistCheck,
    OptionControlCount
};

enum { OptionsBarCount = 10 };

struct OptionsView {
    const OptionsTextures* textures;
    GameObject* background;
    GameObject* toMenu;
    GameObject* fullscreenText;
    GameObject* vsyncText;
    GameObject* resolutionText;
    GameObject* assistText;
    GameObject* assistNote;  // what the assist does
    GameObject* optionControls[OptionControlCount];
    GameObject* sfxBars[OptionsBarCount];
    GameObject* musicBars[OptionsBarCount];
    // Present while the view is shown; the Controls view is shown in the options' place, and
    // back from it returns to them.
    GameObject* toControls;
    ControlsView controls;
    float backgroundLayer;
    float controlLayer;
    int pendingResolutionIndex;  // shown by the view, taken by "applyRes"
};

// Who shows the view decides what the back button and the two sound toggles do.
enum OptionsHost {
    // The options screen: back leads to the main menu; the toggles apply their group's volume.
    OptionsHostScreen,
    // The level's pause: back only closes the view; the toggles change the settings alone,
    // since the paused level stays silent until it resumes.
    OptionsHostPause
};

// Creates the view's objects, in their fixed order, with the background at backgroundLayer and
// every other object at controlLayer; they start visible or hidden. Sets the pending resolution
// to the current one.
void createOptionsView(OptionsView& view, const OptionsTextures& textures, float backgroundLayer,
                       float controlLayer, bool visible);
// Sets the visible flag of every object of the view; shown, it is brought up to date at once: the
// images and the level bars by the settings, the hover by the mouse.
void setOptionsViewVisible(OptionsView& view, bool visible);
// While the Controls view is shown, the back keys are the view's: they go back to the options.
bool optionsViewTakesBack(const OptionsView& view);
// One frame of the view. True when its back button was clicked; with OptionsHostPause the step
// ends there, with OptionsHostScreen the main menu is next and the step goes on.
bool updateOptionsView(OptionsView& view, OptionsHost host);

// The options screen's own view.
extern OptionsView optionsScreenView;

void optionsLoad();
void optionsInit();
void optionsUpdate();
void optionsUnload();
