#pragma once
// The player's records as they last from one run to the next: the best run and the last ten, in
// records.ini in the user's settings folder beside settings.ini, written the same safe way.

#include <cstddef>
#include <string>
#include <vector>

struct RunRecord {
    int points = 0;
    int roomsCleared = 0;
    int seconds = 0;  // time played, the pauses left out
    bool won = false;

    bool operator==(const RunRecord& other) const;
};

enum { RecordedRunsKept = 10 };

struct Records {
    bool hasBest = false;
    RunRecord best;
    std::vector<RunRecord> lastRuns;  // the latest first, at most RecordedRunsKept
};

constexpr const char* RecordsFileName = "records.ini";
// A longer file is not a records file of ours; it is ignored whole.
constexpr size_t RecordsMaxBytes = 16384;

// The better of two runs has more points, then more rooms cleared, then the shorter time.
bool betterRun(const RunRecord& run, const RunRecord& than);

// Reads records.ini: what cannot be read is left out, and one line on standard error names the
// file and what was ignored. From then on every run that ends is recorded and saved; a run that
// never calls it (a test) saves nothing.
void loadRecords();
// The records as they are now.
const Records& records();
// Adds an ended run: it becomes the last run, and the best when it is better. Saves the file
// when the records are in use (a replay writes nothing). True when it is a new best.
bool recordRun(const RunRecord& run);

// The run that ended last in this program run and whether it set a new best, for the end screens.
struct EndedRun {
    bool any = false;
    RunRecord run;
    bool newBest = false;
};
extern EndedRun endedRun;

std::string formatRecords(const Records& values);
// Every line "best = ..." or "run = ..." with four valid fields is taken, runs after the tenth
// left out; the other lines are described in ignored, which stays empty when nothing was ignored.
void parseRecords(const char* text, size_t length, Records* values, std::string* ignored);
// Forgets the records and the ended run, as at program start.
void resetRecords();
