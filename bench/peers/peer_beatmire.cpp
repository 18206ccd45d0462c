// The scene drawn by Beatmire's own renderer, as the game draws a room: every square a game
// object drawn through the camera, batched, in the main loop's frame order, and the still layer
// as the game puts it back. An empty scene gives
// the floor of every frame: the clears and the present alone.

#include "Lockstep.h"
#include "Scene.h"

#include "EngineState.h"
#include "GameIdentity.h"
#include "KEDebugUI.h"
#include "KEGraphicsOGL.h"
#include "KESystem.h"
#include "KEWindow.h"
#include "Platform/Platform.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/ScreenCommon.h"

#include <cstdlib>
#include <vector>

namespace {

// An image the game drew as a copy of its frame: drawn as a square into the first frame and
// copied, as the game makes it, then the copy drawn in every later frame.
struct copiedSquare : GameObject {
    Texture* copy = nullptr;
    bool copied = false;

    void draw(const Mat3* cameraMatrix) override
    {
        if (copied) {
            texture = copy;
            GameObject::draw(cameraMatrix);
            return;
        }
        GameObject::draw(cameraMatrix);
        copied = CopyFrameToTexture(copy);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    PeerArgs args;
    Scene scene;
    if (!ReadPeerArgs(argc, argv, &args) || !ReadScene(args.scene, &scene)) {
        return 2;
    }
    setenv("BEATMIRE_NO_DIALOGS", "1", 1);
    applyGameIdentity();
    if (!SystemInit("peer beatmire", args.width, args.height)) {
        return 2;
    }
    PlatformSetWindowPosition(args.x, args.y);
    unitSquareMesh = CreateUnitSquareMesh(0xFFFFFFFF);
    std::vector<const char*> paths;
    for (const std::string& path : scene.texturePaths) {
        paths.push_back(path.c_str());
    }
    std::vector<Texture*> textures(paths.size());
    LoadTextures(paths.data(), static_cast<int>(paths.size()), textures.data());
    for (size_t i = 0; i < textures.size(); ++i) {
        if (textures[i] == nullptr) {
            return 2;
        }
    }
    setCameraStartValues();
    camera.clearColor = scene.clearColor;
    std::vector<Texture*> copies;
    for (const SceneDraw& draw : scene.draws) {
        bool copied = draw.texture >= 0 && scene.frameCopies[draw.texture];
        GameObject* square = new GameObject;
        if (copied) {
            copiedSquare* copy = new copiedSquare;
            copy->copy = CreateFrameCopyTexture(args.width, args.height);
            copies.push_back(copy->copy);
            square = copy;
        }
        GameObject* object =
            addObject(square, "square", draw.x, draw.y, draw.scaleX, draw.scaleY, draw.rotation,
                      unitSquareMesh, draw.texture >= 0 ? textures[draw.texture] : nullptr);
        object->modColorEnabled = draw.modulated;
        object->modColor = draw.modColor;
    }

    PeerFrame frame;
    frame.draw = [] {
        PlatformGetClientSize(&engineWindow.clientWidth, &engineWindow.clientHeight);
        GraphicsFrameBegin();
        DebugUIFrameBegin();
        drawScreen();
        FlushLines();
        DebugUIRender();
    };
    frame.present = [] {
        GraphicsFrameEnd();
        PlatformSwapBuffers();
    };
    int result = ServeLockstep(args, frame);
    clearObjects();
    for (Texture* texture : textures) {
        UnloadTexture(texture);
    }
    for (Texture* copy : copies) {
        UnloadTexture(copy);
    }
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    SystemExit();
    return result;
}
