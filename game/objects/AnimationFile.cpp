// The reader of Animation Data texts, kept apart from the loader so that it can be fuzzed alone.

#include "objects/Animation.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// The text as the file's reader sees it: a CR LF pair reads as one line end.
class TextReader {
public:
    TextReader(const char* text, size_t size) : next(text), end(text + size) {}

    bool atEnd() const { return next == end; }

    // The next character, or -1 at the end of the text.
    int get()
    {
        if (next == end)
            return -1;
        char c = *next++;
        if (c == '\r' && next != end && *next == '\n') {
            ++next;
            return '\n';
        }
        return static_cast<unsigned char>(c);
    }

private:
    const char* next;
    const char* end;
};

bool isIntegerChar(int c)
{
    return c == '-' || (c >= '0' && c <= '9');
}

bool isDecimalChar(int c)
{
    return isIntegerChar(c) || c == '.';
}

// A run of accepted characters starting right here, ended by (and consuming) the first other
// character or the end of the text. False for an empty run or one longer than maxLength.
bool readToken(TextReader& reader, bool (*accepts)(int), size_t maxLength, char* token)
{
    size_t length = 0;
    bool tooLong = false;
    for (int c = reader.get(); c >= 0 && accepts(c); c = reader.get()) {
        if (length == maxLength)
            tooLong = true;
        else
            token[length++] = static_cast<char>(c);
    }
    token[length] = '\0';
    return length > 0 && !tooLong;
}

bool readCount(TextReader& reader, int32_t* count)
{
    char token[AnimationCountTokenMax + 1];
    if (!readToken(reader, isIntegerChar, AnimationCountTokenMax, token))
        return false;
    // Twelve characters always fit a long; the int range is then kept without overflow.
    long value = std::strtol(token, nullptr, 10);
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    *count = static_cast<int32_t>(value);
    return true;
}

bool readDuration(TextReader& reader, float* duration)
{
    char token[AnimationDurationTokenMax + 1];
    if (!readToken(reader, isDecimalChar, AnimationDurationTokenMax, token))
        return false;
    *duration = static_cast<float>(std::strtod(token, nullptr));
    return true;
}

// Every character up to the line end, which is consumed. False at the end of the text.
bool readPathLine(TextReader& reader, std::string* path)
{
    if (reader.atEnd())
        return false;
    path->clear();
    bool tooLong = false;
    for (int c = reader.get(); c >= 0 && c != '\n'; c = reader.get()) {
        if (path->size() == AnimationPathLineMax)
            tooLong = true;
        else
            path->push_back(static_cast<char>(c));
    }
    if (tooLong)
        path->clear();
    return true;
}

} // namespace

bool parseAnimationData(const char* text, size_t size, std::vector<AnimationFrameSource>& frames)
{
    TextReader reader(text, size);
    int32_t count = 0;
    if (!readCount(reader, &count) || count < 1)
        return false;
    for (int32_t i = 0; i < count && i < AnimationMaxFrames; ++i) {
        AnimationFrameSource frame;
        if (!readPathLine(reader, &frame.imagePath) || !readDuration(reader, &frame.duration))
            break;
        frames.push_back(frame);
    }
    return true;
}
