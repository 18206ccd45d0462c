// Meshes: the staging of triangles and their upload into vertex arrays.

#include "GraphicsInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The one staging area for all meshes: MeshAddTriangle fills it from the front, three vertices per
// triangle, and MeshEnd uploads the filled part. stagedTriangles alone tells how much is valid, so
// only one mesh can be built at a time.
MeshVertex meshStaging[MeshStagingTriangles * 3];

void StageVertex(MeshVertex* vertex, float x, float y, uint32_t color, float u, float v)
{
    ColorChannels c = SplitColor(color);
    *vertex = MeshVertex{x, y, 0.0f, c.r, c.g, c.b, c.a, u, v};
}

}  // namespace

void ResetMeshStaging()
{
    // The old vertices stay in the array; with the count at zero they are overwritten before they
    // can be uploaded.
    graphicsDevice.stagedTriangles = 0;
    graphicsDevice.buildingMesh = false;
}

void MeshBegin()
{
    graphicsDevice.buildingMesh = true;
}

void MeshAddTriangle(float x0, float y0, uint32_t color0, float u0, float v0, float x1, float y1,
                     uint32_t color1, float u1, float v1, float x2, float y2, uint32_t color2, float u2,
                     float v2)
{
    // Triangles outside a begun mesh or beyond the staging capacity are dropped silently, so an
    // oversized mesh keeps its first MeshStagingTriangles.
    if (!graphicsDevice.buildingMesh || graphicsDevice.stagedTriangles >= MeshStagingTriangles) {
        return;
    }
    MeshVertex* vertex = &meshStaging[graphicsDevice.stagedTriangles * 3];
    StageVertex(vertex + 0, x0, y0, color0, u0, v0);
    StageVertex(vertex + 1, x1, y1, color1, u1, v1);
    StageVertex(vertex + 2, x2, y2, color2, u2, v2);
    ++graphicsDevice.stagedTriangles;
}

Mesh* MeshEnd(const char* name)
{
    uint32_t vertexCount = graphicsDevice.stagedTriangles * 3;
    if (vertexCount == 0) {
        return nullptr;
    }

    // Squares already gathered are drawn before the bindings below change.
    FlushQuads();
    Mesh* mesh = new Mesh();
    MeshBuffers buffers = {0, 0, false};
    glGenVertexArrays(1, &buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    mesh->vertexArray = buffers.vertexArray;
    mesh->vertexCount = vertexCount;

    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    // Only the staged part is copied, 6 x 36 = 216 bytes for two triangles, so the staging area is
    // free for reuse afterwards.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * MeshVertexBytes), meshStaging,
                 GL_STATIC_DRAW);
    CheckGLError(__LINE__, __FILE__);
    // Locations 0, 1 and 2 match the position, colour and UV inputs of the shaders. The attributes
    // are not enabled here, so a draw from this vertex array must enable them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(MeshVertexBytes),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(MeshVertexBytes),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(MeshVertexBytes),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ResetMeshStaging();

    char defaultName[MeshNameCapacity];
    if (name == nullptr) {
        // Numbered by the meshes alive now, so a number can come up again after a MeshFree.
        std::snprintf(defaultName, sizeof(defaultName), "Mesh%i",
                      static_cast<int>(graphicsDevice.meshes.size()));
        name = defaultName;
    }
    size_t length = strnlen(name, MeshNameCapacity - 1);
    std::memcpy(mesh->name, name, length);
    mesh->name[length] = '\0';

    graphicsDevice.meshBuffers[mesh] = buffers;
    graphicsDevice.meshes.push_back(mesh);
    return mesh;
}

void MeshFree(Mesh* mesh)
{
    if (mesh == nullptr) {
        return;
    }
    // The order matters: gathered squares are drawn while the buffers exist, the batch then
    // forgets the mesh, and KeepDepthWithoutMesh replays kept squares from the vertex buffer
    // before it is deleted.
    FlushQuads();
    DropQuadBatch();
    auto entry = graphicsDevice.meshBuffers.find(mesh);
    if (entry != graphicsDevice.meshBuffers.end()) {
        KeepDepthWithoutMesh(entry->second.vertexBuffer);
        glDeleteVertexArrays(1, &entry->second.vertexArray);
        glDeleteBuffers(1, &entry->second.vertexBuffer);
        graphicsDevice.meshBuffers.erase(entry);
    }
    graphicsDevice.meshes.erase(std::remove(graphicsDevice.meshes.begin(), graphicsDevice.meshes.end(), mesh),
                                graphicsDevice.meshes.end());
    delete mesh;
}

Mesh* CreateUnitSquareMesh(uint32_t color)
{
    MeshBegin();
    // Two counter-clockwise triangles share the diagonal from top left to bottom right; u is x +
    // 0.5 and v is y + 0.5, so v = 0 lies at the bottom.
    MeshAddTriangle(-0.5f, 0.5f, color, 0.0f, 1.0f, -0.5f, -0.5f, color, 0.0f, 0.0f, 0.5f, -0.5f, color, 1.0f,
                    0.0f);
    MeshAddTriangle(-0.5f, 0.5f, color, 0.0f, 1.0f, 0.5f, -0.5f, color, 1.0f, 0.0f, 0.5f, 0.5f, color, 1.0f,
                    1.0f);
    Mesh* mesh = MeshEnd(nullptr);
    if (mesh != nullptr) {
        // MeshEnd stored its own copy with the flag false, so the registered entry is changed.
        graphicsDevice.meshBuffers[mesh].unitSquare = true;
    }
    return mesh;
}
