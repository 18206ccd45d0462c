// The device: the OpenGL context, the render state set at start-up, the frame start, the error
// check, and the registries with their shutdown report.

#include "GraphicsInternal.h"

#include "Platform/Platform.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

GraphicsDevice graphicsDevice;

namespace {

const int GlMajorVersion = 3;
const int GlMinorVersion = 3;

const char* GLErrorName(GLenum code)
{
    switch (code) {
    case GL_INVALID_ENUM:
        return "INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "INVALID_OPERATION";
    case GL_OUT_OF_MEMORY:
        return "OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return "INVALID_FRAMEBUFFER_OPERATION";
    default:
        return "";
    }
}

bool CreateGLContext()
{
    char versionName[20];
    std::snprintf(versionName, sizeof(versionName), "GL_VERSION_%d_%d", GlMajorVersion, GlMinorVersion);

    // A driver without OpenGL 3.3 refuses the context itself, so that is where the player hears
    // about it.
    if (PlatformCreateGLContext(GlMajorVersion, GlMinorVersion)) {
#ifdef __EMSCRIPTEN__
        // The browser made a WebGL2 context, or none.
        return true;
#else
        glewExperimental = GL_TRUE;
        GLenum result = glewInit();
        // GLEW looks for a GLX display only once the GL entry points are loaded. A context made
        // through EGL has none, and the renderer calls nothing of GLX's.
        if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
            std::fprintf(stderr, "Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(result)));
            return false;
        }
        // On a core profile GLEW asks for the extension string the old way, which leaves an
        // error behind that would otherwise be blamed on the next check.
        while (glGetError() != GL_NO_ERROR) {
        }
        if (glewIsSupported(versionName)) {
            return true;
        }
#endif
    }

    char text[255];
    char title[255];
    std::snprintf(text, sizeof(text), "OpenGL %d.%d is not supported! Please download latest GPU drivers!",
                  GlMajorVersion, GlMinorVersion);
    std::snprintf(title, sizeof(title), "OpenGL %d.%d Not Supported", GlMajorVersion, GlMinorVersion);
    PlatformMessageBox(title, text, PlatformIconInformation, true);
    return false;
}

// An engine start after an earlier one in the same process meets a new window, windowed and
// without vertical sync, so the device starts again from its initial values. The registries are
// left to their own release, which GraphicsShutdown has done.
void ResetDeviceState()
{
    GraphicsDevice initial;
    initial.meshes.swap(graphicsDevice.meshes);
    initial.meshBuffers.swap(graphicsDevice.meshBuffers);
    initial.textures.swap(graphicsDevice.textures);
    initial.opaqueTextures.swap(graphicsDevice.opaqueTextures);
    initial.reducedTextures.swap(graphicsDevice.reducedTextures);
    initial.frameCopies.swap(graphicsDevice.frameCopies);
    initial.releasedTextures.swap(graphicsDevice.releasedTextures);
    graphicsDevice = std::move(initial);
}

}  // namespace

ColorChannels SplitColor(uint32_t color)
{
    return ColorChannels{
        static_cast<float>((color >> 16) & 0xFFu) / 255.0f, static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
        static_cast<float>(color & 0xFFu) / 255.0f, static_cast<float>((color >> 24) & 0xFFu) / 255.0f};
}

void SetIdentity4(float m[16])
{
    for (int i = 0; i < 16; ++i) {
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

void SetIdentity3(float m[9])
{
    for (int i = 0; i < 9; ++i) {
        m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    }
}

// Row-major product out = a x b.
void Multiply4(const float a[16], const float b[16], float out[16])
{
    float result[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a[row * 4 + k] * b[k * 4 + column];
            }
            result[row * 4 + column] = sum;
        }
    }
    std::memcpy(out, result, sizeof(result));
}

int TruncateToInt(float value)
{
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX))) {
        return value > 0.0f ? INT_MAX : (value < 0.0f ? INT_MIN : 0);
    }
    return static_cast<int>(value);
}

int ExtentsWidth()
{
    return TruncateToInt(graphicsDevice.extents.right - graphicsDevice.extents.left);
}

int ExtentsHeight()
{
    return TruncateToInt(graphicsDevice.extents.top - graphicsDevice.extents.bottom);
}

bool GraphicsInit()
{
    ResetDeviceState();
    if (!CreateGLContext()) {
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &graphicsDevice.maxTextureSize);

    glGenVertexArrays(1, &graphicsDevice.lineVertexArray);
    glGenBuffers(1, &graphicsDevice.lineVertexBuffer);
    glBindVertexArray(graphicsDevice.lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, graphicsDevice.lineVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(LineBatchVertices * LineVertexBytes), nullptr,
                 GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(LineVertexBytes),
                          reinterpret_cast<const void*>(offsetof(LineVertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(LineVertexBytes),
                          reinterpret_cast<const void*>(offsetof(LineVertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CheckGLError(__LINE__, __FILE__);

    CreateShaderPrograms();
    CreateQuadBatch();
    // One draw per object instead, for measuring and comparing the two.
    const char* perObject = PlatformGetVariable("DRAW_PER_OBJECT");
    graphicsDevice.quadBatchingOn = perObject == nullptr || perObject[0] == '\0';

    UpdateWindowExtents();
    UpdateProjection();

    SetIdentity4(graphicsDevice.view);
    Multiply4(graphicsDevice.projection, graphicsDevice.view, graphicsDevice.viewProjection);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
#ifdef __EMSCRIPTEN__
    glClearDepthf(1.0f);
#else
    glClearDepth(1.0);
#endif
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
#ifdef __EMSCRIPTEN__
    glDepthRangef(0.0f, 1.0f);
#else
    glDepthRange(0.0, 1.0);
#endif
    glEnable(GL_SCISSOR_TEST);
    CheckGLError(__LINE__, __FILE__);

    ResetMeshStaging();
    // Vertical sync starts off; some drivers refuse the call while swapping unthrottled anyway.
    PlatformSetSwapInterval(0);
    graphicsDevice.lineVertexCount = 0;
    return true;
}

void GraphicsShutdown()
{
    FlushQuads();
    DeleteDepthTarget();
    int textureCount = static_cast<int>(graphicsDevice.textures.size());
    int meshCount = static_cast<int>(graphicsDevice.meshes.size());
    if (textureCount != 0 || meshCount != 0) {
        // The report keeps its rows for fonts and render textures, which the renderer never
        // makes: their counts are always 0.
        char report[512];
        std::snprintf(report, sizeof(report),
                      "NOT ALL RESOURCES HAVE BEEN RELEASED!\n"
                      "\t\t\t\t\t\t  Remaining Textures = %i\n"
                      "\t\t\t\t\t\t  Remaining Triangle Meshes = %i\n"
                      "\t\t\t\t\t\t  Remaining Fonts = %i\n"
                      "\t\t\t\t\t\t  Remaining Render Textures = %i\n",
                      textureCount, meshCount, 0, 0);
        PlatformMessageBox("ERROR", report, PlatformIconWarning, false);
    }

    // Each release takes its entry out of the registry being emptied.
    while (!graphicsDevice.meshes.empty()) {
        MeshFree(graphicsDevice.meshes.front());
    }
    while (!graphicsDevice.textures.empty()) {
        UnloadTexture(graphicsDevice.textures.front());
    }
}

void GraphicsFrameBegin()
{
    FlushQuads();
    if (graphicsDevice.freedMemoryToReturn) {
        graphicsDevice.freedMemoryToReturn = false;
        PlatformReturnFreedMemory();
    }
    SetIdentity4(graphicsDevice.model);
    ResetMeshStaging();
    graphicsDevice.lineVertexCount = 0;
    graphicsDevice.modColorOn = false;
    SetIdentity3(graphicsDevice.textureMatrix);

    if (graphicsDevice.currentTexture != nullptr) {
        graphicsDevice.currentTexture = nullptr;
        CheckGLError(__LINE__, __FILE__);
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckGLError(__LINE__, __FILE__);
    }

    UpdateWindowExtents();
    UpdateProjection();

    int width = ExtentsWidth();
    int height = ExtentsHeight();
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    CheckGLError(__LINE__, __FILE__);

    ClearColorAndDepth();
    CheckGLError(__LINE__, __FILE__);
}

void SetClearColor(uint32_t color)
{
    ColorChannels c = SplitColor(color);
    glClearColor(c.r, c.g, c.b, c.a);
    CheckGLError(__LINE__, __FILE__);
}

void ClearFrame()
{
    FlushQuads();
    ClearColorAndDepth();
    CheckGLError(__LINE__, __FILE__);
}

void SetVSync(bool on)
{
    if (on == graphicsDevice.vsyncOn) {
        return;
    }
    graphicsDevice.vsyncOn = on;
    PlatformSetSwapInterval(on ? 1 : 0);
}

bool IsVSyncOn()
{
    return graphicsDevice.vsyncOn;
}

void CheckGLError(int line, const char* file)
{
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        char text[1024];
        std::snprintf(text, sizeof(text), "GL_%s - %s:%d\n", GLErrorName(code), file, line);
        PlatformDebugOutput(text);
    }
}

void CheckGLError(int line)
{
    CheckGLError(line, __FILE__);
}

int RegisteredMeshCount()
{
    return static_cast<int>(graphicsDevice.meshes.size());
}

int RegisteredTextureCount()
{
    return static_cast<int>(graphicsDevice.textures.size());
}
