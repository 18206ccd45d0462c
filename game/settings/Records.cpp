/*
 * Holds the best run and the latest ones in memory and mirrors them to a small text file.
 * loadRecords fills current from the file and turns saving on; after that each recordRun updates
 * current and endedRun and rewrites the file through save. formatRecords and parseRecords are the
 * two directions of the same line format, and parsing drops damaged lines instead of giving up on
 * the file. Until loadRecords is called everything works in memory alone.
 */
#include "settings/Records.h"

#include "KEServices.h"
#include "settings/IniLines.h"

#include <cstdio>
#include <vector>

EndedRun endedRun;

namespace {

bool recordsInUse = false;
// Limits the message about a failed save to one until the records are loaded or reset again.
bool saveFailureSaid = false;
Records current;

// Far beyond any run: a value past it is no record of ours.
constexpr int MaxValue = 9999999;

// The path as shown in messages; when the full one cannot be had, the bare file name stands in.
// Reading and writing go by the file name and do not use this.
std::string recordsPath()
{
    char path[1024];
    if (!SettingsFilePath(RecordsFileName, path, sizeof(path))) {
        return RecordsFileName;
    }
    return path;
}

// A whole number 0..MaxValue starting at text[*at], which moves past it and the blanks after.
bool readNumber(const std::string& text, size_t* at, int* value)
{
    // Works on a copy of the position, so that a failed read leaves both *at and *value untouched.
    size_t i = *at;
    long long number = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number = number * 10 + (text[i] - '0');
        ++i;
        ++digits;
        // An eighth digit refuses the number even when its value is small, as in "00000042". This
        // also keeps a long row of digits from overflowing.
        if (digits > 7) {
            return false;
        }
    }
    if (digits == 0 || number > MaxValue) {
        return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    *at = i;
    *value = static_cast<int>(number);
    return true;
}

// "POINTS ROOMS SECONDS won|lost"
bool readRun(const std::string& text, RunRecord* run)
{
    // "34 5 312 won" gives 34 points, 5 rooms and 312 seconds, and leaves "won" as the result. The
    // fields go into a local run first, so *run changes only when the whole line is valid.
    size_t at = 0;
    RunRecord read;
    if (!readNumber(text, &at, &read.points) || !readNumber(text, &at, &read.roomsCleared) ||
        !readNumber(text, &at, &read.seconds)) {
        return false;
    }
    std::string result = text.substr(at);
    while (!result.empty() && (result.back() == ' ' || result.back() == '\t')) {
        result.pop_back();
    }
    // Compared whole, so anything further on the line, as in "won 7", refuses it.
    if (result != "won" && result != "lost") {
        return false;
    }
    read.won = result == "won";
    *run = read;
    return true;
}

// Writes the whole file anew from current. A failure is not passed on to the caller: the records
// in memory stay and the next ended run tries again.
void save()
{
    if (!recordsInUse) {
        return;
    }
    std::string text = formatRecords(current);
    if (!WriteSettingsFile(RecordsFileName, text.data(), text.size()) && !saveFailureSaid) {
        saveFailureSaid = true;
        std::fprintf(stderr, "Beatmire: the records could not be saved to \"%s\"; they last for this run.\n",
                     recordsPath().c_str());
    }
}

}  // namespace

bool RunRecord::operator==(const RunRecord& other) const
{
    return points == other.points && roomsCleared == other.roomsCleared && seconds == other.seconds &&
           won == other.won;
}

// The comparison is strict: two runs equal in points, rooms and seconds are neither better, so an
// equal run does not replace the best. Whether a run was won plays no part. With 34 points and 5
// rooms each, 300 seconds beats 312.
bool betterRun(const RunRecord& run, const RunRecord& than)
{
    if (run.points != than.points) {
        return run.points > than.points;
    }
    if (run.roomsCleared != than.roomsCleared) {
        return run.roomsCleared > than.roomsCleared;
    }
    return run.seconds < than.seconds;
}

const Records& records()
{
    return current;
}

bool recordRun(const RunRecord& run)
{
    // The new run goes in front, so cutting the list back to its limit drops the oldest one.
    current.lastRuns.insert(current.lastRuns.begin(), run);
    if (current.lastRuns.size() > RecordedRunsKept) {
        current.lastRuns.resize(RecordedRunsKept);
    }
    // Has to be worked out before best is overwritten. The first run of all is a new best whatever
    // its points.
    bool newBest = !current.hasBest || betterRun(run, current.best);
    if (newBest) {
        current.hasBest = true;
        current.best = run;
    }
    // Filled in whether or not the records are saved, as the end screens show it either way.
    endedRun.any = true;
    endedRun.run = run;
    endedRun.newBest = newBest;
    save();
    return newBest;
}

std::string formatRecords(const Records& values)
{
    std::string text = "# Beatmire's records: points, rooms cleared, seconds played, won or lost.\n"
                       "# The best run, then the last ten runs, the latest first.\n";
    auto line = [&text](const char* name, const RunRecord& run) {
        // The longest row, with three int values of 11 characters each, takes 48 characters and
        // fits well.
        char row[96];
        std::snprintf(row, sizeof(row), "%s = %d %d %d %s\n", name, run.points, run.roomsCleared, run.seconds,
                      run.won ? "won" : "lost");
        text += row;
    };
    if (values.hasBest) {
        line("best", values.best);
    }
    for (const RunRecord& run : values.lastRuns) {
        line("run", run);
    }
    return text;
}

void parseRecords(const char* text, size_t length, Records* values, std::string* ignored)
{
    ignored->clear();
    *values = Records{};
    // From here on values holds nothing of what it held before, so the result depends on the text
    // alone.
    IniProblems problems{ignored};
    forEachIniLine(text, length, [&](int line, const std::string& content) {
        size_t equals = content.find('=');
        std::string name = equals == std::string::npos ? "" : trimmed(content.substr(0, equals));
        RunRecord run;
        // A line without '=' has an empty name and is refused by the first half of the test,
        // before equals is used as a position.
        if ((name != "best" && name != "run") || !readRun(trimmed(content.substr(equals + 1)), &run)) {
            problems.add(line, "not \"best = \" or \"run = \" with points, rooms, seconds and won or lost");
            return;
        }
        // When several lines give a best, the last one read counts. Runs keep the order of the
        // file, which is the latest first.
        if (name == "best") {
            values->hasBest = true;
            values->best = run;
        } else if (values->lastRuns.size() < RecordedRunsKept) {
            values->lastRuns.push_back(run);
        }
    });
    problems.finish();
    // A best lost from the file, or beaten by a run kept, is found again among the runs.
    for (const RunRecord& run : values->lastRuns) {
        // As betterRun is strict, a best from the file stays when a run merely equals it; and
        // among equal runs the first, thus the latest, is taken.
        if (!values->hasBest || betterRun(run, values->best)) {
            values->hasBest = true;
            values->best = run;
        }
    }
}

void loadRecords()
{
    // Set before the file is read, so that a missing or unusable file still lets the next ended
    // run be saved.
    recordsInUse = true;
    saveFailureSaid = false;
    current = Records{};
    std::vector<char> text(RecordsMaxBytes);
    size_t length = 0;
    switch (ReadSettingsFile(RecordsFileName, text.data(), text.size(), &length)) {
    case SettingsFileRead: {
        std::string ignored;
        parseRecords(text.data(), length, &current, &ignored);
        if (!ignored.empty()) {
            std::fprintf(stderr, "Beatmire: records file \"%s\": ignored %s.\n", recordsPath().c_str(),
                         ignored.c_str());
        }
        break;
    }
    // Usual on a first start, so nothing is said.
    case SettingsFileMissing:
        break;
    case SettingsFileTooLarge:
        std::fprintf(stderr, "Beatmire: records file \"%s\" is larger than %zu bytes and was ignored.\n",
                     recordsPath().c_str(), RecordsMaxBytes);
        break;
    case SettingsFileUnreadable:
        std::fprintf(stderr, "Beatmire: records file \"%s\" could not be read and was ignored.\n",
                     recordsPath().c_str());
        break;
    }
}

void resetRecords()
{
    recordsInUse = false;
    saveFailureSaid = false;
    current = Records{};
    // loadRecords leaves the ended run alone; only this forgets it.
    endedRun = EndedRun{};
}
