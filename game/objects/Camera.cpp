/*
 * Converts between window pixels and world units through one transform whose scale is world units
 * per pixel: drawing takes its inverse, picking takes it forwards. fitCameraToWindow stores the
 * viewport and zoom, while the conversions read the client size afresh on each call, so after a
 * resize the two agree only once the camera has been refitted.
 */
#include "objects/Camera.h"

#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"

Camera camera;

namespace {

float clientW()
{
    return static_cast<float>(windowState.clientWidth);
}

float clientH()
{
    return static_cast<float>(windowState.clientHeight);
}

}  // namespace

Camera::Camera() : viewportCornerB(clientW(), clientH()) {}

void Camera::fitCameraToWindow()
{
    float w = clientW();
    float h = clientH();
    float k = h * 4.0f / 3.0f;
    // The tighter side decides. A 1600 x 900 window gives k = 1200, so the scale is 800 / 1200 and
    // 1067 x 600 world units show; an 800 x 800 window is limited by its width and shows 800 x
    // 800.
    float fitted = w >= k ? k : w;
    viewportCornerA = Vec2(0.0f, 0.0f);
    viewportCornerB = Vec2(w, h);
    // A minimised window has no area to fit; the zoom it had stays, so nothing turns infinite.
    if (fitted > 0.0f) {
        transform.scale = Vec2(WorldWidth / fitted, WorldWidth / fitted);
    }
}

void Camera::applyViewport() const
{
    SetViewport(viewportCornerA.x, viewportCornerA.y, viewportCornerB.x, viewportCornerB.y);
}

Mat3 Camera::cameraMatrix() const
{
    return transform.toInverseMatrix();
}

Vec2 Camera::screenToViewport(const Vec2& windowPoint) const
{
    Transform viewport(viewportCornerA, viewportCornerB - viewportCornerA, 0.0f);
    Vec2 fromLowerLeft = windowPoint + Vec2(clientW() / 2.0f, clientH() / 2.0f);
    return viewport.toInverseMatrix().transformPoint(fromLowerLeft) - Vec2(0.5f, 0.5f);
}

Vec2 Camera::screenToWorld(const Vec2& windowPoint) const
{
    Vec2 r = screenToViewport(windowPoint);
    // Back to centred pixels before the zoom applies: with the viewport covering a 1600 x 900
    // window, x = 400 becomes 0.25 of the viewport, then 400 again.
    Vec2 s(clientW() * r.x, clientH() * r.y);
    return transform.toMatrix().transformPoint(s);
}

Vec2 Camera::worldToScreen(const Vec2& worldPoint) const
{
    Vec2 c = transform.toInverseMatrix().transformPoint(worldPoint);
    float w = clientW();
    float h = clientH();
    // Without a client area there is no window point; the unscaled result keeps it finite.
    if (w <= 0.0f || h <= 0.0f) {
        return c;
    }
    Vec2 n = Vec2(c.x / w, c.y / h) + Vec2(0.5f, 0.5f);
    Transform window(Vec2(0.0f, 0.0f), Vec2(w, h), 0.0f);
    return window.toMatrix().transformPoint(n) - Vec2(w / 2.0f, h / 2.0f);
}

void setCameraStartValues()
{
    camera.transform = Transform(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), 0.0f);
    camera.viewportCornerA = Vec2(0.0f, 0.0f);
    camera.viewportCornerB = Vec2(WorldWidth, WorldHeight);
    camera.clearColor = 0xFF000000;
}

Vec2 mouseWorldPosition()
{
    return camera.screenToWorld(inputState.mousePosition);
}
