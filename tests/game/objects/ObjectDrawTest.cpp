// Objects drawn through the camera by the real renderer, read back from the frame.

#include "objects/Animation.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include "EngineHarness.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

std::string testFile(const std::string& name)
{
    return std::string(BEATMIRE_BINARY_DIR) + "/objects-test-" + name;
}

// A PNG of the given pixels (0xAARRGGBB, rows top to bottom).
std::string writePng(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> rgba;
    for (uint32_t p : pixels) {
        rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    }
    std::string path = testFile(name);
    EXPECT_TRUE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4));
    return path;
}

std::string writeText(const std::string& name, const std::string& text)
{
    std::string path = testFile(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

// Runs one frame whose draw is the game's: fit the camera, draw the list. setUp runs in the
// state's init with the unit square made; the frame is captured, then the list is emptied and
// the textures loaded through loadTestTexture are released.
std::function<void()> currentSetUp;
std::vector<Texture*> testTextures;

Texture* loadTestTexture(const std::string& path)
{
    Texture* texture = LoadTexture(path.c_str());
    testTextures.push_back(texture);
    return texture;
}

void initState()
{
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    camera.clearColor = 0xFF000000;
    currentSetUp();
    sortObjectsByLayer();
}

void drawState()
{
    camera.fitCameraToWindow();
    drawObjects(camera);
}

void freeState()
{
    clearObjects();
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    for (Texture* texture : testTextures) {
        UnloadTexture(texture);
    }
    testTextures.clear();
}

Picture drawOneFrame(int width, int height, std::function<void()> setUp,
                     std::function<void()> check = nullptr)
{
    EngineRun run(width, height);
    EXPECT_TRUE(run.started());
    currentSetUp = std::move(setUp);
    RegisterState(1, nullptr, initState, nullptr, drawState, freeState, nullptr);
    SetInitialState(1);
    auto frame = run.at(0);
    if (check) {
        frame.check(check);
    }
    frame.capture();
    run.runFrames(1);
    return run.picture(0);
}

GameObject* quad(float x, float y, float w, float h, uint32_t tint, float layer, Texture* texture = nullptr)
{
    GameObject* object = addObject(new GameObject, "quad", x, y, w, h, 0, unitSquareMesh, texture);
    object->modColorEnabled = true;
    object->modColor = tint;
    object->layer = layer;
    return object;
}

int channel(uint32_t argb, int shift)
{
    return static_cast<int>(argb >> shift & 0xFF);
}

TEST(ObjectDraw, LayersCameraAndTints)
{
    Picture picture = drawOneFrame(800, 600, [] {
        quad(0, 0, 200, 200, 0xFFFF0000, 2);  // red, on top of green though added first
        quad(50, 0, 200, 200, 0xFF00FF00, 1);
        quad(-300, 200, 100, 100, 0x55FFFFFF, 3);  // a third-opaque white over black
        GameObject* untinted = quad(300, -200, 100, 100, 0xFF0000FF, 3);
        untinted->modColorEnabled = false;  // the quad's own white
        quad(0, 250, 50, 50, 0xFFFFFF00, 3)->visible = false;
        quad(0, -250, 50, 50, 0xFFFFFF00, 3)->alive = false;
    });
    // World (x, y) is client pixel (400 + x, 300 - y) at 800 x 600.
    EXPECT_EQ(picture.at(400, 300), 0xFFFF0000u);
    EXPECT_EQ(picture.at(520, 300), 0xFF00FF00u);
    EXPECT_EQ(picture.at(700, 500), 0xFFFFFFFFu);
    uint32_t faint = picture.at(100, 100);
    EXPECT_NEAR(channel(faint, 16), 0x55, 2);
    EXPECT_NEAR(channel(faint, 0), 0x55, 2);
    EXPECT_EQ(picture.at(400, 50), 0xFF000000u);
    EXPECT_EQ(picture.at(400, 550), 0xFF000000u);
}

TEST(ObjectDraw, TheWorldFitsAWiderWindowAndANegativeWidthMirrors)
{
    static Texture* leftRed = nullptr;
    const uint32_t r = 0xFFFF0000, b = 0xFF0000FF;
    std::string image = writePng("halves.png", 8, 1, {r, r, r, r, b, b, b, b});
    static std::string imagePath;
    imagePath = image;
    Picture picture = drawOneFrame(1600, 900, [] {
        leftRed = loadTestTexture(imagePath);
        ASSERT_NE(leftRed, nullptr);
        // At 1600 x 900 a world unit is 1.5 pixels: world x 500 is pixel 800 + 750.
        quad(500, 0, 40, 40, 0xFFFFFFFF, 1)->modColorEnabled = false;
        quad(-200, 0, 200, 100, 0xFFFFFFFF, 1, leftRed)->modColorEnabled = false;
        quad(200, 0, -200, 100, 0xFFFFFFFF, 1, leftRed)->modColorEnabled = false;
    });
    EXPECT_EQ(picture.at(1550, 450), 0xFFFFFFFFu);
    EXPECT_EQ(picture.at(1550, 400), 0xFF000000u);  // outside its 60-pixel square
    // Unmirrored: red on the left half. Mirrored: blue on the left half. Each quad is 300
    // pixels wide; the samples sit a quarter of it either side of its centre.
    EXPECT_EQ(picture.at(800 - 300 - 75, 450), 0xFFFF0000u);
    EXPECT_EQ(picture.at(800 - 300 + 75, 450), 0xFF0000FFu);
    EXPECT_EQ(picture.at(800 + 300 - 75, 450), 0xFF0000FFu);
    EXPECT_EQ(picture.at(800 + 300 + 75, 450), 0xFFFF0000u);
}

// Animations advance only in draw: a hidden object's stays put, one without a mesh still moves.
TEST(ObjectDraw, AnimationsAdvanceOnlyWhenDrawn)
{
    static Texture frames[2];
    static AnimationData animation;
    animation.frameTextures = {&frames[0], &frames[1]};
    animation.frameDurations = {0.001f, 0.001f};
    animation.frameTotal = 2;
    static GameObject* hidden;
    static GameObject* meshless;
    static GameObject* shown;
    drawOneFrame(
        800, 600,
        [] {
            hidden = quad(0, 0, 10, 10, 0xFFFFFFFF, 0);
            meshless = quad(0, 0, 10, 10, 0xFFFFFFFF, 0);
            shown = quad(0, 0, 10, 10, 0xFFFFFFFF, 0);
            meshless->mesh = nullptr;
            hidden->visible = false;
            for (GameObject* object : {hidden, meshless, shown}) {
                setAnimation(object, &animation);
                playAnimation(object);
                object->texture = nullptr;
            }
        },
        [] {
            EXPECT_EQ(hidden->animFrame, 0u);
            EXPECT_EQ(meshless->animFrame, 1u);
            EXPECT_EQ(shown->animFrame, 1u);
        });
}

TEST(AnimationFiles, LoadingCachingAndRelease)
{
    static std::string good, missingImage, zeroCount, absent, largest, tooLarge, oneImage;
    std::string red = writePng("red.png", 1, 1, {0xFFFF0000});
    std::string blue = writePng("blue.png", 1, 1, {0xFF0000FF});
    good = writeText("good_anim", "2\r\n" + red + "\r\n0.5\r\n" + blue + "\r\n0.25\r\n");
    missingImage = writeText("missing_anim", "3\n" + red + "\n2\nnot there.png\n5\n" + blue + "\n3\n");
    zeroCount = writeText("zero_anim", "0\n" + red + "\n1\n");
    // One frame, then line ends up to the size limit and one byte past it.
    std::string oneFrame = "1\n" + red + "\n1\n";
    oneFrame.resize(AnimationFileMaxBytes, '\n');
    largest = writeText("largest_anim", oneFrame);
    tooLarge = writeText("too_large_anim", oneFrame + "\n");
    absent = testFile("absent_anim");
    std::remove(absent.c_str());
    // Five times as many frames as are read, each naming the same image.
    std::string frames = std::to_string(5 * AnimationMaxFrames) + "\n";
    for (int i = 0; i < 5 * AnimationMaxFrames; ++i) {
        frames += red + "\n0.01\n";
    }
    oneImage = writeText("one_image_anim", frames);
    drawOneFrame(800, 600, [] {
        int texturesBefore = RegisteredTextureCount();
        AnimationData* a = loadAnimation(good.c_str());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(loadAnimation(good.c_str()), a);
        EXPECT_EQ(a->sourcePath, good);
        ASSERT_EQ(a->frameTotal, 2u);
        EXPECT_EQ(a->frameDurations, (std::vector<float>{0.5f, 0.25f}));
        EXPECT_EQ(a->frameTextures.size(), 2u);

        AnimationData* holes = loadAnimation(missingImage.c_str());
        ASSERT_NE(holes, nullptr);
        EXPECT_EQ(holes->frameDurations, (std::vector<float>{2.0f, 3.0f}));

        EXPECT_EQ(loadAnimation(zeroCount.c_str()), nullptr);
        EXPECT_EQ(loadAnimation(absent.c_str()), nullptr);
        EXPECT_EQ(loadAnimation(nullptr), nullptr);
        // Files past the size limit, and devices that never end, are not read.
        EXPECT_EQ(loadAnimation(tooLarge.c_str()), nullptr);
        EXPECT_EQ(loadAnimation("/dev/zero"), nullptr);
        ASSERT_NE(loadAnimation(largest.c_str()), nullptr);
        EXPECT_EQ(loadAnimation(largest.c_str())->frameTotal, 1u);
        EXPECT_EQ(animationCacheSize(), 3u);
        // A file that appears later is found: failures are not cached.
        writeText("absent_anim", "1\n" + good + "\n1\n");
        EXPECT_NE(loadAnimation(absent.c_str()), nullptr);
        EXPECT_EQ(animationCacheSize(), 4u);

        clearAnimationCache();
        EXPECT_EQ(animationCacheSize(), 0u);
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore);

        // Frames that name one image share its texture, and the frames read are bounded.
        AnimationData* many = loadAnimation(oneImage.c_str());
        ASSERT_NE(many, nullptr);
        EXPECT_EQ(many->frameTotal, static_cast<uint32_t>(AnimationMaxFrames));
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore + 1);
        clearAnimationCache();
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore);
    });
}

// Frames shared a texture only when they spelt its path identically: 1,024 spellings of one image
// cost 1,024 textures (11 GB). They share by the file the path names, and one file's frames hold
// a bounded number of pixels, however many distinct images it names.
TEST(AnimationFiles, FramesShareTheFileTheyNameAndTheirPixelsAreBounded)
{
    static std::string spellings, distinct;
    static int spellingCount = 0;
    const std::string red = writePng("shared.png", 1, 1, {0xFFFF0000});
    const std::string folder = red.substr(0, red.rfind('/'));
    const std::string name = red.substr(red.rfind('/') + 1);
    const std::string parent = folder.substr(folder.rfind('/') + 1);
    std::vector<std::string> paths = {red, folder + "/./" + name, folder + "//./" + name,
                                      folder + "/../" + parent + "/" + name,
                                      "\\" + folder.substr(1) + "\\.\\.\\" + name};
#ifndef _WIN32
    const std::string link = testFile("shared-link.png");
    std::remove(link.c_str());
    ASSERT_EQ(symlink(red.c_str(), link.c_str()), 0);
    paths.push_back(link);
#endif
    spellingCount = static_cast<int>(paths.size());
    std::string text = std::to_string(paths.size()) + "\n";
    for (const std::string& path : paths) {
        text += path + "\n0.1\n";
    }
    spellings = writeText("spellings_anim", text);

    // Six distinct images of 2048 x 2048 (16 MB each): four fit in the bound.
    const std::string big = writePng("big-0.png", 2048, 2048, std::vector<uint32_t>(2048 * 2048, 0xFF00FF00));
    text = "6\n";
    for (int i = 0; i < 6; ++i) {
        const std::string copy = testFile("big-" + std::to_string(i) + ".png");
        if (i > 0) {
            std::ifstream from(big, std::ios::binary);
            std::ofstream(copy, std::ios::binary) << from.rdbuf();
        }
        text += copy + "\n0.1\n";
    }
    distinct = writeText("distinct_anim", text);

    drawOneFrame(800, 600, [] {
        const int texturesBefore = RegisteredTextureCount();
        AnimationData* shared = loadAnimation(spellings.c_str());
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->frameTotal, static_cast<uint32_t>(spellingCount));
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore + 1);

        AnimationData* bounded = loadAnimation(distinct.c_str());
        ASSERT_NE(bounded, nullptr);
        EXPECT_EQ(bounded->frameTotal, 4u);
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore + 5);
        clearAnimationCache();
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore);
    });
}

}  // namespace
