#pragma once
// The game's random numbers: the sequence of the Windows C runtime's rand and srand, the same on
// every system and with every C library, so that a seed (and a recorded session) gives the same
// game everywhere.

#include <cstdint>

// The largest number Random returns.
constexpr int RandomMax = 32767;

// Restarts the sequence from seed; before any seed the sequence is that of seed 1.
void SeedRandom(uint32_t seed);
// The next number of the sequence, 0 to RandomMax.
int Random();
