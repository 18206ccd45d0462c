// The records kept in records.ini: read line by line, the best and the last ten runs kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Records.h"

namespace {

RunRecord runOf(int points, int rooms, int seconds, bool won = false)
{
    RunRecord run;
    run.points = points;
    run.roomsCleared = rooms;
    run.seconds = seconds;
    run.won = won;
    return run;
}

TEST(Records, FilesAreReadLineByLineAndWhatWasIgnoredIsSaid)
{
    // Points run from 0 to 10 over eleven lines. The case expects a best of 9 points, so the
    // eleventh line, with 10, is neither kept nor weighed as the best.
    std::string elevenRuns;
    for (int i = 0; i < 11; ++i) {
        elevenRuns += "run = " + std::to_string(i) + " 0 10 lost\n";
    }
    // The expected best is compared only when hasBest is true, so the cases without one leave it
    // empty.
    struct Case {
        const char* what;
        std::string text;
        bool hasBest;
        RunRecord best;
        size_t runs;
        const char* said;  // a part of what was ignored, or "" for nothing
    };
    // In the damaged case five lines are unusable: too few numbers, an unknown outcome, a negative
    // number, too large a number and no name. The message must count the last as "1 more".
    const Case cases[] = {
        {"best and runs", "# c\nbest = 50 7 300 won\nrun = 12 2 95 lost\r\n", true, runOf(50, 7, 300, true),
         1, ""},
        {"an empty file", "", false, {}, 0, ""},
        {"ten runs kept", elevenRuns, true, runOf(9, 0, 10), 10, ""},
        {"a best lost is found among the runs", "best = x\nrun = 3 1 5 lost\nrun = 8 1 9 lost\n", true,
         runOf(8, 1, 9), 2, "line 1"},
        {"a run better than the best wins", "best = 5 1 9 lost\nrun = 6 0 9 lost\n", true, runOf(6, 0, 9), 1,
         ""},
        {"damaged lines",
         "run = 1 2\nrun = 1 2 3 maybe\nrun = -1 2 3 lost\nbest = 99999999 1 1 won\nfoo\n",
         false,
         {},
         0,
         "1 more"},
        {"a line cut short", "run = 4 1 20 lo", false, {}, 0, "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Records values;
        std::string ignored;
        parseRecords(c.text.data(), c.text.size(), &values, &ignored);
        EXPECT_EQ(values.hasBest, c.hasBest);
        if (c.hasBest) {
            EXPECT_TRUE(values.best == c.best);
        }
        EXPECT_EQ(values.lastRuns.size(), c.runs);
        if (c.said[0] == '\0') {
            EXPECT_EQ(ignored, "");
        } else {
            EXPECT_NE(ignored.find(c.said), std::string::npos) << ignored;
        }
    }
}

// Points decide first: 9 points with 5 rooms lose to 10 with 2. On equal points more rooms win
// even when slower, then 150 seconds beat 200. An equal run is not a new best.
TEST(Records, TheBestHasMostPointsThenMostRoomsThenTheShortestTime)
{
    resetRecords();
    const struct {
        RunRecord run;
        bool newBest;
    } runs[] = {
        {runOf(10, 2, 100), true}, {runOf(9, 5, 10), false},   {runOf(10, 3, 200), true},
        {runOf(10, 3, 150), true}, {runOf(10, 3, 150), false}, {runOf(50, 4, 900, true), true},
        {runOf(0, 0, 3), false},
    };
    for (const auto& r : runs) {
        EXPECT_EQ(recordRun(r.run), r.newBest)
            << r.run.points << " " << r.run.roomsCleared << " " << r.run.seconds;
        // The result is also left in the global endedRun, which must agree with the returned
        // value.
        EXPECT_EQ(endedRun.newBest, r.newBest);
    }
    EXPECT_TRUE(records().best == runOf(50, 4, 900, true));
    // Seven runs above and six here make 13. Ten are kept, so the fourth, 10 points in 150
    // seconds, is now the oldest.
    for (int i = 0; i < 6; ++i) {
        recordRun(runOf(i, 0, 1));
    }
    ASSERT_EQ(records().lastRuns.size(), 10u);
    EXPECT_TRUE(records().lastRuns.front() == runOf(5, 0, 1)) << "the latest first";
    EXPECT_TRUE(records().lastRuns.back() == runOf(10, 3, 150)) << "the oldest three dropped";

    // What is written reads back the same.
    std::string text = formatRecords(records());
    // Parsed into a separate object, so the comparison covers the values and also the order of the
    // runs, latest first.
    Records back;
    std::string ignored;
    parseRecords(text.data(), text.size(), &back, &ignored);
    EXPECT_EQ(ignored, "");
    EXPECT_TRUE(back.best == records().best);
    EXPECT_EQ(back.lastRuns.size(), 10u);
    for (size_t i = 0; i < back.lastRuns.size(); ++i) {
        EXPECT_TRUE(back.lastRuns[i] == records().lastRuns[i]) << i;
    }
    // Clears the shared records so that later tests do not start with these runs.
    resetRecords();
}

}  // namespace
