// Any bytes as an Animation Data file: the reader must stay inside them and return only frames
// the format allows.

#include "FuzzTargets.h"
#include "objects/Animation.h"

#include <vector>

bool fuzzAnimationData(const uint8_t* data, size_t size)
{
    std::vector<AnimationFrameSource> frames;
    bool ok = parseAnimationData(reinterpret_cast<const char*>(data), size, frames);
    if (!ok && !frames.empty())
        return false;
    for (const AnimationFrameSource& frame : frames) {
        if (frame.imagePath.size() > AnimationPathLineMax)
            return false;
    }
    return true;
}
