/*
 * Tests the harness that the other engine tests stand on: the layout of its captured pictures and
 * its stop condition. Each test starts an EngineRun, registers state 1, scripts frames through
 * run.at and only then calls runFrames, whose result is the number of frames run.
 */
#include "EngineHarness.h"
#include "EngineState.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"

#include <gtest/gtest.h>

namespace {

// Clears the whole frame to blue, then only the upper half (in OpenGL's lower-left coordinates)
// to red: a captured picture must show red on top.
void DrawHalves()
{
    SetViewport(0, 0, static_cast<float>(engineWindow.clientWidth),
                static_cast<float>(engineWindow.clientHeight));
    SetClearColor(0xFF0000FFu);
    ClearFrame();
    // The second clear has to stay inside this viewport: if it filled the frame, no blue would be
    // left to find.
    SetViewport(0, static_cast<float>(engineWindow.clientHeight) / 2,
                static_cast<float>(engineWindow.clientWidth), static_cast<float>(engineWindow.clientHeight));
    SetClearColor(0xFFFF0000u);
    ClearFrame();
}

TEST(HarnessTest, CapturedPicturesRunTopToBottomInClientPixels)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    RegisterState(1, nullptr, nullptr, nullptr, DrawHalves, nullptr, nullptr);
    SetInitialState(1);
    run.at(1).capture();
    EXPECT_EQ(run.runFrames(2), 2);

    const Picture& picture = run.picture(1);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 240);
    EXPECT_EQ(picture.at(0, 0), 0xFFFF0000u);
    // Of 240 rows, 0 to 119 are red, so this is the last red pixel and (0, 120) the first blue
    // one.
    EXPECT_EQ(picture.at(319, 119), 0xFFFF0000u);
    EXPECT_EQ(picture.at(0, 120), 0xFF0000FFu);
    EXPECT_EQ(picture.at(319, 239), 0xFF0000FFu);
    EXPECT_EQ(picture.count(0xFFFF0000u), 320 * 120);
    EXPECT_EQ(picture.at(320, 0), 0u);
    EXPECT_TRUE(run.picture(0).pixels.empty());
}

TEST(HarnessTest, StopWhenEndsTheRunAfterTheFrameInWhichItHolds)
{
    EngineRun run(320, 240);
    ASSERT_TRUE(run.started());
    RegisterState(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    SetInitialState(1);
    run.at(5).press(KeySpace);
    run.stopWhen([] { return IsKeyTriggered(KeySpace); });
    // Frames count from 0: the key triggers in frame 5, the sixth frame, and the other 94 are not
    // run.
    EXPECT_EQ(run.runFrames(100), 6);
}

}  // namespace
