// The scene drawn by SFML 2.5: each run of squares with the same image and blending one vertex
// array of triangles, the images as smooth, repeated textures under SFML's own alpha blending, and
// the opaque ones drawn with sf::BlendNone.

#include "Lockstep.h"
#include "Scene.h"

#include <SFML/Graphics.hpp>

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
    sf::RenderWindow window(
        sf::VideoMode(static_cast<unsigned>(args.width), static_cast<unsigned>(args.height)), "peer sfml",
        sf::Style::Titlebar | sf::Style::Close, sf::ContextSettings(0, 0, 0));
    window.setPosition(sf::Vector2i(args.x, args.y));
    window.setVerticalSyncEnabled(false);
    std::vector<sf::Texture> textures(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        if (!textures[i].create(static_cast<unsigned>(images[i].width),
                                static_cast<unsigned>(images[i].height))) {
            return 2;
        }
        textures[i].update(images[i].pixels.data());
        // A frame copy (the still layer, drawn pixel for pixel) sampled nearest, as one would for an
        // exact background; SFML uploads every texture as RGBA.
        bool copy = i < scene.frameCopies.size() && scene.frameCopies[i];
        textures[i].setSmooth(!copy);
        textures[i].setRepeated(!copy);
    }

    const int cornerOrder[6] = {0, 1, 2, 0, 2, 3};
    sf::VertexArray run(sf::Triangles);
    const sf::Texture* runTexture = nullptr;
    bool runOpaque = false;
    auto drawRun = [&] {
        if (run.getVertexCount() > 0) {
            window.draw(run, sf::RenderStates(runOpaque ? sf::BlendNone : sf::BlendAlpha, sf::Transform(),
                                              runTexture, nullptr));
            run.clear();
        }
    };
    PeerFrame frame;
    frame.draw = [&] {
        uint32_t clear = scene.clearColor;
        window.clear(sf::Color((clear >> 16) & 0xFF, (clear >> 8) & 0xFF, clear & 0xFF));
        for (const SceneDraw& draw : scene.draws) {
            int index = ImageIndex(scene, draw);
            const sf::Texture* texture = &textures[index];
            bool opaque = DrawsOpaque(images[index], draw);
            if (texture != runTexture || opaque != runOpaque) {
                drawRun();
                runTexture = texture;
                runOpaque = opaque;
            }
            float corners[8];
            DrawCorners(draw, args.width, args.height, corners);
            uint8_t tint[4];
            DrawTint(draw, tint);
            sf::Vector2f size(texture->getSize());
            const sf::Vector2f uv[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
            for (int corner : cornerOrder) {
                run.append(sf::Vertex(sf::Vector2f(corners[2 * corner], corners[2 * corner + 1]),
                                      sf::Color(tint[0], tint[1], tint[2], tint[3]), uv[corner]));
            }
        }
        drawRun();
        runTexture = nullptr;
    };
    frame.present = [&] { window.display(); };
    return ServeLockstep(args, frame);
}
