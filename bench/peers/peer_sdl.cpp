// The scene drawn by SDL_Renderer over its OpenGL driver as its experts would: batched, each run
// of squares with one image one SDL_RenderGeometry call, the images as linear-filtered textures,
// blended but for the opaque ones (SDL_BLENDMODE_NONE), and a window without the depth and stencil
// buffers SDL asks for by default (a 2D renderer uses neither, and a depth buffer keeps llvmpipe
// off its fast path).

#include "Lockstep.h"
#include "Scene.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    PeerArgs args;
    Scene scene;
    std::vector<SceneImage> images;
    if (!ReadPeerArgs(argc, argv, &args) || !ReadScene(args.scene, &scene) ||
        !LoadSceneImages(scene, &images)) {
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "peer_sdl: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("peer sdl", args.x, args.y, args.width, args.height, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "peer_sdl: %s\n", SDL_GetError());
        return 2;
    }
    // A frame copy (the still layer, drawn pixel for pixel) as SDL's own ARGB8888 texture,
    // sampled nearest, as one would for an exact background.
    auto makeTexture = [&](int index, SDL_BlendMode blend) -> SDL_Texture* {
        const SceneImage& image = images[index];
        bool copy = index < static_cast<int>(scene.frameCopies.size()) && scene.frameCopies[index];
        std::vector<uint8_t> pixels = copy ? BgraPixels(image) : image.pixels;
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, copy ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888,
                              SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width * 4) != 0) {
            std::fprintf(stderr, "peer_sdl: %s\n", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureScaleMode(texture, copy ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        return texture;
    };
    std::vector<SDL_Texture*> textures;
    for (size_t i = 0; i < images.size(); ++i) {
        textures.push_back(makeTexture(static_cast<int>(i), SDL_BLENDMODE_BLEND));
        if (textures.back() == nullptr) {
            return 2;
        }
    }
    // An opaque image drawn opaque gets a texture of its own without blending, so that a run never
    // changes the blend mode within one call.
    std::vector<SDL_Texture*> opaqueTextures(images.size(), nullptr);
    for (const SceneDraw& draw : scene.draws) {
        int index = ImageIndex(scene, draw);
        if (DrawsOpaque(images[index], draw) && opaqueTextures[index] == nullptr) {
            opaqueTextures[index] = makeTexture(index, SDL_BLENDMODE_NONE);
            if (opaqueTextures[index] == nullptr) {
                return 2;
            }
        }
    }

    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const int corner[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* runTexture = nullptr;
    auto drawRun = [&] {
        if (!indices.empty()) {
            SDL_RenderGeometry(renderer, runTexture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        vertices.clear();
        indices.clear();
    };
    PeerFrame frame;
    frame.draw = [&] {
        uint32_t clear = scene.clearColor;
        SDL_SetRenderDrawColor(renderer, (clear >> 16) & 0xFF, (clear >> 8) & 0xFF, clear & 0xFF, 0xFF);
        SDL_RenderClear(renderer);
        for (const SceneDraw& draw : scene.draws) {
            int index = ImageIndex(scene, draw);
            SDL_Texture* texture = DrawsOpaque(images[index], draw) ? opaqueTextures[index] : textures[index];
            if (texture != runTexture) {
                drawRun();
                runTexture = texture;
            }
            float corners[8];
            DrawCorners(draw, args.width, args.height, corners);
            uint8_t tint[4];
            DrawTint(draw, tint);
            int first = static_cast<int>(vertices.size());
            for (int i = 0; i < 4; ++i) {
                SDL_Vertex vertex;
                vertex.position = SDL_FPoint{corners[2 * i], corners[2 * i + 1]};
                vertex.color = SDL_Color{tint[0], tint[1], tint[2], tint[3]};
                vertex.tex_coord = SDL_FPoint{uv[2 * i], uv[2 * i + 1]};
                vertices.push_back(vertex);
            }
            for (int i : corner) {
                indices.push_back(first + i);
            }
        }
        drawRun();
        runTexture = nullptr;
        SDL_RenderFlush(renderer);
    };
    frame.present = [&] { SDL_RenderPresent(renderer); };
    int result = ServeLockstep(args, frame);
    for (SDL_Texture* texture : textures) {
        SDL_DestroyTexture(texture);
    }
    for (SDL_Texture* texture : opaqueTextures) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return result;
}
