#pragma once
// The engine's renderer over OpenGL 3.3: the device and its frame, meshes, textures, the draw
// state, the line batch and the viewport. The window's size and fullscreen mode are KEWindow.h's.
//
// Coordinates given to the renderer are client-area pixels with the origin at the centre of the
// client area, x to the right and y up. Colours are 0xAARRGGBB; a channel's float value is its
// byte divided by 255. Everything runs on the main thread, between GraphicsInit and
// GraphicsShutdown.

#include <cstdint>

struct Mat3;

// ---- Types -----------------------------------------------------------------------------------

// One vertex of a mesh: position (attribute 0), colour (attribute 1), texture coordinate
// (attribute 2); 36 bytes.
struct MeshVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

enum { MeshNameCapacity = 512 };

struct Mesh {
    uint32_t vertexArray;
    uint32_t vertexCount;  // always a multiple of 3
    char name[MeshNameCapacity];
};

enum { TexturePathCapacity = 512 };

// Pixels are stored bottom row first: v = 0 is the bottom edge of the image.
struct Texture {
    uint32_t id;
    int32_t width;
    int32_t height;
    char path[TexturePathCapacity];
};

// One vertex of the line batch: position (attribute 0), colour (attribute 1); 28 bytes.
struct LineVertex {
    float x, y, z;
    float r, g, b, a;
};

enum {
    MeshStagingTriangles = 8192,
    LineBatchVertices = 16384,
};

// ---- Device and frame ------------------------------------------------------------------------

// Creates the OpenGL 3.3 context on the game window and the renderer's objects. False when the
// context cannot be made or the driver lacks OpenGL 3.3 (which the player is told about).
bool GraphicsInit();
// Reports and releases the meshes and textures still loaded.
void GraphicsShutdown();
// Resets the per-frame draw state, sets the viewport to the client area and clears.
void GraphicsFrameBegin();
// Hands what the frame drew to the window's own buffer, which the swap then shows.
void GraphicsFrameEnd();

void SetClearColor(uint32_t color);
void ClearFrame();

void SetVSync(bool on);
bool IsVSyncOn();

// Writes one line per pending OpenGL error; callers pass their own source line.
void CheckGLError(int line);

// Numbers of meshes and textures still registered: what the shutdown report counts.
int RegisteredMeshCount();
int RegisteredTextureCount();

// ---- Meshes ----------------------------------------------------------------------------------

void MeshBegin();
// Stages one triangle while building; beyond MeshStagingTriangles triangles are dropped.
void MeshAddTriangle(float x0, float y0, uint32_t color0, float u0, float v0, float x1, float y1,
                     uint32_t color1, float u1, float v1, float x2, float y2, uint32_t color2, float u2,
                     float v2);
// Uploads the staged triangles; null when nothing is staged. A null name gives "Mesh<count>".
Mesh* MeshEnd(const char* name);
void MeshFree(Mesh* mesh);
// The 1 x 1 square centred on the origin, v = 1 along its top edge.
Mesh* CreateUnitSquareMesh(uint32_t color);

// ---- Textures --------------------------------------------------------------------------------

// Null when the path is TexturePathCapacity characters or longer, or the image cannot be read.
Texture* LoadTexture(const char* path);
void UnloadTexture(Texture* texture);
// Loads count images as that many LoadTexture calls in a row would, with the same textures, the
// same order and the same failures (null entries), the files read and decoded on several threads
// at once; everything OpenGL stays on the calling thread.
void LoadTextures(const char* const* paths, int count, Texture** textures);
// A load of images that goes on beside the frames. StartLoadingTextures reads and decodes them on
// other threads (the paths are copied); TexturesDecoded says without waiting whether every image
// is decoded (true for a null load); FinishLoadingTextures waits for what is left, uploads the
// images on the calling thread and ends the load, giving the textures and failures LoadTextures
// would give. Every started load must be finished. Null for no image.
struct TextureLoad;
TextureLoad* StartLoadingTextures(const char* const* paths, int count);
bool TexturesDecoded(TextureLoad* load);
void FinishLoadingTextures(TextureLoad* load, Texture** textures);
// For images shown only now and then: ReleaseTexturePixels frees the pixels of a list of loaded
// textures (null entries and frame copies are passed over) and keeps their records (name, path,
// size), which draw nothing of their images until RestoreTexturePixels reads and decodes the
// released images of a list again, side by side, into the same records. An image that can no
// longer be read stays without texels; textures of the list that were not released are left as
// they are.
void ReleaseTexturePixels(Texture* const* textures, int count);
void RestoreTexturePixels(Texture* const* textures, int count);

// ---- Copies of the frame ---------------------------------------------------------------------
// A texture of width x height texels to hold a copy of the frame, sampled nearest and drawn
// without blending, so that drawn pixel for pixel it gives back exactly the pixels copied;
// UnloadTexture releases it. Null when the driver cannot make one.
Texture* CreateFrameCopyTexture(int width, int height);
// Copies the frame drawn so far, from its lower-left corner, into a texture CreateFrameCopyTexture
// made; false when the texture is no such copy or larger than the client area.
bool CopyFrameToTexture(Texture* copy);
// ---- Draw state and drawing ------------------------------------------------------------------

void UpdateProjection();
void SetModelTransform(const Mat3& transform);
// Null resets the texture matrix to identity.
void SetTextureTransform(const Mat3* transform);
void SetModColorEnabled(bool enabled);
void SetModColor(uint32_t color);
void SetTexture(Texture* texture);
// A unit square (CreateUnitSquareMesh) is not drawn at once: consecutive draws of the same square
// with the same texture and texture matrix are gathered and drawn in one instanced call, with the
// same pixels as one draw each. Every renderer call that changes or reads what they depend on
// draws them first (a texture, mesh or projection change, the viewport, a clear, FlushLines, the
// debug interface, the frame start, a window size change).
void DrawMesh(Mesh* mesh);
// Draws the gathered squares now; for code that reads the frame back with OpenGL itself.
void FlushQuads();
// On at start-up unless the game's DRAW_PER_OBJECT variable is set; off, every DrawMesh is its own draw.
void SetQuadBatching(bool on);
bool IsQuadBatchingOn();

// Segments are transformed by the current model matrix when added and drawn by FlushLines.
void AddLine(float x0, float y0, float z0, uint32_t color0, float x1, float y1, float z1, uint32_t color1);
void AddCircle(float cx, float cy, float radius, uint32_t color, int segments);
void FlushLines();
// Drops the queued segments undrawn: for a program that steps frames without a graphics device.
void DiscardLines();

// ---- Viewport ---------------------------------------------------------------------------------

// Viewport and scissor from the lower-left corner (x0, y0) to the upper-right (x1, y1), in
// window pixels.
void SetViewport(float x0, float y0, float x1, float y1);
