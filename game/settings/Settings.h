#pragma once
// The options as they last from one run to the next: settings.ini in the user's settings folder,
// read at start and saved whenever an option changes.

#include "input/Controls.h"

#include <cstddef>
#include <string>

// The options as the program uses them, saved whenever one changes (saveSettingsWhenChanged).
// Their start values: windowed (the logo screen then turns fullscreen on) at 800 x 600, with
// effects and music on at level 10.
struct Settings {
    bool fullscreenOn = false;
    // Whether the logo screen turns fullscreen on at start: the fullscreen setting of the last run.
    bool startInFullscreen = true;
    // 0..3 into WindowedResolutions: the client size used whenever the window is not fullscreen.
    int resolutionIndex = 0;
    bool sfxEnabled = true;
    bool musicEnabled = true;
    int sfxLevel = 10;    // 0..10, in tenths
    int musicLevel = 10;  // 0..10, in tenths
    // For players who need it: the enemies wait before their first shots and their shots fly
    // slower (gameplay/RunState.h).
    bool assist = false;
};
extern Settings settings;

// The windowed client sizes the game offers, all 4:3.
struct Resolution {
    int width;
    int height;
};

enum { ResolutionCount = 4 };
extern const Resolution WindowedResolutions[ResolutionCount];

// The saved options.
struct SettingsValues {
    bool fullscreen = true;
    bool vsync = false;
    int resolution = 0;
    bool sfx = true;
    bool music = true;
    int sfxLevel = 10;
    int musicLevel = 10;
    bool assist = false;
    ControlBindings controls = DefaultBindings;

    bool operator==(const SettingsValues& other) const;
};

constexpr const char* SettingsFileName = "settings.ini";
// A longer file is not a settings file of ours; it is ignored whole.
constexpr size_t SettingsMaxBytes = 16384;

// Reads settings.ini value by value: what cannot be read keeps its start value, and one line on
// standard error names the file and what was ignored. From then on the options are saved
// whenever they change; a run that never calls it (a test) saves nothing.
void loadSettings();
// Saves the options when one differs from what was last read or saved. A save that fails says so
// once per run and is tried again at the next change.
void saveSettingsWhenChanged();

// The options as they are now (the fullscreen one as the window is).
SettingsValues currentSettings();
std::string formatSettings(const SettingsValues& values);
// Every line of text that names an option with a valid value sets it in values; the others are
// described in ignored ("line 3: ...; line 5: ...; kept music = true (its start value)"), which
// stays empty when nothing was ignored.
// A key or button bound twice keeps the earlier line's binding: the later line is ignored and
// its thing keeps its default one.
void parseSettings(const char* text, size_t length, SettingsValues* values, std::string* ignored);
