#pragma once
// The fuzz targets: each hands any bytes to one of our readers as the file it reads, and says
// whether the reader gave only what its format allows. libFuzzer runs them one per program
// (FuzzEntry.cpp); the test build replays every file kept under fuzz/corpus through them, so a
// reader that breaks again on an input once found fails the tests.

#include <cstddef>
#include <cstdint>

bool fuzzAnimationData(const uint8_t* data, size_t size);
bool fuzzIconFile(const uint8_t* data, size_t size);
bool fuzzRoomLayout(const uint8_t* data, size_t size);
bool fuzzJournal(const uint8_t* data, size_t size);
bool fuzzImage(const uint8_t* data, size_t size);
bool fuzzSound(const uint8_t* data, size_t size);
