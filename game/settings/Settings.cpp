/*
 * Carries the options between three forms: the live state (settings, controlBindings and the
 * graphics layer's vsync), a plain SettingsValues, and the text of the file. loadSettings goes
 * from text through parseSettings to applySettings; saveSettingsWhenChanged goes back through
 * currentSettings and formatSettings, and writes only when the values differ from lastSaved.
 * Parsing starts from values that already hold the start values and changes just what valid lines
 * name, so a damaged file costs no more than its damaged lines. Nothing is saved until
 * loadSettings has run.
 */
#include "settings/Settings.h"

#include "KEGraphicsOGL.h"
#include "KEServices.h"
#include "input/KeyNames.h"
#include "settings/IniLines.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

// The file stores a position in this table, so reordering it would change what saved files mean.
// The list of sizes that formatSettings writes as a comment has to follow it too.
const Resolution WindowedResolutions[ResolutionCount] = {
    {800, 600},
    {1024, 768},
    {1600, 1200},
    {1920, 1440},
};

Settings settings;

namespace {

bool settingsInUse = false;
bool saveFailureSaid = false;
// The values last loaded or handed to a save, against which changes are noticed.
SettingsValues lastSaved;

// Used for messages; the bare file name stands in when no full path can be had.
std::string settingsPath()
{
    char path[1024];
    if (!SettingsFilePath(SettingsFileName, path, sizeof(path))) {
        return SettingsFileName;
    }
    return path;
}

// The file the options were read from, for the messages: a replay reads the text its journal
// recorded, not the file under the settings folder.
std::string settingsSource()
{
    const char* journal = ReplayedJournal();
    if (journal != nullptr) {
        return std::string("\"") + SettingsFileName + "\" recorded in the journal \"" + journal + "\"";
    }
    return "\"" + settingsPath() + "\"";
}

// Takes the two exact words: "True" or "1" is refused and leaves *value as it was.
bool readBool(const std::string& text, bool* value)
{
    if (text == "true" || text == "false") {
        *value = text == "true";
        return true;
    }
    return false;
}

bool readLevel(const std::string& text, int low, int high, int* value)
{
    // At most three characters, so the sum cannot overflow. "007" reads as 7, while "-1" and "+5"
    // fail at the digit test.
    if (text.empty() || text.size() > 3) {
        return false;
    }
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + (c - '0');
    }
    if (number < low || number > high) {
        return false;
    }
    *value = number;
    return true;
}

// The word the file uses for an input, or an empty one for an input that is not in the table of
// bindable ones.
const char* bindableWord(KeyOrMouse input)
{
    int index = bindableIndex(input);
    return index >= 0 ? BindableInputs[index].word : "";
}

bool readBinding(int slot, const std::string& text, KeyOrMouse* input)
{
    for (const BindableInput& bindable : BindableInputs) {
        if (text == bindable.word) {
            // A known word may still be refused, as canBind decides for this slot. Two slots given
            // the same input are settled later, in parseSettings, once all lines are read.
            KeyOrMouse read = {bindable.mouse, bindable.code};
            if (!canBind(slot, read)) {
                return false;
            }
            *input = read;
            return true;
        }
    }
    return false;
}

// Why the value of the named option cannot be used; null when it was set. A binding that was set
// names its slot in boundSlot.
const char* readOption(const std::string& name, const std::string& value, SettingsValues* values,
                       int* boundSlot)
{
    // The names of the slots come from bindingSlotWord, so they are tried in a loop and not listed
    // in the tables below.
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        if (name == bindingSlotWord(slot)) {
            if (!readBinding(slot, value, &values->controls.slots[slot])) {
                return "not a key or mouse button it can be bound to";
            }
            *boundSlot = slot;
            return nullptr;
        }
    }
    // The tables name a member of SettingsValues instead of an address, so they can be static and
    // serve whichever values is passed in.
    struct BoolOption {
        const char* name;
        bool SettingsValues::*field;
    };
    struct LevelOption {
        const char* name;
        int SettingsValues::*field;
        int high;
        const char* range;
    };
    static const BoolOption bools[] = {{"fullscreen", &SettingsValues::fullscreen},
                                       {"vsync", &SettingsValues::vsync},
                                       {"effects", &SettingsValues::sfx},
                                       {"music", &SettingsValues::music},
                                       {"assist", &SettingsValues::assist}};
    if (name == "swap_mouse_buttons") {
        return readBool(value, &values->controls.swapMouseButtons) ? nullptr : "not true or false";
    }
    if (name == "pad_rumble") {
        return readBool(value, &values->controls.padRumble) ? nullptr : "not true or false";
    }
    // The range texts are written out by hand: a new resolution or another top level needs its
    // text changed along with the limit.
    static const LevelOption levels[] = {
        {"resolution", &SettingsValues::resolution, ResolutionCount - 1, "not a whole number from 0 to 3"},
        {"effects_volume", &SettingsValues::sfxLevel, 10, "not a whole number from 0 to 10"},
        {"music_volume", &SettingsValues::musicLevel, 10, "not a whole number from 0 to 10"}};
    for (const BoolOption& option : bools) {
        if (name == option.name) {
            return readBool(value, &(values->*option.field)) ? nullptr : "not true or false";
        }
    }
    for (const LevelOption& option : levels) {
        if (name == option.name) {
            return readLevel(value, 0, option.high, &(values->*option.field)) ? nullptr : option.range;
        }
    }
    return "no such option";
}

// The value an option has in values, as the file writes it; empty for a name that is no option.
std::string optionValue(const std::string& name, const SettingsValues& values)
{
    const struct {
        const char* name;
        bool value;
    } bools[] = {{"fullscreen", values.fullscreen},
                 {"vsync", values.vsync},
                 {"effects", values.sfx},
                 {"music", values.music}};
    const struct {
        const char* name;
        int value;
    } levels[] = {{"resolution", values.resolution},
                  {"effects_volume", values.sfxLevel},
                  {"music_volume", values.musicLevel}};
    for (const auto& option : bools) {
        if (name == option.name) {
            return option.value ? "true" : "false";
        }
    }
    for (const auto& option : levels) {
        if (name == option.name) {
            return std::to_string(option.value);
        }
    }
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        if (name == bindingSlotWord(slot)) {
            return bindableWord(values.controls.slots[slot]);
        }
    }
    if (name == "swap_mouse_buttons") {
        return values.controls.swapMouseButtons ? "true" : "false";
    }
    if (name == "pad_rumble") {
        return values.controls.padRumble ? "true" : "false";
    }
    return "";
}

// Fullscreen goes into startInFullscreen and does not switch the window here, whereas
// currentSettings reads fullscreenOn. The two have to agree before the first
// saveSettingsWhenChanged, or the difference counts as a changed option and is saved. The
// resolution and volumes are likewise just stored; applying them is up to applyWindowResolution
// and applyGroupVolumes.
void applySettings(const SettingsValues& values)
{
    settings.startInFullscreen = values.fullscreen;
    SetVSync(values.vsync);
    settings.resolutionIndex = values.resolution;
    settings.sfxEnabled = values.sfx;
    settings.musicEnabled = values.music;
    settings.sfxLevel = values.sfxLevel;
    settings.musicLevel = values.musicLevel;
    settings.assist = values.assist;
    controlBindings = values.controls;
}

}  // namespace

// Decides whether a save is due: an option left out here would not be written when it alone
// changes.
bool SettingsValues::operator==(const SettingsValues& other) const
{
    return fullscreen == other.fullscreen && vsync == other.vsync && resolution == other.resolution &&
           sfx == other.sfx && music == other.music && sfxLevel == other.sfxLevel &&
           musicLevel == other.musicLevel && assist == other.assist && controls == other.controls;
}

SettingsValues currentSettings()
{
    SettingsValues values;
    values.fullscreen = settings.fullscreenOn;
    // Asked of the graphics layer, since settings holds no copy. If it reports something other
    // than what was loaded, that counts as a change too.
    values.vsync = IsVSyncOn();
    values.resolution = settings.resolutionIndex;
    values.sfx = settings.sfxEnabled;
    values.music = settings.musicEnabled;
    values.sfxLevel = settings.sfxLevel;
    values.musicLevel = settings.musicLevel;
    values.assist = settings.assist;
    values.controls = controlBindings;
    return values;
}

std::string formatSettings(const SettingsValues& values)
{
    auto onOff = [](bool on) { return on ? "true" : "false"; };
    // The fixed text must fit in here with its values, because snprintf cuts off what does not.
    // The lines for the controls are added to the string afterwards and are free of that limit.
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "# Beatmire's options, saved whenever one changes.\n"
                  "fullscreen = %s\n"
                  "vsync = %s\n"
                  "# 0: 800 x 600, 1: 1024 x 768, 2: 1600 x 1200, 3: 1920 x 1440\n"
                  "resolution = %d\n"
                  "effects = %s\n"
                  "effects_volume = %d\n"
                  "music = %s\n"
                  "music_volume = %d\n"
                  "# The enemies wait two seconds before their first shots, which fly at two thirds of "
                  "their speed.\n"
                  "assist = %s\n"
                  "# The controls: a key's name (W, Up, Space, Num_4, Semicolon...) or mouse_left,\n"
                  "# mouse_right or mouse_middle; no key or button twice. Escape always pauses too.\n",
                  onOff(values.fullscreen), onOff(values.vsync), values.resolution, onOff(values.sfx),
                  values.sfxLevel, onOff(values.music), values.musicLevel, onOff(values.assist));
    std::string all = text;
    for (int slot = 0; slot < BindingSlotCount; ++slot) {
        // Written with the same words that readOption looks for, so a saved file reads back to the
        // same bindings.
        all += std::string(bindingSlotWord(slot)) + " = " + bindableWord(values.controls.slots[slot]) + "\n";
    }
    all += std::string("swap_mouse_buttons = ") + onOff(values.controls.swapMouseButtons) + "\n";
    all += std::string("pad_rumble = ") + onOff(values.controls.padRumble) + "\n";
    return all;
}

// Works in three steps: it reads the lines, then settles inputs bound twice, then tells for each
// spoiled option which value it kept. The caller must pass values already holding the start
// values, as options the text does not name are left alone; parseRecords, by contrast, clears its
// result first.
void parseSettings(const char* text, size_t length, SettingsValues* values, std::string* ignored)
{
    ignored->clear();
    IniProblems problems{ignored};
    // The line each binding was read from; 0 for a default one.
    int bindingLine[BindingSlotCount] = {};
    // The line that last set each option, and the options whose lines were ignored, in order.
    std::map<std::string, int> setBy;
    std::vector<std::string> spoiled;
    forEachIniLine(text, length, [&](int line, const std::string& content) {
        size_t equals = content.find('=');
        bool printable = true;
        // Only the characters from space to '~' pass, so control bytes never reach a message. A
        // tab between name and '=' refuses the line as well, since trimming has removed just those
        // at its ends. The unsigned type makes bytes from 0x80 up compare as large instead of
        // negative.
        for (unsigned char c : content) {
            printable = printable && c >= 0x20 && c < 0x7F;
        }
        if (equals == std::string::npos || !printable) {
            problems.add(line, "not \"name = value\"");
            return;
        }
        std::string name = trimmed(content.substr(0, equals));
        int boundSlot = -1;
        const char* why = readOption(name, trimmed(content.substr(equals + 1)), values, &boundSlot);
        if (why) {
            // The name is cut to 40 characters, so that one long line cannot fill the message.
            problems.add(line, name.substr(0, 40) + " " + why);
            // A name without a value to show, such as a misspelt one, is told as a problem but not
            // listed among the kept options. The search keeps an option spoiled twice from being
            // listed twice.
            if (!optionValue(name, *values).empty() &&
                std::find(spoiled.begin(), spoiled.end(), name) == spoiled.end()) {
                spoiled.push_back(name);
            }
        } else {
            // A later valid line for the same option replaces the earlier one, in the values and
            // here.
            setBy[name] = line;
            if (boundSlot >= 0) {
                bindingLine[boundSlot] = line;
            }
        }
    });
    // Two things bound to one input: the one read later takes its default, until no input does
    // two things (the defaults never share one, so each round ends one clash for good).
    ControlBindings& controls = values->controls;
    for (bool clash = true; clash;) {
        clash = false;
        int later = -1;
        int earlier = -1;
        for (int a = 0; a < BindingSlotCount; ++a) {
            for (int b = a + 1; b < BindingSlotCount; ++b) {
                int lineA = bindingLine[a];
                int lineB = bindingLine[b];
                // Two slots that both hold defaults are passed over: resetting either would change
                // nothing and the loop would not end.
                if (controls.slots[a] != controls.slots[b] || (lineA == 0 && lineB == 0)) {
                    continue;
                }
                int newer = lineA > lineB ? a : b;
                // Of all clashes the one with the highest line number goes first, so that bindings
                // read earlier are kept where possible.
                if (later < 0 || bindingLine[newer] > bindingLine[later]) {
                    later = newer;
                    earlier = newer == a ? b : a;
                }
            }
        }
        if (later >= 0) {
            clash = true;
            const std::string name = bindingSlotWord(later);
            // Told before the reset below, while the slot still holds the input that clashed.
            problems.add(bindingLine[later], name + " " + bindableWord(controls.slots[later]) +
                                                 " is bound to " + bindingSlotWord(earlier) + " already");
            controls.slots[later] = DefaultBindings.slots[later];
            bindingLine[later] = 0;
            // Without this the closing note would credit the default to the line just set aside.
            setBy.erase(name);
            if (std::find(spoiled.begin(), spoiled.end(), name) == spoiled.end()) {
                spoiled.push_back(name);
            }
        }
    }
    // Has to come before the kept values are added, so that the count of further problems follows
    // the problems themselves.
    problems.finish();
    // An ignored line leaves its option as it was: its start value, or the value of another line
    // that names it (a key given twice), so the line says which.
    for (size_t i = 0; i < spoiled.size(); ++i) {
        const std::string& name = spoiled[i];
        const auto set = setBy.find(name);
        *ignored +=
            (i == 0 ? "; kept " : ", ") + name + " = " + optionValue(name, *values) +
            (set == setBy.end() ? " (its start value)" : " (from line " + std::to_string(set->second) + ")");
    }
}

void loadSettings()
{
    settingsInUse = true;
    saveFailureSaid = false;
    // Holds the start values, which are applied as they are when the file is missing, too large or
    // unreadable.
    SettingsValues values;
    std::vector<char> text(SettingsMaxBytes);
    size_t length = 0;
    switch (ReadSettingsFile(SettingsFileName, text.data(), text.size(), &length)) {
    case SettingsFileRead: {
        std::string ignored;
        parseSettings(text.data(), length, &values, &ignored);
        if (!ignored.empty()) {
            std::fprintf(stderr, "Beatmire: settings file %s: ignored %s.\n", settingsSource().c_str(),
                         ignored.c_str());
        }
        break;
    }
    case SettingsFileMissing:
        break;
    case SettingsFileTooLarge:
        std::fprintf(stderr,
                     "Beatmire: settings file %s is larger than %zu bytes and was ignored; every option "
                     "has its start value.\n",
                     settingsSource().c_str(), SettingsMaxBytes);
        break;
    case SettingsFileUnreadable:
        std::fprintf(stderr,
                     "Beatmire: settings file %s could not be read and was ignored; every option has its "
                     "start value.\n",
                     settingsSource().c_str());
        break;
    }
    applySettings(values);
    // Remembers what was understood, not the text itself, so a file with ignored lines is not
    // rewritten merely for being read; that waits until an option differs.
    lastSaved = values;
}

// Called every frame by updateScreenCommon, so it must stay cheap: without a change it does no
// more than gather the values and compare them.
void saveSettingsWhenChanged()
{
    if (!settingsInUse) {
        return;
    }
    SettingsValues values = currentSettings();
    if (values == lastSaved) {
        return;
    }
    // Set before the write and whatever its outcome, so a failing write is not repeated every
    // frame; the next change of an option tries again.
    lastSaved = values;
    std::string text = formatSettings(values);
    if (!WriteSettingsFile(SettingsFileName, text.data(), text.size()) && !saveFailureSaid) {
        saveFailureSaid = true;
        std::fprintf(stderr,
                     "Beatmire: the options could not be saved to \"%s\" (%s); they last for this run.\n",
                     settingsPath().c_str(), SystemLastError());
    }
}
