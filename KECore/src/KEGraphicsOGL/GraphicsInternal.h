#pragma once
// State and helpers shared by the files of the renderer, never seen outside it. Every OpenGL call
// of the engine lives in this folder.

#include "KEGraphicsOGL.h"

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct MeshBuffers {
    GLuint vertexArray;
    GLuint vertexBuffer;
    // Made by CreateUnitSquareMesh, so its draws can be batched.
    bool unitSquare;
};

struct GraphicsDevice {
    WindowExtents extents = {0, 0, 0, 0};
    bool vsyncOn = false;

    bool fullscreen = false;
    int savedWindowX = 800;
    int savedWindowY = 600;
    int savedClientWidth = 800;
    int savedClientHeight = 600;

    // The largest texture side the driver takes, read once the context exists.
    int maxTextureSize = 0;

    GLuint texturedProgram = 0;
    GLuint colorProgram = 0;
    GLuint batchedProgram = 0;

    bool quadBatchingOn = true;
    GLuint batchVertexArray = 0;
    GLuint batchInstanceBuffer = 0;

    uint32_t stagedTriangles = 0;
    bool buildingMesh = false;

    GLuint lineVertexArray = 0;
    GLuint lineVertexBuffer = 0;
    uint32_t lineVertexCount = 0;

    // Row-major 4 x 4 matrices and the row-major 3 x 3 texture matrix.
    float projection[16] = {};
    float view[16] = {};
    float viewProjection[16] = {};
    float model[16] = {};
    float textureMatrix[9] = {};

    uint32_t modColor = 0xFFFFFFFFu;
    bool modColorOn = false;
    Texture* currentTexture = nullptr;

    std::vector<Mesh*> meshes;
    std::unordered_map<Mesh*, MeshBuffers> meshBuffers;
    std::vector<Texture*> textures;
    // Fonts and render textures are never made; they only take part in the shutdown report.
    int fontCount = 0;
    int renderTextureCount = 0;
};

extern GraphicsDevice graphicsDevice;

constexpr size_t LineVertexBytes = sizeof(LineVertex);
constexpr size_t MeshVertexBytes = sizeof(MeshVertex);
static_assert(sizeof(LineVertex) == 28, "line vertices are seven packed floats");
static_assert(sizeof(MeshVertex) == 36, "mesh vertices are nine packed floats");

// Writes one line per pending OpenGL error, naming the renderer file and line that checked.
void CheckGLError(int line, const char* file);

struct ColorChannels {
    float r, g, b, a;
};

ColorChannels SplitColor(uint32_t color);
void SetIdentity4(float m[16]);
void SetIdentity3(float m[9]);
// Row-major product out = a x b.
void Multiply4(const float a[16], const float b[16], float out[16]);
// Truncates toward zero; values beyond the int range (or NaN) give the nearest end or 0.
int TruncateToInt(float value);

void CreateShaderPrograms();
// Each sets a uniform the program has and skips one it lacks.
void SetUniformMatrix4(GLuint program, const char* name, bool transpose, const float value[16]);
void SetUniformInt(GLuint program, const char* name, int value);
void SetUniformVec4(GLuint program, const char* name, float x, float y, float z, float w);

void ResetMeshStaging();

// The batch's program locations, vertex array and instance buffer, made once the programs exist.
void CreateQuadBatch();
// Forgets the batch's mesh without drawing, for a mesh about to be released (after FlushQuads).
void DropQuadBatch();

// The largest image side a texture is made from: the device's limit or MaxImageSide, whichever
// is smaller.
int TextureSideBound();
