#include "GraphicsTestSupport.h"

#include "KEGraphicsOGL.h"
#include "KEGraphicsOGL/ImageDecode.h"
#include "KEMath.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// 3 x 2, rows top first: red, green, blue over white, black, yellow.
const std::vector<uint32_t> ThreeByTwo = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                          0xFFFFFFFFu, 0xFF000000u, 0xFFFFFF00u};

class TextureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder and image.
        folder_ = MakeTempFolder();
        ASSERT_FALSE(folder_.empty());
        imagePath_ = folder_ + "/three_by_two.png";
        ASSERT_TRUE(WritePng(imagePath_, 3, 2, ThreeByTwo));
    }

    std::string folder_;
    std::string imagePath_;
};

// Appends bits from the lowest up, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>* out) : out_(out) {}
    // Bit 0 of value goes first, into the lowest free bit of the last byte. Into an empty byte,
    // Put(1, 1) and then Put(1, 2) add the bits 1, 1, 0 and leave 0x03. Bits not yet reached stay
    // zero, which pads the final byte.
    void Put(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0) {
                out_->push_back(0);
            }
            out_->back() |= static_cast<uint8_t>(((value >> i) & 1u) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // Huffman codes go in from their highest bit.
    void PutCode(uint32_t code, int count)
    {
        // Handing Put one bit at a time reverses its order: 0x30 in 8 bits enters the stream as 0,
        // 0, 1, 1, 0, 0, 0, 0.
        for (int i = count - 1; i >= 0; --i) {
            Put((code >> i) & 1u, 1);
        }
    }

private:
    std::vector<uint8_t>* out_;
    // Bits taken in the last byte, 0 to 7. Zero means the next bit opens a new byte, so a writer
    // started on a vector that already holds bytes leaves those untouched.
    int used_ = 0;
};

// PNG lengths, sizes and checksums are stored highest byte first: 3 becomes 00 00 00 03.
void PutBigEndian(std::vector<uint8_t>* out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Writes a chunk as length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data. type must point to at least four characters.
void PutChunk(std::vector<uint8_t>* file, const char* type, const std::vector<uint8_t>& data)
{
    PutBigEndian(file, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> checked(type, type + 4);
    checked.insert(checked.end(), data.begin(), data.end());
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : checked) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // CRC-32 one bit at a time. 0u - (crc & 1u) is all ones when the bit shifted out is 1
            // and zero otherwise, so the polynomial is mixed in just for the ones, without a
            // branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    file->insert(file->end(), checked.begin(), checked.end());
    PutBigEndian(file, ~crc);
}

// A valid RGBA PNG of the given size whose pixels are all transparent black. Its data is one run
// of zero bytes compressed with deflate's fixed codes, so the file stays a few megabytes however
// many pixels it declares.
std::vector<uint8_t> TransparentPng(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(&header, width);
    PutBigEndian(&header, height);
    // Eight bits per sample and colour type 6, which is RGBA, then the standard compression and
    // filter methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(&file, "IHDR", header);

    // Every row is its filter byte and its pixels, all zero.
    const uint64_t total = static_cast<uint64_t>(height) * (1 + 4 * static_cast<uint64_t>(width));
    // The two-byte zlib header. PNG requires the zlib wrapping around the deflate data, and the
    // checksum at the end belongs to it as well.
    std::vector<uint8_t> stream = {0x78, 0x01};
    BitWriter bits(&stream);
    bits.Put(1, 1);         // the last block
    bits.Put(1, 2);         // fixed codes
    bits.PutCode(0x30, 8);  // literal 0
    // The first zero had to be a literal, because a copy needs an earlier byte to refer to. height
    // must be at least 1, or total is 0 and this subtraction wraps.
    uint64_t left = total - 1;
    // Each pass spends 13 bits on 258 bytes by copying the byte before over and over. The
    // 1,024,016,000 bytes of a 16000 x 16000 image take about 3.97 million passes, some 6.4
    // megabytes of file.
    for (; left >= 258; left -= 258) {
        bits.PutCode(0xC5, 8);  // length 258
        bits.PutCode(0, 5);     // distance 1
    }
    // At most 257 bytes remain here, few enough to write as plain literals.
    for (; left > 0; --left) {
        bits.PutCode(0x30, 8);
    }
    bits.PutCode(0, 7);  // end of block
    // The checksum of n zero bytes: the running sum stays 1 and the sum of sums is n.
    PutBigEndian(&stream, static_cast<uint32_t>((total % 65521) << 16 | 1));
    PutChunk(&file, "IDAT", stream);
    PutChunk(&file, "IEND", {});
    return file;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that it runs even after a short write. Its own result counts too,
    // because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

// The value is a high-water mark that does not fall when memory is released, so the difference of
// two readings is the growth beyond the earlier peak. Linux reports it in kilobytes.
long PeakResidentKilobytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Turns four bytes in R, G, B, A order into the 0xAARRGGBB form of the expected colours: 255, 0,
// 0, 255 gives 0xFFFF0000. The casts come before the shifts because 255 << 24 does not fit a
// signed int.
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
    // GL returns the row at texture coordinate 0 first. The file's lower row therefore leads and
    // its upper row follows, with the order inside each row unchanged.
    const uint32_t expected[6] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFF00u,
                                  0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Argb(&stored[i * 4]), expected[i]) << "texel " << i;
    }

    UnloadTexture(texture);
    // Unloading null has to be accepted and must leave the count alone; other tests rely on it for
    // loads that were refused.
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
    // The unit square is centred on its position and the world's origin is the middle of the
    // window. The square therefore reaches from -250 - 150 = -400 and -200 - 100 = -300, the
    // lower-left corner of an 800 x 600 window.
    SetModelTransform(Transform(Vec2(-250.0f, -200.0f), Vec2(300.0f, 200.0f), 0.0f).toMatrix());
    DrawMesh(square);

    // The same square with the coordinates shifted by one texture width shows the same picture.
    Mat3 shift = Mat3::identity();
    // Element 2 is the x translation, so the coordinates run from 1 to 2 and show the picture only
    // if the texture repeats.
    shift.m[2] = 1.0f;
    SetTextureTransform(&shift);
    SetModelTransform(Transform(Vec2(150.0f, -200.0f), Vec2(300.0f, 200.0f), 0.0f).toMatrix());
    DrawMesh(square);
    // The texture transform stays set between draws, so it is cleared before anything else is
    // drawn.
    SetTextureTransform(nullptr);

    struct Probe {
        int x, y;
        Pixel expected;
    };
    // Window y counts from the bottom, so y = 150 lies in the picture's upper row and y = 50 in
    // the lower one. The second square starts at x = 400, which makes 450 its red texel and 650
    // its yellow one. x = 350 falls in the gap and shows the clear colour.
    const Probe probes[] = {
        {50, 150, {255, 0, 0}},    {150, 150, {0, 255, 0}},  {250, 150, {0, 0, 255}},
        {50, 50, {255, 255, 255}}, {150, 50, {0, 0, 0}},     {250, 50, {255, 255, 0}},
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

// A load in the middle of a frame leaves the draw state as it was: the texture set before it is
// the one the next draws show, whether set again or not, in both ways of drawing.
TEST_F(TextureTest, ALoadBetweenDrawsKeepsTheTextureThatWasSet)
{
    std::string redPath = folder_ + "/red.png";
    std::string bluePath = folder_ + "/blue.png";
    ASSERT_TRUE(WritePng(redPath, 1, 1, {0xFFFF0000u}));
    ASSERT_TRUE(WritePng(bluePath, 1, 1, {0xFF0000FFu}));
    Mesh* square = CreateUnitSquareMesh(0xFFFFFFFFu);
    for (bool batched : {false, true}) {
        SetQuadBatching(batched);
        Texture* red = LoadTexture(redPath.c_str());
        ASSERT_NE(red, nullptr);

        BeginTestFrame();
        SetTexture(red);
        SetModelTransform(Transform(Vec2(-300.0f, 0.0f), Vec2(100.0f, 100.0f), 0.0f).toMatrix());
        DrawMesh(square);
        // No texture is set between this load and the next draw, so blue would appear in the
        // middle square if the load left its own texture in place. The third square sets red
        // again, which catches a remembered texture that no longer matches the one GL has bound.
        Texture* blue = LoadTexture(bluePath.c_str());
        ASSERT_NE(blue, nullptr);
        SetModelTransform(Transform(Vec2(0.0f, 0.0f), Vec2(100.0f, 100.0f), 0.0f).toMatrix());
        DrawMesh(square);
        SetTexture(red);
        SetModelTransform(Transform(Vec2(300.0f, 0.0f), Vec2(100.0f, 100.0f), 0.0f).toMatrix());
        DrawMesh(square);

        // The squares' centres: world x of -300, 0 and 300 plus half the window width of 400.
        for (int x : {100, 400, 700}) {
            Pixel got = ReadPixel(x, 300);
            EXPECT_EQ(got.r, 255) << x << (batched ? " batched" : " one per draw");
            EXPECT_EQ(got.b, 0) << x << (batched ? " batched" : " one per draw");
        }
        EndTestFrame();
        UnloadTexture(blue);
        UnloadTexture(red);
    }
    SetQuadBatching(true);
    MeshFree(square);
}

TEST_F(TextureTest, EveryLoadIsItsOwnTexture)
{
    int before = RegisteredTextureCount();
    Texture* first = LoadTexture(imagePath_.c_str());
    Texture* second = LoadTexture(imagePath_.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Loads of one path are not shared: each call gives a new GL name and a new registration, and
    // each needs its own unload.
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
    // room includes the slash before the folder name. From a 20-character folder the path grows to
    // 121, 222, 323 and 424, then a last name of 76 characters brings it to 501, and the 10
    // characters of the file name make 511.
    while (path.size() + fileName.size() < 511) {
        size_t room = 511 - fileName.size() - path.size();
        size_t length = std::min<size_t>(room - 1, 100);
        // With room for one character a folder cannot be added, since its slash would use it up.
        // The file name takes that character instead.
        if (length == 0) {
            break;
        }
        path += "/" + std::string(length, 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    std::string name = fileName;
    // Inserted at index 1, behind the leading slash, so the filler lengthens the name and not the
    // folder part. It is empty when the folders already filled the path exactly.
    name.insert(1, std::string(511 - path.size() - fileName.size(), 'f'));
    path += name;
    ASSERT_EQ(path.size(), 511u);
    ASSERT_TRUE(WritePng(path, 3, 2, ThreeByTwo));

    Texture* accepted = LoadTexture(path.c_str());
    EXPECT_NE(accepted, nullptr);
    UnloadTexture(accepted);

    // One more slash names the same file in 512 characters.
    std::string longer = path;
    // A doubled slash counts as one in a POSIX path, so the file exists and can be read, and the
    // length alone is left as the ground for refusal.
    longer.insert(folder_.size(), "/");
    ASSERT_EQ(longer.size(), 512u);
    int before = RegisteredTextureCount();
    EXPECT_EQ(LoadTexture(longer.c_str()), nullptr);

    EXPECT_EQ(LoadTexture((folder_ + "/missing.png").c_str()), nullptr);
    std::string notAnImage = folder_ + "/not_an_image.png";
    FILE* file = std::fopen(notAnImage.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Begins with the first bytes of the PNG signature and then departs from it, so a look at the
    // start of the file is not enough to accept it.
    std::fputs("\x89PNG but not really", file);
    std::fclose(file);
    EXPECT_EQ(LoadTexture(notAnImage.c_str()), nullptr);
    EXPECT_EQ(LoadTexture(nullptr), nullptr);
    EXPECT_EQ(RegisteredTextureCount(), before);
}

TEST_F(TextureTest, RefusesImagesBeyondTheSideBoundAsItRefusesBadData)
{
    GLint deviceMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceMax);
    // The smaller of the two limits decides, so the test holds on devices with either one lower.
    // The cases try each side on its own, exactly at the bound and one beyond it.
    const uint32_t bound = static_cast<uint32_t>(std::min<GLint>(deviceMax, MaxImageSide));
    struct Case {
        uint32_t width, height;
    };
    const Case cases[] = {{bound, 1}, {1, bound}, {bound + 1, 1}, {1, bound + 1}};
    for (const Case& c : cases) {
        std::string path = folder_ + "/" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png";
        ASSERT_TRUE(WriteFile(path, TransparentPng(c.width, c.height)));
        int before = RegisteredTextureCount();
        // Descriptors 1 and 2 are standard output and standard error. Both captures are in place
        // before the load so that they catch whatever it prints.
        FdCapture output(1);
        FdCapture errors(2);
        Texture* texture = LoadTexture(path.c_str());
        EXPECT_EQ(errors.Stop(), "");
        EXPECT_EQ(output.Stop(), "");
        bool fits = c.width <= bound && c.height <= bound;
        EXPECT_EQ(texture != nullptr, fits) << c.width << " x " << c.height;
        EXPECT_EQ(RegisteredTextureCount(), before + (fits ? 1 : 0));
        UnloadTexture(texture);
    }
}

// 16000 x 16000 pixels would be a gigabyte decoded; the header alone refuses it.
TEST_F(TextureTest, AHugeDeclaredImageIsRefusedWithoutBeingDecoded)
{
    std::string path = folder_ + "/huge.png";
    ASSERT_TRUE(WriteFile(path, TransparentPng(16000, 16000)));
    // Read after the file has been built and written, so the memory used for that is already part
    // of the peak.
    long peakBefore = PeakResidentKilobytes();
    EXPECT_EQ(LoadTexture(path.c_str()), nullptr);
    // 64 megabytes leave ample room for reading the compressed file, while the decoded pixels
    // would take 16000 x 16000 x 4 = 1,024,000,000 bytes.
    EXPECT_LT(PeakResidentKilobytes() - peakBefore, 64 * 1024);
}

// A list loads as the same loads one after another would: the same sizes and paths, texture
// names in list order, and null wherever a single load fails; loaded at once or in the background,
// where the paths are the load's own (the caller's strings are gone before it finishes) and
// nothing is uploaded before the finish.
TEST_F(TextureTest, ALoadedListMatchesItsLoadsOneByOne)
{
    std::string wide = folder_ + "/wide.png";
    ASSERT_TRUE(WriteFile(wide, TransparentPng(MaxImageSide + 1, 1)));
    std::string small = folder_ + "/small.png";
    ASSERT_TRUE(WritePng(small, 1, 1, {0xFF00FF00u}));
    std::string broken = folder_ + "/broken.png";
    ASSERT_TRUE(WriteFile(broken, {0x89, 'P', 'N', 'G'}));
    std::string tooLong(TexturePathCapacity, 'x');
    const std::string missing = folder_ + "/missing.png";
    const char* const paths[] = {imagePath_.c_str(), missing.c_str(), small.c_str(),   nullptr,
                                 broken.c_str(),     wide.c_str(),    tooLong.c_str(), imagePath_.c_str()};
    const int count = static_cast<int>(sizeof(paths) / sizeof(paths[0]));

    int before = RegisteredTextureCount();
    Texture* oneByOne[count];
    for (int i = 0; i < count; ++i) {
        oneByOne[i] = LoadTexture(paths[i]);
    }
    for (bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "in the background" : "at once");
        Texture* listed[count];
        if (inBackground) {
            std::vector<std::string> copies;
            std::vector<const char*> given;
            for (const char* path : paths) {
                copies.push_back(path != nullptr ? path : "");
            }
            for (int i = 0; i < count; ++i) {
                given.push_back(paths[i] != nullptr ? copies[i].c_str() : nullptr);
            }
            int registered = RegisteredTextureCount();
            TextureLoad* load = StartLoadingTextures(given.data(), count);
            ASSERT_NE(load, nullptr);
            copies.assign(copies.size(), std::string(TexturePathCapacity - 1, '?'));
            for (int wait = 0; wait < 1000 && !TexturesDecoded(load); ++wait) {
                usleep(5000);
            }
            EXPECT_TRUE(TexturesDecoded(load));
            EXPECT_EQ(RegisteredTextureCount(), registered);
            FinishLoadingTextures(load, listed);
        } else {
            LoadTextures(paths, count, listed);
        }
        GLuint lastName = 0;
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(listed[i] != nullptr, oneByOne[i] != nullptr) << i;
            if (listed[i] == nullptr) {
                continue;
            }
            EXPECT_EQ(listed[i]->width, oneByOne[i]->width) << i;
            EXPECT_EQ(listed[i]->height, oneByOne[i]->height) << i;
            EXPECT_STREQ(listed[i]->path, oneByOne[i]->path) << i;
            EXPECT_GT(listed[i]->id, lastName) << "named in list order";
            lastName = listed[i]->id;
        }
        EXPECT_EQ(RegisteredTextureCount(), before + 6);

        std::vector<uint8_t> stored(4);
        glBindTexture(GL_TEXTURE_2D, listed[2]->id);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, stored.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(Argb(stored.data()), 0xFF00FF00u);
        for (int i = 0; i < count; ++i) {
            UnloadTexture(listed[i]);
        }
    }
    for (int i = 0; i < count; ++i) {
        UnloadTexture(oneByOne[i]);
    }
    EXPECT_EQ(RegisteredTextureCount(), before);
    EXPECT_EQ(StartLoadingTextures(paths, 0), nullptr);
    EXPECT_TRUE(TexturesDecoded(nullptr));
    FinishLoadingTextures(nullptr, nullptr);
}

// A list of one starts no decoding thread: the loading thread decodes it alone.
TEST_F(TextureTest, AListOfOneIsDecodedByTheLoadingThread)
{
    const char* const paths[] = {imagePath_.c_str()};
    Texture* listed = nullptr;
    // The address of one pointer serves as a result array of length one.
    LoadTextures(paths, 1, &listed);
    ASSERT_NE(listed, nullptr);
    Texture* alone = LoadTexture(paths[0]);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(listed->width, alone->width);
    EXPECT_EQ(listed->height, alone->height);
    UnloadTexture(listed);
    UnloadTexture(alone);
}

TEST(DecodeTextureImage, GivesTheBottomRowFirstWithinTheCallersBound)
{
    std::string path = MakeTempFolder() + "/three_by_two.png";
    ASSERT_TRUE(WritePng(path, 3, 2, ThreeByTwo));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadImageFile(path.c_str(), &bytes));

    DecodedImage image;
    // The bound applies to the longer side: a width of 3 fails against 2 and passes against 3. A
    // refusal leaves pixels null, so there is nothing to free.
    EXPECT_FALSE(DecodeTextureImage(bytes.data(), bytes.size(), 2, &image));
    EXPECT_EQ(image.pixels, nullptr);
    ASSERT_TRUE(DecodeTextureImage(bytes.data(), bytes.size(), 3, &image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(Argb(image.pixels), ThreeByTwo[3]);
    // One row of 3 pixels at 4 bytes each further on starts the upper row, whose first pixel is
    // red.
    EXPECT_EQ(Argb(image.pixels + 3 * 4), ThreeByTwo[0]);
    FreeDecodedImage(&image);

    // No bytes at all, the 8-byte PNG signature alone, and a file broken off halfway.
    for (size_t cut : {size_t(0), size_t(8), bytes.size() / 2}) {
        EXPECT_FALSE(DecodeTextureImage(bytes.data(), cut, MaxImageSide, &image)) << cut;
    }
    EXPECT_FALSE(DecodeTextureImage(nullptr, 0, MaxImageSide, &image));
}

}  // namespace

// A copy of the frame, drawn back over another picture pixel for pixel, gives back the frame's
// pixels exactly, blended edges and all; it is refused for any other texture and when larger than
// the client area, and released as any texture is.
TEST_F(TextureTest, AFrameCopyDrawnBackGivesTheFramesPixels)
{
    Texture* image = LoadTexture(imagePath_.c_str());
    ASSERT_NE(image, nullptr);
    Mesh* square = CreateUnitSquareMesh(0xFFFFFFFFu);
    int before = RegisteredTextureCount();
    Texture* copy = CreateFrameCopyTexture(800, 600);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(RegisteredTextureCount(), before + 1);
    EXPECT_EQ(CreateFrameCopyTexture(0, 600), nullptr);
    Texture* tooLarge = CreateFrameCopyTexture(801, 600);
    ASSERT_NE(tooLarge, nullptr);

    BeginTestFrame();
    SetClearColor(0xFF204060u);
    ClearFrame();
    // Off the texel grid and half transparent, so the filter and the blending both make new values.
    SetTexture(image);
    SetModColorEnabled(true);
    SetModColor(0x80FFFFFFu);
    SetModelTransform(Transform(Vec2(10.3f, -7.7f), Vec2(333.3f, 211.1f), 0.4f).toMatrix());
    DrawMesh(square);
    SetModColorEnabled(false);
    EXPECT_TRUE(CopyFrameToTexture(copy));
    EXPECT_FALSE(CopyFrameToTexture(image));
    EXPECT_FALSE(CopyFrameToTexture(nullptr));
    EXPECT_FALSE(CopyFrameToTexture(tooLarge));
    std::vector<uint8_t> drawn = ReadFrame(800, 600);

    SetClearColor(0xFFFFFFFFu);
    ClearFrame();
    SetTexture(copy);
    SetModelTransform(Transform(Vec2(0.0f, 0.0f), Vec2(800.0f, 600.0f), 0.0f).toMatrix());
    DrawMesh(square);
    EXPECT_TRUE(ReadFrame(800, 600) == drawn);
    EndTestFrame();

    MeshFree(square);
    UnloadTexture(tooLarge);
    UnloadTexture(copy);
    UnloadTexture(image);
    EXPECT_EQ(RegisteredTextureCount(), before - 1);
}

// Released pixels leave the record (its size and path) and free the driver's texels; restored,
// the same texels are back in the same record. A list passes over null entries, frame copies and
// textures it did not release; an image gone from disk meanwhile stays without texels.
TEST_F(TextureTest, ReleasedPixelsComeBackWhenRestored)
{
    std::string doomed = folder_ + "/doomed.png";
    ASSERT_TRUE(WritePng(doomed, 2, 1, {0xFF0000FFu, 0xFFFF0000u}));
    Texture* image = LoadTexture(imagePath_.c_str());
    Texture* gone = LoadTexture(doomed.c_str());
    Texture* kept = LoadTexture(imagePath_.c_str());
    Texture* copy = CreateFrameCopyTexture(4, 4);
    ASSERT_TRUE(image != nullptr && gone != nullptr && kept != nullptr && copy != nullptr);
    auto stored = [](const Texture* texture) {
        GLint width = 0;
        GLint height = 0;
        glBindTexture(GL_TEXTURE_2D, texture->id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
        if (!texels.empty()) {
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        return texels;
    };
    std::vector<uint8_t> before = stored(image);
    ASSERT_EQ(before.size(), 3u * 2u * 4u);
    int registered = RegisteredTextureCount();

    Texture* released[] = {image, nullptr, gone, copy, image};
    ReleaseTexturePixels(released, 5);
    EXPECT_TRUE(stored(image).empty());
    EXPECT_TRUE(stored(gone).empty());
    EXPECT_EQ(stored(copy).size(), 4u * 4u * 4u);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(std::string(image->path), imagePath_);
    EXPECT_EQ(RegisteredTextureCount(), registered);

    ASSERT_EQ(std::remove(doomed.c_str()), 0);
    Texture* restored[] = {image, gone, kept, nullptr};
    RestoreTexturePixels(restored, 4);
    EXPECT_EQ(stored(image), before);
    EXPECT_TRUE(stored(gone).empty());
    EXPECT_EQ(stored(kept), before);
    EXPECT_EQ(RegisteredTextureCount(), registered);

    UnloadTexture(copy);
    UnloadTexture(kept);
    UnloadTexture(gone);
    UnloadTexture(image);
    EXPECT_EQ(RegisteredTextureCount(), registered - 4);
}
