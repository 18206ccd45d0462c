// The libFuzzer entry of one target, chosen by BEATMIRE_FUZZ_TARGET when the program is built.

#include "FuzzTargets.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!BEATMIRE_FUZZ_TARGET(data, size))
        std::abort();
    return 0;
}
