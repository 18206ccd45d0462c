// From exec to the first presented frame of the real game: the program is started ten times as a
// whole process, from the source tree, and a small library loaded into it reports the moment its
// first frame is handed to the window system, then ends it. Prints every run, the median and the
// 95th percentile.
//
// Run it from the source tree under a display:
//   xvfb-run -a -s "-screen 0 2560x1600x24" build/release/bench/startup_bench

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const int Runs = 10;

double monotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Milliseconds from just before exec to the first frame, or a negative value when the run failed.
double timeOneStart()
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
        setenv("LD_PRELOAD", BEATMIRE_FIRST_FRAME_PROBE, 1);
        execl(BEATMIRE_GAME, BEATMIRE_GAME, static_cast<char*>(nullptr));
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

}  // namespace

int main()
{
    setenv("BEATMIRE_NO_DIALOGS", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        double took = timeOneStart();
        if (took < 0.0) {
            std::fprintf(stderr,
                         "startup_bench: the game did not show a frame (run it from the source tree)\n");
            return 2;
        }
        std::printf("run %2d: %.1f ms\n", run + 1, took);
        times.push_back(took);
    }
    std::sort(times.begin(), times.end());
    std::printf("exec to first frame: median %.1f ms, p95 %.1f ms over %d runs\n",
                (times[Runs / 2 - 1] + times[Runs / 2]) / 2.0, times[(Runs * 95 + 99) / 100 - 1], Runs);
    return 0;
}
