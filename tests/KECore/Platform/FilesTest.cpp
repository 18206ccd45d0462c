// The bounded read of the data files: a regular file within its bound is read whole; anything
// else is refused at once, never waited on or read to its end, with the reason.

#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(PlatformReadFile, ReadsOnlyRegularFilesWithinTheBound)
{
    char pattern[] = "/tmp/beatmire-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const size_t bound = 100;
    // Fills the file with the alphabet over and over, so the byte at index i is 'a' + i % 26 and
    // the last byte shows that the read reached the end.
    auto write = [&](const char* name, size_t size) {
        std::string path = folder + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        for (size_t i = 0; i < size; ++i) {
            std::fputc('a' + static_cast<int>(i % 26), file);
        }
        std::fclose(file);
        return path;
    };
    // Nothing opens this FIFO for writing, so a blocking open for reading would hang the test
    // rather than fail it.
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A link to itself can never be resolved, which gives the system's own error text expected
    // below.
    const std::string loop = folder + "/loop";
    ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);

    struct Case {
        std::string path;
        long size;  // read; -1 when refused
        const char* says;
    };
    const Case cases[] = {
        {write("small", 10), 10, ""},
        {write("empty", 0), 0, ""},
        {write("at-the-bound", bound), static_cast<long>(bound), ""},
        {write("one-byte-over", bound + 1), -1, "larger than 100 bytes"},
        {fifo, -1, "not a regular file"},
        {"/dev/zero", -1, "not a regular file"},
        {folder, -1, "not a regular file"},
        {loop, -1, "Too many levels of symbolic links"},
        {folder + "/missing", -1, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The three bytes put in beforehand must be gone afterwards: a refusal and an empty file
        // both have to leave the vector at size 0.
        std::vector<uint8_t> bytes(3, 'x');
        bool read = PlatformReadFile(c.path.c_str(), bound, &bytes);
        EXPECT_EQ(read, c.size >= 0);
        EXPECT_EQ(static_cast<long>(bytes.size()), c.size < 0 ? 0 : c.size);
        // Skips empty and refused files, which have no last byte. For 100 bytes the index is 99,
        // and 99 % 26 = 21 gives 'v'.
        if (c.size > 0) {
            EXPECT_EQ(bytes[c.size - 1], 'a' + (c.size - 1) % 26);
        }
        if (!read) {
            EXPECT_NE(std::string(PlatformLastError()).find(c.says), std::string::npos)
                << PlatformLastError();
        }
    }
    // unlink removes the link itself without following it, and rmdir works only once the folder is
    // empty.
    for (const char* name : {"small", "empty", "at-the-bound", "one-byte-over", "fifo", "loop"}) {
        unlink((folder + "/" + name).c_str());
    }
    rmdir(folder.c_str());
}

}  // namespace
