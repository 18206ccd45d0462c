#include "level/StillLayer.h"

#include "KEGraphicsOGL.h"
#include "KEWindow.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"

#include <vector>

namespace {

struct stillLayer : GameObject {
    void draw(const Mat3* cameraMatrix) override;
};

Texture* stillTexture = nullptr;
stillLayer* layerObject = nullptr;
// The floor, then the walls and holes in their draw order.
std::vector<GameObject*> parts;
// Whether the texture holds this room's parts.
bool drawn = false;

void drawParts(const Mat3* cameraMatrix)
{
    for (GameObject* part : parts) {
        part->draw(cameraMatrix);
    }
}

// The layer is the first thing the frame draws after its clear: the parts are drawn into the
// frame itself and the frame copied, so the copy holds exactly the pixels they drew. False when
// no copy could be made; the parts are in the frame either way.
bool drawAndCopy(const Mat3* cameraMatrix)
{
    if (stillTexture != nullptr &&
        (stillTexture->width != clientWidth || stillTexture->height != clientHeight)) {
        UnloadTexture(stillTexture);
        stillTexture = nullptr;
    }
    if (stillTexture == nullptr) {
        stillTexture = CreateFrameCopyTexture(clientWidth, clientHeight);
    }
    drawParts(cameraMatrix);
    return stillTexture != nullptr && CopyFrameToTexture(stillTexture);
}

void stillLayer::draw(const Mat3* cameraMatrix)
{
    bool sized =
        stillTexture != nullptr && stillTexture->width == clientWidth && stillTexture->height == clientHeight;
    if (!drawn || !sized) {
        drawn = drawAndCopy(cameraMatrix);
        return;
    }
    // The whole client area, pixel for pixel.
    texture = stillTexture;
    transform.position = Vec2(0.0f, 0.0f);
    transform.scale = Vec2(static_cast<float>(clientWidth) * camera.transform.scale.x,
                           static_cast<float>(clientHeight) * camera.transform.scale.y);
    GameObject::draw(cameraMatrix);
}

}  // namespace

void createStillLayer(GameObject* floor)
{
    parts.clear();
    parts.push_back(floor);
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->alive && (object->kind == KindWall || object->kind == KindHole)) {
            parts.push_back(object);
        }
    }
    layerObject = new stillLayer;
    addObject(layerObject, "stillLayer", 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, unitSquareMesh, nullptr);
    layerObject->layer = floor->layer;
    drawn = false;
    showStillLayer(true);
}

void showStillLayer(bool shown)
{
    for (GameObject* part : parts) {
        part->visible = !shown;
    }
    layerObject->visible = shown;
}

Texture* stillLayerTexture()
{
    return stillTexture;
}

void releaseStillLayer()
{
    UnloadTexture(stillTexture);
    stillTexture = nullptr;
    drawn = false;
}
