#pragma once
// Sprite animation: an object's texture steps through a list of images, each shown for its own
// duration. An animation is described by an "Animation Data" text file:
//
//     <frame count>
//     <image path of frame 1>
//     <duration of frame 1 in seconds>
//     ... one path line and one duration line per frame
//
// Loaded animations are cached by path and shared; each object keeps its own playback position.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GameObject;
struct Texture;

struct AnimationData {
    std::string sourcePath;
    // Owned; frames that name the same image share one texture.
    std::vector<Texture*> frameTextures;
    std::vector<float> frameDurations;
    uint32_t frameTotal = 0;
};

// Limits of the file format. A longer token cannot be read; a longer path line names no image.
constexpr size_t AnimationCountTokenMax = 12;
constexpr size_t AnimationDurationTokenMax = 16;
constexpr size_t AnimationPathLineMax = 255;
// A larger file is not an animation of this game and is not read.
constexpr size_t AnimationFileMaxBytes = 1024 * 1024;
// Frames past this many are not read. The game's animations have four frames; 1024 frames shown
// one per display frame at 60 frames per second run for 17 seconds, longer than any animation of
// a character, while the durations and texture pointers they take stay a few kilobytes.
constexpr int32_t AnimationMaxFrames = 1024;

// The pixels one file's frames may hold, 4 bytes each: 16 frames of 1024 x 1024. The game's
// animations hold 30 KB each (four frames of about 92 x 82). Frames past the bound are left out.
constexpr size_t AnimationDecodedMaxBytes = 64u * 1024 * 1024;

struct AnimationFrameSource {
    std::string imagePath;  // empty when the line was too long to name an image
    float duration = 0.0f;
};

// Reads the text of an Animation Data file. False when the frame count cannot be read or is
// below 1. Reading ends early, keeping the frames read so far, at the end of the text or at a
// duration that cannot be read: what follows a broken line cannot be trusted to be in step. At
// most AnimationMaxFrames frames are read, whatever the count says.
bool parseAnimationData(const char* text, size_t size, std::vector<AnimationFrameSource>& frames);

// The cached animation of this path, else the file loaded and cached. Null when the path is
// null, the file cannot be opened or is larger than AnimationFileMaxBytes, or its frame count is
// unreadable or below 1; nothing is cached then. Frames whose image cannot be loaded are left out;
// an image is loaded once however many frames name it and however its path is spelt, and from the
// first image that would take the file's pixels past AnimationDecodedMaxBytes on, the frames are
// left out too.
AnimationData* loadAnimation(const char* path);
// Shows frame 0 of the animation (or keeps the texture, for null).
void setAnimation(GameObject* object, AnimationData* animation);
void showAnimationFrame(GameObject* object, uint32_t index);
void playAnimation(GameObject* object);
// Advances the playback by the last frame time, by at most one frame.
void stepAnimation(GameObject* object);
// Destroys every cached animation and its frame textures.
void clearAnimationCache();
size_t animationCacheSize();
