// From exec to the first presented frame of the real game, beside a hello window (a plain
// SDL_Renderer program drawing one 1600 x 1100 PNG over a window of the same size): the two are
// started in turn, each as a whole process from the source tree, so that both meet the machine in
// the same moments. A small library loaded into the game reports the moment its first frame is
// handed to the window system and ends it; the hello window reports its own. The game starts
// with its default settings (fullscreen), from a settings folder of its own. Prints every pair,
// each program's median and 95th percentile, the median of the pairs' ratios, and the load
// average before and after.
//
// Run it from the source tree under a display:
//   xvfb-run -a -s "-screen 0 2560x1600x24" build/release/bench/startup_bench [runs]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double monotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Milliseconds from just before exec to the first frame, or a negative value when the run failed.
double timeOneStart(const char* program, const char* probe)
{
    int channel[2];
    if (pipe(channel) != 0) {
        return -1.0;
    }
    double start = monotonicSeconds();
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        setenv("BEATMIRE_FIRST_FRAME_FD", std::to_string(channel[1]).c_str(), 1);
        if (probe != nullptr) {
            setenv("LD_PRELOAD", probe, 1);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(channel[1]);
    char line[64] = {};
    ssize_t got = read(channel[0], line, sizeof(line) - 1);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    return (std::atof(line) - start) * 1000.0;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

std::string loadAverage()
{
    char text[128] = "?";
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fgets(text, sizeof(text), file) == nullptr) {
            text[0] = '\0';
        }
        std::fclose(file);
    }
    std::string load(text);
    return load.substr(0, load.find(' '));
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    // Another build's game, say one from before a change, started in the same turns.
    const char* other = argc > 2 ? argv[2] : nullptr;
    if (runs < 1 || argc > 3) {
        std::fprintf(stderr, "usage: startup_bench [runs] [another build's beatmire]\n");
        return 2;
    }
    char settings[] = "/tmp/beatmire-startup-XXXXXX";
    if (mkdtemp(settings) == nullptr) {
        return 2;
    }
    setenv("XDG_CONFIG_HOME", settings, 1);
    setenv("BEATMIRE_NO_DIALOGS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string before = loadAverage();
    std::vector<double> game, hello, ratios, others, otherRatios;
    for (int run = 0; run < runs; ++run) {
        double gameTook = timeOneStart(BEATMIRE_GAME, BEATMIRE_FIRST_FRAME_PROBE);
        double helloTook = timeOneStart(BEATMIRE_HELLO_WINDOW, nullptr);
        double otherTook = other != nullptr ? timeOneStart(other, BEATMIRE_FIRST_FRAME_PROBE) : 0.0;
        if (gameTook < 0.0 || helloTook < 0.0 || otherTook < 0.0) {
            std::fprintf(stderr, "startup_bench: %s did not show a frame (run it from the source tree)\n",
                         gameTook < 0.0 ? "the game" : (helloTook < 0.0 ? "the hello window" : other));
            return 2;
        }
        std::printf("run %2d: game %.1f ms, hello window %.1f ms", run + 1, gameTook, helloTook);
        if (other != nullptr) {
            std::printf(", other game %.1f ms", otherTook);
            others.push_back(otherTook);
            otherRatios.push_back(otherTook / helloTook);
        }
        std::printf("\n");
        game.push_back(gameTook);
        hello.push_back(helloTook);
        ratios.push_back(gameTook / helloTook);
    }
    std::printf("exec to first frame, game:         median %.1f ms, p95 %.1f ms over %d runs\n",
                percentile(game, 0.5), percentile(game, 0.95), runs);
    std::printf("exec to first frame, hello window: median %.1f ms, p95 %.1f ms\n", percentile(hello, 0.5),
                percentile(hello, 0.95));
    if (other != nullptr) {
        std::printf(
            "exec to first frame, other game:   median %.1f ms, p95 %.1f ms; over hello window %.2f\n",
            percentile(others, 0.5), percentile(others, 0.95), percentile(otherRatios, 0.5));
    }
    std::printf(
        "game over hello window: %.2f (median of the runs' ratios); load average %s before, %s after\n",
        percentile(ratios, 0.5), before.c_str(), loadAverage().c_str());
    std::string removeSettings = std::string("rm -rf ") + settings;
    return std::system(removeSettings.c_str()) == 0 ? 0 : 2;
}
