#include "GraphicsTestSupport.h"

#include "EngineState.h"
#include "KEDebugUI.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The path is the one the compiler was given: absolute in a plain build, relative when a compiler
// cache rewrites the paths under its base folder.
std::string ReportPattern(const std::string& name, const std::string& file, const std::string& line)
{
    return "GL_" + name + " - (.*/)?KECore/src/KEGraphicsOGL/" + file + ":" + line + "\n";
}

TEST(CheckGLError, WritesOneLinePerErrorWithThePathAndTheCallersLine)
{
    struct Case {
        void (*cause)();
        const char* name;
    };
    // Mesa keeps a single error flag, so each case raises one error.
    const Case cases[] = {
        {[] { glEnable(0xFFFFu); }, "INVALID_ENUM"},
        {[] { glBindVertexArray(987654); }, "INVALID_OPERATION"},
        {[] { glViewport(0, 0, -1, -1); }, "INVALID_VALUE"},
        {[] {}, nullptr},
    };
    for (const Case& c : cases) {
        c.cause();
        FdCapture capture(1);
        CheckGLError(1234);
        std::string report = capture.Stop();
        std::string expected = c.name != nullptr ? ReportPattern(c.name, "Device\\.cpp", "1234") : "";
        EXPECT_TRUE(std::regex_match(report, std::regex(expected))) << report;
    }
}

// A renderer operation's own check names the renderer file that holds the call.
TEST(CheckGLError, AnOperationsReportNamesItsOwnFile)
{
    FdCapture capture(1);
    SetViewport(0.0f, 0.0f, -10.0f, -10.0f);
    std::string report = capture.Stop();
    EXPECT_TRUE(
        std::regex_match(report, std::regex(ReportPattern("INVALID_VALUE", "WindowSize\\.cpp", "[0-9]+"))))
        << report;
}

// The report's own text: six tabs and two spaces before each count.
std::string LeakReport(int textures, int meshes)
{
    const std::string indent = "\t\t\t\t\t\t  ";
    return "ERROR\nNOT ALL RESOURCES HAVE BEEN RELEASED!\n" + indent +
           "Remaining Textures = " + std::to_string(textures) + "\n" + indent +
           "Remaining Triangle Meshes = " + std::to_string(meshes) + "\n" + indent + "Remaining Fonts = 0\n" +
           indent + "Remaining Render Textures = 0\n";
}

// The debug interface holds objects of the context it was made on, so a test that restarts the
// renderer stops it first and starts it again after, in the engine's own start and shutdown order.
struct DebugUIStopped {
    DebugUIStopped() { DebugUIShutdown(); }
    ~DebugUIStopped() { DebugUIInit(); }
};

TEST(GraphicsShutdown, ReportsWhatIsLeftAndReleasesIt)
{
    DebugUIStopped debugUIStopped;
    std::string folder = MakeTempFolder();
    std::string path = folder + "/pixel.png";
    ASSERT_TRUE(WritePng(path, 1, 1, {0xFFFFFFFFu}));

    // Everything released: no report.
    Mesh* square = CreateUnitSquareMesh(0xFFFFFFFFu);
    MeshFree(square);
    FdCapture clean(2);
    GraphicsShutdown();
    EXPECT_EQ(clean.Stop(), "");
    ASSERT_TRUE(GraphicsInit());

    struct Case {
        int textures;
        int meshes;
    };
    const Case cases[] = {{1, 0}, {0, 2}, {2, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.textures; ++i) {
            ASSERT_NE(LoadTexture(path.c_str()), nullptr);
        }
        for (int i = 0; i < c.meshes; ++i) {
            ASSERT_NE(CreateUnitSquareMesh(0xFFFFFFFFu), nullptr);
        }
        FdCapture report(2);
        GraphicsShutdown();
        EXPECT_EQ(report.Stop(), LeakReport(c.textures, c.meshes));
        EXPECT_EQ(RegisteredTextureCount(), 0);
        EXPECT_EQ(RegisteredMeshCount(), 0);
        ASSERT_TRUE(GraphicsInit());
    }
}

TEST(GraphicsInit, StartsWindowedWithVerticalSyncOffWhateverAnEarlierStartLeft)
{
    DebugUIStopped debugUIStopped;
    SetVSync(true);
    SetFullscreen(true);
    GraphicsShutdown();
    // The next engine start finds its window windowed at the size it asked for.
    PlatformSetBorderless(false);
    PlatformSetClientSize(TestWindowWidth, TestWindowHeight);
    PlatformSetWindowPosition(100, 100);
    ASSERT_TRUE(GraphicsInit());
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);

    EXPECT_FALSE(IsVSyncOn());
    int desktopWidth = 0, desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    SetFullscreen(true);
    EXPECT_EQ(engineWindow.clientWidth, desktopWidth);
    EXPECT_EQ(engineWindow.clientHeight, desktopHeight);
    ResetTestWindow();
}

// The test starts its own program again as a child for each way of making the context, and the
// child runs only this test's first part: the start-up, whose result it checks itself.
TEST(GraphicsInit, StartsOrTellsThePlayerWhyNotForEachWayOfMakingTheContext)
{
    if (const char* expected = std::getenv("BEATMIRE_GL_CHILD")) {
        ASSERT_TRUE(PlatformInit());
        ASSERT_TRUE(PlatformCreateWindow("Beatmire renderer test", 100, 100, 320, 240));
        EXPECT_EQ(GraphicsInit(), std::strcmp(expected, "starts") == 0);
        return;
    }
    struct Case {
        const char* environment;
        const char* expected;
        const char* errors;
    };
    const Case cases[] = {
        // A driver that offers only OpenGL 3.2.
        {"MESA_GL_VERSION_OVERRIDE=3.2", "fails",
         "OpenGL 3.3 Not Supported\nOpenGL 3.3 is not supported! Please download latest GPU drivers!\n"},
        // A context made through EGL has no GLX display, which the renderer does not need.
        {"SDL_VIDEO_X11_FORCE_EGL=1", "starts", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        std::string command =
            std::string("BEATMIRE_GL_CHILD=") + c.expected + " KILN_NO_DIALOGS=1 " + c.environment +
            " /proc/" + std::to_string(getpid()) +
            "/exe --gtest_filter=GraphicsInit.StartsOrTellsThePlayerWhyNotForEachWayOfMakingTheContext"
            " 2>&1 >/dev/null";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string errors;
        char buffer[512];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof(buffer), child)) > 0) {
            errors.append(buffer, count);
        }
        EXPECT_EQ(pclose(child), 0);
        EXPECT_EQ(errors, c.errors);
    }
}

class DebugUITest : public testing::Test {
protected:
    void SetUp() override
    {
        std::memset(engineInput.keyStates, 0, sizeof(engineInput.keyStates));
        std::memset(engineInput.mouseButtonStates, 0, sizeof(engineInput.mouseButtonStates));
        engineInput.mouseWheel = 0.0f;
        engineInput.mouseInWindow = false;
    }

    void TearDown() override
    {
        std::memset(engineInput.keyStates, 0, sizeof(engineInput.keyStates));
        std::memset(engineInput.mouseButtonStates, 0, sizeof(engineInput.mouseButtonStates));
        engineInput.mouseWheel = 0.0f;
        engineInput.mouseInWindow = false;
    }

    // The characters the debug interface received at the start of a frame.
    static std::string TypedInFrame()
    {
        BeginTestFrame();
        std::string typed;
        for (ImWchar c : ImGui::GetIO().InputQueueCharacters) {
            typed += static_cast<char>(c);
        }
        EndTestFrame();
        return typed;
    }
};

TEST_F(DebugUITest, TypesOneCharacterPerKeyPressedThisFrame)
{
    struct Case {
        std::vector<int> triggered;
        bool shift;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {{'A'}, false, "a"},
        {{'Z', 'B'}, false, "bz"},  // ascending code order
        {{'Q'}, true, "Q"},
        {{96, 101, 105}, false, "059"},
        {{106, 107, 109, 110, 111}, false, "*+-./"},
        {{186, 187, 188, 189, 190}, false, ";+,-."},
        {{8, 37, 38, 39, 40, 46}, false, ""},
        {{' ', '7'}, false, " 7"},
    };
    for (const Case& c : cases) {
        std::memset(engineInput.keyStates, 0, sizeof(engineInput.keyStates));
        for (int code : c.triggered) {
            engineInput.keyStates[code] = KeyStateTriggered;
        }
        if (c.shift) {
            engineInput.keyStates[KeyShift] = KeyStateHeld;
        }
        EXPECT_EQ(TypedInFrame(), c.typed) << "first key " << c.triggered.front();
    }

    // A held key types nothing more.
    std::memset(engineInput.keyStates, 0, sizeof(engineInput.keyStates));
    engineInput.keyStates['A'] = KeyStateHeld;
    EXPECT_EQ(TypedInFrame(), "");
}

TEST_F(DebugUITest, SeesTheEngineInputState)
{
    engineInput.keyStates[KeyCtrl] = KeyStateHeld;
    engineInput.keyStates['C'] = KeyStateTriggered;
    engineInput.mouseButtonStates[MouseLeft] = KeyStateHeld;
    engineInput.mouseWheel = -1.0f;
    engineInput.mouseInWindow = true;
    engineInput.mouseClientX = 120;
    engineInput.mouseClientY = 45;
    engineClock.frameTime = 0.02;

    BeginTestFrame();
    ImGuiIO& io = ImGui::GetIO();
    EXPECT_EQ(io.DisplaySize.x, static_cast<float>(TestWindowWidth));
    EXPECT_EQ(io.DisplaySize.y, static_cast<float>(TestWindowHeight));
    EXPECT_FLOAT_EQ(io.DeltaTime, 0.02f);
    EXPECT_EQ(io.MousePos.x, 120.0f);
    EXPECT_EQ(io.MousePos.y, 45.0f);
    EXPECT_TRUE(io.MouseDown[0]);
    EXPECT_FALSE(io.MouseDown[1]);
    EXPECT_EQ(io.MouseWheel, -1.0f);
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_FALSE(io.KeyShift);
    EXPECT_TRUE(io.KeysDown['C']);
    EXPECT_FALSE(io.KeysDown['D']);
    EXPECT_EQ(io.KeyMap[ImGuiKey_C], 67);
    EXPECT_EQ(io.KeyMap[ImGuiKey_LeftArrow], 37);
    EndTestFrame();

    // Outside the client area the interface sees no mouse; a frame of no length is still a frame.
    engineInput.mouseInWindow = false;
    engineClock.frameTime = 0.0;
    BeginTestFrame();
    EXPECT_EQ(ImGui::GetIO().MousePos.x, -1.0f);
    EXPECT_EQ(ImGui::GetIO().MousePos.y, -1.0f);
    EXPECT_GT(ImGui::GetIO().DeltaTime, 0.0f);
    EndTestFrame();
    engineClock.frameTime = 1.0 / 60.0;
}

TEST_F(DebugUITest, DrawsAWindowWhenOneIsSubmitted)
{
    BeginTestFrame();
    SetClearColor(0xFF000000u);
    ClearFrame();
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f));
    ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f));
    ImGui::Begin("Renderer test");
    ImGui::Text("Beatmire");
    ImGui::End();
    EndTestFrame();

    // The window's body covers the client area from (10, 10) down, in the library's colours.
    std::vector<uint8_t> frame = ReadFrame(TestWindowWidth, TestWindowHeight);
    int lit = 0;
    for (int y = TestWindowHeight - 110; y < TestWindowHeight - 10; ++y) {
        for (int x = 10; x < 210; ++x) {
            const uint8_t* p = &frame[(static_cast<size_t>(y) * TestWindowWidth + x) * 4];
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
                ++lit;
            }
        }
    }
    EXPECT_EQ(lit, 200 * 100);
    EXPECT_EQ(frame[(static_cast<size_t>(300) * TestWindowWidth + 400) * 4], 0);
}

TEST(VSync, RemembersTheSwitchEvenWhenTheDriverRefusesIt)
{
    EXPECT_FALSE(IsVSyncOn());
    SetVSync(true);
    EXPECT_TRUE(IsVSyncOn());
    SetVSync(true);
    EXPECT_TRUE(IsVSyncOn());
    SetVSync(false);
    EXPECT_FALSE(IsVSyncOn());
}

}  // namespace
