// The densest room drawn by Beatmire's renderer beside three libraries a developer could pick
// instead: SDL_Renderer (OpenGL driver), SFML 2.5 (vertex arrays) and Allegro 5 (held drawing),
// and beside the floor of every frame, Beatmire clearing and presenting an empty scene.
//
// room_bench dumps the room's frame once (the scene and its picture); then, per window size and
// round, every program is started with the scene, and the programs are stepped in lockstep, one
// frame each in turn (the first of each turn moving on by one), so that all meet the machine in
// the same moments. Each frame is timed by its program from its first call to the finished
// present. Per size: each program's median and 95th percentile (medians over the rounds), its
// median over Beatmire's within each round, how far its picture differs from Beatmire's, and as
// the last line the best peer's median over Beatmire's (above 1: Beatmire is faster).
//
// A third argument names another build's peer_beatmire (say, one from before a change), which then
// runs in the same lockstep as "beatmire_other".
//
// Per size every program replays the frame the game drew at that size (room_bench dumps one for
// each), so the room's still layer comes as the image the game made of it. --room N replays the
// layout's room N (from 0) instead of the densest.
//
// Run it from the source tree on a display the largest window fits:
//   xvfb-run -a -s "-screen 0 1920x1440x24" build/release/bench/peers/peers_bench [frames] [rounds] [other]
//   [--room N]

#include "Lockstep.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* name;
    std::string executable;  // a path, or a name in this program's folder
    bool floor;              // draws the empty scene
    bool peer;               // one of the libraries compared with Beatmire
};

std::vector<Program> programs = {
    {"beatmire", "peer_beatmire", false, false}, {"sdl_renderer", "peer_sdl", false, true},
    {"sfml", "peer_sfml", false, true},          {"allegro", "peer_allegro", false, true},
    {"floor", "peer_beatmire", true, false},
};
const int MaxPrograms = 6;
const int WarmUpFrames = 20;

struct Size {
    int width, height;
};
const Size Sizes[] = {{800, 600}, {1600, 900}, {1920, 1080}, {1920, 1440}};

struct Running {
    pid_t pid = -1;
    int commands = -1;
    int answers = -1;
};

std::string ProgramFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return ".";
    }
    path[length] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.rfind('/'));
}

bool Start(const std::string& executable, const std::vector<std::string>& arguments, Running* running)
{
    // Close-on-exec, so that no program holds another's pipes open past the driver's end.
    int commands[2];
    int answers[2];
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0) {
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        // The command pipe becomes descriptor 3 and the answer pipe 4, whatever they were.
        int in = fcntl(commands[0], F_DUPFD, 10);
        int out = fcntl(answers[1], F_DUPFD, 10);
        dup2(in, 3);
        dup2(out, 4);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(executable.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    close(commands[0]);
    close(answers[1]);
    running->pid = pid;
    running->commands = commands[1];
    running->answers = answers[0];
    return true;
}

// Waits for the program's next answer; false when it has gone.
bool Receive(const Running& running, double* answer)
{
    size_t got = 0;
    char* bytes = reinterpret_cast<char*>(answer);
    while (got < sizeof(*answer)) {
        ssize_t n = read(running.answers, bytes + got, sizeof(*answer) - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

bool Step(const Running& running, char command, double* answer)
{
    return write(running.commands, &command, 1) == 1 && Receive(running, answer);
}

void Stop(Running* running)
{
    if (running->pid <= 0) {
        return;
    }
    char quit = 'q';
    if (write(running->commands, &quit, 1) != 1) {
        kill(running->pid, SIGTERM);
    }
    close(running->commands);
    close(running->answers);
    int status = 0;
    waitpid(running->pid, &status, 0);
    running->pid = -1;
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// The share of pixels of b unlike a's, and of those unlike by more than 16 in some channel;
// false when the pictures cannot be read or differ in size.
bool ComparePictures(const std::string& a, const std::string& b, double* differing, double* farOff)
{
    int wa = 0, ha = 0, wb = 0, hb = 0;
    std::vector<unsigned char> pa, pb;
    if (!ReadPicture(a.c_str(), &wa, &ha, &pa) || !ReadPicture(b.c_str(), &wb, &hb, &pb) || wa != wb ||
        ha != hb) {
        return false;
    }
    size_t count = 0, far = 0;
    for (size_t p = 0; p < pa.size(); p += 3) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            most = std::max(most, std::abs(static_cast<int>(pa[p + c]) - static_cast<int>(pb[p + c])));
        }
        count += most > 0 ? 1 : 0;
        far += most > 16 ? 1 : 0;
    }
    double pixels = static_cast<double>(pa.size() / 3);
    *differing = 100.0 * static_cast<double>(count) / pixels;
    *farOff = 100.0 * static_cast<double>(far) / pixels;
    return true;
}

struct Round {
    double median[MaxPrograms];
    double p95[MaxPrograms];
    double handover[MaxPrograms];
    double cpu[MaxPrograms];
    double residentMb[MaxPrograms];  // after the frames
    double peakMb[MaxPrograms];
};

// A line of a process's /proc status in megabytes (its figures are in kB), or 0.
double StatusMegabytes(pid_t pid, const char* field)
{
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) {
        return 0.0;
    }
    char line[256];
    double kilobytes = 0.0;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            kilobytes = std::atof(line + length + 1);
        }
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

// One round at one size: every program started, stepped in lockstep, its frames timed; the
// first round also keeps every program's picture.
bool RunRound(const std::string& folder, const std::string& work, const Size& size, int frames, bool pictures,
              Round* round)
{
    const int count = static_cast<int>(programs.size());
    Running running[MaxPrograms];
    bool ok = true;
    for (int p = 0; p < count && ok; ++p) {
        const Program& program = programs[p];
        std::string window = std::to_string(size.width) + "x" + std::to_string(size.height);
        std::string scene = work + (program.floor ? "/empty.txt" : "/scene-" + window + ".txt");
        std::string picture = work + "/" + program.name + "-" + window + ".ppm";
        // Every window at the display's corner, so that any display a window fits holds them all:
        // each program draws into its own back buffer, which the windows over it do not touch.
        std::vector<std::string> arguments = {
            scene, std::to_string(size.width), std::to_string(size.height), "0", "0", picture};
        double ready = 0.0;
        std::string path = program.executable.find('/') == std::string::npos
                               ? folder + "/" + program.executable
                               : program.executable;
        ok = Start(path, arguments, &running[p]) && Receive(running[p], &ready);
        if (!ok) {
            std::fprintf(stderr, "peers_bench: %s did not start\n", program.name);
        }
    }
    std::vector<double> times[MaxPrograms];
    for (int frame = 0; ok && frame < WarmUpFrames + frames; ++frame) {
        for (int turn = 0; ok && turn < count; ++turn) {
            int p = (frame + turn) % count;
            double ms = 0.0;
            ok = Step(running[p], 'f', &ms);
            if (frame >= WarmUpFrames) {
                times[p].push_back(ms);
            }
        }
    }
    for (int p = 0; ok && p < count; ++p) {
        ok = Step(running[p], 'h', &round->handover[p]) && Step(running[p], 'c', &round->cpu[p]);
        round->residentMb[p] = StatusMegabytes(running[p].pid, "VmRSS");
        round->peakMb[p] = StatusMegabytes(running[p].pid, "VmHWM");
    }
    for (int p = 0; ok && pictures && p < count; ++p) {
        double written = 0.0;
        ok = Step(running[p], 'p', &written) && written == 0.0;
    }
    for (int p = 0; p < count; ++p) {
        Stop(&running[p]);
    }
    for (int p = 0; p < count; ++p) {
        round->median[p] = Percentile(times[p], 0.5);
        round->p95[p] = Percentile(times[p], 0.95);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::string room;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--room") == 0 && i + 1 < argc) {
            room = argv[++i];
        } else {
            positional.push_back(argv[i]);
        }
    }
    int frames = positional.size() > 0 ? std::atoi(positional[0].c_str()) : 200;
    int rounds = positional.size() > 1 ? std::atoi(positional[1].c_str()) : 3;
    if (frames < 1 || rounds < 1 || positional.size() > 3) {
        std::fprintf(stderr,
                     "usage: peers_bench [frames per round] [rounds] [other peer_beatmire] [--room N]\n");
        return 2;
    }
    if (positional.size() > 2) {
        programs.push_back({"beatmire_other", positional[2], false, false});
    }
    std::string folder = ProgramFolder();
    char workTemplate[] = "/tmp/beatmire-peers-XXXXXX";
    if (mkdtemp(workTemplate) == nullptr) {
        return 2;
    }
    std::string work = workTemplate;
    std::string dump = std::string(BEATMIRE_ROOM_BENCH) + " --dump-scene " + work;
    if (!room.empty()) {
        dump += " --room " + std::to_string(std::atoi(room.c_str()));
    }
    if (std::system(dump.c_str()) != 0) {
        std::fprintf(stderr,
                     "peers_bench: room_bench could not dump the room (run it from the source tree)\n");
        return 2;
    }
    std::FILE* empty = std::fopen((work + "/empty.txt").c_str(), "w");
    if (empty == nullptr) {
        return 2;
    }
    std::fprintf(empty, "beatmire-scene 1\nclear FF000000\ntextures 0\ndraws 0\n");
    std::fclose(empty);

    std::printf("%d frames per program and round, %d rounds; medians over the rounds\n", frames, rounds);
    std::printf("%-11s %-14s %9s %8s %13s %11s %8s %7s %7s %17s\n", "window", "program", "median ms",
                "p95 ms", "over beatmire", "handover ms", "cpu ms", "rss MB", "peak MB", "pixels unlike");
    for (const Size& size : Sizes) {
        std::vector<Round> done;
        for (int r = 0; r < rounds; ++r) {
            Round round;
            if (!RunRound(folder, work, size, frames, r == 0, &round)) {
                return 1;
            }
            done.push_back(round);
        }
        char window[32];
        std::snprintf(window, sizeof(window), "%dx%d", size.width, size.height);
        std::string suffix = std::string("-") + window + ".ppm";
        const int count = static_cast<int>(programs.size());
        std::vector<double> bestOverOurs;
        for (const Round& round : done) {
            double best = 0.0;
            for (int p = 0; p < count; ++p) {
                if (programs[p].peer && (best == 0.0 || round.median[p] < best)) {
                    best = round.median[p];
                }
            }
            bestOverOurs.push_back(best / round.median[0]);
        }
        for (int p = 0; p < count; ++p) {
            std::vector<double> medians, p95s, overOurs, handovers, cpus, residents, peaks;
            for (const Round& round : done) {
                residents.push_back(round.residentMb[p]);
                peaks.push_back(round.peakMb[p]);
                medians.push_back(round.median[p]);
                p95s.push_back(round.p95[p]);
                handovers.push_back(round.handover[p]);
                cpus.push_back(round.cpu[p]);
                overOurs.push_back(round.median[p] / round.median[0]);
            }
            char unlike[64] = "";
            double differing = 0.0, farOff = 0.0;
            if (p > 0 && !programs[p].floor &&
                ComparePictures(work + "/beatmire" + suffix, work + "/" + programs[p].name + suffix,
                                &differing, &farOff)) {
                std::snprintf(unlike, sizeof(unlike), "%.1f%% (%.1f%% >16)", differing, farOff);
            }
            std::printf("%-11s %-14s %9.2f %8.2f %13.2f %11.2f %8.2f %7.1f %7.1f %17s\n", window,
                        programs[p].name, Percentile(medians, 0.5), Percentile(p95s, 0.5),
                        Percentile(overOurs, 0.5), Percentile(handovers, 0.5), Percentile(cpus, 0.5),
                        Percentile(residents, 0.5), Percentile(peaks, 0.5), unlike);
        }
        {
            double differing = 0.0, farOff = 0.0;
            if (ComparePictures(work + "/room" + suffix, work + "/beatmire" + suffix, &differing, &farOff)) {
                std::printf(
                    "%-11s beatmire's replay against room_bench's own frame: %.4f%% of pixels differ\n",
                    window, differing);
            }
        }
        std::printf("ratio best-peer/beatmire at %s: %.2f\n", window, Percentile(bestOverOurs, 0.5));
        std::fflush(stdout);
    }
    std::printf("the scene and every picture are in %s\n", work.c_str());
    return 0;
}
