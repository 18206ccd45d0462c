/*
 * Steps animations by hand on bare objects and checks the frame, texture and timer that each step
 * leaves. Elapsed time comes from the shared engineClock.frameTime, which the fixture sets and
 * some tests overwrite to get a longer or empty step. An AnimationData is attached with
 * setAnimation, started with playAnimation, and then moved on by one stepAnimation call per
 * simulated frame.
 */
#include "objects/Animation.h"
#include "objects/GameObject.h"

#include "EngineState.h"
#include "KEGraphicsOGL.h"
#include "KEStateManager.h"

#include <gtest/gtest.h>

namespace {

// Playback needs only the texture pointers; these are never bound.
Texture frameImages[3];

// Takes at most three durations, since each is paired with one of the three frameImages. An empty
// list gives an animation with frameTotal 0.
AnimationData makeAnimation(std::vector<float> durations)
{
    AnimationData animation;
    animation.sourcePath = "test";
    for (size_t i = 0; i < durations.size(); ++i) {
        animation.frameTextures.push_back(&frameImages[i]);
    }
    animation.frameDurations = durations;
    animation.frameTotal = static_cast<uint32_t>(durations.size());
    return animation;
}

class AnimationPlayback : public ::testing::Test {
protected:
    // A step of 0.1 s matches the 0.1f frames used below, so each such step ends exactly one
    // frame.
    void SetUp() override { engineClock.frameTime = 0.1; }
    // The clock is shared by the whole process, so the usual 60 Hz step is put back for later
    // tests.
    void TearDown() override { engineClock.frameTime = 1.0 / 60.0; }
};

TEST_F(AnimationPlayback, SetAnimationShowsTheFirstFrameAndPlaybackWaitsForPlay)
{
    AnimationData animation = makeAnimation({0.1f, 0.1f});
    GameObject object;
    setAnimation(&object, &animation);
    EXPECT_EQ(object.texture, &frameImages[0]);
    stepAnimation(&object);
    EXPECT_EQ(object.animFrame, 0u);
    EXPECT_EQ(object.animTimer, 0.0f);

    // A null animation keeps the creation texture, and stepping it does nothing.
    GameObject plain;
    plain.texture = &frameImages[2];
    setAnimation(&plain, nullptr);
    playAnimation(&plain);
    stepAnimation(&plain);
    EXPECT_EQ(plain.texture, &frameImages[2]);
}

TEST_F(AnimationPlayback, ALongFrameTimeAdvancesOneFrameAndCarriesTheRest)
{
    AnimationData animation = makeAnimation({0.1f, 0.1f, 0.1f});
    GameObject object;
    setAnimation(&object, &animation);
    playAnimation(&object);
    // One second covers all three 0.1 s frames, yet a step advances one frame at most: 1.0 - 0.1
    // leaves 0.9 on the timer.
    engineClock.frameTime = 1.0;
    stepAnimation(&object);
    EXPECT_EQ(object.animFrame, 1u);
    EXPECT_EQ(object.texture, &frameImages[1]);
    EXPECT_NEAR(object.animTimer, 0.9f, 1e-6f);
    // No new time passes here; the carried 0.9 s alone exceeds the 0.1 s of frame 1 and ends it.
    engineClock.frameTime = 0.0;
    stepAnimation(&object);
    EXPECT_EQ(object.animFrame, 2u);
}

TEST_F(AnimationPlayback, SpeedScalesTimeAndAFrameEndsWhenItsDurationIsReached)
{
    AnimationData animation = makeAnimation({0.5f, 0.5f});
    GameObject object;
    setAnimation(&object, &animation);
    object.animSpeed = 0.2f;
    playAnimation(&object);
    engineClock.frameTime = 1.0;
    // 0.2 s of animation time per step: 0.2, 0.4, 0.6 >= 0.5.
    const uint32_t expectedFrames[] = {0, 0, 1};
    for (uint32_t expected : expectedFrames) {
        stepAnimation(&object);
        EXPECT_EQ(object.animFrame, expected);
    }
    EXPECT_NEAR(object.animTimer, 0.1f, 1e-6f);
}

TEST_F(AnimationPlayback, LoopingWrapsToTheFirstFrameAndFinishesForOneStep)
{
    AnimationData animation = makeAnimation({0.1f, 0.1f});
    GameObject object;
    setAnimation(&object, &animation);
    playAnimation(&object);
    // Step one ends frame 0. Step two ends frame 1, wraps to 0 and raises animFinished, which step
    // three clears again.
    const bool finished[] = {false, true, false, true};
    const uint32_t frames[] = {1, 0, 1, 0};
    for (int step = 0; step < 4; ++step) {
        stepAnimation(&object);
        EXPECT_EQ(object.animFinished, finished[step]) << step;
        EXPECT_EQ(object.animFrame, frames[step]) << step;
        EXPECT_EQ(object.texture, &frameImages[frames[step]]) << step;
        EXPECT_TRUE(object.animPlaying);
    }
}

TEST_F(AnimationPlayback, WithoutLoopingItStopsOnTheLastFrame)
{
    AnimationData animation = makeAnimation({0.1f, 0.1f});
    GameObject object;
    setAnimation(&object, &animation);
    object.animLoop = false;
    playAnimation(&object);
    stepAnimation(&object);
    EXPECT_FALSE(object.animFinished);
    stepAnimation(&object);
    EXPECT_TRUE(object.animFinished);
    EXPECT_FALSE(object.animPlaying);
    // After the last frame ends, animFrame equals frameTotal, one past the last index, while the
    // texture stays on the last frame.
    EXPECT_EQ(object.animFrame, 2u);
    EXPECT_EQ(object.texture, &frameImages[1]);
    stepAnimation(&object);
    EXPECT_FALSE(object.animFinished);
    EXPECT_EQ(object.texture, &frameImages[1]);

    // Played again, it starts over rather than reading past its last frame.
    playAnimation(&object);
    // Playback restarts from frame 0, and this step ends that frame, hence 1.
    stepAnimation(&object);
    EXPECT_EQ(object.animFrame, 1u);
    EXPECT_EQ(object.texture, &frameImages[1]);
}

TEST_F(AnimationPlayback, SharedDataKeepsPlaybackPerObjectAndEmptyDataIsHarmless)
{
    AnimationData animation = makeAnimation({0.1f, 0.1f, 0.1f});
    GameObject a, b;
    setAnimation(&a, &animation);
    setAnimation(&b, &animation);
    playAnimation(&a);
    playAnimation(&b);
    stepAnimation(&a);
    stepAnimation(&a);
    stepAnimation(&b);
    EXPECT_EQ(a.animFrame, 2u);
    EXPECT_EQ(b.animFrame, 1u);

    // With no frames there is nothing to index, so playing, stepping and showing frame 0 must all
    // leave the object untouched.
    AnimationData empty = makeAnimation({});
    GameObject c;
    setAnimation(&c, &empty);
    playAnimation(&c);
    stepAnimation(&c);
    showAnimationFrame(&c, 0);
    EXPECT_EQ(c.texture, nullptr);
    EXPECT_EQ(c.animFrame, 0u);
}

}  // namespace
