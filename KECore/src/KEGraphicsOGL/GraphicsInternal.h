#pragma once
// State and helpers shared by the files of the renderer, never seen outside it. Every OpenGL call
// of the engine lives in this folder.

#include "KEGraphicsOGL.h"
#include "KEWindow.h"

#ifdef __EMSCRIPTEN__
// WebGL2, OpenGL ES 3.0: its entry points come with the context, without a loader.
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct MeshBuffers {
    GLuint vertexArray;
    GLuint vertexBuffer;
    // Made by CreateUnitSquareMesh, so its draws can be batched.
    bool unitSquare;
};

// One gathered unit square: its model matrix's first three rows and its modulation colour.
struct QuadInstance {
    float modelRows[12];
    float modColor[4];
};
static_assert(sizeof(QuadInstance) == 64, "instances are sixteen packed floats");

// A step of the depth buffer's history since its last full clear, kept while no draw has needed
// the depth test: the squares or lines a draw covered (each at depth 0.5), or a clear within a
// scissor rectangle, with the viewport, scissor and view-projection they were drawn under.
struct DepthStep {
    enum Kind { Squares, Lines, Clear } kind;
    GLint viewport[4];
    GLint scissor[4];
    float viewProjection[16];
    GLuint meshVertexBuffer;
    GLsizei meshVertexCount;
    size_t first;  // into depthSquares or depthLines
    size_t count;
};

// A texture drawn at a whole-number reduction, as a texture of the reduced size; id 0 when the
// driver could not make it.
struct ReducedTexture {
    int reductionX;
    int reductionY;
    GLuint id;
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
    // The batched squares' programs: a texture times the modulation, a texture alone (for
    // squares all drawn without modulation) and the vertex colour; none branches.
    GLuint batchedTexturedProgram = 0;
    GLuint batchedPlainProgram = 0;
    GLuint batchedColorProgram = 0;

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
    // Textures whose every pixel has alpha 255: drawn with a modulation alpha of 1 they cover what
    // is below them whole, and blending would give the same pixels.
    std::unordered_set<const Texture*> opaqueTextures;
    // The copies of textures that squares draw at whole-number reductions.
    std::unordered_map<const Texture*, std::vector<ReducedTexture>> reducedTextures;

    // The render state as last set. Every draw lands at depth 0.5 unless its model matrix (or a
    // line's z) gives it another, and at one depth a less-or-equal test passes every fragment;
    // so from a full clear on the depth test stays off and the depth buffer is not written, and
    // what the draws would have written is kept in depthSteps, until a draw at another depth
    // comes: then the depth buffer is made what it would have been and the test goes on.
    bool blendOn = true;
    bool depthTestOn = true;
    bool depthExact = true;
    std::vector<DepthStep> depthSteps;
    std::vector<QuadInstance> depthSquares;
    std::vector<LineVertex> depthLines;
    // The window has no depth buffer. A frame whose depth buffer must be exact is drawn from then
    // on into the renderer's own framebuffer, which has one, and copied to the window at the
    // frame's end; the next full clear draws into the window again.
    GLuint depthFramebuffer = 0;
    GLuint depthColorBuffer = 0;
    GLuint depthDepthBuffer = 0;
    int depthTargetWidth = 0;
    int depthTargetHeight = 0;
    bool drawingToDepthTarget = false;
    bool depthTargetReported = false;
    // Textures made to hold copies of the frame.
    std::unordered_set<const Texture*> frameCopies;
    // Textures whose pixels were released, until they are restored.
    std::unordered_set<const Texture*> releasedTextures;
    // Released pixels whose memory the next frame start gives back to the system.
    bool freedMemoryToReturn = false;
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
// The client area's size in whole pixels, as the extents give it.
int ExtentsWidth();
int ExtentsHeight();

void CreateShaderPrograms();
// Each sets a uniform the program has and skips one it lacks.
void SetUniformMatrix4(GLuint program, const char* name, bool transpose, const float value[16]);
void SetUniformInt(GLuint program, const char* name, int value);
void SetUniformVec4(GLuint program, const char* name, float x, float y, float z, float w);

void ResetMeshStaging();

// Clears the colour buffer and, in effect, the depth buffer within the scissor rectangle.
void ClearColorAndDepth();
// Sets blending and the depth test for a draw that is flat (every fragment at depth 0.5) or
// not, and that needs blending or covers whole; a flat draw's coverage is kept (the squares of
// a mesh drawn with the batched program's instances, or lines) while the depth buffer is not
// exact.
void PrepareSquaresDraw(bool flat, bool blended, GLuint meshVertexBuffer, GLsizei meshVertexCount,
                        const QuadInstance* instances, int count);
void PrepareLinesDraw(bool flat, const LineVertex* vertices, uint32_t count);
// Releases the renderer's own framebuffer, before its context goes.
void DeleteDepthTarget();
// For a mesh about to be released: the depth buffer is made exact first when squares of it are
// kept.
void KeepDepthWithoutMesh(GLuint meshVertexBuffer);
// Draws instances of a mesh with the batched program now in use, the mesh's vertices read from
// its buffer.
void DrawInstances(GLuint meshVertexBuffer, GLsizei meshVertexCount, const QuadInstance* instances,
                   int count);
// The texture for squares of the batched program to sample instead of `texture` when they all
// draw it, through `textureMatrix`, at one whole-number reduction: a copy holding what they would
// sample, made with the unit square's vertices the first time it is needed. 0 when they do not,
// or when no copy can be made.
GLuint ReducedTextureFor(const Texture* texture, const float* textureMatrix, GLuint unitSquareVertexBuffer,
                         GLsizei unitSquareVertexCount, const QuadInstance* squares, int count);
// Releases a texture's copies, before the texture goes.
void DeleteReducedTextures(const Texture* texture);
// The vertex buffer of a registered mesh, or 0.
GLuint MeshVertexBuffer(Mesh* mesh);

// The batch's program locations, vertex array and instance buffer, made once the programs exist.
void CreateQuadBatch();
// Forgets the batch's mesh without drawing, for a mesh about to be released (after FlushQuads).
void DropQuadBatch();

// The largest image side a texture is made from: the device's limit or MaxImageSide, whichever
// is smaller.
int TextureSideBound();
