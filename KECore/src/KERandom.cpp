#include "KERandom.h"

namespace {

uint32_t randomState = 1;

}  // namespace

void SeedRandom(uint32_t seed)
{
    randomState = seed;
}

int Random()
{
    // A linear congruential step modulo 2^32; the fifteen bits above the lowest sixteen are the
    // number, as the Windows runtime gives them.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}
