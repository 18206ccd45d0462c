// A run that ends goes into records.ini, shown on the end screen and the main menu; a replay of
// the session reads the recorded records and writes none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "GameIdentity.h"
#include "GameStates.h"
#include "KEStateManager.h"
#include "LevelRun.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "gameplay/RunState.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "settings/Records.h"

namespace {

// A settings folder of the test's own, as XDG_CONFIG_HOME; removed at the end.
struct RecordsHome {
    std::string base;
    std::string savedHome;
    bool hadHome = false;

    RecordsHome()
    {
        applyGameIdentity();
        char pattern[] = "/tmp/beatmire-records-XXXXXX";
        base = mkdtemp(pattern);
        mkdir((base + "/beatmire").c_str(), 0700);
        const char* home = std::getenv("XDG_CONFIG_HOME");
        hadHome = home != nullptr;
        savedHome = hadHome ? home : "";
        setenv("XDG_CONFIG_HOME", base.c_str(), 1);
    }
    ~RecordsHome()
    {
        if (hadHome) {
            setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        std::system(("rm -rf '" + base + "'").c_str());
    }
    std::string file() const { return base + "/beatmire/records.ini"; }
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string read() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

size_t recordPieces()
{
    std::vector<GameObject*> found;
    findObjectsByName("record", found);
    return found.size();
}

// A room worth nothing whose stairs win the run: Alex stands on them, walks off and back.
void winFromAnEmptyRoom(ScreenRun& run, size_t* piecesOnWin, bool* newBest)
{
    run.at(0).check([] {
        loadRecords();
        runState.pointsToWin = 0;
    });
    run.at(60).press('D');
    run.at(120).release('D').press('A');
    run.engine.stopWhen([piecesOnWin, newBest] {
        if (currentState != StateWin) {
            return false;
        }
        *piecesOnWin = recordPieces();
        *newBest = endedRun.newBest;
        return true;
    });
    run.runFrames(400);
}

TEST(LevelRecords, AnEndedRunIsSavedAndShownAndAReplayWritesNone)
{
    RecordsHome home;
    const std::string journal = home.base + "/session.journal";
    TestRoom nothing;
    nothing.put(13, 17, 'O');
    home.write("best = 12 3 400 lost\nrun = 12 3 400 lost\n");
    {
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.engine.record(journal.c_str()));
        RoomFile rooms({nothing});
        ASSERT_TRUE(rooms.ok());
        size_t pieces = 0;
        bool newBest = false;
        winFromAnEmptyRoom(run, &pieces, &newBest);
        EXPECT_TRUE(newBest);
        // "New best!  50 points  1 room  0:02" and "Best run" the same: two lines of ten pieces.
        EXPECT_EQ(pieces, 20u);
    }
    const std::string saved = home.read();
    EXPECT_NE(saved.find("best = 50 1 2 won\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("run = 50 1 2 won\nrun = 12 3 400 lost\n"), std::string::npos) << saved;

    // The best is shown on the main menu.
    {
        ScreenRun run(StateMainMenu);
        ASSERT_TRUE(run.started());
        size_t pieces = 0;
        run.at(0).check([&pieces] { pieces = recordPieces(); });
        run.runFrames(1);
        EXPECT_EQ(pieces, 10u);
    }

    home.write("best = 50 9 1 won\n");
    {
        ScreenRun run(StateLevel);
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.engine.replay(journal.c_str()));
        RoomFile rooms({nothing});
        ASSERT_TRUE(rooms.ok());
        size_t pieces = 0;
        bool newBest = false;
        winFromAnEmptyRoom(run, &pieces, &newBest);
        EXPECT_TRUE(newBest) << "the recorded records were read";
        EXPECT_EQ(pieces, 20u);
    }
    EXPECT_EQ(home.read(), "best = 50 9 1 won\n");
    EXPECT_FALSE(ReplayFellShort());
    resetRecords();
}

}  // namespace
