// Any bytes as an icon file: the reader must stay inside them and give a whole image or none.

#include "IconFile.h"
#include "FuzzTargets.h"

bool fuzzIconFile(const uint8_t* data, size_t size)
{
    for (int side : {16, 32}) {
        IconImage image;
        if (readIconImage(data, size, side, &image) &&
            (image.width != side || image.height != side || image.pixels.size() != size_t(side) * side))
            return false;
    }
    return true;
}
