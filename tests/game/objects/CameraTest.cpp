/*
 * Checks how a camera fits the world to the client area and converts points between window,
 * viewport and world. fitCameraToWindow takes its size from the shared engineWindow, so a test
 * writes the size there before fitting, and the fixture restores 800 by 600 afterwards. Window
 * points are measured from the centre of the client area with y upwards, which puts the top-right
 * corner at (width / 2, height / 2).
 */
#include "objects/Camera.h"

#include "EngineState.h"
#include "KEWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        engineWindow.clientWidth = 800;
        engineWindow.clientHeight = 600;
    }

    // Leaves the given size in engineWindow, so later calls on the returned camera see the same
    // window.
    static Camera fitted(int width, int height)
    {
        engineWindow.clientWidth = width;
        engineWindow.clientHeight = height;
        Camera camera;
        camera.fitCameraToWindow();
        return camera;
    }
};

// The default tolerance suits coordinates in the hundreds; viewport values reach only 0.5 and are
// given a tighter one.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CameraTest, StartsAsTheGamesCamera)
{
    Camera camera;
    EXPECT_EQ(camera.name, "Camera2D");
    EXPECT_TRUE(camera.clearEnabled);
    EXPECT_EQ(camera.clearColor, 0u);
    EXPECT_EQ(camera.transform.scale.x, 1.0f);
    EXPECT_EQ(camera.transform.rotation, 0.0f);
}

TEST_F(CameraTest, FitsThe4By3WorldIntoEveryClientArea)
{
    struct Case {
        int width, height;
        float scale;
        Vec2 visibleCorner;  // the world point at the client area's top-right corner
    };
    // The scale is world units per pixel, the larger of 800 / width and 600 / height, so the whole
    // 800 by 600 world stays visible. At 1600 x 900 that is max(0.5, 0.667), and half the width
    // shows 800 * 0.667 = 533.3 units.
    const Case cases[] = {
        {800, 600, 1.0f, {400, 300}},
        {1024, 768, 0.78125f, {400, 300}},
        {1600, 900, 0.6666667f, {533.3333f, 300}},
        {800, 1000, 1.0f, {400, 500}},
        {1920, 1080, 800.0f / 1440.0f, {533.3333f, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Camera camera = fitted(c.width, c.height);
        EXPECT_FLOAT_EQ(camera.transform.scale.x, c.scale);
        EXPECT_FLOAT_EQ(camera.transform.scale.y, c.scale);
        EXPECT_EQ(camera.viewportCornerA.x, 0.0f);
        EXPECT_EQ(camera.viewportCornerA.y, 0.0f);
        EXPECT_EQ(camera.viewportCornerB.x, c.width);
        EXPECT_EQ(camera.viewportCornerB.y, c.height);

        Vec2 topRight(c.width / 2.0f, c.height / 2.0f);
        expectNear(camera.screenToWorld(Vec2(0, 0)), Vec2(0, 0));
        expectNear(camera.screenToWorld(topRight), c.visibleCorner);
        expectNear(camera.screenToWorld(-topRight), -c.visibleCorner);
        expectNear(camera.screenToViewport(topRight), Vec2(0.5f, 0.5f), 1e-6f);
        expectNear(camera.worldToScreen(c.visibleCorner), topRight);
        // The matrix must agree with worldToScreen, or objects would be drawn away from where
        // points convert to.
        expectNear(camera.cameraMatrix().transformPoint(c.visibleCorner), topRight);

        // The conversions are inverses across the window.
        const Vec2 points[] = {{13, -250}, {-399, 0.5f}, {123.25f, 77}};
        for (Vec2 p : points) {
            expectNear(camera.worldToScreen(camera.screenToWorld(p)), p);
        }
    }
}

TEST_F(CameraTest, AMinimisedWindowKeepsTheLastZoomAndStaysFinite)
{
    const int sizes[][2] = {{0, 0}, {0, 600}, {1024, 0}};
    for (const auto& size : sizes) {
        // This first fit sets the zoom of 800 / 1024 = 0.78125 that the second fit, with a zero
        // side, must keep. The viewport corners still follow the new size.
        Camera camera = fitted(1024, 768);
        engineWindow.clientWidth = size[0];
        engineWindow.clientHeight = size[1];
        camera.fitCameraToWindow();
        EXPECT_FLOAT_EQ(camera.transform.scale.x, 0.78125f);
        EXPECT_EQ(camera.viewportCornerB.x, size[0]);
        EXPECT_EQ(camera.viewportCornerB.y, size[1]);
        Vec2 world = camera.screenToWorld(Vec2(10, 10));
        Vec2 window = camera.worldToScreen(Vec2(10, 10));
        EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
        EXPECT_TRUE(std::isfinite(window.x) && std::isfinite(window.y));
    }
}

}  // namespace
