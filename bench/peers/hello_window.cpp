// A hello window: a plain SDL_Renderer program, the yardstick of the game's start. It opens a
// borderless window of the desktop's size, as the game's first frame is, decodes one 1600 x 1100
// PNG (the room's floor) with the game's decoder, draws it over the window and presents. The
// moment its first present returns is written to the descriptor BEATMIRE_FIRST_FRAME_FD names,
// as the game's probe writes its own, and the program ends. startup_bench runs the two in turn.

#include <SDL.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    const char* image = argc > 1 ? argv[1] : "data/Environment/Floor2.png";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "hello_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        std::fprintf(stderr, "hello_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("hello", 0, 0, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(image, &width, &height, &channels, 4);
    SDL_Texture* texture =
        renderer != nullptr && pixels != nullptr
            ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height)
            : nullptr;
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, pixels, width * 4) != 0) {
        std::fprintf(stderr, "hello_window: %s\n", pixels == nullptr ? image : SDL_GetError());
        return 2;
    }
    stbi_image_free(pixels);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* fd = std::getenv("BEATMIRE_FIRST_FRAME_FD");
    if (fd != nullptr) {
        FILE* out = fdopen(std::atoi(fd), "w");
        if (out == nullptr ||
            std::fprintf(out, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec) < 0) {
            return 3;
        }
        std::fclose(out);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
