#pragma once
// The side of a peer program that the driver (peers_bench) steps: every program of a comparison
// draws one frame when told, so that all of them meet the machine in the same moments.
//
// A program is started as `name SCENE WIDTH HEIGHT X Y PICTURE` with the driver's commands on
// file descriptor 3 and its answers on 4. It answers 0 once its window and images are ready; then
// 'f' draws a frame, presents it, waits for it to finish and answers its milliseconds; 'p' does
// the same but first writes the finished picture to PICTURE (a PPM) and answers 0, or -1 when
// it could not; 'h' answers the median time of the 'f' frames up to their presents (what the
// program took to hand the frame over), 'c' their mean CPU time over all the program's threads;
// 'q' or the end of the commands ends it.

#include <functional>
#include <vector>

struct PeerArgs {
    const char* scene = nullptr;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    const char* picture = nullptr;
};

// False, after a line on standard error, when the command line is not that of a peer.
bool ReadPeerArgs(int argc, char** argv, PeerArgs* args);

struct PeerFrame {
    std::function<void()> draw;     // the frame's clear and draws, all handed to the library
    std::function<void()> present;  // the library's own present
};

// Serves the driver until it stops; the program's exit code.
int ServeLockstep(const PeerArgs& args, const PeerFrame& frame);

// Writes the window's back buffer as a PPM, top row first.
bool WritePicture(const char* path, int width, int height);

// Reads a PPM that WritePicture wrote; false when it cannot.
bool ReadPicture(const char* path, int* width, int* height, std::vector<unsigned char>* rgb);
