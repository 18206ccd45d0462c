// The ObjectList's share of a playing frame: a room-sized list (945 tiles and 55 shots) updated,
// sorted by layer and drawn through the camera at 800 x 600, one DrawMesh per object as the game
// draws. Prints the median of each part of the frame's work; "draw" runs until the picture is
// finished (glFinish), "draw submit" only until the last DrawMesh has returned.
//
// Run it under a display (xvfb-run -a -s "-screen 0 2560x1600x24" build/.../objectlist_bench).

#include "GameIdentity.h"
#include "gameplay/Obstacles.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include "EngineState.h"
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
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int WarmUpFrames = 30;
const int MeasuredFrames = 300;
const int RoomColumns = 35;
const int RoomRows = 27;
const int ShotCount = 55;
const float CellWidth = 800.0f / RoomColumns;
const float CellHeight = 550.0f / RoomRows;

// A note flying straight at five units a frame, turning back at the room's edges.
struct BenchShot : GameObject {
    Vec2 direction;
    void update() override
    {
        transform.position += direction * 5.0f;
        if (transform.position.x < -400.0f || transform.position.x > 400.0f) {
            direction.x = -direction.x;
        }
        if (transform.position.y < -300.0f || transform.position.y > 250.0f) {
            direction.y = -direction.y;
        }
    }
};

// A 32 x 32 image of that colour with a half-transparent diagonal pattern, loaded as a texture
// through a file of this process alone, removed once loaded.
Texture* makeImage(const char* name, uint32_t colour)
{
    const int size = 32;
    std::vector<uint8_t> rgba(size * size * 4);
    for (int i = 0; i < size * size; ++i) {
        rgba[i * 4 + 0] = static_cast<uint8_t>(colour >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(colour);
        rgba[i * 4 + 3] = static_cast<uint8_t>((i % size + i / size) % 4 == 0 ? 128 : colour >> 24);
    }
    std::string path = "/tmp/beatmire-objectlist-bench-" + std::to_string(getpid()) + "-" + name + ".png";
    if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
        return nullptr;
    }
    Texture* texture = LoadTexture(path.c_str());
    std::remove(path.c_str());
    return texture;
}

// Tiles in reading order, as a room is built, then the shots, as enemies fire them.
void buildRoom(Texture* tileImage, Texture* shotImage)
{
    for (int row = 0; row < RoomRows; ++row) {
        for (int column = 0; column < RoomColumns; ++column) {
            float x = -400.0f + (column + 0.5f) * CellWidth;
            float y = 250.0f - (row + 0.5f) * CellHeight;
            addObject(new wall, "wall", x, y, CellWidth, CellHeight, 0.0f, unitSquareMesh, tileImage);
        }
    }
    for (int i = 0; i < ShotCount; ++i) {
        BenchShot* shot = new BenchShot;
        addObject(shot, "bullet", -300.0f + i * 11.0f, -200.0f + (i * 37) % 400, 7.0f, 20.0f, 0.0f,
                  unitSquareMesh, shotImage);
        shot->layer = 9.0f;
        shot->direction = Vec2::fromAngle(i * 0.7f);
        shot->modColorEnabled = true;
        shot->modColor = 0xFFE3256B;
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

int main()
{
    applyGameIdentity();
    if (!SystemInit("Beatmire object list bench", 800, 600)) {
        std::fprintf(stderr, "objectlist_bench: no window or no OpenGL 3.3\n");
        return 2;
    }
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    Texture* tileImage = makeImage("tile", 0xFF6A5ACD);
    Texture* shotImage = makeImage("shot", 0xFFFFFFFF);
    buildRoom(tileImage, shotImage);
    camera.clearColor = 0xFF000000;
    std::printf("objects: %zu at %d x %d\n", objectCount(), engineWindow.clientWidth,
                engineWindow.clientHeight);

    std::vector<double> update, sort, submit, draw, total;
    for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
        GraphicsFrameBegin();
        DebugUIFrameBegin();
        glFinish();
        double t0 = ReadClockSeconds();
        updateObjects();
        double t1 = ReadClockSeconds();
        sortObjectsByLayer();
        double t2 = ReadClockSeconds();
        camera.fitCameraToWindow();
        drawObjects(camera);
        double t3 = ReadClockSeconds();
        glFinish();
        double t4 = ReadClockSeconds();
        GraphicsFrameEnd();
        PlatformSwapBuffers();
        if (frame < WarmUpFrames) {
            continue;
        }
        update.push_back((t1 - t0) * 1000.0);
        sort.push_back((t2 - t1) * 1000.0);
        submit.push_back((t3 - t2) * 1000.0);
        draw.push_back((t4 - t2) * 1000.0);
        total.push_back((t4 - t0) * 1000.0);
    }
    std::printf("per frame, median of %d frames (ms):\n", MeasuredFrames);
    std::printf("  update       %8.4f\n", median(update));
    std::printf("  sort         %8.4f\n", median(sort));
    std::printf("  draw submit  %8.4f\n", median(submit));
    std::printf("  draw         %8.4f\n", median(draw));
    std::printf("  total        %8.4f\n", median(total));

    clearObjects();
    UnloadTexture(tileImage);
    UnloadTexture(shotImage);
    MeshFree(unitSquareMesh);
    SystemExit();
    return 0;
}
