// The draw state, mesh draws, the batch of unit squares and the line batch.

#include "GraphicsInternal.h"

#include "KEMath.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Vertices here are already transformed; graphicsDevice.lineVertexCount tells how many are in use.
// The size has to be even, because AddLine checks for room once and then writes two.
LineVertex lineBatch[LineBatchVertices];

// A full batch no longer matches in BatchMatchesDrawState, so the next square flushes it before
// the array could overrun.
constexpr int QuadBatchCapacity = 4096;

// The quads gathered since the last flush and what they share: the mesh, the texture and the
// texture matrix. The view-projection, viewport and render state are those of the flush, as
// every call that changes them flushes first.
struct QuadBatch {
    // Zero means nothing is waiting to be drawn; the other fields may then still describe the last
    // batch.
    int count = 0;
    // Outlives the flush, because UnitSquareVertexBuffer uses it as a one-entry cache. A mesh that
    // goes away must therefore be forgotten through DropQuadBatch.
    Mesh* mesh = nullptr;
    GLuint meshVertexBuffer = 0;
    Texture* texture = nullptr;
    float textureMatrix[9] = {};
    // Every square at depth 0.5, every modulation alpha 1, and every modulation white.
    bool flat = true;
    bool opaqueColours = true;
    bool unmodulated = true;
    // The mesh whose vertices the batch's vertex array reads.
    GLuint attachedVertexBuffer = 0;
};

// A program with its uniform locations, looked up once in CreateQuadBatch so that a flush needs no
// lookup by name. A location of -1 means the program has no such uniform.
struct BatchProgram {
    GLuint program = 0;
    GLint viewProjectionLocation = -1;
    GLint textureMatrixLocation = -1;
    GLint colorTextureLocation = -1;
};

QuadBatch batch;
BatchProgram texturedBatch;
BatchProgram plainBatch;
BatchProgram colorBatch;
// The first batch.count entries are pending, in the order they were drawn, and are uploaded as
// they stand.
QuadInstance quadInstances[QuadBatchCapacity];

float FloatFromBits(uint32_t bits)
{
    float value;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void StoreLineVertex(LineVertex* vertex, float x, float y, float z, uint32_t color)
{
    // The model matrix is applied here, on the CPU, as lines added under different transforms
    // share one draw call.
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

// A texture whose pixels are all opaque.
bool IsOpaque(const Texture* texture)
{
    // No texture counts as not opaque, so FlushQuads treats untextured squares as blended.
    return texture != nullptr && graphicsDevice.opaqueTextures.count(texture) != 0;
}

// The draw of one mesh as the textured program's own call, with every uniform set by name.
void DrawMeshAlone(Mesh* mesh)
{
    const float* model = graphicsDevice.model;
    QuadInstance coverage = {};
    // Only the first three rows are copied; the fourth is the constant 0, 0, 0, 1 that
    // SetModelTransform writes.
    std::memcpy(coverage.modelRows, model, sizeof(coverage.modelRows));
    // With modulation off the stored colour has no say, whatever its alpha.
    bool opaqueColour = !graphicsDevice.modColorOn || (graphicsDevice.modColor >> 24) == 0xFFu;
    // Zeros in these two entries mean that depth does not change with x or y across the mesh.
    PrepareSquaresDraw(model[8] == 0.0f && model[9] == 0.0f,
                       !(IsOpaque(graphicsDevice.currentTexture) && opaqueColour), MeshVertexBuffer(mesh),
                       static_cast<GLsizei>(mesh->vertexCount), &coverage, 1);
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
        // GL_TRUE has GL transpose the matrix, which is stored by rows.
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

// The vertex buffer of a unit square, or 0 for any other mesh.
GLuint UnitSquareVertexBuffer(Mesh* mesh)
{
    // Runs of the same square skip the map lookup. The first lookup has already established that
    // the mesh is a unit square.
    if (mesh == batch.mesh) {
        return batch.meshVertexBuffer;
    }
    auto entry = graphicsDevice.meshBuffers.find(mesh);
    if (entry == graphicsDevice.meshBuffers.end() || !entry->second.unitSquare) {
        // GL never hands out 0 as a buffer name, so it can stand for "draw this mesh alone".
        return 0;
    }
    return entry->second.vertexBuffer;
}

bool BatchMatchesDrawState(Mesh* mesh)
{
    // Model matrix and modulation colour are not compared, since each square carries its own. The
    // texture matrix is compared byte by byte, so 0.0 against -0.0 costs an extra flush but never
    // a wrong picture. An empty batch never matches, which makes AddToBatch set up its shared
    // fields afresh.
    return batch.count > 0 && batch.count < QuadBatchCapacity && batch.mesh == mesh &&
           batch.texture == graphicsDevice.currentTexture &&
           std::memcmp(batch.textureMatrix, graphicsDevice.textureMatrix, sizeof(batch.textureMatrix)) == 0;
}

void AddToBatch(Mesh* mesh, GLuint vertexBuffer)
{
    if (!BatchMatchesDrawState(mesh)) {
        // Has to come before the fields below are overwritten, because the flush draws the waiting
        // squares with the old ones.
        FlushQuads();
        batch.mesh = mesh;
        batch.meshVertexBuffer = vertexBuffer;
        batch.texture = graphicsDevice.currentTexture;
        std::memcpy(batch.textureMatrix, graphicsDevice.textureMatrix, sizeof(batch.textureMatrix));
        batch.flat = true;
        batch.opaqueColours = true;
        batch.unmodulated = true;
    }
    QuadInstance& instance = quadInstances[batch.count++];
    std::memcpy(instance.modelRows, graphicsDevice.model, sizeof(instance.modelRows));
    // With modulation off the square gets white, so modulated and unmodulated squares can share a
    // batch.
    ColorChannels c = graphicsDevice.modColorOn ? SplitColor(graphicsDevice.modColor)
                                                : ColorChannels{1.0f, 1.0f, 1.0f, 1.0f};
    // These flags can only fall within a batch: one square that fails a test decides for all of
    // them, and only a new batch raises them again.
    batch.flat = batch.flat && instance.modelRows[8] == 0.0f && instance.modelRows[9] == 0.0f;
    batch.opaqueColours = batch.opaqueColours && c.a == 1.0f;
    // Colours must be exactly 1. The blue 254 that SetModColor stores for white gives 254 / 255,
    // about 0.996, so such a square makes the batch modulated while leaving it opaque.
    batch.unmodulated = batch.unmodulated && c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
    instance.modColor[0] = c.r;
    instance.modColor[1] = c.g;
    instance.modColor[2] = c.b;
    instance.modColor[3] = c.a;
}

}  // namespace

void CreateQuadBatch()
{
    // Forgets the buffer attached earlier, as the vertex array created below has no mesh attached
    // yet.
    batch = QuadBatch();
    const std::pair<BatchProgram*, GLuint> programs[] = {
        {&texturedBatch, graphicsDevice.batchedTexturedProgram},
        {&plainBatch, graphicsDevice.batchedPlainProgram},
        {&colorBatch, graphicsDevice.batchedColorProgram}};
    for (const auto& [batchProgram, program] : programs) {
        batchProgram->program = program;
        batchProgram->viewProjectionLocation = glGetUniformLocation(program, "mtxViewProj");
        batchProgram->textureMatrixLocation = glGetUniformLocation(program, "mtxTexture");
        batchProgram->colorTextureLocation = glGetUniformLocation(program, "colorTexture");
    }

    glGenVertexArrays(1, &graphicsDevice.batchVertexArray);
    glGenBuffers(1, &graphicsDevice.batchInstanceBuffer);
    glBindVertexArray(graphicsDevice.batchVertexArray);
    // The attribute pointers below capture the buffer bound at this moment. DrawInstances can
    // later replace its storage without setting them again, as the buffer name stays the same.
    glBindBuffer(GL_ARRAY_BUFFER, graphicsDevice.batchInstanceBuffer);
    const GLsizei stride = static_cast<GLsizei>(sizeof(QuadInstance));
    for (GLuint row = 0; row < 3; ++row) {
        // Each matrix row is four floats, 16 bytes, and takes its own attribute: row 2 goes to
        // attribute 5, at byte 32 of modelRows.
        glVertexAttribPointer(3 + row, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadInstance, modelRows) + row * 16));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadInstance, modColor)));
    for (GLuint attribute = 0; attribute < 7; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Attributes 3 to 6 advance once per square, 0 to 2 once per vertex. The latter get their
        // pointers only in DrawInstances, when a mesh buffer is first attached.
        glVertexAttribDivisor(attribute, attribute >= 3 ? 1 : 0);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CheckGLError(__LINE__, __FILE__);
}

GLuint MeshVertexBuffer(Mesh* mesh)
{
    auto entry = graphicsDevice.meshBuffers.find(mesh);
    return entry != graphicsDevice.meshBuffers.end() ? entry->second.vertexBuffer : 0;
}

// Throws the waiting squares away undrawn, so a caller that still wants them must flush first. The
// attached buffer is forgotten too, because GL may give a deleted buffer's name to a new one, and
// DrawInstances would then take the old attachment for current.
void DropQuadBatch()
{
    batch.count = 0;
    batch.mesh = nullptr;
    batch.attachedVertexBuffer = 0;
}

// Draws count copies of one mesh with whatever program, uniforms and texture are set, so the
// caller must have set them. The batch's vertex array stays bound afterwards.
void DrawInstances(GLuint meshVertexBuffer, GLsizei meshVertexCount, const QuadInstance* instances, int count)
{
    CheckGLError(__LINE__, __FILE__);
    glBindVertexArray(graphicsDevice.batchVertexArray);
    // The vertex array remembers its pointers, so they are set again only when the mesh buffer
    // changes.
    if (batch.attachedVertexBuffer != meshVertexBuffer) {
        const GLsizei stride = static_cast<GLsizei>(MeshVertexBytes);
        glBindBuffer(GL_ARRAY_BUFFER, meshVertexBuffer);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
        batch.attachedVertexBuffer = meshVertexBuffer;
    }
    // Fresh storage for every draw, so the driver never waits for the previous draw's data.
    glBindBuffer(GL_ARRAY_BUFFER, graphicsDevice.batchInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(QuadInstance)), instances,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArraysInstanced(GL_TRIANGLES, 0, meshVertexCount, count);
    CheckGLError(__LINE__, __FILE__);
}

void FlushQuads()
{
    // This return also protects the mesh access below, as the pointer is null before the first
    // batch and after DropQuadBatch.
    if (batch.count == 0) {
        return;
    }
    GLsizei vertexCount = static_cast<GLsizei>(batch.mesh->vertexCount);
    // Blending can be left out only if neither the texture nor any modulation colour lets
    // something show through.
    bool blended = !(IsOpaque(batch.texture) && batch.opaqueColours);
    // Only squares drawn without blending sample copies: under the software rasteriser, blended
    // squares drawn from a copy took longer than from their own texture.
    GLuint reduced = blended ? 0
                             : ReducedTextureFor(batch.texture, batch.textureMatrix, batch.meshVertexBuffer,
                                                 vertexCount, quadInstances, batch.count);
    PrepareSquaresDraw(batch.flat, blended, batch.meshVertexBuffer, vertexCount, quadInstances, batch.count);
    // Without a texture the colour program draws; with one, a batch of pure white squares takes
    // the plain program, and a single tinted or translucent square moves the whole batch to the
    // textured one.
    const BatchProgram& program =
        batch.texture == nullptr ? colorBatch : (batch.unmodulated ? plainBatch : texturedBatch);
    glUseProgram(program.program);
    glUniformMatrix4fv(program.viewProjectionLocation, 1, GL_FALSE, graphicsDevice.viewProjection);
    glUniformMatrix3fv(program.textureMatrixLocation, 1, GL_TRUE, batch.textureMatrix);
    if (program.colorTextureLocation != -1) {
        glUniform1i(program.colorTextureLocation, 0);
    }
    if (reduced != 0) {
        glBindTexture(GL_TEXTURE_2D, reduced);
    }
    DrawInstances(batch.meshVertexBuffer, vertexCount, quadInstances, batch.count);
    // The batch's own texture is bound again because SetTexture does nothing when asked for the
    // current texture, and later squares would be drawn from the copy. It cannot be null here, as
    // a copy is sought only for an opaque texture.
    if (reduced != 0) {
        glBindTexture(GL_TEXTURE_2D, batch.texture->id);
    }
    // Only the count is cleared; the mesh and its buffer stay for the next lookup.
    batch.count = 0;
}

void SetQuadBatching(bool on)
{
    FlushQuads();
    graphicsDevice.quadBatchingOn = on;
}

bool IsQuadBatchingOn()
{
    return graphicsDevice.quadBatchingOn;
}

void UpdateProjection()
{
    // Squares already gathered belong to the old projection, and the flush reads the matrix that
    // is replaced below.
    FlushQuads();
    // Orthographic depth terms for the near plane 0.01 and the far plane 1000, as 32-bit floats.
    const float depthScale = FloatFromBits(0xBB0312C5u);
    const float depthOffset = FloatFromBits(0xBF8000A8u);

    float width = graphicsDevice.extents.right - graphicsDevice.extents.left;
    float height = graphicsDevice.extents.top - graphicsDevice.extents.bottom;
    // A minimised window has no area; nothing it draws can be seen, so its scale is simply 0.
    float* p = graphicsDevice.projection;
    std::memset(p, 0, sizeof(graphicsDevice.projection));
    // Scales the visible width to the 2 units of clip space: at 1280 wide the scale is 0.0015625,
    // so x = 640 lands on the edge at 1. No offset is set for x or y, which leaves the origin in
    // the middle.
    p[0] = width > 0.0f ? 2.0f / width : 0.0f;
    p[5] = height > 0.0f ? 2.0f / height : 0.0f;
    p[10] = depthScale;
    p[11] = depthOffset;
    p[15] = 1.0f;
    // Draws read only this product, so it must be renewed whenever the projection changes.
    Multiply4(graphicsDevice.projection, graphicsDevice.view, graphicsDevice.viewProjection);
}

// Spreads a 3x3 matrix over the 4x4 model matrix, both stored by rows. The third column becomes
// the translation: with an identity matrix but m[2] = 10 and m[5] = 20, the point (1, 2) moves to
// (11, 22). No flush is needed, since waiting squares hold their own copy of the matrix and
// waiting lines are already transformed.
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
    // The third row makes depth depend on x and y. Both values are 0 for a plain 2D transform,
    // which is what the flat tests look for; m[8] is not read.
    model[8] = m[6];
    model[9] = m[7];
    model[10] = 1.0f;
    model[11] = 0.0f;
    model[12] = 0.0f;
    model[13] = 0.0f;
    model[14] = 0.0f;
    model[15] = 1.0f;
}

// Null selects the identity. Nothing is flushed here: the batch holds its own copy of the matrix,
// and the next square that finds a difference starts a new batch.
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
    // Compares with the stored value, so pure white passes through unchanged only while it is
    // still the value held. Once another colour has been stored, no call here brings 0xFFFFFFFF
    // back.
    if (color == graphicsDevice.modColor) {
        return;
    }
    // White set over another colour is kept with blue 254, as the game's frames have always been
    // drawn: a sprite tinted back to white keeps that faint tint, and the pixel tests hold it.
    // Only the start value is pure white, so white set first changes nothing.
    graphicsDevice.modColor = (color == 0xFFFFFFFFu) ? 0xFFFFFFFEu : color;
}

void SetTexture(Texture* texture)
{
    if (texture == graphicsDevice.currentTexture) {
        return;
    }
    // FlushQuads relies on the batch's texture being bound already, so the waiting squares must be
    // drawn before the binding changes.
    FlushQuads();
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
    // Zero covers both batching switched off and a mesh that is no unit square; either way the
    // mesh is drawn at once.
    GLuint unitSquareVertices = graphicsDevice.quadBatchingOn ? UnitSquareVertexBuffer(mesh) : 0;
    if (unitSquareVertices != 0) {
        AddToBatch(mesh, unitSquareVertices);
        return;
    }
    // Squares drawn earlier must reach the frame before this mesh, or blending and equal depths
    // would come out in the wrong order.
    FlushQuads();
    DrawMeshAlone(mesh);
}

void AddLine(float x0, float y0, float z0, uint32_t color0, float x1, float y1, float z1, uint32_t color1)
{
    // A full batch is drawn early, which also flushes the waiting squares; otherwise lines wait
    // until FlushLines is called.
    if (graphicsDevice.lineVertexCount >= LineBatchVertices) {
        FlushLines();
    }
    StoreLineVertex(&lineBatch[graphicsDevice.lineVertexCount], x0, y0, z0, color0);
    StoreLineVertex(&lineBatch[graphicsDevice.lineVertexCount + 1], x1, y1, z1, color1);
    graphicsDevice.lineVertexCount += 2;
}

// Approximates the circle with straight lines around the z = 0 plane of the current model
// transform. Four segments step by about 1.5708 and give a square with its corners on the circle.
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
        // The end point uses the very angle the next segment starts from, so neighbouring lines
        // meet exactly.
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

void DiscardLines()
{
    graphicsDevice.lineVertexCount = 0;
}

void FlushLines()
{
    // Runs even when there are no lines, so a caller can count on the squares being drawn. Squares
    // gathered before this call come before the lines.
    FlushQuads();
    if (graphicsDevice.lineVertexCount == 0) {
        return;
    }
    bool flat = true;
    // The stored z already includes the model transform; the scan ends at the first vertex off the
    // plane.
    for (uint32_t i = 0; i < graphicsDevice.lineVertexCount && flat; ++i) {
        flat = lineBatch[i].z == 0.0f;
    }
    PrepareLinesDraw(flat, lineBatch, graphicsDevice.lineVertexCount);
    glBindVertexArray(graphicsDevice.lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, graphicsDevice.lineVertexBuffer);
    // Overwrites only the part in use; GraphicsInit gave the buffer room for a full batch.
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(graphicsDevice.lineVertexCount * LineVertexBytes), lineBatch);
    CheckGLError(__LINE__, __FILE__);
    GLuint program = graphicsDevice.colorProgram;
    glUseProgram(program);
    CheckGLError(__LINE__, __FILE__);
    // No model matrix is sent, because StoreLineVertex has already applied it to each vertex.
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
