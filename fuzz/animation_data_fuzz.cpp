// Any bytes as an Animation Data file: the reader must stay inside them and return only frames
// the format allows.

#include "objects/Animation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<AnimationFrameSource> frames;
    bool ok = parseAnimationData(reinterpret_cast<const char*>(data), size, frames);
    if (!ok && !frames.empty())
        std::abort();
    for (const AnimationFrameSource& frame : frames) {
        if (frame.imagePath.size() > AnimationPathLineMax)
            std::abort();
    }
    return 0;
}
