#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/Platform.h"
#include "ScreenRun.h"
#include "audio/AudioManager.h"
#include "objects/GameObject.h"
#include "screens/MainMenu.h"
#include "screens/OptionsScreen.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

namespace {

const GameStateId AllScreens[] = {StateLogo,      StateMainMenu, StateLose,   StateWin,
                                  StateHowToPlay, StateCredits,  StateOptions};

TEST(ScreenCommon, AltF4QuitsFromEveryScreenAndF4AloneDoesNothing)
{
    for (GameStateId screen : AllScreens) {
        SCOPED_TRACE(screen);
        ScreenRun run(screen);
        ASSERT_TRUE(run.started());
        run.at(2).tap(KeyF4);
        run.at(5).press(KeyAlt);
        run.at(7).tap(KeyF4);
        run.at(8).release(KeyAlt);
        GameStateId afterF4 = 0;
        run.at(4).check([&] { afterF4 = nextState; });
        int frames = run.runFrames(100);
        EXPECT_EQ(afterF4, screen);
        EXPECT_EQ(frames, 8) << "quit after the frame Alt+F4 went down in";
        EXPECT_EQ(currentState, GameStateQuit);
    }
}

TEST(ScreenCommon, AltF4QuitsWhileTheExitConfirmationShows)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    run.clickOn(2, mainMenu.buttons[2]);
    run.at(4).press(KeyAlt);
    run.at(5).tap(KeyF4);
    EXPECT_EQ(run.runFrames(100), 6);
}

TEST(ScreenCommon, EveryScreenReleasesWhatItLoaded)
{
    for (GameStateId screen : AllScreens) {
        SCOPED_TRACE(screen);
        ScreenRun run(screen);
        ASSERT_TRUE(run.started());
        int texturesBefore = RegisteredTextureCount();
        run.runFrames(3);
        EXPECT_EQ(RegisteredTextureCount(), texturesBefore);
        EXPECT_EQ(audioManager.getSoundCount(), 0u);
        EXPECT_TRUE(audioManager.getPlayingSlots().empty());
    }
}

// One engine visits every screen; each screen's frame, drawn with the squares batched, is drawn
// again with one draw per object and must give the same pixels.
TEST(ScreenCommon, EveryScreenDrawsTheSamePixelsBatchedAsOneDrawEach)
{
    ScreenRun run(AllScreens[0]);
    ASSERT_TRUE(run.started());
    const int screenCount = static_cast<int>(sizeof(AllScreens) / sizeof(AllScreens[0]));
    for (int i = 0; i < screenCount; ++i) {
        GameStateId screen = AllScreens[i];
        int shown = 3 * i + 2;
        if (i > 0) {
            run.at(shown - 2).check([screen] { nextState = screen; });
        }
        // The cursor over the middle of the screen, where the buttons hover.
        run.pointAt(shown - 1, Vec2(0.0f, -40.0f));
        run.at(shown).check([screen] {
            ASSERT_EQ(currentState, screen);
            EXPECT_EQ(pixelsDifferingWhenDrawnOneByOne(), 0u) << "screen " << screen;
        });
    }
    run.runFrames(3 * screenCount);
}

TEST(ScreenCommon, LeavingFullscreenTakesTheChosenResolution)
{
    ScreenRun run(StateHowToPlay);
    ASSERT_TRUE(run.started());
    settings.resolutionIndex = 2;
    run.at(1).tap(KeyF11);
    run.at(4).tap(KeyF11);
    int desktopWidth = 0;
    int desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    int fullWidth = 0;
    int width = 0;
    int height = 0;
    run.at(2).check([&] { fullWidth = engineWindow.clientWidth; });
    run.at(6).check([&] {
        width = engineWindow.clientWidth;
        height = engineWindow.clientHeight;
    });
    run.runFrames(7);
    EXPECT_EQ(fullWidth, desktopWidth);
    EXPECT_FALSE(settings.fullscreenOn);
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(height, 1200);
}

// Windowed 800 x 600, one world unit is one pixel. The options' back button spans x 325..375;
// both edges convert to world coordinates without rounding.
TEST(ScreenCommon, ClickExactlyOnAButtonEdgeCounts)
{
    const struct {
        float x;
        bool hits;
    } cases[] = {{325.0f, true}, {375.0f, true}, {324.0f, false}, {376.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        ScreenRun run(StateOptions);
        ASSERT_TRUE(run.started());
        run.clickAt(2, Vec2(c.x, -270.0f));
        GameStateId after = 0;
        run.at(4).check([&] { after = currentState; });
        run.runFrames(5);
        EXPECT_EQ(after, c.hits ? StateMainMenu : StateOptions);
    }
}

bool isBlack(uint32_t argb)
{
    return (argb & 0x00FFFFFFu) == 0;
}

// After F11 the picture fills the new window: the 800 x 600 design area whole and centred at
// the window's full height, black beyond it on a window wider than 4:3.
TEST(ScreenCommon, PictureRefitsToTheResizedWindow)
{
    ScreenRun run(StateWin);
    ASSERT_TRUE(run.started());
    int desktopWidth = 0;
    int desktopHeight = 0;
    PlatformGetDesktopSize(&desktopWidth, &desktopHeight);
    ASSERT_GT(desktopWidth * 3, desktopHeight * 4) << "the test display is wider than 4:3";
    run.at(1).tap(KeyF11);
    run.pointAt(3, Vec2(0.0f, 0.0f));
    run.at(4).capture();
    run.runFrames(5);

    const Picture& picture = run.picture(4);
    ASSERT_EQ(picture.width, desktopWidth);
    ASSERT_EQ(picture.height, desktopHeight);
    const int fitted = desktopHeight * 4 / 3;
    const int left = (desktopWidth - fitted) / 2;
    const int right = left + fitted;
    int litInside = 0;
    int litOutside = 0;
    int samples = 0;
    for (int y = 2; y < picture.height - 2; y += 16) {
        for (int x = 2; x < left - 2; x += 16) {
            litOutside += isBlack(picture.at(x, y)) ? 0 : 1;
        }
        for (int x = right + 2; x < picture.width - 2; x += 16) {
            litOutside += isBlack(picture.at(x, y)) ? 0 : 1;
        }
        for (int x = left + 2; x < right - 2; x += 16) {
            litInside += isBlack(picture.at(x, y)) ? 0 : 1;
            ++samples;
        }
    }
    EXPECT_EQ(litOutside, 0);
    EXPECT_GT(litInside, samples / 2) << "the win picture fills the design area";
}

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(uint32_t argb)
{
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

// Drawn pixels at the gear button: idle, it shows its image over the background at one third
// opacity; hovered, in the image's own colours.
TEST(ScreenCommon, ButtonsAreTintedIdleAndFullWhenHovered)
{
    ScreenRun run(StateMainMenu);
    ASSERT_TRUE(run.started());
    GameObject*& gear = mainMenu.buttons[3];
    // The cursor object would cover the gear; the frames are drawn again without it.
    run.pointAt(2, Vec2(-300.0f, 200.0f));
    run.at(2)
        .check([] {
            cursorObject->visible = false;
            drawScreen();
        })
        .capture();
    run.pointAt(4, gear);
    run.at(4).capture();
    // The same frame once more without the button, for the background under it.
    run.at(5)
        .check([&] {
            gear->visible = false;
            drawScreen();
        })
        .capture();
    run.runFrames(6);

    const Picture& idle = run.picture(2);
    const Picture& hovered = run.picture(4);
    const Picture& background = run.picture(5);
    ASSERT_EQ(idle.width, 800);
    // The gear spans world x 255..305, y 225..275: client x 655..705, y 25..75.
    int compared = 0;
    for (int y = 27; y < 74; ++y) {
        for (int x = 657; x < 704; ++x) {
            Rgb h = rgbOf(hovered.at(x, y));
            Rgb b = rgbOf(background.at(x, y));
            Rgb i = rgbOf(idle.at(x, y));
            if (std::abs(h.r - b.r) + std::abs(h.g - b.g) + std::abs(h.b - b.b) < 90) {
                continue;
            }
            ++compared;
            const float a = 85.0f / 255.0f;
            EXPECT_NEAR(i.r, b.r + (h.r - b.r) * a, 4.0) << x << "," << y;
            EXPECT_NEAR(i.g, b.g + (h.g - b.g) * a, 4.0) << x << "," << y;
            EXPECT_NEAR(i.b, b.b + (h.b - b.b) * a, 4.0) << x << "," << y;
        }
    }
    EXPECT_GT(compared, 40) << "the gear image differs from the background somewhere";
}

}  // namespace
