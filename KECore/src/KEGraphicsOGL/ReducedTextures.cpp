// Copies of textures for squares that draw them at a whole-number reduction.
//
// A square whose window pixels each cover exactly kx by ky texels, with its edges on pixel edges
// and no rotation, samples its texture at the same points of the texel grid at every pixel: the
// centres of the pixels of an image kx times narrower and ky times lower. A large image drawn so
// (the room's floor at half its size) reads four texels per pixel through the bilinear filter.
// The copy is that smaller image, drawn once from the texture with the texture's own filter, so
// each of its texels is what the square samples at the matching pixel; sampled nearest, it gives
// the square the same pixels from one read each.

#include "GraphicsInternal.h"

#include <cmath>
#include <cstring>

namespace {

// Copies kept per texture; a texture drawn at more reductions samples itself at the others.
constexpr size_t MaxCopiesPerTexture = 4;
// How far from whole a pixel position may be and still sample the copy's texel centres: well
// within what the filter's weights resolve.
constexpr float PixelTolerance = 1.0f / 1024.0f;

bool IsIdentity3(const float* m)
{
    static const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return std::memcmp(m, identity, sizeof(identity)) == 0;
}

bool IsWhole(float value)
{
    return std::fabs(value - std::nearbyint(value)) <= PixelTolerance;
}

// The reduction of `texels` onto a span of `pixels` whole pixels, or 0 when it is not whole.
int WholeReduction(int texels, float pixels)
{
    pixels = std::fabs(pixels);
    if (!IsWhole(pixels) || pixels < 0.5f) {
        return 0;
    }
    int span = static_cast<int>(std::nearbyint(pixels));
    return texels % span == 0 ? texels / span : 0;
}

struct Corner {
    float x, y, w;
};

// Where a corner (x, y) of the unit square lands in window pixels, as the batched program's
// vertex stage and the viewport place it: the program reads the view-projection's array by
// columns.
bool WindowCorner(const QuadInstance& square, const GLint viewport[4], float x, float y, Corner* corner)
{
    const float* r = square.modelRows;
    float model[4] = {r[0] * x + r[1] * y + r[3], r[4] * x + r[5] * y + r[7], r[8] * x + r[9] * y + r[11],
                      1.0f};
    const float* vp = graphicsDevice.viewProjection;
    float clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] =
            vp[row] * model[0] + vp[4 + row] * model[1] + vp[8 + row] * model[2] + vp[12 + row] * model[3];
    }
    if (!(clip[3] > 0.0f)) {
        return false;
    }
    corner->w = clip[3];
    corner->x =
        (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(viewport[2]) + static_cast<float>(viewport[0]);
    corner->y =
        (clip[1] / clip[3] + 1.0f) * 0.5f * static_cast<float>(viewport[3]) + static_cast<float>(viewport[1]);
    return true;
}

struct Reduction {
    int x = 0;
    int y = 0;
};

// The whole-number reduction at which a square draws a texture of the given size, or none.
Reduction SquareReduction(const QuadInstance& square, const GLint viewport[4], int width, int height)
{
    Corner lowLeft, lowRight, highLeft, highRight;
    if (!WindowCorner(square, viewport, -0.5f, -0.5f, &lowLeft) ||
        !WindowCorner(square, viewport, 0.5f, -0.5f, &lowRight) ||
        !WindowCorner(square, viewport, -0.5f, 0.5f, &highLeft) ||
        !WindowCorner(square, viewport, 0.5f, 0.5f, &highRight)) {
        return {};
    }
    // The same w at every corner, so that the texture coordinates step evenly across the square.
    if (lowLeft.w != lowRight.w || lowLeft.w != highLeft.w || lowLeft.w != highRight.w) {
        return {};
    }
    // Edges along the pixel rows and columns, and on pixel edges.
    bool aligned = std::fabs(lowLeft.x - highLeft.x) <= PixelTolerance &&
                   std::fabs(lowRight.x - highRight.x) <= PixelTolerance &&
                   std::fabs(lowLeft.y - lowRight.y) <= PixelTolerance &&
                   std::fabs(highLeft.y - highRight.y) <= PixelTolerance && IsWhole(lowLeft.x) &&
                   IsWhole(lowLeft.y) && IsWhole(highRight.x) && IsWhole(highRight.y);
    if (!aligned) {
        return {};
    }
    Reduction reduction;
    reduction.x = WholeReduction(width, highRight.x - lowLeft.x);
    reduction.y = WholeReduction(height, highRight.y - lowLeft.y);
    if (reduction.x == 0 || reduction.y == 0 || (reduction.x == 1 && reduction.y == 1)) {
        return {};
    }
    return reduction;
}

// Draws the texture at the reduction into a new texture of the reduced size, with the batched
// program that samples a texture alone; 0 when the driver cannot draw into one. The framebuffer,
// viewport and the enables the draw changes are as before afterwards.
GLuint MakeCopy(const Texture* texture, Reduction reduction, GLuint unitSquareVertexBuffer,
                GLsizei unitSquareVertexCount)
{
    int width = texture->width / reduction.x;
    int height = texture->height / reduction.y;
    GLuint copy = 0;
    glGenTextures(1, &copy);
    glBindTexture(GL_TEXTURE_2D, copy);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLint framebuffer = 0;
    GLint viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, texture->id);
        GLuint program = graphicsDevice.batchedPlainProgram;
        glUseProgram(program);
        // The unit square scaled by 2 covers the target, corner to corner, with identity
        // view-projection and texture matrices.
        float identity4[16];
        float identity3[9];
        SetIdentity4(identity4);
        SetIdentity3(identity3);
        glUniformMatrix4fv(glGetUniformLocation(program, "mtxViewProj"), 1, GL_FALSE, identity4);
        glUniformMatrix3fv(glGetUniformLocation(program, "mtxTexture"), 1, GL_TRUE, identity3);
        glUniform1i(glGetUniformLocation(program, "colorTexture"), 0);
        QuadInstance cover = {};
        cover.modelRows[0] = 2.0f;
        cover.modelRows[5] = 2.0f;
        cover.modelRows[10] = 1.0f;
        cover.modColor[0] = cover.modColor[1] = cover.modColor[2] = cover.modColor[3] = 1.0f;
        DrawInstances(unitSquareVertexBuffer, unitSquareVertexCount, &cover, 1);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (scissorOn) {
            glEnable(GL_SCISSOR_TEST);
        }
        if (graphicsDevice.blendOn) {
            glEnable(GL_BLEND);
        }
        if (graphicsDevice.depthTestOn) {
            glEnable(GL_DEPTH_TEST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glDeleteFramebuffers(1, &target);
    Texture* current = graphicsDevice.currentTexture;
    glBindTexture(GL_TEXTURE_2D, current != nullptr ? current->id : 0);
    CheckGLError(__LINE__, __FILE__);
    if (!complete) {
        glDeleteTextures(1, &copy);
        return 0;
    }
    return copy;
}

}  // namespace

GLuint ReducedTextureFor(const Texture* texture, const float* textureMatrix, GLuint unitSquareVertexBuffer,
                         GLsizei unitSquareVertexCount, const QuadInstance* squares, int count)
{
    if (texture == nullptr || count < 1 || !IsIdentity3(textureMatrix)) {
        return 0;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    Reduction reduction = SquareReduction(squares[0], viewport, texture->width, texture->height);
    if (reduction.x == 0) {
        return 0;
    }
    for (int i = 1; i < count; ++i) {
        Reduction other = SquareReduction(squares[i], viewport, texture->width, texture->height);
        if (other.x != reduction.x || other.y != reduction.y) {
            return 0;
        }
    }
    std::vector<ReducedTexture>& copies = graphicsDevice.reducedTextures[texture];
    for (const ReducedTexture& copy : copies) {
        if (copy.reductionX == reduction.x && copy.reductionY == reduction.y) {
            return copy.id;
        }
    }
    if (copies.size() >= MaxCopiesPerTexture) {
        return 0;
    }
    // A copy the driver could not make is remembered as 0, so it is not tried at every draw.
    GLuint id = MakeCopy(texture, reduction, unitSquareVertexBuffer, unitSquareVertexCount);
    copies.push_back(ReducedTexture{reduction.x, reduction.y, id});
    return id;
}

void DeleteReducedTextures(const Texture* texture)
{
    auto entry = graphicsDevice.reducedTextures.find(texture);
    if (entry == graphicsDevice.reducedTextures.end()) {
        return;
    }
    for (const ReducedTexture& copy : entry->second) {
        if (copy.id != 0) {
            glDeleteTextures(1, &copy.id);
        }
    }
    graphicsDevice.reducedTextures.erase(entry);
}
