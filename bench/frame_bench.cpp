// Frame cost of the renderer: N textured, blended quads (a 64 x 64 sprite with a soft edge, 24 to
// 72 world units a side, turned, at three quarters alpha) drawn one DrawMesh each through the
// camera, as every game object draws itself, at two window sizes, once with one draw call per
// quad and once with the quads batched. Prints the median and the 95th percentile of the frame's
// work from its start to the finished swap, and the cost of one more quad. Then runs the real main
// loop with a state that does nothing and prints the share of one core it takes.
//
// Run it under a display (xvfb-run -a -s "-screen 0 2560x1600x24" build/.../frame_bench).

#include "EngineState.h"
#include "GameIdentity.h"
#include "KEDebugUI.h"
#include "KEGraphicsOGL.h"
#include "KEMath.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <GL/glew.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

const int WarmUpFrames = 20;
const int MeasuredFrames = 200;
const int IdleFrames = 180;

struct Quad {
    Transform transform;
    uint32_t color;
};

// A 64 x 64 sprite with a soft round edge, so blending has work to do.
std::string WriteSprite()
{
    const int size = 64;
    std::vector<uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size - 0.5f;
            float dy = (y + 0.5f) / size - 0.5f;
            float edge = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * 8.0f, 0.0f, 1.0f);
            uint8_t* p = &rgba[(y * size + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(edge * 255.0f);
        }
    }
    std::string path = "/tmp/beatmire-bench-sprite.png";
    if (stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) == 0) {
        return std::string();
    }
    return path;
}

std::vector<Quad> MakeQuads(int count)
{
    std::vector<Quad> quads;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        Quad quad;
        quad.transform = Transform(Vec2(next() * 800.0f - 400.0f, next() * 600.0f - 300.0f),
                                   Vec2(24.0f + next() * 48.0f, 24.0f + next() * 48.0f), next() * 6.28f);
        quad.color = 0xC0FFFFFFu;
        quads.push_back(quad);
    }
    return quads;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// One frame in the main loop's order, without its sleep; returns its work in milliseconds.
double DrawFrame(const std::vector<Quad>& quads, Mesh* square, Texture* texture)
{
    double start = ReadClockSeconds();
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
    GraphicsFrameBegin();
    DebugUIFrameBegin();

    // The camera fits the 800 x 600 world into the largest 4:3 rectangle of the window.
    float w = static_cast<float>(engineWindow.clientWidth);
    float h = static_cast<float>(engineWindow.clientHeight);
    float fitted = std::min(w, h * 4.0f / 3.0f);
    Transform camera(Vec2(0.0f, 0.0f), Vec2(800.0f / fitted, 800.0f / fitted), 0.0f);
    Mat3 cameraMatrix = camera.toInverseMatrix();
    SetViewport(0.0f, 0.0f, w, h);
    SetClearColor(0xFF000000u);
    ClearFrame();

    for (const Quad& quad : quads) {
        SetTexture(texture);
        SetModColorEnabled(true);
        SetModColor(quad.color);
        SetModelTransform(cameraMatrix * quad.transform.toMatrix());
        DrawMesh(square);
        SetTextureTransform(nullptr);
    }

    FlushLines();
    DebugUIRender();
    GraphicsFrameEnd();
    PlatformSwapBuffers();
    glFinish();
    return (ReadClockSeconds() - start) * 1000.0;
}

// Returns the median frame of the most quads at each window size.
std::vector<double> MeasureDrawing(Mesh* square, Texture* texture, bool batched)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{800, 600}, {1920, 1440}};
    const int counts[] = {0, 300, 1000, 2000};
    std::vector<double> fullMedians;
    SetQuadBatching(batched);
    std::printf("%s\n", batched ? "batched quads:" : "one draw per quad:");
    std::printf("%-11s %6s %12s %12s\n", "window", "quads", "median ms", "p95 ms");
    for (const auto& size : sizes) {
        SetClientSize(size.width, size.height);
        double emptyMedian = 0.0;
        double fullMedian = 0.0;
        for (int count : counts) {
            std::vector<Quad> quads = MakeQuads(count);
            for (int i = 0; i < WarmUpFrames; ++i) {
                DrawFrame(quads, square, texture);
            }
            std::vector<double> times;
            for (int i = 0; i < MeasuredFrames; ++i) {
                times.push_back(DrawFrame(quads, square, texture));
            }
            char window[32];
            std::snprintf(window, sizeof(window), "%dx%d", size.width, size.height);
            double median = Percentile(times, 0.5);
            std::printf("%-11s %6d %12.2f %12.2f\n", window, count, median, Percentile(times, 0.95));
            std::fflush(stdout);
            if (count == counts[0]) {
                emptyMedian = median;
            }
            fullMedian = median;
        }
        int most = counts[sizeof(counts) / sizeof(counts[0]) - 1];
        std::printf("%-11s per quad: %.2f us\n", "", (fullMedian - emptyMedian) * 1000.0 / most);
        fullMedians.push_back(fullMedian);
    }
    SetClientSize(800, 600);
    SetQuadBatching(true);
    return fullMedians;
}

int idleFramesRun = 0;

void IdleUpdate()
{
    if (++idleFramesRun >= IdleFrames) {
        nextState = GameStateQuit;
    }
}

double CpuSeconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void MeasureIdleLoop()
{
    const GameStateId idleState = 1;
    RegisterState(idleState, nullptr, nullptr, IdleUpdate, nullptr, nullptr, nullptr);
    SetInitialState(idleState);
    double wallStart = ReadClockSeconds();
    double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    RunMainLoop();
    double wall = ReadClockSeconds() - wallStart;
    double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    // Under a software renderer the process figure includes the rasteriser's threads clearing and
    // presenting every frame; the main thread's figure is the loop itself plus its GL calls.
    std::printf(
        "idle main loop: %d frames in %.2f s (%.1f frames/s); CPU: process %.2f%%, main thread %.2f%% "
        "of one core\n",
        idleFramesRun, wall, idleFramesRun / wall, 100.0 * process / wall, 100.0 * thread / wall);
}

}  // namespace

int main()
{
    setenv("BEATMIRE_NO_DIALOGS", "1", 1);
    applyGameIdentity();
    if (!SystemInit("Beatmire frame bench", 800, 600)) {
        std::fprintf(stderr, "frame_bench: no window or no OpenGL 3.3\n");
        return 2;
    }
    std::string spritePath = WriteSprite();
    Texture* texture = LoadTexture(spritePath.c_str());
    Mesh* square = CreateUnitSquareMesh(0xFFFFFFFFu);
    if (texture == nullptr || square == nullptr) {
        std::fprintf(stderr, "frame_bench: cannot make the sprite\n");
        return 2;
    }
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    std::vector<double> alone = MeasureDrawing(square, texture, false);
    std::vector<double> batched = MeasureDrawing(square, texture, true);
    std::printf("ratio one-per-quad/batched at 2000 quads: 800x600 %.2f, 1920x1440 %.2f\n",
                alone[0] / batched[0], alone[1] / batched[1]);
    MeasureIdleLoop();

    MeshFree(square);
    UnloadTexture(texture);
    SystemExit();
    std::remove(spritePath.c_str());
    return 0;
}
