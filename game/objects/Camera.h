#pragma once
// The game's one camera. It fits the 800 x 600 world, centred on the origin, into the client
// area as large as possible, showing more of the world beyond it when the window is not 4:3.
// It never moves or turns; only its zoom changes.
//
// Window coordinates are those of the renderer and the mouse: client pixels, origin at the
// centre of the client area, x to the right, y up.

#include "KEMath.h"

#include <cstdint>
#include <string>

// The width and height of the world that always shows whole.
constexpr float WorldWidth = 800.0f;
constexpr float WorldHeight = 600.0f;

struct Camera {
    std::string name = "Camera2D";
    // The scale is the zoom: world units per window pixel.
    Transform transform;
    // Opposite corners of the viewport, in window pixels from the lower-left corner of the client area.
    Vec2 viewportCornerA;
    Vec2 viewportCornerB;
    bool clearEnabled = true;
    uint32_t clearColor = 0;

    Camera();

    // The viewport becomes the whole client area and the zoom shows the widest 4:3 rectangle
    // that fits it. A client area without width or height keeps the last zoom.
    void fitCameraToWindow();
    void applyViewport() const;
    // World to window coordinates.
    Mat3 cameraMatrix() const;
    // -0.5 ... 0.5 across the viewport.
    Vec2 screenToViewport(const Vec2& windowPoint) const;
    Vec2 screenToWorld(const Vec2& windowPoint) const;
    Vec2 worldToScreen(const Vec2& worldPoint) const;
};

extern Camera camera;

// The camera as the program starts it: the world's 800 x 600 at one pixel per unit on black;
// every draw refits the zoom and viewport.
void setCameraStartValues();

// The mouse in world coordinates, through the camera.
Vec2 mouseWorldPosition();
