/*
 * Turns command bytes into drawn frames and raw double answers, one answer for each byte but 'q',
 * so both ends stay in step. ReadPeerArgs runs first; ServeLockstep then needs a current OpenGL
 * context, since it calls glFinish itself and reads pixels through WritePicture. Timings gather in
 * ServeLockstep's locals, from 'f' frames alone, and the 'h' and 'c' answers are worked out from
 * them.
 */
#include "Lockstep.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

const int CommandFd = 3;
const int AnswerFd = 4;

double NowMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The CPU time of every thread of the process, the driver's rasterising threads among them.
double CpuMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper middle value: 1,
// 2, 3, 4 gives 3.
double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sends the double's bytes in the machine's own layout; a short write counts as a failure.
bool Answer(double value)
{
    return write(AnswerFd, &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value));
}

}  // namespace

bool ReadPeerArgs(int argc, char** argv, PeerArgs* args)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s SCENE WIDTH HEIGHT X Y PICTURE (started by peers_bench)\n", argv[0]);
        return false;
    }
    args->scene = argv[1];
    args->width = std::atoi(argv[2]);
    args->height = std::atoi(argv[3]);
    args->x = std::atoi(argv[4]);
    args->y = std::atoi(argv[5]);
    args->picture = argv[6];
    // atoi gives 0 for text that is no number, so such a size is refused here. A position may be
    // zero or negative.
    return args->width > 0 && args->height > 0;
}

int ServeLockstep(const PeerArgs& args, const PeerFrame& frame)
{
    if (!Answer(0.0)) {
        return 2;
    }
    std::vector<double> handovers;
    double cpuSpent = 0.0;
    char command = 0;
    // A closed pipe or a read error ends the loop as 'q' does, with exit code 0.
    while (read(CommandFd, &command, 1) == 1 && command != 'q') {
        if (command == 'h' || command == 'c') {
            double answer =
                command == 'c' ? (handovers.empty() ? 0.0 : cpuSpent / handovers.size()) : Median(handovers);
            if (!Answer(answer)) {
                return 2;
            }
            continue;
        }
        double start = NowMilliseconds();
        double cpuStart = CpuMilliseconds();
        frame.draw();
        // Taken before glFinish, so it covers the draw calls but not the wait for their rendering.
        double handedOver = NowMilliseconds();
        double answer = 0.0;
        if (command == 'p') {
            // The picture must be read before the present, as a swap leaves the back buffer's
            // contents undefined.
            glFinish();
            answer = WritePicture(args.picture, args.width, args.height) ? 0.0 : -1.0;
        }
        frame.present();
        glFinish();
        if (command == 'f') {
            answer = NowMilliseconds() - start;
            handovers.push_back(handedOver - start);
            cpuSpent += CpuMilliseconds() - cpuStart;
        }
        if (!Answer(answer)) {
            return 2;
        }
    }
    return 0;
}

bool WritePicture(const char* path, int width, int height)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    // OpenGL reads the bottom row first.
    for (int row = height - 1; row >= 0; --row) {
        for (int column = 0; column < width; ++column) {
            std::fwrite(&rgba[(static_cast<size_t>(row) * width + column) * 4], 1, 3, file);
        }
    }
    return std::fclose(file) == 0;
}

bool ReadPicture(const char* path, int* width, int* height, std::vector<unsigned char>* rgb)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    int maxValue = 0;
    // The fgetc takes exactly one newline, so pixel bytes that look like white space are kept. The
    // size limits cap the buffer at 16384 x 16384 x 3 = 805306368 bytes.
    bool ok = std::fscanf(file, "P6 %d %d %d", width, height, &maxValue) == 3 && maxValue == 255 &&
              *width > 0 && *height > 0 && *width <= 16384 && *height <= 16384 && std::fgetc(file) == '\n';
    if (ok) {
        rgb->resize(static_cast<size_t>(*width) * *height * 3);
        ok = std::fread(rgb->data(), 1, rgb->size(), file) == rgb->size();
    }
    std::fclose(file);
    return ok;
}
