#include "objects/Animation.h"

#include "objects/GameObject.h"

#include "KEGraphicsOGL.h"
#include "KEServices.h"
#include "KEStateManager.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace {

std::vector<AnimationData*> animationCache;

}  // namespace

AnimationData* loadAnimation(const char* path)
{
    if (!path) {
        return nullptr;
    }
    for (AnimationData* cached : animationCache) {
        if (cached->sourcePath == path) {
            return cached;
        }
    }
    // A path that names a device or a huge file is never read to its end.
    std::vector<uint8_t> text;
    if (!ReadDataFile(path, AnimationFileMaxBytes, &text)) {
        return nullptr;
    }
    std::vector<AnimationFrameSource> frames;
    if (!parseAnimationData(reinterpret_cast<const char*>(text.data()), text.size(), frames)) {
        return nullptr;
    }

    AnimationData* animation = new AnimationData;
    animation->sourcePath = path;
    // Each image once, by the file it names however the path is spelt: 1,024 lines naming one image
    // through 1,024 spellings hold one texture, not 1,024. And however many images a file names,
    // its frames hold at most AnimationDecodedMaxBytes of pixels.
    std::map<std::string, Texture*> loaded;
    size_t decodedBytes = 0;
    for (const AnimationFrameSource& frame : frames) {
        if (frame.imagePath.empty()) {
            continue;
        }
        uint64_t volume = 0;
        uint64_t index = 0;
        const std::string key = DataFileIdentity(frame.imagePath.c_str(), &volume, &index)
                                    ? std::to_string(volume) + ":" + std::to_string(index)
                                    : frame.imagePath;
        auto found = loaded.find(key);
        if (found == loaded.end()) {
            Texture* texture = LoadTexture(frame.imagePath.c_str());
            if (texture) {
                const size_t bytes =
                    static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
                if (bytes > AnimationDecodedMaxBytes - decodedBytes) {
                    UnloadTexture(texture);
                    break;
                }
                decodedBytes += bytes;
            }
            found = loaded.emplace(key, texture).first;
        }
        Texture* texture = found->second;
        if (!texture) {
            continue;
        }
        animation->frameTextures.push_back(texture);
        animation->frameDurations.push_back(frame.duration);
    }
    animation->frameTotal = static_cast<uint32_t>(animation->frameTextures.size());
    animationCache.push_back(animation);
    return animation;
}

void setAnimation(GameObject* object, AnimationData* animation)
{
    object->animation = animation;
    showAnimationFrame(object, 0);
}

void showAnimationFrame(GameObject* object, uint32_t index)
{
    if (object->animation && index < object->animation->frameTotal) {
        object->texture = object->animation->frameTextures[index];
    }
}

void playAnimation(GameObject* object)
{
    object->animPlaying = true;
}

void stepAnimation(GameObject* object)
{
    // Cleared first, so that a stopped animation reports its end for exactly one step.
    object->animFinished = false;
    if (!object->animPlaying) {
        return;
    }
    const AnimationData* animation = object->animation;
    if (!animation || animation->frameTotal == 0) {
        return;
    }
    // A finished animation played again, or a shorter one set in its place, starts from its
    // first frame instead of reading past its last.
    if (object->animFrame >= animation->frameTotal) {
        object->animFrame = 0;
        showAnimationFrame(object, 0);
    }
    object->animTimer += static_cast<float>(frameClock.frameTime) * object->animSpeed;
    float duration = animation->frameDurations[object->animFrame];
    if (object->animTimer < duration) {
        return;
    }
    object->animTimer -= duration;
    object->animFrame += 1;
    if (object->animFrame < animation->frameTotal) {
        showAnimationFrame(object, object->animFrame);
        return;
    }
    object->animFinished = true;
    if (object->animLoop) {
        object->animFrame = 0;
        showAnimationFrame(object, 0);
    } else {
        object->animPlaying = false;
    }
}

void clearAnimationCache()
{
    for (AnimationData* animation : animationCache) {
        std::set<Texture*> owned(animation->frameTextures.begin(), animation->frameTextures.end());
        for (Texture* texture : owned) {
            UnloadTexture(texture);
        }
        delete animation;
    }
    animationCache.clear();
}

size_t animationCacheSize()
{
    return animationCache.size();
}
