#pragma once
// Images gathered from several owners and loaded in one go, decoded side by side (LoadTextures):
// each owner adds its paths with the places its textures go, in the order it would load them.

#include <vector>

struct Texture;

class TextureList {
public:
    void add(const char* path, Texture** slot);
    // Loads every image added, in the order added; a failed image leaves its slot null.
    void load();

private:
    std::vector<const char*> paths;
    std::vector<Texture**> slots;
};
