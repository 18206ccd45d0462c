// The scene drawn by Beatmire's own renderer, as the game draws a room: every square a game
// object drawn through the camera, batched, in the main loop's frame order. An empty scene gives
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
    for (const SceneDraw& draw : scene.draws) {
        GameObject* object =
            addObject(new GameObject, "square", draw.x, draw.y, draw.scaleX, draw.scaleY, draw.rotation,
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
    MeshFree(unitSquareMesh);
    unitSquareMesh = nullptr;
    SystemExit();
    return result;
}
