// Any bytes as a journal replayed by a session that takes its readings in the engine's order,
// frame after frame: the reader must stay inside the file, hand out only readings the engine can
// use, end in one close request and say that it fell short whenever it did.

#include "FuzzTargets.h"
#include "Platform/Platform.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes go to a file in memory, which the playback opens by name as it opens any journal.
bool writeJournal(const uint8_t* data, size_t size, char* path, size_t pathSize)
{
    static int file = -1;
    if (file < 0) {
        // Without a display the platform starts on SDL's dummy video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!PlatformInit())
            return false;
        file = memfd_create("journal", 0);
        if (file < 0)
            return false;
    }
    if (ftruncate(file, 0) != 0 || (size > 0 && pwrite(file, data, size, 0) != static_cast<ssize_t>(size)))
        return false;
    std::snprintf(path, pathSize, "/proc/self/fd/%d", file);
    return true;
}

}  // namespace

bool fuzzJournal(const uint8_t* data, size_t size)
{
    char path[64];
    if (!writeJournal(data, size, path, sizeof(path)))
        return true;
    if (!PlatformStartPlayback(path))
        return true;
    bool ok = true;
    int closes = 0;
    bool endedEarly = false;
    // Every frame reads at least one record, so a journal of n bytes lasts at most n frames.
    const size_t frameLimit = size + 2;
    size_t frames = 0;
    for (; frames < frameLimit && closes == 0; ++frames) {
        if (PlatformPerformanceFrequency() == 0)
            ok = false;
        PlatformPerformanceCounter();
        PlatformEvent event;
        size_t events = 0;
        while (PlatformPollEvent(&event)) {
            if (event.type > PlatformEventPadAdded || !std::isfinite(event.wheel) || ++events > size + 1)
                ok = false;
            if (event.type == PlatformEventClose)
                ++closes;
            if (!ok)
                break;
        }
        endedEarly = endedEarly || PlatformPlaybackEnded();
        int x = 0;
        int y = 0;
        PlatformGetCursorClientPosition(&x, &y);
        PlatformHasKeyboardFocus();
        PlatformIsCapsLockOn();
        for (int pad = 0; pad < PlatformMaxPads; ++pad) {
            PlatformPadState state;
            PlatformGetPadState(pad, &state);
        }
        PlatformCalendarTime();
        PlatformPerformanceCounter();
        endedEarly = endedEarly || PlatformPlaybackEnded();
        if (!ok)
            break;
    }
    // The session has ended, as the engine's shutdown ends it.
    PlatformShutdown();
    if (frames >= frameLimit && closes == 0)
        ok = false;
    if (endedEarly && !ReplayFellShort())
        ok = false;
    return ok;
}
