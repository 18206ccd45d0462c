#include "KERandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int> firstNumbers(uint32_t seed, size_t count)
{
    SeedRandom(seed);
    std::vector<int> numbers;
    for (size_t i = 0; i < count; ++i)
        numbers.push_back(Random());
    return numbers;
}

// The Windows runtime's published sequences: seed 1 is its default, a calendar time is what the
// rooms seed with, and the largest seed wraps the state.
TEST(RandomTest, GivesTheWindowsRuntimeSequenceOfASeed)
{
    struct Case {
        uint32_t seed;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
        {0, {38, 7719, 21238}},
        {1700000000, {28462, 1027, 22663, 25444}},
        {0xFFFFFFFFu, {35, 29739, 3374, 11141}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstNumbers(c.seed, c.numbers.size()), c.numbers) << "seed " << c.seed;
}

TEST(RandomTest, StaysWithinItsLimitAndReachesBothEnds)
{
    SeedRandom(12345);
    int lowest = RandomMax, highest = 0;
    for (int i = 0; i < 1 << 20; ++i) {
        const int n = Random();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, RandomMax);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RandomMax);
}

#ifdef _WIN32
// On Windows the C runtime's own rand is the reference.
TEST(RandomTest, MatchesTheCRuntimesRand)
{
    for (uint32_t seed : {1u, 7u, 1700000000u, 0xFFFFFFFFu}) {
        std::srand(seed);
        SeedRandom(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(Random(), std::rand()) << "seed " << seed << ", number " << i;
    }
}
#endif

}  // namespace
