// spritegen: draws Beatmire's characters, shots, obstacles, pickups, floor, HUD pieces,
// icons and animation files. Usage: spritegen [output folder], default "data";
// spritegen --sheet FILE draws a contact sheet of the images instead;
// spritegen --desktop-icons FOLDER draws the menu icons of the desktop install;
// spritegen --windows FOLDER draws the Windows program's icon and the installer's page pictures.
#include "Art.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    spritegen::Jobs jobs;
    const bool desktop = argc > 2 && std::string(argv[1]) == "--desktop-icons";
    const bool windows = argc > 2 && std::string(argv[1]) == "--windows";
    if (desktop) {
        spritegen::AddDesktopIcons(jobs);
    } else if (windows) {
        spritegen::AddWindowsArt(jobs);
    } else {
        spritegen::AddCharacters(jobs);
        spritegen::AddItems(jobs);
        spritegen::AddIcons(jobs);
    }
    if (argc > 2 && std::string(argv[1]) == "--sheet") {
        if (artkit::WritePng(spritegen::DrawContactSheet(jobs), argv[2])) {
            return 0;
        }
        std::fprintf(stderr, "spritegen: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::string root = desktop || windows ? argv[2] : argc > 1 ? argv[1] : "data";

    // Every file depends only on its own drawing, so the jobs share out over a few threads
    // without changing a byte of the output.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const std::vector<uint8_t> bytes = jobs[i].make();
            const std::string path = root + "/" + jobs[i].path;
            if (bytes.empty() || !artkit::WriteFileBytes(path, bytes)) {
                std::fprintf(stderr, "spritegen: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < count; ++t) {
        threads.emplace_back(worker);
    }
    worker();
    for (std::thread& t : threads) {
        t.join();
    }
    if (!ok) {
        return 1;
    }
    std::printf("spritegen: wrote %zu files under %s\n", jobs.size(), root.c_str());
    return 0;
}
