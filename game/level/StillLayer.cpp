#include "level/StillLayer.h"

#include "KEGraphicsOGL.h"
#include "KEWindow.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include <vector>

namespace {

struct stillLayerFloor : GameObject {
    void draw(const Mat3* cameraMatrix) override;
};

Texture* stillTexture = nullptr;
stillLayerFloor* floorObject = nullptr;
// The walls and holes in their draw order.
std::vector<GameObject*> parts;
// Whether the floor draws them, and whether the copy holds this room's layer.
bool held = false;
bool drawn = false;

// The parts' images are needed only to draw the layer again (at another size): the copy holds
// what they show, so their pixels are released once it is made.
void setPartsPixels(bool kept)
{
    std::vector<Texture*> textures = {floorObject->texture};
    for (GameObject* part : parts) {
        textures.push_back(part->texture);
    }
    if (kept) {
        RestoreTexturePixels(textures.data(), static_cast<int>(textures.size()));
    } else {
        ReleaseTexturePixels(textures.data(), static_cast<int>(textures.size()));
    }
}

Transform copySquare()
{
    return Transform(Vec2(0.0f, 0.0f),
                     Vec2(static_cast<float>(windowState.clientWidth) * camera.transform.scale.x,
                          static_cast<float>(windowState.clientHeight) * camera.transform.scale.y),
                     0.0f);
}

void stillLayerFloor::draw(const Mat3* cameraMatrix)
{
    if (!held) {
        GameObject::draw(cameraMatrix);
        return;
    }
    bool sized = stillTexture != nullptr && stillTexture->width == windowState.clientWidth &&
                 stillTexture->height == windowState.clientHeight;
    if (drawn && sized) {
        // The whole client area, pixel for pixel.
        SetTexture(stillTexture);
        SetModColorEnabled(false);
        Mat3 model = copySquare().toMatrix();
        if (cameraMatrix != nullptr) {
            Concat(model, *cameraMatrix, model);
        }
        SetModelTransform(model);
        DrawMesh(mesh);
        return;
    }
    // The layer is the first thing the frame draws after its clear: the parts are drawn into the
    // frame itself and the frame copied, so the copy holds exactly the pixels they drew.
    if (stillTexture != nullptr && !sized) {
        UnloadTexture(stillTexture);
        stillTexture = nullptr;
    }
    if (stillTexture == nullptr) {
        stillTexture = CreateFrameCopyTexture(windowState.clientWidth, windowState.clientHeight);
    }
    setPartsPixels(true);
    GameObject::draw(cameraMatrix);
    for (GameObject* part : parts) {
        part->draw(cameraMatrix);
    }
    drawn = stillTexture != nullptr && CopyFrameToTexture(stillTexture);
    if (drawn) {
        setPartsPixels(false);
    }
}

}  // namespace

GameObject* newStillLayerFloor()
{
    floorObject = new stillLayerFloor;
    parts.clear();
    held = false;
    drawn = false;
    return floorObject;
}

void holdStillLayer(GameObject* floor)
{
    parts.clear();
    if (floor != floorObject) {
        return;
    }
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->alive && (object->kind == KindWall || object->kind == KindHole)) {
            parts.push_back(object);
        }
    }
    showStillLayer(true);
}

void showStillLayer(bool shown)
{
    if (!shown && held) {
        setPartsPixels(true);
    }
    held = shown;
    drawn = false;
    for (GameObject* part : parts) {
        part->drawnElsewhere = shown;
    }
}

Texture* stillLayerCopy(const GameObject* floor, Transform* square)
{
    if (floor == nullptr || floor != floorObject || !held || !drawn) {
        return nullptr;
    }
    *square = copySquare();
    return stillTexture;
}

void releaseStillLayer()
{
    UnloadTexture(stillTexture);
    stillTexture = nullptr;
    drawn = false;
}
