/*
 * Brings up one engine window and OpenGL context for the whole test program and gives the tests
 * helpers for frames, pixel reads, PNG files and output capture. A global gtest environment starts
 * the engine before the first test and shuts it down after the last, so the tests share the window
 * and the engine state. A test draws between BeginTestFrame and EndTestFrame and reads pixels back
 * in between.
 */
#include "GraphicsTestSupport.h"

#include "EngineState.h"
#include "KEDebugUI.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class GraphicsEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        // A child process that checks a failing start-up brings the engine up itself.
        if (std::getenv("BEATMIRE_GL_CHILD") != nullptr) {
            return;
        }
        // A test run must never wait for somebody to answer a dialog.
        setenv("KILN_NO_DIALOGS", "1", 1);
        // A failed start here would only skip every test, and a suite that ran nothing would
        // look green: without its window and context the whole program fails, and says why.
        if (!SystemInit("Beatmire renderer test", TestWindowWidth, TestWindowHeight)) {
            std::fprintf(stderr, "The renderer's tests need a display with OpenGL 3.3 (DISPLAY=%s): %s\n",
                         std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "", SystemLastError());
            std::exit(1);
        }
        // Test processes run side by side in one folder; none of them keeps the settings file.
        DebugUIKeepNoLayout();
    }

    void TearDown() override
    {
        // The same condition as in SetUp, so SystemExit runs here only in a process whose
        // SystemInit ran there.
        if (std::getenv("BEATMIRE_GL_CHILD") == nullptr) {
            SystemExit();
        }
    }
};

// Registered while globals are constructed, which comes before main runs the tests. GoogleTest
// owns the object and deletes it, so nothing here may.
testing::Environment* const graphicsEnvironment = testing::AddGlobalTestEnvironment(new GraphicsEnvironment);

}  // namespace

void BeginTestFrame()
{
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
    GraphicsFrameBegin();
    DebugUIFrameBegin();
}

void EndTestFrame()
{
    FlushLines();
    DebugUIRender();
}

Pixel ReadPixel(int x, int y)
{
    // Quads may still be waiting in a batch; without the flush the read could miss what the test
    // has just drawn.
    FlushQuads();
    uint8_t rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Pixel{rgba[0], rgba[1], rgba[2]};
}

std::vector<uint8_t> ReadFrame(int width, int height)
{
    FlushQuads();
    // The cast makes the whole product size_t. Rows are width * 4 bytes, so OpenGL's default
    // 4-byte pack alignment adds no padding.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argbPixels)
{
    std::vector<uint8_t> rgba;
    // Reorders each value to the byte order PNG wants: 0x80FF4020 becomes FF, 40, 20, 80. The
    // shifts make this independent of the machine's endianness.
    for (uint32_t p : argbPixels) {
        rgba.push_back(static_cast<uint8_t>(p >> 16));
        rgba.push_back(static_cast<uint8_t>(p >> 8));
        rgba.push_back(static_cast<uint8_t>(p));
        rgba.push_back(static_cast<uint8_t>(p >> 24));
    }
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

std::string MakeTempFolder()
{
    char pattern[] = "/tmp/beatmire-gfx-XXXXXX";
    const char* folder = mkdtemp(pattern);
    return folder != nullptr ? std::string(folder) : std::string();
}

FdCapture::FdCapture(int fd) : fd_(fd), saved_(-1)
{
    char pattern[] = "/tmp/beatmire-capture-XXXXXX";
    int file = mkstemp(pattern);
    path_ = pattern;
    // Text buffered before the capture goes out to the old target first, or it would turn up in
    // the captured text.
    std::fflush(nullptr);
    saved_ = dup(fd_);
    dup2(file, fd_);
    close(file);
}

FdCapture::~FdCapture()
{
    Stop();
    unlink(path_.c_str());
}

std::string FdCapture::Stop()
{
    if (saved_ < 0) {
        return std::string();
    }
    // Must come before the descriptor is put back: text still in stdio's buffers belongs to the
    // capture file. Setting saved_ to -1 afterwards makes a second Stop, such as the destructor's,
    // return an empty string.
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
    std::string text;
    if (FILE* file = std::fopen(path_.c_str(), "rb")) {
        char buffer[4096];
        size_t count;
        while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
            text.append(buffer, count);
        }
        std::fclose(file);
    }
    return text;
}

void ResetTestWindow()
{
    SetFullscreen(false);
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
    SetClientSize(TestWindowWidth, TestWindowHeight);
    PlatformSetWindowPosition(100, 100);
}
