#pragma once
// A real window with a real OpenGL context for the renderer's tests, brought up once per test
// program, and small tools to look at what was drawn.

#include <cstdint>
#include <string>
#include <vector>

// Client size of the test window when each test starts.
constexpr int TestWindowWidth = 800;
constexpr int TestWindowHeight = 600;

// Refreshes the client size the way the main loop does and starts a graphics frame.
void BeginTestFrame();
// Ends the debug interface's frame, as the main loop does before it swaps.
void EndTestFrame();

struct Pixel {
    int r, g, b;
};
// A pixel of the back buffer, from the lower-left corner of the client area.
Pixel ReadPixel(int x, int y);
// The whole back buffer as RGBA bytes, bottom row first.
std::vector<uint8_t> ReadFrame(int width, int height);

// Writes an RGBA image (rows top first) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argbPixels);
// A fresh folder for one test's files.
std::string MakeTempFolder();

// Captures what is written to a file descriptor (1 or 2) between Start and Stop.
class FdCapture {
public:
    explicit FdCapture(int fd);
    ~FdCapture();
    std::string Stop();

private:
    int fd_;
    int saved_;
    std::string path_;
};

// Restores the default 800 x 600 window at (100, 100) in windowed mode.
void ResetTestWindow();
