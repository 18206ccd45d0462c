/*
 * Drawing also drives the sprite animation: the step comes first, so the texture set afterwards is
 * the current frame's, and an object without a mesh still advances.
 */
#include "objects/GameObject.h"

#include "KEGraphicsOGL.h"
#include "objects/Animation.h"

Mesh* unitSquareMesh = nullptr;
Texture* cursorTexture = nullptr;

void GameObject::draw(const Mat3* camera)
{
    stepAnimation(this);
    if (!mesh) {
        return;
    }
    SetTexture(texture);
    SetModColorEnabled(modColorEnabled);
    SetModColor(modColor);
    Mat3 model = transform.toMatrix();
    if (camera) {
        Concat(model, *camera, model);
    }
    SetModelTransform(model);
    DrawMesh(mesh);
    SetTextureTransform(nullptr);
}
