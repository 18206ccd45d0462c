#pragma once
// The sound library opened once per test suite in the game's output format, for the checks
// that decode the data folder's sounds as the game will hold them.

#include "audio/AudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdlib>

class OpenMixer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(AudioOutputRate, AUDIO_S16SYS, AudioOutputChannels, 1024), 0)
            << Mix_GetError();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        ASSERT_EQ(frequency, AudioOutputRate);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, AudioOutputChannels);
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};
