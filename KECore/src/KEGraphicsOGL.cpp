// The renderer. Every OpenGL call of the engine lives in this file, so that the path and line
// that CheckGLError prints always point at the call that failed.

#include "KEGraphicsOGL.h"

#include "KEInput.h"
#include "KEMath.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <GL/glew.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

// The decoder is compiled into this file alone and kept private to it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

const Resolution resolutionTable[ResolutionCount] = {
    {800, 600},
    {1024, 768},
    {1600, 1200},
    {1920, 1440},
};

namespace {

const int glMajorVersion = 3;
const int glMinorVersion = 3;
const size_t lineVertexBytes = sizeof(LineVertex);
const size_t meshVertexBytes = sizeof(MeshVertex);
// These sizes serve as attribute strides and upload sizes, so padding or a new field must stop the
// build rather than shift what the shaders read.
static_assert(sizeof(LineVertex) == 28, "line vertices are seven packed floats");
static_assert(sizeof(MeshVertex) == 36, "mesh vertices are nine packed floats");

// The GL objects behind one Mesh. The Mesh itself holds only the vertex array id, so the buffer id
// is kept here for MeshFree to delete.
struct MeshBuffers {
    GLuint vertexArray;
    GLuint vertexBuffer;
};

// All renderer state that outlives a single call. Draw functions read it at the moment they run,
// so setters such as SetModelTransform affect only what is drawn or added afterwards.
struct GraphicsDevice {
    // Symmetric about the origin, which is the centre of the window.
    WindowExtents extents = {0, 0, 0, 0};
    bool vsyncOn = false;

    bool fullscreen = false;
    // Written when full screen is entered and read when it is left.
    int savedWindowX = 800;
    int savedWindowY = 600;
    int savedClientWidth = 800;
    int savedClientHeight = 600;

    GLuint texturedProgram = 0;
    GLuint colorProgram = 0;

    // Counts whole triangles, so the next free vertex in meshStaging is at three times this value.
    uint32_t stagedTriangles = 0;
    bool buildingMesh = false;

    GLuint lineVertexArray = 0;
    GLuint lineVertexBuffer = 0;
    // Counts vertices, not lines, and grows by two for each line.
    uint32_t lineVertexCount = 0;

    // Row-major 4 x 4 matrices and the row-major 3 x 3 texture matrix.
    float projection[16] = {};
    float view[16] = {};
    // Product of projection and view, kept ready for the draws. Whoever changes either factor has
    // to multiply again.
    float viewProjection[16] = {};
    float model[16] = {};
    float textureMatrix[9] = {};

    // Takes effect in DrawMesh only while modColorOn is set.
    uint32_t modColor = 0xFFFFFFFFu;
    bool modColorOn = false;
    // Not owned. It stands for the texture that meshes are drawn with; null makes the shader use
    // vertex colours.
    Texture* currentTexture = nullptr;

    // Every mesh made by MeshEnd and not yet freed, in creation order. GraphicsShutdown reports
    // and releases what is left in it.
    std::vector<Mesh*> meshes;
    std::unordered_map<Mesh*, MeshBuffers> meshBuffers;
    std::vector<Texture*> textures;
    // Fonts and render textures are never made; they only take part in the shutdown report.
    int fontCount = 0;
    int renderTextureCount = 0;

    ImGuiContext* debugUI = nullptr;
    bool debugUIFrameOpen = false;
};

GraphicsDevice device;

// One staging area shared by all mesh building, so only one mesh can be under construction at a
// time.
MeshVertex meshStaging[MeshStagingTriangles * 3];
LineVertex lineBatch[LineBatchVertices];

// ---- Small helpers ---------------------------------------------------------------------------

struct ColorChannels {
    float r, g, b, a;
};

// Colours are packed as alpha, red, green, blue from the highest byte down. For example 0x80FF0000
// gives red 1, green and blue 0, and alpha 128 / 255, about 0.5.
ColorChannels SplitColor(uint32_t color)
{
    return ColorChannels{static_cast<float>((color >> 16) & 0xFFu) / 255.0f,
                         static_cast<float>((color >> 8) & 0xFFu) / 255.0f,
                         static_cast<float>(color & 0xFFu) / 255.0f,
                         static_cast<float>((color >> 24) & 0xFFu) / 255.0f};
}

void SetIdentity4(float m[16])
{
    for (int i = 0; i < 16; ++i) {
        // The diagonal of a 4 x 4 array sits at 0, 5, 10 and 15, the multiples of 5.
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
    // Collected in a local array first, so that out may be the same array as a or b.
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

float FloatFromBits(uint32_t bits)
{
    float value;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Truncates toward zero; values beyond the int range (or NaN) would be undefined to convert.
int TruncateToInt(float value)
{
    // The test is negated so that NaN, which fails both comparisons, enters the branch and ends as
    // 0. As a float INT_MAX rounds up to 2147483648, which no longer fits an int, hence the strict
    // comparison.
    if (!(value > static_cast<float>(INT_MIN) && value < static_cast<float>(INT_MAX))) {
        return value > 0.0f ? INT_MAX : (value < 0.0f ? INT_MIN : 0);
    }
    return static_cast<int>(value);
}

// Names come without their GL_ prefix, which CheckGLError adds. An unknown code gives an empty
// name.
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

// ---- Shader programs -------------------------------------------------------------------------

const char* const texturedVertexSource = R"(#version 330
layout(location = 0) in vec3 vertexPos;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUV;
uniform mat4 mtxModel;
uniform mat4 mtxViewProj;
uniform mat3 mtxTexture;
out vec2 vtxUV;
out vec4 vtxColor;
void main()
{
    gl_Position = mtxViewProj * mtxModel * vec4(vertexPos, 1.0);
    vtxUV = (mtxTexture * vec3(vertexUV, 1.0)).xy;
    vtxColor = vertexColor;
}
)";

// A bound texture replaces the vertex colour rather than tinting it; only modColor can tint a
// textured mesh.
const char* const texturedFragmentSource = R"(#version 330
in vec4 vtxColor;
in vec2 vtxUV;
out vec4 color;
uniform sampler2D colorTexture;
uniform int useTexture;
uniform vec4 modColor;
uniform int useModColor;
void main()
{
    vec4 mc = (useModColor == 0) ? vec4(1.0) : modColor;
    if (useTexture == 1) {
        color = texture(colorTexture, vtxUV) * mc;
    } else {
        color = vtxColor * mc;
    }
}
)";

// Has no model matrix, because StoreLineVertex has already moved line vertices into world space.
const char* const colorVertexSource = R"(#version 330
layout(location = 0) in vec3 vertexPos;
layout(location = 1) in vec4 vertexColor;
uniform mat4 mtxViewProj;
out vec4 vtxColor;
void main()
{
    gl_Position = mtxViewProj * vec4(vertexPos, 1.0);
    vtxColor = vertexColor;
}
)";

const char* const colorFragmentSource = R"(#version 330
in vec4 vtxColor;
out vec4 color;
uniform vec4 modColor;
uniform int useModColor;
void main()
{
    color = (useModColor == 1) ? vtxColor * modColor : vtxColor;
}
)";

void CheckShaderCompile(GLuint shader)
{
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) {
        return;
    }
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 1) {
        return;
    }
    // One byte more than the driver asks for, zero-filled, so the text is terminated in any case.
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetShaderInfoLog(shader, logLength, nullptr, log.data());
    // Fragment shaders are reported under the same title.
    PlatformMessageBox("Vertex Shader Compilation Error", log.data(), PlatformIconError, false);
}

void CheckProgramLink(GLuint program)
{
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        return;
    }
    GLint logLength = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength <= 0) {
        return;
    }
    std::vector<char> log(static_cast<size_t>(logLength) + 1, '\0');
    glGetProgramInfoLog(program, logLength, nullptr, log.data());
    PlatformMessageBox("Shader Linking Error", log.data(), PlatformIconError, false);
}

// A failed compile or link is reported and start-up goes on with the program id all the same.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);

    glShaderSource(vertexShader, 1, &vertexSource, nullptr);
    glCompileShader(vertexShader);
    CheckShaderCompile(vertexShader);

    glShaderSource(fragmentShader, 1, &fragmentSource, nullptr);
    glCompileShader(fragmentShader);
    CheckGLError(__LINE__);
    CheckShaderCompile(fragmentShader);

    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    CheckGLError(__LINE__);
    glLinkProgram(program);
    CheckGLError(__LINE__);
    CheckProgramLink(program);

    // The linked program keeps its own executable. Detaching first lets the deletions below free
    // the shaders at once instead of waiting for the program to go.
    glDetachShader(program, vertexShader);
    glDetachShader(program, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return program;
}

void CreateShaderPrograms()
{
    device.texturedProgram = BuildProgram(texturedVertexSource, texturedFragmentSource);
    device.colorProgram = BuildProgram(colorVertexSource, colorFragmentSource);
}

// ---- Context ---------------------------------------------------------------------------------

bool CreateGLContext()
{
    char versionName[20];
    std::snprintf(versionName, sizeof(versionName), "GL_VERSION_%d_%d", glMajorVersion, glMinorVersion);

    // A driver without OpenGL 3.3 refuses the context itself, so that is where the player hears
    // about it.
    if (PlatformCreateGLContext(glMajorVersion, glMinorVersion)) {
        // Has to be set before glewInit. It makes GLEW load entry points even when a core profile
        // does not list them in the old extension string.
        glewExperimental = GL_TRUE;
        GLenum result = glewInit();
        if (result != GLEW_OK) {
            std::fprintf(stderr, "Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(result)));
            return false;
        }
        // On a core profile GLEW asks for the extension string the old way, which leaves an
        // error behind that would otherwise be blamed on the next check.
        while (glGetError() != GL_NO_ERROR) {
        }
        // A context whose version GLEW does not confirm falls through to the same message as a
        // refused context.
        if (glewIsSupported(versionName)) {
            return true;
        }
    }

    char text[255];
    char title[255];
    std::snprintf(text, sizeof(text), "OpenGL %d.%d is not supported! Please download latest GPU drivers!",
                  glMajorVersion, glMinorVersion);
    std::snprintf(title, sizeof(title), "OpenGL %d.%d Not Supported", glMajorVersion, glMinorVersion);
    PlatformMessageBox(title, text, PlatformIconInformation, true);
    return false;
}

// ---- Debug interface -------------------------------------------------------------------------

void DebugUIShutdown();

// The library reads an empty settings file past its end, and reads the file only at its first
// frame, when another process may have emptied it meanwhile. So the engine reads the file itself,
// once, bounded and terminated, and hands the text over; the library still writes it back.
constexpr long MaxDebugUISettingsBytes = 1 << 20;

void LoadDebugUISettings(const ImGuiIO& io)
{
    // A null name means the library keeps no settings file, so there is nothing to read.
    if (io.IniFilename == nullptr) {
        return;
    }
    std::vector<char> text;
    if (FILE* file = std::fopen(io.IniFilename, "rb")) {
        char chunk[4096];
        size_t got;
        // A chunk that would push the total past the limit is dropped and reading ends, keeping
        // the chunks before it. A file of exactly 1048576 bytes, 256 full chunks, is still read
        // whole.
        while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0 &&
               static_cast<long>(text.size() + got) <= MaxDebugUISettingsBytes) {
            text.insert(text.end(), chunk, chunk + got);
        }
        std::fclose(file);
    }
    text.push_back('\0');
    // Runs even when nothing was read, so that the library counts its settings as loaded and does
    // not open the file itself. The size leaves out the terminator.
    ImGui::LoadIniSettingsFromMemory(text.data(), text.size() - 1);
}

void DebugUIInit()
{
    // Releases an interface left from an earlier start, so a second call does not leak its
    // context.
    DebugUIShutdown();
    device.debugUI = ImGui::CreateContext();
    ImGui::SetCurrentContext(device.debugUI);
    ImGuiIO& io = ImGui::GetIO();
    LoadDebugUISettings(io);
    // The engine's key states are indexed by Windows virtual-key code.
    io.KeyMap[ImGuiKey_Tab] = 9;
    io.KeyMap[ImGuiKey_LeftArrow] = 37;
    io.KeyMap[ImGuiKey_RightArrow] = 39;
    io.KeyMap[ImGuiKey_UpArrow] = 38;
    io.KeyMap[ImGuiKey_DownArrow] = 40;
    io.KeyMap[ImGuiKey_PageUp] = 33;
    io.KeyMap[ImGuiKey_PageDown] = 34;
    io.KeyMap[ImGuiKey_Home] = 36;
    io.KeyMap[ImGuiKey_End] = 35;
    io.KeyMap[ImGuiKey_Delete] = 46;
    io.KeyMap[ImGuiKey_Backspace] = 8;
    io.KeyMap[ImGuiKey_Enter] = 13;
    io.KeyMap[ImGuiKey_Escape] = 27;
    io.KeyMap[ImGuiKey_A] = 65;
    io.KeyMap[ImGuiKey_C] = 67;
    io.KeyMap[ImGuiKey_V] = 86;
    io.KeyMap[ImGuiKey_X] = 88;
    io.KeyMap[ImGuiKey_Y] = 89;
    io.KeyMap[ImGuiKey_Z] = 90;

    // The same GLSL version as the engine's own shaders, matching the 3.3 context.
    ImGui_ImplOpenGL3_Init("#version 330");
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    // The font atlas lives on the GPU now.
    io.Fonts->ClearTexData();
    device.debugUIFrameOpen = false;
}

// Closes an open frame, then lets the backend delete its GL objects while its context still
// exists, and destroys the context last. The OpenGL context must therefore still be alive. Without
// an interface it does nothing.
void DebugUIShutdown()
{
    if (device.debugUI == nullptr) {
        return;
    }
    if (device.debugUIFrameOpen) {
        ImGui::EndFrame();
        device.debugUIFrameOpen = false;
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(device.debugUI);
    device.debugUI = nullptr;
}

// The character a key adds to the debug interface's text input in the frame it goes down; 0 for
// none.
unsigned TypedCharacter(int code, bool upperCase)
{
    switch (code) {
    // Editing and arrow keys reach the library through KeyMap. Passed on as characters they would
    // type text: 46 is a full stop in ASCII and 37 a percent sign.
    case 8:
    case 37:
    case 38:
    case 39:
    case 40:
    case 46:
        return 0;
    // Operator keys on the number pad and the punctuation keys have codes that differ from their
    // ASCII characters. Where both exist, as with 107 and 187, they type the same sign.
    case 106:
        return '*';
    case 107:
    case 187:
        return '+';
    case 109:
    case 189:
        return '-';
    case 110:
    case 190:
        return '.';
    case 111:
        return '/';
    case 186:
        return ';';
    case 188:
        return ',';
    default:
        break;
    }
    // Letter keys share their code with the ASCII capital, so only lower case needs shifting: 67
    // becomes 'c', which is 99.
    if (code >= 'A' && code <= 'Z') {
        return upperCase ? static_cast<unsigned>(code) : static_cast<unsigned>(code - 'A' + 'a');
    }
    // Number pad digits: 101 gives '0' + 5, which is '5'.
    if (code >= 96 && code <= 105) {
        return static_cast<unsigned>('0' + (code - 96));
    }
    // The digit row and the space bar have codes equal to their ASCII characters, so 53 types '5'
    // whether or not Shift is held.
    return static_cast<unsigned>(code);
}

// ---- Mesh staging ----------------------------------------------------------------------------

void ResetMeshStaging()
{
    device.stagedTriangles = 0;
    device.buildingMesh = false;
}

// Meshes are flat, so z is 0 and any depth has to come from the model transform.
void StageVertex(MeshVertex* vertex, float x, float y, uint32_t color, float u, float v)
{
    ColorChannels c = SplitColor(color);
    *vertex = MeshVertex{x, y, 0.0f, c.r, c.g, c.b, c.a, u, v};
}

// Applies the current model matrix on the CPU. Each line thus keeps the transform in force when it
// was added, and one batch can mix lines added under different transforms.
void StoreLineVertex(LineVertex* vertex, float x, float y, float z, uint32_t color)
{
    const float* m = device.model;
    ColorChannels c = SplitColor(color);
    *vertex = LineVertex{m[0] * x + m[1] * y + m[2] * z + m[3],
                         m[4] * x + m[5] * y + m[6] * z + m[7],
                         m[8] * x + m[9] * y + m[10] * z + m[11],
                         c.r, c.g, c.b, c.a};
}

// A location of -1 means the program has no active uniform of that name, which also happens when
// the GLSL compiler removes an unused one. The program must be in use when this is called, since
// glUniform calls act on the current program.
void SetUniformMatrix4(GLuint program, const char* name, bool transpose, const float value[16])
{
    GLint location = glGetUniformLocation(program, name);
    if (location != -1) {
        glUniformMatrix4fv(location, 1, transpose ? GL_TRUE : GL_FALSE, value);
    }
}

void SetUniformInt(GLuint program, const char* name, int value)
{
    GLint location = glGetUniformLocation(program, name);
    if (location != -1) {
        glUniform1i(location, value);
    }
}

void SetUniformVec4(GLuint program, const char* name, float x, float y, float z, float w)
{
    GLint location = glGetUniformLocation(program, name);
    if (location != -1) {
        glUniform4f(location, x, y, z, w);
    }
}

// An engine start after an earlier one in the same process meets a new window, windowed and
// without vertical sync, so the device starts again from its initial values. The registries and
// the debug interface are left to their own release, which GraphicsShutdown has done.
void ResetDeviceState()
{
    // The registries and debug interface are swapped into the fresh state before it replaces the
    // old one. They come back untouched with the assignment, while every other field takes its
    // initial value.
    GraphicsDevice initial;
    initial.meshes.swap(device.meshes);
    initial.meshBuffers.swap(device.meshBuffers);
    initial.textures.swap(device.textures);
    std::swap(initial.debugUI, device.debugUI);
    std::swap(initial.debugUIFrameOpen, device.debugUIFrameOpen);
    device = std::move(initial);
}

}  // namespace

// ---- Device and frame ------------------------------------------------------------------------

bool GraphicsInit()
{
    // Comes first, so that the saved sync and full-screen flags match the new window. If no
    // context can be made, nothing further has been created and the caller gets false.
    ResetDeviceState();
    if (!CreateGLContext()) {
        return false;
    }

    glGenVertexArrays(1, &device.lineVertexArray);
    glGenBuffers(1, &device.lineVertexBuffer);
    glBindVertexArray(device.lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, device.lineVertexBuffer);
    // Reserves room for a full batch without data; FlushLines later fills the part it needs.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(LineBatchVertices * lineVertexBytes), nullptr,
                 GL_DYNAMIC_DRAW);
    // The vertex array records the buffer bound at this moment along with the layout, so the line
    // buffer has to be bound before these calls.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(lineVertexBytes),
                          reinterpret_cast<const void*>(offsetof(LineVertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(lineVertexBytes),
                          reinterpret_cast<const void*>(offsetof(LineVertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CheckGLError(__LINE__);

    CreateShaderPrograms();

    UpdateWindowExtents();
    UpdateProjection();

    // UpdateProjection has just multiplied by a view that was still all zeros, so the product is
    // formed again once the view is the identity.
    SetIdentity4(device.view);
    Multiply4(device.projection, device.view, device.viewProjection);

    // Both sides of a triangle are drawn, so winding does not matter and a mirroring transform
    // does not make a mesh vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Plain alpha blending: a source alpha of 0.25 gives a quarter of the new colour and three
    // quarters of what was there. Overlapping transparent shapes therefore depend on drawing
    // order.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    // Less-or-equal lets a later draw cover an earlier one at the same depth, as flat meshes at z
    // 0 need.
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.0, 1.0);
    // The scissor also bounds glClear, so ClearFrame clears only the rectangle last set by
    // SetViewport or GraphicsFrameBegin.
    glEnable(GL_SCISSOR_TEST);
    CheckGLError(__LINE__);

    ResetMeshStaging();
    // Vertical sync starts off; some drivers refuse the call while swapping unthrottled anyway.
    PlatformSetSwapInterval(0);
    device.lineVertexCount = 0;

    DebugUIInit();
    return true;
}

// Needs the OpenGL context still alive, since the releases delete GL objects. Meshes and textures
// freed here leave their holders with dead pointers.
void GraphicsShutdown()
{
    int textureCount = static_cast<int>(device.textures.size());
    int meshCount = static_cast<int>(device.meshes.size());
    if (textureCount != 0 || meshCount != 0 || device.fontCount != 0 || device.renderTextureCount != 0) {
        char report[512];
        std::snprintf(report, sizeof(report),
                      "NOT ALL RESOURCES HAVE BEEN RELEASED!\n"
                      "\t\t\t\t\t\t  Remaining Textures = %i\n"
                      "\t\t\t\t\t\t  Remaining Triangle Meshes = %i\n"
                      "\t\t\t\t\t\t  Remaining Fonts = %i\n"
                      "\t\t\t\t\t\t  Remaining Render Textures = %i\n",
                      textureCount, meshCount, device.fontCount, device.renderTextureCount);
        PlatformMessageBox("ERROR", report, PlatformIconWarning, false);
    }

    // Each release takes its entry out of the registry being emptied.
    while (!device.meshes.empty()) {
        MeshFree(device.meshes.front());
    }
    while (!device.textures.empty()) {
        UnloadTexture(device.textures.front());
    }

    DebugUIShutdown();
}

// Returns the per-frame draw state to its defaults; the colour given to SetModColor survives, only
// its use is switched off. Lines added but not flushed in the last frame are dropped, as is a mesh
// begun and not ended.
void GraphicsFrameBegin()
{
    SetIdentity4(device.model);
    ResetMeshStaging();
    device.lineVertexCount = 0;
    device.modColorOn = false;
    SetIdentity3(device.textureMatrix);

    if (device.currentTexture != nullptr) {
        device.currentTexture = nullptr;
        CheckGLError(__LINE__);
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckGLError(__LINE__);
    }

    // The window size is read again each frame, so a resize reaches the extents, projection and
    // viewport here without any other call.
    UpdateWindowExtents();
    UpdateProjection();

    int width = TruncateToInt(device.extents.right - device.extents.left);
    int height = TruncateToInt(device.extents.top - device.extents.bottom);
    // Viewport and scissor go back to the whole window before the clear; otherwise a smaller
    // rectangle from the last frame would leave the rest uncleared.
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    CheckGLError(__LINE__);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CheckGLError(__LINE__);

    DebugUIFrameBegin();
}

// Only stores the colour in GL. It shows at the next clear, from ClearFrame or the start of a
// frame.
void SetClearColor(uint32_t color)
{
    ColorChannels c = SplitColor(color);
    glClearColor(c.r, c.g, c.b, c.a);
    CheckGLError(__LINE__);
}

void ClearFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    CheckGLError(__LINE__);
}

void SetVSync(bool on)
{
    // Relies on vsyncOn matching the driver, which holds because GraphicsInit sets the interval to
    // 0 while the flag is false.
    if (on == device.vsyncOn) {
        return;
    }
    device.vsyncOn = on;
    PlatformSetSwapInterval(on ? 1 : 0);
}

bool IsVSyncOn()
{
    return device.vsyncOn;
}

void CheckGLError(int line)
{
    // GL can hold several error flags and each call returns and clears one, so the loop runs until
    // none is left. Otherwise a leftover would be blamed on a later check.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        char text[1024];
        std::snprintf(text, sizeof(text), "GL_%s - %s:%d\n", GLErrorName(code), __FILE__, line);
        PlatformDebugOutput(text);
    }
}

// Hands the library this frame's input and opens its frame. Everything in io has to be set before
// NewFrame, which works from those values, so window and input state must be up to date by then.
void DebugUIFrameBegin()
{
    if (device.debugUI == nullptr) {
        return;
    }
    ImGui::SetCurrentContext(device.debugUI);
    if (device.debugUIFrameOpen) {
        // A frame that was never rendered is closed so that the new one can start.
        ImGui::EndFrame();
    }
    ImGuiIO& io = ImGui::GetIO();
    // Negative client sizes are raised to 0 before they reach the library.
    io.DisplaySize = ImVec2(static_cast<float>(std::max(clientWidth, 0)), static_cast<float>(std::max(clientHeight, 0)));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // The library refuses a frame without a positive duration.
    io.DeltaTime = frameTime > 0.0 ? static_cast<float>(frameTime) : 1.0f / 60.0f;

    if (mouseInWindow) {
        io.MousePos = ImVec2(static_cast<float>(mouseClientX), static_cast<float>(mouseClientY));
    } else {
        // Puts the pointer just off the display while the mouse is outside the window.
        io.MousePos = ImVec2(-1.0f, -1.0f);
    }
    io.MouseDown[0] = mouseButtonStates[0] != 0;
    io.MouseDown[1] = mouseButtonStates[1] != 0;
    io.MouseWheel = mouseWheel;

    for (int code = 0; code < 256; ++code) {
        io.KeysDown[code] = keyStates[code] != 0;
    }
    // 17 and 16 are the virtual-key codes of Ctrl and Shift.
    io.KeyCtrl = keyStates[17] != 0;
    io.KeyShift = keyStates[16] != 0;

    bool upperCase = PlatformIsCapsLockOn() || io.KeyShift;
    for (int code = 0; code < 256; ++code) {
        // Only the triggered state types, so a key held down adds its character once.
        if (keyStates[code] != KeyStateTriggered) {
            continue;
        }
        unsigned character = TypedCharacter(code, upperCase);
        if (character != 0) {
            io.AddInputCharacter(character);
        }
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    device.debugUIFrameOpen = true;
}

// Ends the open frame and draws it over what is already there, so it belongs after the engine's
// own drawing. The flag makes a second call in the same frame do nothing.
void DebugUIRender()
{
    if (device.debugUI == nullptr || !device.debugUIFrameOpen) {
        return;
    }
    ImGui::SetCurrentContext(device.debugUI);
    ImGui::Render();
    device.debugUIFrameOpen = false;
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

int RegisteredMeshCount()
{
    return static_cast<int>(device.meshes.size());
}

int RegisteredTextureCount()
{
    return static_cast<int>(device.textures.size());
}

// ---- Meshes ----------------------------------------------------------------------------------

void MeshBegin()
{
    // Only opens the staging area. Triangles already staged are kept, so a second call before
    // MeshEnd goes on with the same mesh.
    device.buildingMesh = true;
}

void MeshAddTriangle(float x0, float y0, uint32_t color0, float u0, float v0,
                     float x1, float y1, uint32_t color1, float u1, float v1,
                     float x2, float y2, uint32_t color2, float u2, float v2)
{
    // Triangles outside a MeshBegin, or beyond the staging capacity, are dropped without notice.
    if (!device.buildingMesh || device.stagedTriangles >= MeshStagingTriangles) {
        return;
    }
    MeshVertex* vertex = &meshStaging[device.stagedTriangles * 3];
    StageVertex(vertex + 0, x0, y0, color0, u0, v0);
    StageVertex(vertex + 1, x1, y1, color1, u1, v1);
    StageVertex(vertex + 2, x2, y2, color2, u2, v2);
    ++device.stagedTriangles;
}

// Uploads the staged triangles as a new mesh and registers it. The mesh lives until MeshFree or
// GraphicsShutdown. With nothing staged it returns null and leaves the staging area open.
Mesh* MeshEnd(const char* name)
{
    uint32_t vertexCount = device.stagedTriangles * 3;
    if (vertexCount == 0) {
        return nullptr;
    }

    Mesh* mesh = new Mesh();
    MeshBuffers buffers = {0, 0};
    glGenVertexArrays(1, &buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    mesh->vertexArray = buffers.vertexArray;
    mesh->vertexCount = vertexCount;

    glBindVertexArray(buffers.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    // GL copies the vertices during this call, so the staging area is free for the next mesh right
    // afterwards.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * meshVertexBytes), meshStaging,
                 GL_STATIC_DRAW);
    CheckGLError(__LINE__);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(meshVertexBytes),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(meshVertexBytes),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(meshVertexBytes),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ResetMeshStaging();

    char defaultName[MeshNameCapacity];
    if (name == nullptr) {
        // Numbered by the meshes now registered, so names can repeat: with Mesh0 and Mesh1
        // present, freeing Mesh0 makes the next one Mesh1 again. They serve as labels, not as
        // keys.
        std::snprintf(defaultName, sizeof(defaultName), "Mesh%i", static_cast<int>(device.meshes.size()));
        name = defaultName;
    }
    // Longer names are cut to leave room for the terminator written below.
    size_t length = strnlen(name, MeshNameCapacity - 1);
    std::memcpy(mesh->name, name, length);
    mesh->name[length] = '\0';

    device.meshBuffers[mesh] = buffers;
    device.meshes.push_back(mesh);
    return mesh;
}

// Deletes the GL objects, takes the mesh out of both registries and then frees it, so the pointer
// must not be used again. Null is ignored.
void MeshFree(Mesh* mesh)
{
    if (mesh == nullptr) {
        return;
    }
    auto entry = device.meshBuffers.find(mesh);
    if (entry != device.meshBuffers.end()) {
        glDeleteVertexArrays(1, &entry->second.vertexArray);
        glDeleteBuffers(1, &entry->second.vertexBuffer);
        device.meshBuffers.erase(entry);
    }
    device.meshes.erase(std::remove(device.meshes.begin(), device.meshes.end(), mesh), device.meshes.end());
    delete mesh;
}

// Two triangles sharing the diagonal from top left to bottom right, centred on the origin so that
// a scale in the model transform is the drawn size. It uses the shared staging area, so triangles
// of an unfinished mesh would end up in it.
Mesh* CreateUnitSquareMesh(uint32_t color)
{
    MeshBegin();
    MeshAddTriangle(-0.5f, 0.5f, color, 0.0f, 1.0f,
                    -0.5f, -0.5f, color, 0.0f, 0.0f,
                    0.5f, -0.5f, color, 1.0f, 0.0f);
    MeshAddTriangle(-0.5f, 0.5f, color, 0.0f, 1.0f,
                    0.5f, -0.5f, color, 1.0f, 0.0f,
                    0.5f, 0.5f, color, 1.0f, 1.0f);
    return MeshEnd(nullptr);
}

// ---- Textures --------------------------------------------------------------------------------

Texture* LoadTexture(const char* path)
{
    if (path == nullptr) {
        return nullptr;
    }
    size_t pathLength = strnlen(path, TexturePathCapacity);
    // The count reaches the capacity when no terminator lies within it, so a path that would not
    // fit the record is refused rather than cut.
    if (pathLength >= TexturePathCapacity) {
        return nullptr;
    }
    char nativePath[4096];
    if (!PlatformNativePath(path, nativePath, sizeof(nativePath))) {
        return nullptr;
    }

    Texture* texture = new Texture();
    std::memcpy(texture->path, path, pathLength + 1);

    stbi_set_flip_vertically_on_load(0);
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // Asks for four channels whatever the file holds; an image without alpha comes out opaque.
    // That is why a row is always width times 4 bytes below.
    stbi_uc* pixels = stbi_load(nativePath, &width, &height, &channelsInFile, 4);
    if (pixels == nullptr) {
        delete texture;
        return nullptr;
    }

    // OpenGL takes the bottom row first.
    size_t rowBytes = static_cast<size_t>(width) * 4;
    unsigned char* reversed = static_cast<unsigned char*>(std::malloc(rowBytes * static_cast<size_t>(height)));
    if (reversed == nullptr) {
        stbi_image_free(pixels);
        delete texture;
        return nullptr;
    }
    // With a height of 3, rows 0, 1 and 2 take source rows 2, 1 and 0. The top of the image thus
    // lies at v = 1, as CreateUnitSquareMesh expects.
    for (int row = 0; row < height; ++row) {
        std::memcpy(reversed + static_cast<size_t>(row) * rowBytes,
                    pixels + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    stbi_image_free(pixels);

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    CheckGLError(__LINE__);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, reversed);
    // GL has copied the pixels by now, so the buffer can go.
    std::free(reversed);
    // Repeating lets a texture transform scroll or tile beyond the 0..1 range.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // No mipmaps are uploaded, and the default minifying filter needs them; without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    CheckGLError(__LINE__);

    texture->id = id;
    texture->width = width;
    texture->height = height;
    // Nothing looks for an equal path first, so loading a file twice gives two independent
    // textures, each to be unloaded.
    device.textures.push_back(texture);
    return texture;
}

void UnloadTexture(Texture* texture)
{
    if (texture == nullptr) {
        return;
    }
    // Deleting a bound texture makes GL fall back to texture 0, which agrees with the null
    // currentTexture set below.
    glDeleteTextures(1, &texture->id);
    device.textures.erase(std::remove(device.textures.begin(), device.textures.end(), texture),
                          device.textures.end());
    // The draw state must not keep a pointer to a record that is gone.
    if (device.currentTexture == texture) {
        device.currentTexture = nullptr;
    }
    delete texture;
}

// ---- Draw state and drawing ------------------------------------------------------------------

void UpdateProjection()
{
    // Orthographic depth terms for the near plane 0.01 and the far plane 1000, as 32-bit floats.
    const float depthScale = FloatFromBits(0xBB0312C5u);
    const float depthOffset = FloatFromBits(0xBF8000A8u);

    float width = device.extents.right - device.extents.left;
    float height = device.extents.top - device.extents.bottom;
    // A minimised window has no area; nothing it draws can be seen, so its scale is simply 0.
    float* p = device.projection;
    std::memset(p, 0, sizeof(device.projection));
    // The extents are centred, so a scale is enough and no offset is needed. At a width of 800 the
    // scale is 0.0025, and x = 400 lands on the right edge at 1.
    p[0] = width > 0.0f ? 2.0f / width : 0.0f;
    p[5] = height > 0.0f ? 2.0f / height : 0.0f;
    p[10] = depthScale;
    p[11] = depthOffset;
    p[15] = 1.0f;
    // The draws read only the product, so a new projection has no effect until it is formed.
    Multiply4(device.projection, device.view, device.viewProjection);
}

// Spreads a 2D transform over a 4 x 4 matrix: the upper left 2 x 2 part stays and the translation
// moves from the third column to the fourth. A shift by (5, 7), held in m[2] and m[5], lands in
// model[3] and model[7]. The last entry, m[8], is not read.
void SetModelTransform(const Mat3& transform)
{
    const float* m = transform.m;
    float* model = device.model;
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

// The matrix is copied, so the caller's may change or go away before the draw. Null means
// untransformed coordinates.
void SetTextureTransform(const Mat3* transform)
{
    if (transform == nullptr) {
        SetIdentity3(device.textureMatrix);
        return;
    }
    std::memcpy(device.textureMatrix, transform->m, sizeof(device.textureMatrix));
}

void SetModColorEnabled(bool enabled)
{
    device.modColorOn = enabled;
}

void SetModColor(uint32_t color)
{
    if (color == device.modColor) {
        return;
    }
    // Full white is held with blue at 254, which SplitColor turns into about 0.996.
    device.modColor = (color == 0xFFFFFFFFu) ? 0xFFFFFFFEu : color;
}

void SetTexture(Texture* texture)
{
    if (texture == device.currentTexture) {
        return;
    }
    device.currentTexture = texture;
    // Collects errors from earlier calls, so that the check after the bind reports the bind alone.
    CheckGLError(__LINE__);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->id : 0);
    CheckGLError(__LINE__);
}

// Draws at once with the current transform, texture and colour, whereas lines wait in their batch
// until FlushLines. A line added before a mesh may therefore be drawn after it.
void DrawMesh(Mesh* mesh)
{
    if (mesh == nullptr) {
        return;
    }
    CheckGLError(__LINE__);
    glBindVertexArray(mesh->vertexArray);
    CheckGLError(__LINE__);
    GLuint program = device.texturedProgram;
    // Comes before the uniforms, because those are written to the program in use.
    glUseProgram(program);

    ColorChannels c = SplitColor(device.modColor);
    // Locations are looked up by name at every draw; a uniform the program lacks is skipped.
    SetUniformMatrix4(program, "mtxViewProj", false, device.viewProjection);
    SetUniformMatrix4(program, "mtxModel", true, device.model);
    GLint textureLocation = glGetUniformLocation(program, "mtxTexture");
    if (textureLocation != -1) {
        glUniformMatrix3fv(textureLocation, 1, GL_TRUE, device.textureMatrix);
    }
    SetUniformVec4(program, "modColor", c.r, c.g, c.b, c.a);
    SetUniformInt(program, "useModColor", device.modColorOn ? 1 : 0);
    SetUniformInt(program, "useTexture", device.currentTexture != nullptr ? 1 : 0);
    // The sampler reads texture unit 0, the unit GraphicsInit made active and SetTexture binds to.
    SetUniformInt(program, "colorTexture", 0);
    CheckGLError(__LINE__);

    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    CheckGLError(__LINE__);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh->vertexCount));
    CheckGLError(__LINE__);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisableVertexAttribArray(2);
    CheckGLError(__LINE__);
}

// Stores the line for a later FlushLines; a full batch is drawn first to make room. Two vertices
// follow a check for one free place, so the batch capacity has to be even.
void AddLine(float x0, float y0, float z0, uint32_t color0, float x1, float y1, float z1, uint32_t color1)
{
    if (device.lineVertexCount >= LineBatchVertices) {
        FlushLines();
    }
    StoreLineVertex(&lineBatch[device.lineVertexCount], x0, y0, z0, color0);
    StoreLineVertex(&lineBatch[device.lineVertexCount + 1], x1, y1, z1, color1);
    device.lineVertexCount += 2;
}

// Joins points on the circle with straight lines at z 0, going through AddLine and thus the
// current model transform. Four segments of radius 1 start at (1, 0) and pass near (0, 1), (-1, 0)
// and (0, -1), giving a square.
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

// Draws all waiting lines in one call and empties the batch. It has to run before the next
// GraphicsFrameBegin, which discards lines still waiting.
void FlushLines()
{
    if (device.lineVertexCount == 0) {
        return;
    }
    glBindVertexArray(device.lineVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, device.lineVertexBuffer);
    // Only the filled part of the batch is sent; the buffer behind it keeps its full size.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(device.lineVertexCount * lineVertexBytes),
                    lineBatch);
    CheckGLError(__LINE__);
    GLuint program = device.colorProgram;
    glUseProgram(program);
    CheckGLError(__LINE__);
    SetUniformMatrix4(program, "mtxViewProj", false, device.viewProjection);
    SetUniformVec4(program, "modColor", 0.0f, 0.0f, 1.0f, 1.0f);
    // Switches the shader's tint off, so the colour set just above goes unused and lines show
    // their own vertex colours.
    SetUniformInt(program, "useModColor", 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(device.lineVertexCount));
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    device.lineVertexCount = 0;
}

// ---- Window size, fullscreen, viewport -------------------------------------------------------

void UpdateWindowExtents()
{
    int width = 0;
    int height = 0;
    PlatformGetClientSize(&width, &height);
    // Half the size on each side of the centre: a client area of 800 x 600 spans -400 to 400
    // across and -300 to 300 upwards.
    device.extents.right = static_cast<float>(width) * 0.5f;
    device.extents.left = -device.extents.right;
    device.extents.top = static_cast<float>(height) * 0.5f;
    device.extents.bottom = -device.extents.top;
}

WindowExtents GetWindowExtents()
{
    return device.extents;
}

// Updates the shared size, the window and the extents, but not the projection. That follows when
// UpdateProjection next runs, at the latest in GraphicsFrameBegin.
void SetClientSize(int width, int height)
{
    if (width == clientWidth && height == clientHeight) {
        return;
    }
    clientWidth = width;
    clientHeight = height;
    // The platform's window size is its client area; it has no frame to add.
    PlatformSetClientSize(width, height);
    UpdateWindowExtents();
}

// Full screen here is a borderless window the size of the desktop; no display mode is changed.
void SetFullscreen(bool on)
{
    if (on == device.fullscreen) {
        return;
    }
    device.fullscreen = on;

    int screenWidth = 0;
    int screenHeight = 0;
    PlatformGetDesktopSize(&screenWidth, &screenHeight);

    if (on) {
        // Saved before the resize, because SetClientSize overwrites clientWidth and clientHeight.
        device.savedClientWidth = clientWidth;
        device.savedClientHeight = clientHeight;
        PlatformGetWindowPosition(&device.savedWindowX, &device.savedWindowY);
        SetClientSize(screenWidth, screenHeight);
        PlatformSetBorderless(true);
    } else {
        SetClientSize(device.savedClientWidth, device.savedClientHeight);
        PlatformSetBorderless(false);
        PlatformSetWindowPosition(device.savedWindowX, device.savedWindowY);
    }
}

// Takes two corners in pixels, counted from the lower left of the window as GL does. The setting
// lasts until the next call or the next GraphicsFrameBegin.
void SetViewport(float x0, float y0, float x1, float y1)
{
    CheckGLError(__LINE__);
    int x = TruncateToInt(x0);
    int y = TruncateToInt(y0);
    // The difference is truncated, not the corners: from 10.6 to 20.5 gives x 10 and width 9. If
    // x1 is below x0 by a pixel or more, the width is negative; GL then rejects the call and the
    // check below prints the error.
    int width = TruncateToInt(x1 - x0);
    int height = TruncateToInt(y1 - y0);
    glViewport(x, y, width, height);
    // The viewport alone does not limit a clear, so the scissor is kept on the same rectangle.
    glScissor(x, y, width, height);
    CheckGLError(__LINE__);
}
