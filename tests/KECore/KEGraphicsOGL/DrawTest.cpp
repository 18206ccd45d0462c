#include "GraphicsTestSupport.h"

#include "KEGraphicsOGL.h"
#include "KEMath.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class DrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        square_ = CreateUnitSquareMesh(0xFFFFFFFFu);
        folder_ = MakeTempFolder();
        std::string path = folder_ + "/red.png";
        ASSERT_TRUE(WritePng(path, 2, 2, std::vector<uint32_t>(4, 0xFFFF0000u)));
        red_ = LoadTexture(path.c_str());
        ASSERT_NE(red_, nullptr);
        BeginTestFrame();
        SetClearColor(0xFF000000u);
        ClearFrame();
    }

    void TearDown() override
    {
        EndTestFrame();
        SetModColorEnabled(false);
        SetModColor(0xFFFFFFFFu);
        MeshFree(square_);
        UnloadTexture(red_);
    }

    // A square of the given size centred at window pixel (x, y) from the lower-left corner.
    void DrawSquareAt(float x, float y, float size, Mesh* mesh = nullptr)
    {
        Vec2 centre(x - TestWindowWidth * 0.5f, y - TestWindowHeight * 0.5f);
        SetModelTransform(Transform(centre, Vec2(size, size), 0.0f).toMatrix());
        DrawMesh(mesh != nullptr ? mesh : square_);
    }

    // A blue square over the whole window, tilted in depth by its model matrix: further away than
    // the squares at the one depth right of the centre, nearer left of it. Modulation stays on.
    void DrawTiltedBlueSquare()
    {
        Mat3 tilted = Transform(Vec2(0.0f, 0.0f), Vec2(800.0f, 600.0f), 0.0f).toMatrix();
        tilted.m[6] = -0.1f;
        SetTexture(nullptr);
        SetModColorEnabled(true);
        SetModColor(0xFF0000FFu);
        SetModelTransform(tilted);
        DrawMesh(square_);
    }

    Mesh* square_ = nullptr;
    Texture* red_ = nullptr;
    std::string folder_;
};

void ExpectPixel(int x, int y, Pixel expected, int tolerance = 0)
{
    Pixel got = ReadPixel(x, y);
    EXPECT_NEAR(got.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, expected.b, tolerance) << "at " << x << "," << y;
}

// A frame cleared to `clearColor` and drawn by `draw`, batched and again with one draw call per
// object: the bytes of the two pictures that differ.
size_t BytesDifferingWhenDrawnOneByOne(uint32_t clearColor, const std::function<void()>& draw)
{
    std::vector<uint8_t> pictures[2];
    for (bool batched : {true, false}) {
        SetQuadBatching(batched);
        BeginTestFrame();
        SetClearColor(clearColor);
        ClearFrame();
        draw();
        pictures[batched ? 0 : 1] = ReadFrame(TestWindowWidth, TestWindowHeight);
        EndTestFrame();
    }
    SetQuadBatching(true);
    size_t differing = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i) {
        differing += pictures[0][i] != pictures[1][i] ? 1 : 0;
    }
    return differing;
}

TEST_F(DrawTest, CentredPixelCoordinatesReachTheCorners)
{
    // With the identity model matrix, (400, 300) is the top-right corner of an 800 x 600 client
    // area and (-400, -300) the bottom-left.
    MeshBegin();
    MeshAddTriangle(399, 299, 0xFF00FF00u, 0, 0, 400, 299, 0xFF00FF00u, 0, 0, 400, 300, 0xFF00FF00u, 0, 0);
    MeshAddTriangle(399, 299, 0xFF00FF00u, 0, 0, 400, 300, 0xFF00FF00u, 0, 0, 399, 300, 0xFF00FF00u, 0, 0);
    MeshAddTriangle(-400, -300, 0xFFFF0000u, 0, 0, -399, -300, 0xFFFF0000u, 0, 0, -399, -299, 0xFFFF0000u, 0,
                    0);
    MeshAddTriangle(-400, -300, 0xFFFF0000u, 0, 0, -399, -299, 0xFFFF0000u, 0, 0, -400, -299, 0xFFFF0000u, 0,
                    0);
    Mesh* corners = MeshEnd("corners");
    SetModelTransform(Mat3::identity());
    DrawMesh(corners);
    ExpectPixel(799, 599, {0, 255, 0});
    ExpectPixel(0, 0, {255, 0, 0});
    ExpectPixel(798, 598, {0, 0, 0});
    ExpectPixel(1, 1, {0, 0, 0});
    MeshFree(corners);
}

TEST_F(DrawTest, ModulationScalesAlphaAndKeepsTextureColours)
{
    // A white patch under the second square.
    DrawSquareAt(500, 100, 100);

    SetTexture(red_);
    SetModColorEnabled(true);
    SetModColor(0x80FFFFFFu);
    DrawSquareAt(100, 100, 50);
    DrawSquareAt(500, 100, 50);

    // Over black: red at 128/255; over white: red stays full, the rest keeps half of the white.
    ExpectPixel(100, 100, {128, 0, 0}, 1);
    ExpectPixel(500, 100, {255, 127, 127}, 1);

    // Without modulation the vertex colour has no say in a textured draw.
    SetModColorEnabled(false);
    Mesh* green = CreateUnitSquareMesh(0xFF00FF00u);
    DrawSquareAt(200, 100, 50, green);
    ExpectPixel(200, 100, {255, 0, 0});
    MeshFree(green);
}

// A texture with one translucent pixel among opaque ones is blended there, drawn alone or
// batched, as is an opaque one under a modulation alpha below 1; an opaque one at alpha 1 covers.
TEST_F(DrawTest, TranslucentPixelsAndModulationBlendOverWhatIsBelow)
{
    std::string path = folder_ + "/half.png";
    ASSERT_TRUE(WritePng(path, 2, 1, {0xFF0000FFu, 0x800000FFu}));
    Texture* half = LoadTexture(path.c_str());
    ASSERT_NE(half, nullptr);
    struct Case {
        Texture* texture;
        uint32_t modColor;
        Pixel left, right;
    };
    const Case cases[] = {
        {half, 0xFFFFFFFFu, {0, 0, 255}, {127, 127, 255}},
        {red_, 0xFFFFFFFFu, {255, 0, 0}, {255, 0, 0}},
        {red_, 0x80FFFFFFu, {255, 127, 127}, {255, 127, 127}},
    };
    for (bool batched : {true, false}) {
        SetQuadBatching(batched);
        for (const Case& c : cases) {
            SetTexture(nullptr);
            SetModColorEnabled(false);
            DrawSquareAt(400, 300, 200);
            SetTexture(c.texture);
            SetModColorEnabled(true);
            SetModColor(c.modColor);
            // Each pixel read at its texel's centre, so that filtering mixes in next to nothing.
            SetModelTransform(Transform(Vec2(0.0f, 0.0f), Vec2(200.0f, 100.0f), 0.0f).toMatrix());
            DrawMesh(square_);
            ExpectPixel(350, 300, c.left, 1);
            ExpectPixel(450, 300, c.right, 1);
        }
    }
    SetQuadBatching(true);
    UnloadTexture(half);
}

// The squares at the one depth every draw has leave the depth buffer as a less-or-equal test
// would have written it: a square tilted in depth by its model matrix, drawn after them, is
// hidden behind them where it lies further away, and shows where a clear has passed since.
TEST_F(DrawTest, ASquareTiltedInDepthMeetsTheSquaresDrawnBeforeIt)
{
    for (bool batched : {true, false}) {
        for (bool clearedRight : {false, true}) {
            SetQuadBatching(batched);
            BeginTestFrame();
            SetClearColor(0xFF000000u);
            ClearFrame();
            SetTexture(red_);
            SetModColorEnabled(false);
            DrawSquareAt(600, 300, 100);
            DrawSquareAt(200, 300, 100);
            if (clearedRight) {
                SetViewport(400.0f, 0.0f, 800.0f, 600.0f);
                ClearFrame();
                SetViewport(0.0f, 0.0f, 800.0f, 600.0f);
            }
            DrawTiltedBlueSquare();
            ExpectPixel(600, 300, clearedRight ? Pixel{0, 0, 255} : Pixel{255, 0, 0});
            ExpectPixel(600, 100, {0, 0, 255});
            ExpectPixel(200, 300, {0, 0, 255});
            // From then on the test counts for flat squares too: the tilted square keeps them out
            // where it lies nearer.
            SetTexture(red_);
            SetModColorEnabled(false);
            DrawSquareAt(200, 100, 20);
            DrawSquareAt(700, 500, 20);
            ExpectPixel(200, 100, {0, 0, 255});
            ExpectPixel(700, 500, {255, 0, 0});
            EndTestFrame();
        }
    }
    SetQuadBatching(true);
}

// What the window was handed at the end of the frame: its own colour buffer, which the swap
// shows.
Pixel ReadShownPixel(int x, int y)
{
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    return Pixel{rgba[0], rgba[1], rgba[2]};
}

void ExpectShownPixel(int x, int y, Pixel expected)
{
    Pixel got = ReadShownPixel(x, y);
    EXPECT_EQ(got.r, expected.r) << "at " << x << "," << y;
    EXPECT_EQ(got.g, expected.g) << "at " << x << "," << y;
    EXPECT_EQ(got.b, expected.b) << "at " << x << "," << y;
}

// The window has no depth buffer of its own: a frame that needs the depth test is finished
// elsewhere, and the window must still be handed all of it, what came before the draw at another
// depth and what came after; the frames after it, drawn flat again, are shown as well.
TEST_F(DrawTest, AFrameThatNeededTheDepthTestIsShownWholeAndSoAreTheFramesAfterIt)
{
    for (bool batched : {true, false}) {
        SetQuadBatching(batched);
        SetTexture(red_);
        SetModColorEnabled(false);
        DrawSquareAt(600, 300, 100);
        DrawTiltedBlueSquare();
        SetModColor(0xFF00FF00u);
        DrawSquareAt(700, 500, 20);
        EndTestFrame();
        GraphicsFrameEnd();
        ExpectShownPixel(600, 300, {255, 0, 0});
        ExpectShownPixel(200, 300, {0, 0, 255});
        ExpectShownPixel(700, 500, {0, 255, 0});

        for (uint32_t colour : {0xFFFFFF00u, 0xFF00FFFFu}) {
            BeginTestFrame();
            SetClearColor(0xFF000000u);
            ClearFrame();
            SetModColorEnabled(true);
            SetModColor(colour);
            DrawSquareAt(400, 300, 50);
            EndTestFrame();
            GraphicsFrameEnd();
            ExpectShownPixel(400, 300,
                             {colour == 0xFFFFFF00u ? 255 : 0, 255, colour == 0xFFFFFF00u ? 0 : 255});
            ExpectShownPixel(600, 300, {0, 0, 0});
        }
        BeginTestFrame();
        SetClearColor(0xFF000000u);
        ClearFrame();
    }
    SetQuadBatching(true);
}

TEST_F(DrawTest, WhiteModulationIsStoredWithBlue254)
{
    SetTexture(nullptr);
    SetModColorEnabled(true);
    SetModColor(0xFF00FF00u);
    DrawSquareAt(100, 100, 20);
    SetModColor(0xFFFFFFFFu);
    DrawSquareAt(200, 100, 20);
    ExpectPixel(100, 100, {0, 255, 0});
    ExpectPixel(200, 100, {255, 255, 254});
}

TEST_F(DrawTest, UntexturedDrawsUseTheVertexColourTimesModulation)
{
    Mesh* yellow = CreateUnitSquareMesh(0xFFFFFF00u);
    SetTexture(red_);
    SetTexture(nullptr);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);

    DrawSquareAt(100, 100, 20, yellow);
    SetModColorEnabled(true);
    SetModColor(0xFF00FFFFu);
    DrawSquareAt(200, 100, 20, yellow);
    ExpectPixel(100, 100, {255, 255, 0});
    ExpectPixel(200, 100, {0, 255, 0});
    MeshFree(yellow);
}

TEST_F(DrawTest, SettingTheCurrentTextureAgainMakesNoBind)
{
    SetTexture(red_);
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    SetTexture(red_);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), other);
    glBindTexture(GL_TEXTURE_2D, red_->id);
    glDeleteTextures(1, &other);

    // The frame start forgets the texture and binds none.
    EndTestFrame();
    BeginTestFrame();
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    SetTexture(red_);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), red_->id);
}

TEST_F(DrawTest, AnUnloadedTextureIsNoLongerCurrent)
{
    std::string path = folder_ + "/blue.png";
    ASSERT_TRUE(WritePng(path, 1, 1, {0xFF0000FFu}));
    Texture* blue = LoadTexture(path.c_str());
    ASSERT_NE(blue, nullptr);
    SetTexture(blue);
    UnloadTexture(blue);

    // A texture loaded next may reuse the record's memory; it must still be bound when selected.
    Texture* again = LoadTexture(path.c_str());
    ASSERT_NE(again, nullptr);
    SetTexture(again);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), again->id);
    UnloadTexture(again);
}

GLuint CountLinesDrawn(void (*addLines)())
{
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    addLines();
    FlushLines();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

TEST_F(DrawTest, CirclesFollowTheirFloatAngleLoop)
{
    struct Case {
        void (*add)();
        GLuint segments;
    };
    const Case cases[] = {
        {[] { AddCircle(0, 0, 100, 0xFFFF0000u, 50); }, 50},
        // Eight float steps stay just below a full turn, so a ninth segment closes over the first.
        {[] { AddCircle(0, 0, 100, 0xFFFF0000u, 8); }, 9},
        {[] { AddCircle(0, 0, 100, 0xFFFF0000u, 1); }, 1},
        {[] { AddCircle(0, 0, 100, 0xFFFF0000u, 0); }, 0},
        {[] { AddCircle(0, 0, 100, 0xFFFF0000u, -3); }, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountLinesDrawn(c.add), c.segments) << "expected " << c.segments;
    }
}

TEST_F(DrawTest, LinesBeforeTheFrameStartAreDropped)
{
    AddLine(0, 0, 0, 0xFFFFFFFFu, 10, 10, 0, 0xFFFFFFFFu);
    BeginTestFrame();
    EXPECT_EQ(CountLinesDrawn([] {}), 0u);
}

// 100 columns of 8 pixels and 100 rows of 5: one short horizontal segment in each cell.
void AddGridOfSegments()
{
    for (int i = 0; i < 10000; ++i) {
        float x = static_cast<float>((i % 100) * 8) - 400.0f;
        float y = static_cast<float>((i / 100) * 5) - 300.0f + 2.5f;
        AddLine(x + 1.0f, y, 0, 0xFF00FF00u, x + 6.0f, y, 0, 0xFF00FF00u);
    }
}

TEST_F(DrawTest, AFullLineBatchIsDrawnEarlyAndNothingIsLost)
{
    EXPECT_EQ(CountLinesDrawn(AddGridOfSegments), 10000u);
    std::vector<uint8_t> frame = ReadFrame(TestWindowWidth, TestWindowHeight);
    int missing = 0;
    for (int i = 0; i < 10000; ++i) {
        int x = (i % 100) * 8 + 3;
        int y = (i / 100) * 5 + 2;
        if (frame[(static_cast<size_t>(y) * TestWindowWidth + x) * 4 + 1] != 255) {
            ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
}

TEST_F(DrawTest, LinesFollowTheModelMatrixWhenAdded)
{
    // Moved right by 100 pixels when added; a later change of the matrix does not move them.
    Mat3 moved = Mat3::identity();
    moved.m[2] = 100.0f;
    SetModelTransform(moved);
    AddLine(-10, 0.5f, 0, 0xFF0000FFu, 10, 0.5f, 0, 0xFF0000FFu);
    SetModelTransform(Mat3::identity());
    FlushLines();
    ExpectPixel(500, 300, {0, 0, 255});
    ExpectPixel(400, 300, {0, 0, 0});
}

// A busy scene of unit squares: turned and scaled, some with modulation, two textures, one
// untextured and a second square mesh of another colour, a texture matrix, and a plain mesh in
// between. Drawn with batching it must give the same pixels as one draw each.
void DrawBusyScene(Mesh* square, Mesh* yellow, Mesh* triangle, Texture* red, Texture* sprite)
{
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    Mat3 shifted = Mat3::identity();
    shifted.m[0] = 2.0f;
    shifted.m[2] = 0.25f;
    for (int i = 0; i < 600; ++i) {
        int kind = i / 50 % 6;
        SetTexture(kind == 0 || kind == 3 ? red : (kind == 1 || kind == 4 ? sprite : nullptr));
        SetModColorEnabled(i % 3 != 0);
        SetModColor(i % 5 == 0 ? 0xFFFFFFFFu : 0x80000000u | (static_cast<uint32_t>(next() * 0xFFFFFF)));
        SetModelTransform(Transform(Vec2(next() * 800.0f - 400.0f, next() * 600.0f - 300.0f),
                                    Vec2(8.0f + next() * 60.0f, 8.0f + next() * 60.0f), next() * 6.28f)
                              .toMatrix());
        if (kind == 4) {
            SetTextureTransform(&shifted);
        }
        DrawMesh(kind == 5 && i % 2 == 0 ? yellow : (i == 321 ? triangle : square));
        SetTextureTransform(nullptr);
    }
}

TEST_F(DrawTest, BatchedSquaresGiveThePixelsOfOneDrawEach)
{
    std::string spritePath = folder_ + "/sprite.png";
    std::vector<uint32_t> sprite(16 * 16);
    for (size_t i = 0; i < sprite.size(); ++i) {
        sprite[i] = static_cast<uint32_t>(i * 16) << 24 | (static_cast<uint32_t>(i * 977u) & 0xFFFFFFu);
    }
    ASSERT_TRUE(WritePng(spritePath, 16, 16, sprite));
    Texture* spriteTexture = LoadTexture(spritePath.c_str());
    ASSERT_NE(spriteTexture, nullptr);
    Mesh* yellow = CreateUnitSquareMesh(0xC0FFFF00u);
    MeshBegin();
    MeshAddTriangle(-0.5f, -0.5f, 0xFF00FFFFu, 0, 0, 0.5f, -0.5f, 0xFF00FFFFu, 1, 0, 0, 0.5f, 0xFF00FFFFu,
                    0.5f, 1);
    Mesh* triangle = MeshEnd("triangle");

    EXPECT_EQ(BytesDifferingWhenDrawnOneByOne(
                  0xFF203040u, [&] { DrawBusyScene(square_, yellow, triangle, red_, spriteTexture); }),
              0u);

    // The squares wait for the flush: nothing is on screen before it.
    BeginTestFrame();
    SetClearColor(0xFF000000u);
    ClearFrame();
    SetTexture(nullptr);
    SetModelTransform(Mat3::identity());
    DrawSquareAt(100, 100, 20);
    uint8_t before[4] = {};
    glReadPixels(100, 100, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, before);
    EXPECT_EQ(before[0], 0);
    ExpectPixel(100, 100, {255, 255, 255});

    MeshFree(triangle);
    MeshFree(yellow);
    UnloadTexture(spriteTexture);
}

// An opaque image drawn at a whole-number reduction is sampled from a smaller copy of it; the
// pixels are those of the image's own filter, and drawn anywhere else it is sampled as before.
TEST_F(DrawTest, SquaresAtWholeReductionsGiveThePixelsOfTheirOwnTexture)
{
    std::string noisePath = folder_ + "/noise.png";
    std::vector<uint32_t> noise(64 * 48);
    uint32_t state = 12345u;
    for (uint32_t& pixel : noise) {
        state = state * 1664525u + 1013904223u;
        pixel = 0xFF000000u | (state >> 8);
    }
    ASSERT_TRUE(WritePng(noisePath, 64, 48, noise));
    Texture* noiseTexture = LoadTexture(noisePath.c_str());
    ASSERT_NE(noiseTexture, nullptr);

    struct Case {
        const char* name;
        float x, y;  // the centre, in window pixels from the lower-left corner
        float width, height;
        bool modulated;
        bool afterDepthTest;  // drawn after a square that needs the depth buffer
    };
    const Case cases[] = {
        {"half size", 200, 150, 32, 24, false, false},
        {"a quarter by a half", 420, 300, 16, 24, false, false},
        {"mirrored", 610, 100, -32, 24, false, false},
        {"modulated", 100, 500, 32, 24, true, false},
        {"half size off the pixel grid", 300.5f, 450, 32, 24, false, false},
        {"in a frame with depth", 500, 480, 32, 24, false, true},
    };
    for (const Case& c : cases) {
        size_t differing = BytesDifferingWhenDrawnOneByOne(0xFF102030u, [&] {
            if (c.afterDepthTest) {
                DrawTiltedBlueSquare();
            }
            SetModColorEnabled(c.modulated);
            SetModColor(0xFFC08040u);
            SetTexture(noiseTexture);
            Vec2 centre(c.x - TestWindowWidth * 0.5f, c.y - TestWindowHeight * 0.5f);
            SetModelTransform(Transform(centre, Vec2(c.width, c.height), 0.0f).toMatrix());
            DrawMesh(square_);
        });
        EXPECT_EQ(differing, 0u) << c.name;
    }
    UnloadTexture(noiseTexture);
}

}  // namespace
