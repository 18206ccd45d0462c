// Every input kept under fuzz/corpus (the seeds, and whatever once crashed or hung a target)
// replayed through its fuzz target, so that a reader that breaks again on it fails here, in the
// normal test build, without clang.

#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Target {
    const char* folder;
    bool (*run)(const uint8_t*, size_t);
};

const Target Targets[] = {
    {"animation", fuzzAnimationData}, {"icon", fuzzIconFile}, {"rooms", fuzzRoomLayout},
    {"journal", fuzzJournal},         {"image", fuzzImage},   {"sound", fuzzSound},
};

TEST(FuzzCorpus, EveryKeptInputPassesItsTarget)
{
    const std::filesystem::path corpus = std::filesystem::path(BEATMIRE_SOURCE_DIR) / "fuzz" / "corpus";
    for (const Target& target : Targets) {
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(corpus / target.folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
            EXPECT_TRUE(target.run(bytes.data(), bytes.size())) << entry.path();
            ++files;
        }
        EXPECT_GT(files, 0) << target.folder;
    }
}

// Every folder of the corpus belongs to a target, so that no kept input goes unreplayed.
TEST(FuzzCorpus, EveryFolderHasATarget)
{
    const std::filesystem::path corpus = std::filesystem::path(BEATMIRE_SOURCE_DIR) / "fuzz" / "corpus";
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        bool known = false;
        for (const Target& target : Targets) {
            known = known || entry.path().filename() == target.folder;
        }
        EXPECT_TRUE(known) << entry.path();
    }
}

}  // namespace
