// Textures: images read from disk, decoded within the size bound, and uploaded.

#include "GraphicsInternal.h"
#include "ImageDecode.h"

#include "Platform/Platform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Uploads decoded pixels into a new registered texture and frees them.
Texture* UploadTexture(const char* path, size_t pathLength, DecodedImage* image)
{
    Texture* texture = new Texture();
    std::memcpy(texture->path, path, pathLength + 1);

    FlushQuads();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    CheckGLError(__LINE__, __FILE__);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    CheckGLError(__LINE__, __FILE__);

    texture->id = id;
    texture->width = image->width;
    texture->height = image->height;
    FreeDecodedImage(image);
    graphicsDevice.textures.push_back(texture);
    return texture;
}

}  // namespace

int TextureSideBound()
{
    int deviceMax = graphicsDevice.maxTextureSize;
    return deviceMax > 0 ? std::min(deviceMax, MaxImageSide) : MaxImageSide;
}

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
    std::vector<uint8_t> bytes;
    DecodedImage image;
    if (!ReadImageFile(nativePath, &bytes) ||
        !DecodeTextureImage(bytes.data(), bytes.size(), TextureSideBound(), &image)) {
        return nullptr;
    }
    return UploadTexture(path, pathLength, &image);
}

void UnloadTexture(Texture* texture)
{
    if (texture == nullptr) {
        return;
    }
    FlushQuads();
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
