/* Loaded into the real game by startup_bench (LD_PRELOAD): at the first presented frame it writes
 * the monotonic clock's reading to the file descriptor named by BEATMIRE_FIRST_FRAME_FD and ends
 * the process at once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

void SDL_GL_SwapWindow(void* window)
{
    void (*swap)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (swap != NULL) {
        swap(window);
    }
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd = getenv("BEATMIRE_FIRST_FRAME_FD");
    if (fd != NULL) {
        char line[64];
        int length = snprintf(line, sizeof line, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
        if (write(atoi(fd), line, (size_t)length) < 0) {
            _exit(3);
        }
    }
    _exit(0);
}
