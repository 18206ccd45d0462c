/*
 * Two parallel vectors pair each path with its slot, so texture i lands where path i asked.
 */
#include "objects/TextureList.h"

#include <cstddef>

#include "KEGraphicsOGL.h"

void TextureList::add(const char* path, Texture** slot)
{
    // Only the pointers are kept, so the path text and the slot must outlive the call to load.
    paths.push_back(path);
    slots.push_back(slot);
}

void TextureList::load()
{
    std::vector<Texture*> textures(paths.size());
    LoadTextures(paths.data(), static_cast<int>(paths.size()), textures.data());
    for (size_t i = 0; i < slots.size(); ++i) {
        *slots[i] = textures[i];
    }
}
