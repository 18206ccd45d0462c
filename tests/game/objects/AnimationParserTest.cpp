/*
 * Feeds texts to parseAnimationData and checks its return value together with the frames it hands
 * back. One test walks a table of small texts, each pinning one rule of the format: a count line,
 * then a path line and a duration line per frame. The other sends 20000 pseudo-random texts and
 * checks only what must hold whatever the input. Both pass a pointer with a length and start each
 * parse from an empty frame list.
 */
#include "objects/Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Frame {
    std::string path;
    float duration;
};

// A true ok does not promise the counted number of frames. A bad duration ends the reading but
// keeps what came before: count 2 with the second duration "fast" still returns true, with one
// frame.
struct ParseCase {
    const char* what;
    // Held as std::string so that its size, not a terminator, gives the length; the case with a
    // NUL inside the path depends on this.
    std::string text;
    bool ok;
    std::vector<Frame> frames;
};

std::string repeat(char c, size_t n)
{
    return std::string(n, c);
}

TEST(AnimationParser, TokenAndLineRules)
{
    // The longest path line that is kept whole. One more character, the appended q, makes the path
    // empty, yet that frame's duration is still read.
    const std::string path255 = repeat('p', 255);
    const ParseCase cases[] = {
        {"two frames", "2\na.png\n0.5\nb b.png\n0.25\n", true, {{"a.png", 0.5f}, {"b b.png", 0.25f}}},
        {"CR LF is one line end",
         "2\r\na.png\r\n0.5\r\nb.png\r\n1\r\n",
         true,
         {{"a.png", 0.5f}, {"b.png", 1.0f}}},
        {"a lone CR belongs to the path", "1\na\rb\n1\n", true, {{"a\rb", 1.0f}}},
        {"no line end at the end", "1\na\n0.5", true, {{"a", 0.5f}}},
        {"count 0", "0\n", false, {}},
        {"negative count", "-3\na\n1\n", false, {}},
        {"empty file", "", false, {}},
        {"count not a number", "x\na\n1\n", false, {}},
        {"leading space before the count", " 1\na\n1\n", false, {}},
        {"count of 12 characters", "000000000001\na\n1\n", true, {{"a", 1.0f}}},
        {"count of 13 characters", "0000000000001\na\n1\n", false, {}},
        {"count as atoi reads it", "1-5\na\n1\n", true, {{"a", 1.0f}}},
        {"lone minus reads as 0", "-\na\n1\n", false, {}},
        {"count larger than the file", "999999999999\na\n1\nb\n2\n", true, {{"a", 1.0f}, {"b", 2.0f}}},
        {"one terminating character only: the space ends the count, the path is empty",
         "1 \na\n1\n",
         true,
         {}},
        {"duration as atof reads it",
         "3\na\n1.5.2\nb\n-.5\nc\n.\n",
         true,
         {{"a", 1.5f}, {"b", -0.5f}, {"c", 0.0f}}},
        {"duration of 16 characters", "1\na\n0.00000000000001\n", true, {{"a", 0.00000000000001f}}},
        {"duration of 17 characters stops reading", "2\na\n0.000000000000001\nb\n1\n", true, {}},
        {"missing duration at the end", "2\na\n1\nb\n", true, {{"a", 1.0f}}},
        {"duration with a leading space stops reading", "2\na\n 1\nb\n1\n", true, {}},
        {"duration not a number stops reading", "2\na\n1\nb\nfast\n", true, {{"a", 1.0f}}},
        {"path of 255 characters", "1\n" + path255 + "\n1\n", true, {{path255, 1.0f}}},
        {"path of 256 characters names no image, the next frame stays in step",
         "2\n" + path255 + "q\n1\nb\n2\n",
         true,
         {{"", 1.0f}, {"b", 2.0f}}},
        {"embedded NUL in a path", std::string("1\na\0b\n1\n", 8), true, {{std::string("a\0b", 3), 1.0f}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AnimationFrameSource> frames;
        EXPECT_EQ(parseAnimationData(c.text.data(), c.text.size(), frames), c.ok);
        // Stops the test on a size mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(frames.size(), c.frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].imagePath, c.frames[i].path);
            // The tolerance scales with the value, so even the duration of 0.00000000000001 is
            // told apart from 0.
            EXPECT_FLOAT_EQ(frames[i].duration, c.frames[i].duration);
        }
    }
}

// Random texts near the format (digits, signs, points, line ends, long runs) never make the
// parser read outside the text or return frames the text cannot hold. Under the sanitizers
// this also checks every byte read.
TEST(AnimationParser, RandomTextsStayInBounds)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(20261221);
    // The explicit \x00 is one of the 23 characters to draw from. The sizeof - 1 used below drops
    // only the literal's own terminator. Line ends are listed twice, which makes them twice as
    // likely as a digit.
    const char alphabet[] = "0123456789-.\n\r\r\n ab/\\\x00\xff";
    for (int iteration = 0; iteration < 20000; ++iteration) {
        size_t length = random() % 600;
        std::vector<char> text(length);
        for (size_t i = 0; i < length; ++i) {
            switch (random() % 8) {
            case 0:
                text[i] = static_cast<char>(random());
                break;
            case 1: {
                // A long run, to cross the token and line limits.
                size_t run = std::min<size_t>(length - i, random() % 300);
                char c = alphabet[random() % (sizeof alphabet - 1)];
                for (size_t j = 0; j < run; ++j) {
                    text[i + j] = c;
                }
                // The loop's own ++i supplies the last step: a run of 5 at i = 10 fills 10 to 14,
                // leaves i at 14, and the loop goes on at 15. The test for 0 keeps the unsigned
                // run - 1 from wrapping.
                i += run ? run - 1 : 0;
                break;
            }
            default:
                text[i] = alphabet[random() % (sizeof alphabet - 1)];
            }
        }
        // The parser gets exactly the bytes of the text: a copy on the heap, so that the
        // sanitizer sees a read one past its end.
        std::unique_ptr<char[]> exact(new char[length ? length : 1]);
        std::copy(text.begin(), text.end(), exact.get());
        std::vector<AnimationFrameSource> frames;
        bool ok = parseAnimationData(exact.get(), length, frames);
        // Only '\n' counts, because a lone CR is part of a path.
        size_t lineEnds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
        if (!ok) {
            ASSERT_TRUE(frames.empty());
        }
        // Every frame's path line ends with a line end.
        ASSERT_LE(frames.size(), lineEnds);
        for (const AnimationFrameSource& frame : frames) {
            ASSERT_LE(frame.imagePath.size(), AnimationPathLineMax);
            ASSERT_EQ(frame.imagePath.find('\n'), std::string::npos);
        }
    }
}

}  // namespace
