#include "GraphicsTestSupport.h"

#include "KEGraphicsOGL.h"
#include "KEMath.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// 3 x 2, rows top first: red, green, blue over white, black, yellow.
const std::vector<uint32_t> threeByTwo = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                          0xFFFFFFFFu, 0xFF000000u, 0xFFFFFF00u};

class TextureTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = MakeTempFolder();
        ASSERT_FALSE(folder_.empty());
        imagePath_ = folder_ + "/three_by_two.png";
        ASSERT_TRUE(WritePng(imagePath_, 3, 2, threeByTwo));
    }

    std::string folder_;
    std::string imagePath_;
};

uint32_t Argb(const uint8_t* rgba)
{
    return (uint32_t(rgba[3]) << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
}

TEST_F(TextureTest, StoresTheBottomRowFirst)
{
    int before = RegisteredTextureCount();
    Texture* texture = LoadTexture(imagePath_.c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(std::string(texture->path), imagePath_);
    EXPECT_EQ(RegisteredTextureCount(), before + 1);

    std::vector<uint8_t> stored(3 * 2 * 4);
    glBindTexture(GL_TEXTURE_2D, texture->id);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, stored.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const uint32_t expected[6] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFF00u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Argb(&stored[i * 4]), expected[i]) << "texel " << i;
    }

    UnloadTexture(texture);
    UnloadTexture(nullptr);
    EXPECT_EQ(RegisteredTextureCount(), before);
}

TEST_F(TextureTest, ShowsUprightOnTheUnitSquareAndRepeatsOutside)
{
    Texture* texture = LoadTexture(imagePath_.c_str());
    ASSERT_NE(texture, nullptr);
    Mesh* square = CreateUnitSquareMesh(0xFFFFFFFFu);

    BeginTestFrame();
    SetClearColor(0xFF808080u);
    ClearFrame();
    // 300 x 200 pixels, each texel 100 x 100, the square's lower-left corner at the window's
    // lower-left.
    SetTexture(texture);
    SetModelTransform(Transform(Vec2(-250.0f, -200.0f), Vec2(300.0f, 200.0f), 0.0f).toMatrix());
    DrawMesh(square);

    // The same square with the coordinates shifted by one texture width shows the same picture.
    Mat3 shift = Mat3::identity();
    shift.m[2] = 1.0f;
    SetTextureTransform(&shift);
    SetModelTransform(Transform(Vec2(150.0f, -200.0f), Vec2(300.0f, 200.0f), 0.0f).toMatrix());
    DrawMesh(square);
    SetTextureTransform(nullptr);

    struct Probe {
        int x, y;
        Pixel expected;
    };
    const Probe probes[] = {
        {50, 150, {255, 0, 0}},    {150, 150, {0, 255, 0}}, {250, 150, {0, 0, 255}},
        {50, 50, {255, 255, 255}}, {150, 50, {0, 0, 0}},    {250, 50, {255, 255, 0}},
        {450, 150, {255, 0, 0}},   {650, 50, {255, 255, 0}}, {350, 150, {128, 128, 128}},
    };
    // Pixel centres lie half a pixel off the texel centres, so linear filtering mixes in a trace
    // of the neighbours.
    for (const Probe& p : probes) {
        Pixel got = ReadPixel(p.x, p.y);
        EXPECT_NEAR(got.r, p.expected.r, 3) << p.x << "," << p.y;
        EXPECT_NEAR(got.g, p.expected.g, 3) << p.x << "," << p.y;
        EXPECT_NEAR(got.b, p.expected.b, 3) << p.x << "," << p.y;
    }
    EndTestFrame();

    MeshFree(square);
    UnloadTexture(texture);
}

TEST_F(TextureTest, EveryLoadIsItsOwnTexture)
{
    int before = RegisteredTextureCount();
    Texture* first = LoadTexture(imagePath_.c_str());
    Texture* second = LoadTexture(imagePath_.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(RegisteredTextureCount(), before + 2);
    UnloadTexture(first);
    UnloadTexture(second);
}

TEST_F(TextureTest, RefusesLongPathsMissingFilesAndBadData)
{
    // A path of exactly 511 characters to the image, made of folders of at most 100 characters.
    std::string path = folder_;
    const std::string fileName = "/image.png";
    while (path.size() + fileName.size() < 511) {
        size_t room = 511 - fileName.size() - path.size();
        size_t length = std::min<size_t>(room - 1, 100);
        if (length == 0) {
            break;
        }
        path += "/" + std::string(length, 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    std::string name = fileName;
    name.insert(1, std::string(511 - path.size() - fileName.size(), 'f'));
    path += name;
    ASSERT_EQ(path.size(), 511u);
    ASSERT_TRUE(WritePng(path, 3, 2, threeByTwo));

    Texture* accepted = LoadTexture(path.c_str());
    EXPECT_NE(accepted, nullptr);
    UnloadTexture(accepted);

    // One more slash names the same file in 512 characters.
    std::string longer = path;
    longer.insert(folder_.size(), "/");
    ASSERT_EQ(longer.size(), 512u);
    int before = RegisteredTextureCount();
    EXPECT_EQ(LoadTexture(longer.c_str()), nullptr);

    EXPECT_EQ(LoadTexture((folder_ + "/missing.png").c_str()), nullptr);
    std::string notAnImage = folder_ + "/not_an_image.png";
    FILE* file = std::fopen(notAnImage.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("\x89PNG but not really", file);
    std::fclose(file);
    EXPECT_EQ(LoadTexture(notAnImage.c_str()), nullptr);
    EXPECT_EQ(LoadTexture(nullptr), nullptr);
    EXPECT_EQ(RegisteredTextureCount(), before);
}

}  // namespace
