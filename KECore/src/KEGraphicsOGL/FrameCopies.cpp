// Textures that hold a copy of the frame: a picture drawn once and then shown as one square.
//
// The copy is taken from the frame's own buffer after the picture is drawn there: drawn into a
// texture instead, the software rasteriser's blending of a few edge texels came out a level off.
// It is drawn as a square sampled nearest, one texel a pixel; as a BGRA texture like the window's
// own buffer, llvmpipe shades it a fifth faster than an RGBA one.

#include "GraphicsInternal.h"

#include <cstdio>

namespace {

int copyCount = 0;

}  // namespace

Texture* CreateFrameCopyTexture(int width, int height)
{
    if (width <= 0 || height <= 0 || width > TextureSideBound() || height > TextureSideBound()) {
        return nullptr;
    }
    FlushQuads();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
#ifdef __EMSCRIPTEN__
    // OpenGL ES has no BGRA, and copies from a frame without alpha only into a texture without.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Texture* current = graphicsDevice.currentTexture;
    glBindTexture(GL_TEXTURE_2D, current != nullptr ? current->id : 0);
    bool made = glGetError() == GL_NO_ERROR;
    if (!made) {
        glDeleteTextures(1, &id);
        return nullptr;
    }
    Texture* texture = new Texture();
    std::snprintf(texture->path, sizeof(texture->path), "frame copy %d", copyCount++);
    texture->id = id;
    texture->width = width;
    texture->height = height;
    graphicsDevice.opaqueTextures.insert(texture);
    graphicsDevice.frameCopies.insert(texture);
    graphicsDevice.textures.push_back(texture);
    return texture;
}

bool CopyFrameToTexture(Texture* copy)
{
    if (graphicsDevice.frameCopies.count(copy) == 0 || copy->width > ExtentsWidth() ||
        copy->height > ExtentsHeight()) {
        return false;
    }
    FlushQuads();
    // From whichever buffer the frame is being drawn into, the window's or the renderer's own.
    glBindTexture(GL_TEXTURE_2D, copy->id);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, copy->width, copy->height);
    Texture* current = graphicsDevice.currentTexture;
    glBindTexture(GL_TEXTURE_2D, current != nullptr ? current->id : 0);
    CheckGLError(__LINE__, __FILE__);
    return true;
}
