// Textures: images read from disk, decoded within the size bound, and uploaded.

#include "GraphicsInternal.h"
#include "ImageDecode.h"

#include "Platform/Platform.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// At most this many images are decoded at once.
constexpr int MaxDecodingThreads = 8;

// The path checks of a load: false for a path that is missing, too long or has no native form.
bool CheckTexturePath(const char* path, size_t* pathLength, char (&nativePath)[4096])
{
    if (path == nullptr) {
        return false;
    }
    *pathLength = strnlen(path, TexturePathCapacity);
    return *pathLength < TexturePathCapacity && DataFileNativePath(path, nativePath, sizeof(nativePath));
}

// A decoded image, and whether no pixel of it has an alpha below 255.
struct TextureImage {
    DecodedImage pixels = {0, 0, nullptr};
    bool opaque = false;
};

bool ReadAndDecode(const char* nativePath, int sideBound, TextureImage* image)
{
    std::vector<uint8_t> bytes;
    if (!ReadImageFile(nativePath, &bytes) ||
        !DecodeTextureImage(bytes.data(), bytes.size(), sideBound, &image->pixels)) {
        return false;
    }
    const DecodedImage& decoded = image->pixels;
    size_t pixelCount = static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height);
    image->opaque = true;
    for (size_t i = 0; i < pixelCount && image->opaque; ++i) {
        image->opaque = decoded.pixels[i * 4 + 3] == 255;
    }
    return true;
}

// One image of a LoadTextures call, decoded by any decoding thread and uploaded by the main one.
struct PendingImage {
    size_t pathLength = 0;
    char nativePath[4096];
    bool pathUsable = false;
    bool decoded = false;
    bool finished = false;
    TextureImage image;
};

// The images of a LoadTextures call, claimed one at a time by whichever thread is free.
class DecodeQueue {
public:
    DecodeQueue(PendingImage* pending, int count, int sideBound)
        : pending(pending), count(count), sideBound(sideBound)
    {
    }

    // Decodes the next image nobody has claimed; false when every image is claimed.
    bool decodeNext()
    {
        int index = nextToClaim++;
        if (index >= count) {
            return false;
        }
        PendingImage& entry = pending[index];
        bool decoded = entry.pathUsable && ReadAndDecode(entry.nativePath, sideBound, &entry.image);
        std::lock_guard<std::mutex> hold(lock);
        entry.decoded = decoded;
        entry.finished = true;
        finished.notify_all();
        return true;
    }

    bool isClaimed(int index) const { return nextToClaim.load() > index; }

    bool allFinished()
    {
        std::lock_guard<std::mutex> hold(lock);
        for (int i = 0; i < count; ++i) {
            if (!pending[i].finished) {
                return false;
            }
        }
        return true;
    }

    void waitUntilFinished(const PendingImage& entry)
    {
        std::unique_lock<std::mutex> hold(lock);
        finished.wait(hold, [&entry] { return entry.finished; });
    }

private:
    PendingImage* pending;
    int count;
    int sideBound;
    std::atomic<int> nextToClaim{0};
    std::mutex lock;
    std::condition_variable finished;
};

void DecodeImages(void* queue)
{
    while (static_cast<DecodeQueue*>(queue)->decodeNext()) {
    }
}

// Uploads decoded pixels into a texture record's own name and frees them.
void UploadPixels(Texture* texture, TextureImage* decoded)
{
    DecodedImage* image = &decoded->pixels;
    FlushQuads();
    glBindTexture(GL_TEXTURE_2D, texture->id);
    CheckGLError(__LINE__, __FILE__);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The texture the draw state has set stays bound, so a load between draws changes nothing
    // that they show.
    Texture* current = graphicsDevice.currentTexture;
    glBindTexture(GL_TEXTURE_2D, current != nullptr ? current->id : 0);
    CheckGLError(__LINE__, __FILE__);

    texture->width = image->width;
    texture->height = image->height;
    if (decoded->opaque) {
        graphicsDevice.opaqueTextures.insert(texture);
    } else {
        graphicsDevice.opaqueTextures.erase(texture);
    }
    FreeDecodedImage(image);
}

// Uploads decoded pixels into a new registered texture and frees them.
Texture* UploadTexture(const char* path, size_t pathLength, TextureImage* decoded)
{
    Texture* texture = new Texture();
    std::memcpy(texture->path, path, pathLength + 1);
    glGenTextures(1, &texture->id);
    UploadPixels(texture, decoded);
    graphicsDevice.textures.push_back(texture);
    return texture;
}

}  // namespace

int TextureSideBound()
{
    int deviceMax = graphicsDevice.maxTextureSize;
    return deviceMax > 0 ? std::min(deviceMax, MaxImageSide) : MaxImageSide;
}

Texture* LoadTexture(const char* path)
{
    size_t pathLength = 0;
    char nativePath[4096];
    TextureImage image;
    if (!CheckTexturePath(path, &pathLength, nativePath) ||
        !ReadAndDecode(nativePath, TextureSideBound(), &image)) {
        return nullptr;
    }
    return UploadTexture(path, pathLength, &image);
}

// The images of a load: read and decoded by worker threads from its start, uploaded by the thread
// that finishes it.
struct TextureLoad {
    std::vector<std::string> paths;
    std::vector<PendingImage> pending;
    DecodeQueue queue;
    std::vector<PlatformThread*> workers;

    explicit TextureLoad(int count)
        : paths(static_cast<size_t>(count)), pending(static_cast<size_t>(count)),
          queue(pending.data(), count, TextureSideBound())
    {
    }
};

namespace {

void StartWorkers(TextureLoad* load)
{
    int count = static_cast<int>(load->pending.size());
    int workerCount = std::min({count, PlatformProcessorCount(), MaxDecodingThreads});
    for (int i = 0; i < workerCount; ++i) {
        if (PlatformThread* worker = PlatformStartThread("image decoder", DecodeImages, &load->queue)) {
            load->workers.push_back(worker);
        }
    }
}

// An image no worker has claimed yet is decoded here, so a load goes on with fewer workers, or
// none, when the system could not start them.
void WaitForImage(TextureLoad* load, int index)
{
    while (!load->queue.isClaimed(index)) {
        load->queue.decodeNext();
    }
    load->queue.waitUntilFinished(load->pending[index]);
}

void JoinWorkers(TextureLoad* load)
{
    for (PlatformThread* worker : load->workers) {
        PlatformJoinThread(worker);
    }
    load->workers.clear();
}

}  // namespace

TextureLoad* StartLoadingTextures(const char* const* paths, int count)
{
    if (count <= 0) {
        return nullptr;
    }
    TextureLoad* load = new TextureLoad(count);
    for (int i = 0; i < count; ++i) {
        PendingImage& entry = load->pending[i];
        entry.pathUsable = CheckTexturePath(paths[i], &entry.pathLength, entry.nativePath);
        if (entry.pathUsable) {
            load->paths[i] = paths[i];
        }
    }
    StartWorkers(load);
    return load;
}

bool TexturesDecoded(TextureLoad* load)
{
    return load == nullptr || load->queue.allFinished();
}

void FinishLoadingTextures(TextureLoad* load, Texture** textures)
{
    if (load == nullptr) {
        return;
    }
    // Uploaded in the list's order as each is ready, so the texture names, the registry and the
    // failures come out as from one LoadTexture after another.
    int count = static_cast<int>(load->pending.size());
    for (int i = 0; i < count; ++i) {
        PendingImage& entry = load->pending[i];
        WaitForImage(load, i);
        textures[i] =
            entry.decoded ? UploadTexture(load->paths[i].c_str(), entry.pathLength, &entry.image) : nullptr;
    }
    JoinWorkers(load);
    delete load;
}

void LoadTextures(const char* const* paths, int count, Texture** textures)
{
    if (count == 1) {
        // One image is decoded by the loading thread alone, as a thread would only add its start.
        textures[0] = LoadTexture(paths[0]);
        return;
    }
    FinishLoadingTextures(StartLoadingTextures(paths, count), textures);
}

void ReleaseTexturePixels(Texture* const* textures, int count)
{
    bool released = false;
    for (int i = 0; i < count; ++i) {
        Texture* texture = textures[i];
        if (texture == nullptr || graphicsDevice.frameCopies.count(texture) != 0 ||
            !graphicsDevice.releasedTextures.insert(texture).second) {
            continue;
        }
        FlushQuads();
        DeleteReducedTextures(texture);
        // A fresh name without storage: the driver keeps a texture's storage while its name has
        // it, even when given an image of no texels.
        glDeleteTextures(1, &texture->id);
        glGenTextures(1, &texture->id);
        released = true;
    }
    if (!released) {
        return;
    }
    Texture* current = graphicsDevice.currentTexture;
    glBindTexture(GL_TEXTURE_2D, current != nullptr ? current->id : 0);
    CheckGLError(__LINE__, __FILE__);
    // The driver frees a texture's storage only once the frames that drew it are done, so the
    // freed memory is given back at the next frame's start.
    graphicsDevice.freedMemoryToReturn = true;
}

void RestoreTexturePixels(Texture* const* textures, int count)
{
    std::vector<Texture*> released;
    for (int i = 0; i < count; ++i) {
        if (graphicsDevice.releasedTextures.count(textures[i]) != 0 &&
            std::find(released.begin(), released.end(), textures[i]) == released.end()) {
            released.push_back(textures[i]);
        }
    }
    if (released.empty()) {
        return;
    }
    TextureLoad load(static_cast<int>(released.size()));
    for (size_t i = 0; i < released.size(); ++i) {
        PendingImage& entry = load.pending[i];
        entry.pathUsable = CheckTexturePath(released[i]->path, &entry.pathLength, entry.nativePath);
    }
    StartWorkers(&load);
    for (size_t i = 0; i < released.size(); ++i) {
        PendingImage& entry = load.pending[i];
        WaitForImage(&load, static_cast<int>(i));
        // An image that can no longer be read leaves its texture without texels.
        if (entry.decoded) {
            UploadPixels(released[i], &entry.image);
        }
        graphicsDevice.releasedTextures.erase(released[i]);
    }
    JoinWorkers(&load);
}

void UnloadTexture(Texture* texture)
{
    if (texture == nullptr) {
        return;
    }
    FlushQuads();
    DeleteReducedTextures(texture);
    glDeleteTextures(1, &texture->id);
    graphicsDevice.textures.erase(
        std::remove(graphicsDevice.textures.begin(), graphicsDevice.textures.end(), texture),
        graphicsDevice.textures.end());
    graphicsDevice.opaqueTextures.erase(texture);
    graphicsDevice.frameCopies.erase(texture);
    graphicsDevice.releasedTextures.erase(texture);
    // The draw state must not keep a pointer to a record that is gone.
    if (graphicsDevice.currentTexture == texture) {
        graphicsDevice.currentTexture = nullptr;
    }
    delete texture;
}
