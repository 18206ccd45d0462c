// The whole frame of the densest room of the game's layout file: the level's real load and init
// build the room, 100 notes are kept in flight, and every frame runs the level's update (with the
// interaction pass) and its draw to the finished swap (glFinish). Frames alternate between one
// draw call per object and the batched quads, so that both meet the same room and the same load
// on the machine. Prints the median and the 95th percentile of each at 800 x 600 and 1920 x 1440,
// and the same for the part of the frame up to the last draw call handed to the driver (under a
// software renderer the rest is the rasterising); the last line is the ratio of the two whole
// frames' medians at 800 x 600.
//
// A third kind of frame runs the update and draws nothing. Its work, added to the batched frame's
// rasterising and presenting, is what no way of handing over the draw calls can remove; the
// literal frame over that sum bounds the ratio any batching could reach on this renderer.
//
// With --dump-scene FOLDER it draws one batched frame at each of 800 x 600, 1600 x 900,
// 1920 x 1080 and 1920 x 1440 instead, writes what it drew to FOLDER/scene-WxH.txt (see
// peers/Scene.h; the room's still layer as FOLDER/still-WxH.png, the image the game made of it at
// that size) and the picture to FOLDER/room-WxH.ppm, and ends: the peer comparison
// (peers/peers_bench) replays those frames. --room N plays the layout's room N (from 0) instead
// of the densest.
//
// Run it from the source tree under a display:
//   xvfb-run -a -s "-screen 0 2560x1600x24" build/release/bench/room_bench

#include "EngineState.h"
#include "GameIdentity.h"
#include "GameStates.h"
#include "KEDebugUI.h"
#include "KEGraphicsOGL.h"
#include "KEGraphicsOGL/GraphicsInternal.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Lockstep.h"
#include "Platform/Platform.h"
#include "Scene.h"
#include "audio/AudioManager.h"
#include "gameplay/Bullet.h"
#include "gameplay/GameplayTextures.h"
#include "gameplay/Player.h"
#include "gameplay/RoomLayout.h"
#include "gameplay/RunState.h"
#include "level/Level.h"
#include "level/StillLayer.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

#include <GL/glew.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int WarmUpFrames = 30;
const int MeasuredFrames = 300;  // each way
const int NotesInFlight = 100;
// The window sizes a dump writes a scene for.
const Resolution SceneSizes[] = {{800, 600}, {1600, 900}, {1920, 1080}, {1920, 1440}};

int tileCount(const RoomLayout& layout)
{
    int tiles = 0;
    for (int row = 0; row < RoomRows; ++row) {
        for (int column = 0; column < RoomColumns; ++column) {
            tiles += roomTile(layout, row, column) != 0 ? 1 : 0;
        }
    }
    return tiles;
}

// Copies the room of that index (counting from 0), or the one with the most tiles for -1, into a
// file of its own; its tile count, or 0.
int writeRoom(const std::string& path, int chosen)
{
    char nativePath[4096];
    if (!DataFileNativePath(LevelLayoutFile, nativePath, sizeof(nativePath))) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (!PlatformReadFile(nativePath, RoomLayoutFileMaxBytes, &bytes)) {
        return 0;
    }
    const char* text = reinterpret_cast<const char*>(bytes.data());
    int rooms = countRooms(text, bytes.size());
    RoomLayout densest = {};
    int most = 0;
    for (int index = 0; index < rooms; ++index) {
        RoomLayout layout;
        readRoomBlock(text, bytes.size(), index, &layout);
        int tiles = tileCount(layout);
        if (index == chosen || (chosen < 0 && tiles > most)) {
            most = tiles;
            densest = layout;
        }
    }
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return 0;
    }
    for (int row = 0; row < RoomRows; ++row) {
        std::fprintf(out, "%.35s\n", densest.rows[row]);
    }
    std::fprintf(out, "#\n");
    return std::fclose(out) == 0 ? most : 0;
}

// Tops the notes in flight up to the count, each from a random point in a random direction.
void keepNotesInFlight()
{
    std::vector<GameObject*> notes;
    findObjectsByName("note", notes);
    int alive = 0;
    for (GameObject* note : notes) {
        alive += note->alive ? 1 : 0;
    }
    for (; alive < NotesInFlight; ++alive) {
        float x = static_cast<float>(std::rand() % 800 - 400);
        float y = static_cast<float>(std::rand() % 550 - 300);
        bullet* note = addObject(new bullet(false, 2.0f, 0, false), "note", x, y, 15.0f, 20.0f, 0.0f,
                                 unitSquareMesh, gameplayTextures.quarterNote);
        note->direction = Vec2::fromAngle(static_cast<float>(std::rand() % 628) / 100.0f);
    }
}

struct FrameTimes {
    double whole;      // from the frame's start to the finished swap
    double submitted;  // to the last draw call handed to the driver, before it has rasterised
};

enum FrameKind { OnePerObject, Batched, Undrawn, FrameKinds };

// One frame in the main loop's order, without its sleep; its work in milliseconds.
FrameTimes runFrame(FrameKind kind)
{
    SetQuadBatching(kind == Batched);
    double start = ReadClockSeconds();
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
    GraphicsFrameBegin();
    DebugUIFrameBegin();
    SystemUpdate();
    keepNotesInFlight();
    levelUpdate();
    if (kind != Undrawn) {
        drawScreen();
    }
    FlushLines();
    DebugUIRender();
    double submitted = ReadClockSeconds();
    GraphicsFrameEnd();
    PlatformSwapBuffers();
    glFinish();
    double end = ReadClockSeconds();
    return FrameTimes{(end - start) * 1000.0, (submitted - start) * 1000.0};
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Writes a texture's texels as a PNG, the top row first; false when it cannot.
bool writeTexturePng(const Texture* texture, const std::string& path)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(texture->width) * texture->height * 4);
    FlushQuads();
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    SetTexture(nullptr);
    // Textures hold the bottom row first.
    int stride = texture->width * 4;
    return stbi_write_png(path.c_str(), texture->width, texture->height, 4,
                          rgba.data() + static_cast<size_t>(texture->height - 1) * stride, -stride) != 0;
}

// One batched frame drawn at the client size, its picture read before the swap and every square
// it drew written as a scene (FOLDER/scene-WxH.txt, FOLDER/room-WxH.ppm, the still layer as
// FOLDER/still-WxH.png); false when a file cannot be written or the frame drew something a scene
// cannot hold (another mesh than the unit square, or an image it cannot name).
bool dumpScene(const std::string& folder)
{
    char sizeName[32];
    std::snprintf(sizeName, sizeof(sizeName), "%dx%d", engineWindow.clientWidth, engineWindow.clientHeight);
    PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
    GraphicsFrameBegin();
    DebugUIFrameBegin();
    SystemUpdate();
    keepNotesInFlight();
    levelUpdate();
    drawScreen();
    Scene scene;
    scene.clearColor = camera.clearColor;
    std::map<Texture*, int> textureIndex;
    bool whole = camera.clearEnabled;
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (!object->alive || !object->visible || object->drawnElsewhere || object->mesh == nullptr) {
            continue;
        }
        whole = whole && object->mesh == unitSquareMesh;
        Transform square = object->transform;
        Texture* copy = stillLayerCopy(object, &square);
        Texture* texture = copy != nullptr ? copy : object->texture;
        SceneDraw draw = {-1,
                          object->modColorEnabled && copy == nullptr,
                          object->modColor,
                          square.position.x,
                          square.position.y,
                          square.scale.x,
                          square.scale.y,
                          square.rotation};
        if (texture != nullptr) {
            auto known = textureIndex.find(texture);
            if (known == textureIndex.end()) {
                std::string path;
                if (texture == copy) {
                    path = folder + "/still-" + sizeName + ".png";
                    whole = whole && writeTexturePng(texture, path);
                } else {
                    char nativePath[4096];
                    char absolute[PATH_MAX];
                    whole = whole && DataFileNativePath(texture->path, nativePath, sizeof(nativePath)) &&
                            realpath(nativePath, absolute) != nullptr;
                    path = whole ? absolute : "";
                }
                known = textureIndex.emplace(texture, static_cast<int>(scene.texturePaths.size())).first;
                scene.texturePaths.push_back(path);
                scene.frameCopies.push_back(texture == copy);
            }
            draw.texture = known->second;
        }
        scene.draws.push_back(draw);
    }
    FlushQuads();
    glFinish();
    bool written = WritePicture((folder + "/room-" + sizeName + ".ppm").c_str(), engineWindow.clientWidth,
                                engineWindow.clientHeight);
    FlushLines();
    DebugUIRender();
    GraphicsFrameEnd();
    PlatformSwapBuffers();
    return whole && written && WriteScene((folder + "/scene-" + sizeName + ".txt").c_str(), scene);
}

// A line of /proc/self/status in megabytes (its figures are in kB), or 0.
double statusMegabytes(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0.0;
    }
    char line[256];
    double kilobytes = 0.0;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kilobytes = std::atof(line + length + 1);
        }
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

// The resident memory of the room as it plays, and what of it the game's own data explains: the
// decoded sounds, the textures (kept by the software renderer in the process's own memory) with
// their reduced copies, and the copy of the frame.
void printMemory(const char* window)
{
    double textures = 0.0;
    double copies = 0.0;
    size_t kept = 0;
    for (const Texture* texture : graphicsDevice.textures) {
        if (graphicsDevice.releasedTextures.count(texture) != 0) {
            continue;
        }
        ++kept;
        double bytes = 4.0 * texture->width * texture->height;
        (graphicsDevice.frameCopies.count(texture) != 0 ? copies : textures) += bytes;
    }
    double reduced = 0.0;
    for (const auto& entry : graphicsDevice.reducedTextures) {
        for (const ReducedTexture& copy : entry.second) {
            reduced += copy.id != 0 ? 4.0 * (entry.first->width / copy.reductionX) *
                                          (entry.first->height / copy.reductionY)
                                    : 0.0;
        }
    }
    const double megabyte = 1024.0 * 1024.0;
    std::printf("%-11s resident %.1f MB (peak %.1f): anonymous %.1f, files %.1f, shared %.1f; decoded sounds "
                "%.1f MB, %zu textures with pixels %.1f MB, reduced copies %.1f MB, frame copies %.1f MB\n",
                window, statusMegabytes("VmRSS"), statusMegabytes("VmHWM"), statusMegabytes("RssAnon"),
                statusMegabytes("RssFile"), statusMegabytes("RssShmem"),
                static_cast<double>(audioManager.decodedBytes()) / megabyte, kept, textures / megabyte,
                reduced / megabyte, copies / megabyte);
}

// The player cannot be hurt, so the room is played to the end of the measurement.
void startRoom()
{
    levelInit();
    runState.playerObject->invulnerable = true;
}

void endRoom(const std::string& roomPath)
{
    freeScreenAndSound();
    levelUnload();
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    SystemExit();
    std::remove(roomPath.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const char* dumpFolder = nullptr;
    int room = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--dump-scene") == 0) {
            dumpFolder = argv[i + 1];
        } else if (std::strcmp(argv[i], "--room") == 0) {
            room = std::atoi(argv[i + 1]);
        }
    }
    setenv("BEATMIRE_NO_DIALOGS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string roomPath = "/tmp/beatmire-room-bench-layout-" + std::to_string(getpid()) + ".txt";
    int tiles = writeRoom(roomPath, room);
    if (tiles == 0) {
        std::fprintf(stderr, "room_bench: no room in the layout file (run it from the source tree)\n");
        return 2;
    }
    applyGameIdentity();
    if (!SystemInit("Beatmire room bench", 800, 600) || !audioManager.initialize()) {
        std::fprintf(stderr, "room_bench: no window, no OpenGL 3.3 or no sound\n");
        return 2;
    }
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    RegisterGameStates();
    setCameraStartValues();
    levelState.layoutPath = roomPath.c_str();
    levelLoad();
    startRoom();
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    keepNotesInFlight();
    std::printf("%s room: %d tiles, %zu objects with %d notes in flight\n",
                room < 0 ? "densest" : ("layout's " + std::to_string(room)).c_str(), tiles, objectCount(),
                NotesInFlight);
    if (dumpFolder != nullptr) {
        bool dumped = true;
        for (const Resolution& size : SceneSizes) {
            SetClientSize(size.width, size.height);
            for (int i = 0; i < WarmUpFrames; ++i) {
                runFrame(Batched);
            }
            dumped = dumped && dumpScene(dumpFolder);
        }
        if (!dumped) {
            std::fprintf(stderr, "room_bench: the frame could not be written as a scene to %s\n", dumpFolder);
        }
        endRoom(roomPath);
        return dumped ? 0 : 1;
    }

    const Resolution sizes[] = {{800, 600}, {1920, 1440}};
    std::printf("%-11s %-16s %10s %10s %9s %14s %11s\n", "window", "drawing", "median ms", "p95 ms",
                "of 16.67", "submit median", "submit p95");
    const char* const kindNames[FrameKinds] = {"one per object", "batched", "nothing drawn"};
    double ratioAt800 = 0.0;
    for (const Resolution& size : sizes) {
        SetClientSize(size.width, size.height);
        for (int i = 0; i < WarmUpFrames; ++i) {
            runFrame(static_cast<FrameKind>(i % FrameKinds));
        }
        std::vector<double> times[FrameKinds];
        std::vector<double> submitTimes[FrameKinds];
        std::vector<double> afterSubmitTimes[FrameKinds];
        for (int i = 0; i < FrameKinds * MeasuredFrames; ++i) {
            FrameKind kind = static_cast<FrameKind>(i % FrameKinds);
            FrameTimes frame = runFrame(kind);
            times[kind].push_back(frame.whole);
            submitTimes[kind].push_back(frame.submitted);
            afterSubmitTimes[kind].push_back(frame.whole - frame.submitted);
        }
        char window[32];
        std::snprintf(window, sizeof(window), "%dx%d", size.width, size.height);
        double medians[FrameKinds];
        for (int kind = 0; kind < FrameKinds; ++kind) {
            medians[kind] = percentile(times[kind], 0.5);
            std::printf("%-11s %-16s %10.2f %10.2f %8.0f%% %14.2f %11.2f\n", window, kindNames[kind],
                        medians[kind], percentile(times[kind], 0.95), 100.0 * medians[kind] / (1000.0 / 60.0),
                        percentile(submitTimes[kind], 0.5), percentile(submitTimes[kind], 0.95));
        }
        printMemory(window);
        double update = percentile(submitTimes[Undrawn], 0.5);
        double rasterising = percentile(afterSubmitTimes[Batched], 0.5);
        std::printf("%-11s bound on the ratio with free draw calls: %.2f (update %.2f ms + rasterising "
                    "and presenting %.2f ms)\n",
                    window, medians[OnePerObject] / (update + rasterising), update, rasterising);
        if (size.width == 800) {
            ratioAt800 = medians[OnePerObject] / medians[Batched];
        }
    }
    SetQuadBatching(true);
    endRoom(roomPath);
    std::printf("ratio literal/batched at 800x600: %.2f\n", ratioAt800);
    return 0;
}
