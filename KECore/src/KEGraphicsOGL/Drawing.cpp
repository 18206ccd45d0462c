// The draw state, mesh draws and the line batch.

#include "GraphicsInternal.h"

#include "KEMath.h"

#include <cmath>
#include <cstring>

namespace {

LineVertex lineBatch[LineBatchVertices];

float FloatFromBits(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void StoreLineVertex(LineVertex* vertex, float x, float y, float z, uint32_t color)
{
    const float* m = graphicsDevice.model;
    ColorChannels c = SplitColor(color);
    *vertex = LineVertex{m[0] * x + m[1] * y + m[2] * z + m[3],
                         m[4] * x + m[5] * y + m[6] * z + m[7],
                         m[8] * x + m[9] * y + m[10] * z + m[11],
                         c.r,
                         c.g,
                         c.b,
                         c.a};
}

}  // namespace

void UpdateProjection()
{
    // Orthographic depth terms for the near plane 0.01 and the far plane 1000, as 32-bit floats.
    const float depthScale = FloatFromBits(0xBB0312C5u);
    const float depthOffset = FloatFromBits(0xBF8000A8u);

    float width = graphicsDevice.extents.right - graphicsDevice.extents.left;
    float height = graphicsDevice.extents.top - graphicsDevice.extents.bottom;
    // A minimised window has no area; nothing it draws can be seen, so its scale is simply 0.
    float* p = graphicsDevice.projection;
    std::memset(p, 0, sizeof(graphicsDevice.projection));
    p[0] = width > 0.0f ? 2.0f / width : 0.0f;
    p[5] = height > 0.0f ? 2.0f / height : 0.0f;
    p[10] = depthScale;
    p[11] = depthOffset;
    p[15] = 1.0f;
    Multiply4(graphicsDevice.projection, graphicsDevice.view, graphicsDevice.viewProjection);
}

void SetModelTransform(const Mat3& transform)
{
    const float* m = transform.m;
    float* model = graphicsDevice.model;
    model[0] = m[0];
    model[1] = m[1];
    model[2] = 0.0f;
    model[3] = m[2];
    model[4] = m[3];
    model[5] = m[4];
    model[6] = 0.0f;
    model[7] = m[5];
    model[8] = m[6];
    model[9] = m[7];
    model[10] = 1.0f;
    model[11] = 0.0f;
    model[12] = 0.0f;
    model[13] = 0.0f;
    model[14] = 0.0f;
    model[15] = 1.0f;
}

void SetTextureTransform(const Mat3* transform)
{
    if (transform == nullptr) {
        SetIdentity3(graphicsDevice.textureMatrix);
        return;
    }
    std::memcpy(graphicsDevice.textureMatrix, transform->m, sizeof(graphicsDevice.textureMatrix));
}

void SetModColorEnabled(bool enabled)
{
    graphicsDevice.modColorOn = enabled;
}

void SetModColor(uint32_t color)
{
    if (color == graphicsDevice.modColor) {
        return;
    }
    graphicsDevice.modColor = (color == 0xFFFFFFFFu) ? 0xFFFFFFFEu : color;
}

void SetTexture(Texture* texture)
{
    if (texture == graphicsDevice.currentTexture) {
        return;
    }
    graphicsDevice.currentTexture = texture;
    CheckGLError(__LINE__, __FILE__);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->id : 0);
    CheckGLError(__LINE__, __FILE__);
}

void DrawMesh(Mesh* mesh)
{
    if (mesh == nullptr) {
        return;
    }
    CheckGLError(__LINE__, __FILE__);
    glBindVertexArray(mesh->vertexArray);
    CheckGLError(__LINE__, __FILE__);
    GLuint program = graphicsDevice.texturedProgram;
    glUseProgram(program);

    ColorChannels c = SplitColor(graphicsDevice.modColor);
    // Locations are looked up by name at every draw; a uniform the program lacks is skipped.
    SetUniformMatrix4(program, "mtxViewProj", false, graphicsDevice.viewProjection);
    SetUniformMatrix4(program, "mtxModel", true, graphicsDevice.model);
    GLint textureLocation = glGetUniformLocation(program, "mtxTexture");
    if (textureLocation != -1) {
        glUniformMatrix3fv(textureLocation, 1, GL_TRUE, graphicsDevice.textureMatrix);
    }
    SetUniformVec4(program, "modColor", c.r, c.g, c.b, c.a);
    SetUniformInt(program, "useModColor", graphicsDevice.modColorOn ? 1 : 0);
    SetUniformInt(program, "useTexture", graphicsDevice.currentTexture != nullptr ? 1 : 0);
    SetUniformInt(program, "colorTexture", 0);
    CheckGLError(__LINE__, __FILE__);

    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    CheckGLError(__LINE__, __FILE__);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh->vertexCount));
    CheckGLError(__LINE__, __FILE__);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    CheckGLError(__LINE__, __FILE__);
}

void AddLine(float x0, float y0, float z0, uint32_t color0, float x1, float y1, float z1, uint32_t color1)
{
    if (graphicsDevice.lineVertexCount >= LineBatchVertices) {
        FlushLines();
    }
    StoreLineVertex(&lineBatch[graphicsDevice.lineVertexCount], x0, y0, z0, color0);
    StoreLineVertex(&lineBatch[graphicsDevice.lineVertexCount + 1], x1, y1, z1, color1);
    graphicsDevice.lineVertexCount += 2;
}

void AddCircle(float cx, float cy, float radius, uint32_t color, int segments)
{
    // No segment count gives no circle (and a negative step would never reach a full turn).
    if (segments < 1) {
        return;
    }
    const float fullTurn = 6.2831855f;
    const float step = fullTurn / static_cast<float>(segments);
    float angle = 0.0f;
    do {
        float x0 = cx + radius * std::cos(angle);
        float y0 = cy + radius * std::sin(angle);
        float next = angle + step;
        float x1 = cx + radius * std::cos(next);
        float y1 = cy + radius * std::sin(next);
        AddLine(x0, y0, 0.0f, color, x1, y1, 0.0f, color);
        // A step too small to move the angle any more would never finish the turn.
        if (next == angle) {
            break;
        }
        angle = next;
    } while (angle < fullTurn);
}

void FlushLines()
{
    if (graphicsDevice.lineVertexCount == 0) {
        return;
    }
    glBindVertexArray(graphicsDevice.lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, graphicsDevice.lineVertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(graphicsDevice.lineVertexCount * LineVertexBytes), lineBatch);
    CheckGLError(__LINE__, __FILE__);
    GLuint program = graphicsDevice.colorProgram;
    glUseProgram(program);
    CheckGLError(__LINE__, __FILE__);
    SetUniformMatrix4(program, "mtxViewProj", false, graphicsDevice.viewProjection);
    SetUniformVec4(program, "modColor", 0.0f, 0.0f, 1.0f, 1.0f);
    SetUniformInt(program, "useModColor", 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(graphicsDevice.lineVertexCount));
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    graphicsDevice.lineVertexCount = 0;
}
