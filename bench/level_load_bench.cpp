// The level's load and its first init as Play starts them: the level's images, sounds and
// animation files read, then the first room read from the game's layout file and built. Each run
// starts from a level unloaded again, in one process with a warm file cache; the first run is
// shown on its own. Prints every run, the median and the 95th percentile.
//
// Run it from the source tree under a display:
//   xvfb-run -a -s "-screen 0 2560x1600x24" build/release/bench/level_load_bench

#include "GameIdentity.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "audio/AudioManager.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "screens/ScreenCommon.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int Runs = 11;

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

}  // namespace

int main()
{
    setenv("BEATMIRE_NO_DIALOGS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    applyGameIdentity();
    if (!SystemInit("Beatmire level load bench", 800, 600) || !audioManager.initialize()) {
        std::fprintf(stderr, "level_load_bench: no window, no OpenGL 3.3 or no sound\n");
        return 2;
    }
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    RegisterGameStates();
    setCameraStartValues();

    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        double start = ReadClockSeconds();
        levelLoad();
        levelInit();
        // Everything uploaded has reached the driver.
        glFinish();
        double took = (ReadClockSeconds() - start) * 1000.0;
        freeScreenAndSound();
        levelUnload();
        std::printf("run %2d: %.1f ms%s\n", run + 1, took, run == 0 ? " (the first)" : "");
        times.push_back(took);
    }
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    SystemExit();
    std::printf("level load and first init: median %.1f ms, p95 %.1f ms over %d runs\n",
                percentile(times, 0.5), percentile(times, 0.95), Runs);
    return 0;
}
