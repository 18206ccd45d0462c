// Textures: images read from disk and uploaded.

#include "GraphicsInternal.h"

#include "Platform/Platform.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

Texture* LoadTexture(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    size_t pathLength = strnlen(path, TexturePathCapacity);
    if (pathLength >= TexturePathCapacity) {
        return nullptr;
    }
    char nativePath[4096];
    if (!PlatformNativePath(path, nativePath, sizeof(nativePath))) {
        return nullptr;
    }

    Texture* texture = new Texture();
    std::memcpy(texture->path, path, pathLength + 1);

    stbi_set_flip_vertically_on_load(0);
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    stbi_uc* pixels = stbi_load(nativePath, &width, &height, &channelsInFile, 4);
    if (pixels == nullptr) {
        delete texture;
        return nullptr;
    }

    // OpenGL takes the bottom row first.
    size_t rowBytes = static_cast<size_t>(width) * 4;
    unsigned char* reversed =
        static_cast<unsigned char*>(std::malloc(rowBytes * static_cast<size_t>(height)));
    if (reversed == nullptr) {
        stbi_image_free(pixels);
        delete texture;
        return nullptr;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(reversed + static_cast<size_t>(row) * rowBytes,
                    pixels + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    stbi_image_free(pixels);

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    CheckGLError(__LINE__, __FILE__);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, reversed);
    std::free(reversed);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    CheckGLError(__LINE__, __FILE__);

    texture->id = id;
    texture->width = width;
    texture->height = height;
    graphicsDevice.textures.push_back(texture);
    return texture;
}

void UnloadTexture(Texture* texture)
{
    if (texture == nullptr) {
        return;
    }
    glDeleteTextures(1, &texture->id);
    graphicsDevice.textures.erase(
        std::remove(graphicsDevice.textures.begin(), graphicsDevice.textures.end(), texture),
        graphicsDevice.textures.end());
    // The draw state must not keep a pointer to a record that is gone.
    if (graphicsDevice.currentTexture == texture) {
        graphicsDevice.currentTexture = nullptr;
    }
    delete texture;
}
