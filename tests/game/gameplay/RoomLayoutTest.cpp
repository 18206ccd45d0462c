#include "gameplay/RoomLayout.h"

#include "KERandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A layout file written to a temporary path for one test and removed afterwards.
class LayoutFile {
public:
    explicit LayoutFile(const std::string& contents) : contents_(contents)
    {
        char name[] = "/tmp/beatmire_layout_XXXXXX";
        const int fd = mkstemp(name);
        path_ = name;
        if (fd >= 0) {
            const ssize_t written = write(fd, contents.data(), contents.size());
            EXPECT_EQ(written, static_cast<ssize_t>(contents.size()));
            close(fd);
        }
    }
    ~LayoutFile() { std::remove(path_.c_str()); }
    const char* path() const { return path_.c_str(); }

    // Reads room `index` the way the level does.
    RoomLayout room(int index) const
    {
        RoomLayout layout;
        readRoomBlock(contents_.data(), contents_.size(), index, &layout);
        return layout;
    }

    int rooms() const { return countRooms(contents_.data(), contents_.size()); }

private:
    std::string contents_;
    std::string path_;
};

// One block: row `row` holds `line`, every other row is empty, then the separator.
std::string block(int row, const std::string& line, const std::string& eol = "\n")
{
    std::string text;
    for (int i = 0; i < RoomRows; ++i) {
        text += (i == row ? line : std::string()) + eol;
    }
    return text + "#" + eol;
}

std::string rowText(const RoomLayout& layout, int row)
{
    return layout.rows[row];
}

bool allEmpty(const RoomLayout& layout)
{
    for (int row = 0; row < RoomRows; ++row) {
        for (int column = 0; column < RoomRowChars; ++column) {
            if (layout.rows[row][column] != '\0') {
                return false;
            }
        }
    }
    return true;
}

TEST(RoomGeometry, CornerCellCentresInSinglePrecision)
{
    EXPECT_FLOAT_EQ(TileWidth, 22.857143f);
    EXPECT_FLOAT_EQ(TileHeight, 20.370371f);
    EXPECT_FLOAT_EQ(cellCentreX(0), -388.57144f);
    EXPECT_FLOAT_EQ(cellCentreY(0), 239.81482f);
    EXPECT_FLOAT_EQ(cellCentreX(34), 388.57147f);
    EXPECT_FLOAT_EQ(cellCentreY(26), -289.81482f);
}

TEST(RoomTile, OnlyTheNineTileCharactersInTheFirst35ColumnsCount)
{
    RoomLayout layout{};
    std::snprintf(layout.rows[3], RoomRowChars, "EWHSDOCPK.e o#\r\n");
    const std::string tiles = "EWHSDOCPK";
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(roomTile(layout, 3, column), tiles[column]) << column;
    }
    for (int column = 9; column < RoomColumns; ++column) {
        EXPECT_EQ(roomTile(layout, 3, column), 0) << "lowercase, '.', ' ', '#', line end, NUL: " << column;
    }

    layout.rows[5][34] = 'W';
    layout.rows[5][35] = 'W';
    EXPECT_EQ(roomTile(layout, 5, 34), 'W');
    EXPECT_EQ(roomTile(layout, 5, 35), 0);
    EXPECT_EQ(roomTile(layout, -1, 0), 0);
    EXPECT_EQ(roomTile(layout, RoomRows, 0), 0);
    EXPECT_EQ(roomTile(layout, 0, -1), 0);
}

TEST(RoomReader, ReadsEachBlockAndCountsSeparators)
{
    const LayoutFile file(block(0, "O....E") + block(26, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW") +
                          block(13, "....K...C"));
    ASSERT_EQ(file.rooms(), 3);
    EXPECT_EQ(rowText(file.room(0), 0), "O....E\n");
    EXPECT_EQ(roomTile(file.room(1), 26, 34), 'W');
    EXPECT_EQ(rowText(file.room(1), 0), "\n");
    const RoomLayout third = file.room(2);
    EXPECT_EQ(roomTile(third, 13, 4), 'K');
    EXPECT_EQ(roomTile(third, 13, 8), 'C');
}

TEST(RoomReader, CrLfLinesReadLikeLfLines)
{
    const std::string line = std::string(106, 'D');
    const LayoutFile lf(block(2, line) + block(4, "E"));
    const LayoutFile crlf(block(2, line, "\r\n") + block(4, "E", "\r\n"));
    ASSERT_EQ(crlf.rooms(), 2);
    EXPECT_EQ(rowText(crlf.room(0), 2), rowText(lf.room(0), 2));
    EXPECT_EQ(roomTile(crlf.room(1), 4, 0), 'E');
}

TEST(RoomReader, OverLongLinesAreReadInBoundedPiecesThatShiftLaterRooms)
{
    // 106 characters and the line end fit one piece; a 107th character makes the line end a
    // piece of its own, so the next room starts one line early.
    const LayoutFile fits(block(0, std::string(106, 'W')) + block(0, "O"));
    EXPECT_EQ(roomTile(fits.room(1), 0, 0), 'O');

    const LayoutFile split(block(0, std::string(107, 'W')) + block(0, "O"));
    ASSERT_EQ(split.rooms(), 2);
    EXPECT_EQ(rowText(split.room(0), 0), std::string(107, 'W'));
    EXPECT_EQ(rowText(split.room(0), 1), "\n");
    EXPECT_EQ(rowText(split.room(1), 0), "#\n");
    EXPECT_EQ(roomTile(split.room(1), 1, 0), 'O');

    // A very long line never overruns a row, and a '#' that starts one of its pieces counts.
    const LayoutFile huge(std::string(RoomPieceChars * 40, 'E') + "#\n");
    EXPECT_EQ(huge.rooms(), 1);
    const RoomLayout layout = huge.room(0);
    for (int row = 0; row < RoomRows; ++row) {
        EXPECT_LE(rowText(layout, row).size(), static_cast<size_t>(RoomPieceChars));
    }
    EXPECT_EQ(rowText(layout, 26), std::string(RoomPieceChars, 'E'));
}

TEST(RoomReader, ShortOrMalformedFilesLeaveMissingRowsEmpty)
{
    // Cut short, without a final line end: the rows read so far, the rest empty.
    const LayoutFile cut(block(0, "E") + "O\nWWW");
    ASSERT_EQ(cut.rooms(), 1);
    const RoomLayout second = cut.room(1);
    EXPECT_EQ(rowText(second, 0), "O\n");
    EXPECT_EQ(rowText(second, 1), "WWW");
    EXPECT_EQ(rowText(second, 2), "");

    // A room index past the end of the file reads nothing.
    EXPECT_TRUE(allEmpty(cut.room(5)));

    // A NUL inside a line ends the row there.
    const LayoutFile nul(std::string("EE\0EE\n", 6) + "#\n");
    const RoomLayout layout = nul.room(0);
    EXPECT_EQ(roomTile(layout, 0, 1), 'E');
    EXPECT_EQ(roomTile(layout, 0, 3), 0);
}

#ifndef _WIN32
// (FIFOs, devices and links of this kind are POSIX's.)
// Only a regular file within the bound is read: a FIFO is not waited on, a device or a huge file is
// not read to its end. Whatever cannot be read builds nothing, and one line says which file and why.
TEST(RoomReader, NothingToBuildWithoutAFileOrWithoutASeparator)
{
    const LayoutFile empty("");
    const LayoutFile noSeparator(std::string(27 * 36, 'E'));
    const LayoutFile separatorOnly("#");
    // The same file named the way the game names its data files, with backslashes.
    std::string gamePath = separatorOnly.path();
    std::replace(gamePath.begin(), gamePath.end(), '/', '\\');
    // Rooms of '#' lines one byte past the bound, most of it a hole that reads as NULs.
    const LayoutFile huge("#\n");
    ASSERT_EQ(truncate(huge.path(), RoomLayoutFileMaxBytes + 1), 0);
    const std::string fifo = std::string(empty.path()) + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string loop = std::string(empty.path()) + ".loop";
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
    struct Case {
        const char* what;
        const char* path;
        bool loads;
        const char* says;
    } cases[] = {
        {"missing", "/tmp/beatmire_no_such_layout_file", false, "No such file"},
        {"empty", empty.path(), false, "holds no room"},
        {"no '#' line", noSeparator.path(), false, "holds no room"},
        {"only a '#' without a line end", separatorOnly.path(), true, ""},
        {"a path with backslashes", gamePath.c_str(), true, ""},
        {"no path", nullptr, false, nullptr},
        {"a FIFO", fifo.c_str(), false, "not a regular file"},
        {"a device without end", "/dev/zero", false, "not a regular file"},
        {"a folder", "/tmp", false, "not a regular file"},
        {"a link to itself", loop.c_str(), false, "symbolic links"},
        {"a file past the bound", huge.path(), false, "larger than"},
    };
    for (const Case& c : cases) {
        roomHistory.clear();
        RoomLayout layout;
        std::memset(&layout, 'x', sizeof(layout));
        testing::internal::CaptureStderr();
        EXPECT_EQ(readPickedRoom(c.path, &layout), c.loads) << c.what;
        const std::string errors = testing::internal::GetCapturedStderr();
        if (c.loads || c.says == nullptr) {
            EXPECT_EQ(errors, "") << c.what;
        } else {
            EXPECT_EQ(errors.find("The room layout \"" + std::string(c.path) + "\" could not be read ("), 0u)
                << errors;
            EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        }
        if (c.loads) {
            EXPECT_EQ(rowText(layout, 0), "#");
        } else {
            EXPECT_TRUE(allEmpty(layout)) << c.what;
        }
        for (int row = 1; row < RoomRows; ++row) {
            EXPECT_EQ(rowText(layout, row), "") << c.what;
        }
        EXPECT_EQ(roomHistory.size(), c.loads ? 1u : 0u) << c.what;
    }
    unlink(fifo.c_str());
    unlink(loop.c_str());
}
#endif

TEST(RoomReader, HostileBytesNeverOverrunARow)
{
    std::string noise;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        const char c = static_cast<char>(state >> 16);
        noise += (i % 97 == 0) ? '#' : c;
    }
    const LayoutFile file(noise);
    const int rooms = file.rooms();
    EXPECT_GT(rooms, 0);
    for (int index = 0; index < rooms; ++index) {
        const RoomLayout layout = file.room(index);
        for (int row = 0; row < RoomRows; ++row) {
            EXPECT_EQ(layout.rows[row][RoomRowChars - 1], '\0');
        }
    }
}

TEST(RoomChoice, AvoidsRepeatsUntilEveryRoomHasBeenPlayed)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);

        roomHistory.clear();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(pickUnplayedRoom(1), 0);
        }

        roomHistory.clear();
        int previous = pickUnplayedRoom(2);
        for (int i = 0; i < 10; ++i) {
            const int next = pickUnplayedRoom(2);
            EXPECT_EQ(next, 1 - previous);
            previous = next;
        }

        // The first n rooms are all different; after that no room comes twice in a row and
        // every room keeps coming back.
        roomHistory.clear();
        const int n = 7;
        std::set<int> first;
        for (int i = 0; i < n; ++i) {
            first.insert(pickUnplayedRoom(n));
        }
        EXPECT_EQ(first.size(), static_cast<size_t>(n));
        int last = roomHistory.back();
        int played[n] = {};
        for (int i = 0; i < 20 * n; ++i) {
            const int room = pickUnplayedRoom(n);
            ASSERT_GE(room, 0);
            ASSERT_LT(room, n);
            EXPECT_NE(room, last);
            ++played[room];
            last = room;
        }
        for (int room = 0; room < n; ++room) {
            EXPECT_GE(played[room], 15) << room;
        }
    }
}

// A choice that comes out free at once takes one number from the generator, a single room's
// included, so the room's own random numbers (shot timers, drops) follow it.
TEST(RoomChoice, AFreeFirstDrawTakesOneNumberWhateverTheRoomCount)
{
    for (int rooms : {1, 2, 7}) {
        SCOPED_TRACE(rooms);
        SeedRandom(5);
        Random();
        const int second = Random();
        roomHistory.clear();
        SeedRandom(5);
        pickUnplayedRoom(rooms);
        EXPECT_EQ(Random(), second);
    }
}

TEST(RoomChoice, HistoryFromALargerFileStillLeavesARoom)
{
    roomHistory = {9, 8, 7, 6};
    SeedRandom(3);
    const int room = pickUnplayedRoom(3);
    EXPECT_GE(room, 0);
    EXPECT_LT(room, 3);
    EXPECT_EQ(roomHistory.back(), room);
}

}  // namespace
