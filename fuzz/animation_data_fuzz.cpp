// Any bytes as an Animation Data file: the reader must stay inside them and return only frames
// the format allows, and no more of them than it reads.

#include "FuzzTargets.h"
#include "objects/Animation.h"

#include <vector>

bool fuzzAnimationData(const uint8_t* data, size_t size)
{
    std::vector<AnimationFrameSource> frames;
    bool ok = parseAnimationData(reinterpret_cast<const char*>(data), size, frames);
    if ((!ok && !frames.empty()) || frames.size() > static_cast<size_t>(AnimationMaxFrames))
        return false;
    for (const AnimationFrameSource& frame : frames) {
        if (frame.imagePath.size() > AnimationPathLineMax)
            return false;
    }
    return true;
}
