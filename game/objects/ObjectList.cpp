/*
 * Keeps the objects in one vector that walks read by index, so it can grow or lose entries while a
 * pass runs. Removal takes two steps: removeObject marks an object dead and queues it, then
 * flushRemovals, which updateObjects runs first, unlinks and deletes it. Unlinking during a walk
 * only nulls the entry, and the last walk to end squeezes the gaps out.
 */
#include "objects/ObjectList.h"

#include "objects/Camera.h"
#include "objects/GameObject.h"

#include "KEGraphicsOGL.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Insertion order. An entry unlinked while a walk is in progress becomes null, so that the walk's
// index stays valid; the nulls are squeezed out as soon as no walk is running.
std::vector<GameObject*> objects;
std::vector<GameObject*> pendingRemovals;
int32_t nextObjectId = 0;
// A count rather than a flag because walks nest: an inner walk that ends must not shift entries
// under the outer walk's index.
int walksInProgress = 0;
bool hasGaps = false;

void closeGaps()
{
    if (walksInProgress > 0 || !hasGaps) {
        return;
    }
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    hasGaps = false;
}

void unlink(GameObject* object)
{
    for (GameObject*& entry : objects) {
        if (entry == object) {
            entry = nullptr;
            hasGaps = true;
        }
    }
    closeGaps();
}

// A merge sort that takes from the right run only when its layer is strictly lower, so equal
// layers keep their order, and any layer value (even NaN) leaves every object in the list.
void mergeSortByLayer(std::vector<GameObject*>& list)
{
    std::vector<GameObject*> buffer(list.size());
    // Sorted runs double in width each pass: layers 3, 1, 2 become 1, 3, 2 at width 1 and 1, 2, 3
    // at width 2. Clamping to the list size lets the last run be short or empty.
    for (size_t width = 1; width < list.size(); width *= 2) {
        for (size_t left = 0; left < list.size(); left += 2 * width) {
            size_t middle = std::min(left + width, list.size());
            size_t right = std::min(left + 2 * width, list.size());
            size_t a = left, b = middle, out = left;
            while (a < middle && b < right) {
                buffer[out++] = list[b]->layer < list[a]->layer ? list[b++] : list[a++];
            }
            while (a < middle) {
                buffer[out++] = list[a++];
            }
            while (b < right) {
                buffer[out++] = list[b++];
            }
        }
        list.swap(buffer);
    }
}

}  // namespace

ObjectWalk::ObjectWalk()
{
    ++walksInProgress;
}

// The outer index already stands one past the object last returned, so a plain copy starts at the
// entry after it.
ObjectWalk::ObjectWalk(After after) : index(after.outer.index)
{
    ++walksInProgress;
}

ObjectWalk::~ObjectWalk()
{
    --walksInProgress;
    // Must follow the decrement, since closeGaps does nothing while this walk still counts.
    closeGaps();
}

GameObject* ObjectWalk::next()
{
    while (index < objects.size()) {
        // The index moves on before the object is handed out, so the caller may unlink that
        // object. The size is read again each turn, which is how objects appended meanwhile are
        // reached.
        GameObject* object = objects[index++];
        if (object) {
            return object;
        }
    }
    return nullptr;
}

GameObject* addObject(GameObject* object, const char* name, float x, float y, float width, float height,
                      float rotation, Mesh* mesh, Texture* texture)
{
    if (!object) {
        return nullptr;
    }
    object->alive = true;
    object->visible = true;
    object->active = true;
    // Back in play: a removal still pending must not destroy it at the next flush.
    pendingRemovals.erase(std::remove(pendingRemovals.begin(), pendingRemovals.end(), object),
                          pendingRemovals.end());
    // Keeps an object that is added again from being listed, and later deleted, twice.
    unlink(object);
    objects.push_back(object);
    object->name = name ? name : "";
    object->id = nextObjectId++;
    object->transform.position = Vec2(x, y);
    object->transform.scale = Vec2(width, height);
    object->transform.rotation = rotation;
    object->mesh = mesh;
    object->texture = texture;
    return object;
}

void removeObject(GameObject* object)
{
    if (!object || !object->alive) {
        return;
    }
    // Cleared before the hook runs, so a removeObject call on the same object from inside
    // onRemoved returns early instead of queueing it a second time.
    object->alive = false;
    object->onRemoved();
    pendingRemovals.push_back(object);
}

void flushRemovals()
{
    while (!pendingRemovals.empty()) {
        GameObject* object = pendingRemovals.back();
        pendingRemovals.pop_back();
        unlink(object);
        delete object;
    }
}

void clearObjects()
{
    // Queued objects are still listed. Flushing first deletes them once and leaves no pointers to
    // them in the queue when the loop below empties the list.
    flushRemovals();
    closeGaps();
    while (!objects.empty()) {
        GameObject* object = objects.back();
        objects.pop_back();
        delete object;
    }
}

void updateObjects()
{
    flushRemovals();
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        // The flags are tested when the walk arrives, so an object removed earlier in the same
        // pass is skipped although it is still listed.
        if (object->alive && object->active) {
            object->update();
        }
    }
}

void drawObjects(Camera& camera)
{
    camera.applyViewport();
    if (camera.clearEnabled) {
        SetClearColor(camera.clearColor);
        ClearFrame();
    }
    Mat3 matrix = camera.cameraMatrix();
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->alive && object->visible && !object->drawnElsewhere) {
            object->draw(&matrix);
        }
    }
}

void findObjectsByName(const char* name, std::vector<GameObject*>& found)
{
    if (!name) {
        return;
    }
    size_t length = std::strlen(name);
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->name.size() == length && std::memcmp(object->name.data(), name, length) == 0) {
            found.push_back(object);
        }
    }
}

void sortObjectsByLayer()
{
    // The sort reads the layer through each pointer, so nulls have to go first, even during a
    // walk, when closeGaps would leave them.
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    hasGaps = false;
    mergeSortByLayer(objects);
}

size_t objectCount()
{
    // Nulls left by a walk in progress do not count; removed objects waiting for the flush do.
    return objects.size() - static_cast<size_t>(std::count(objects.begin(), objects.end(), nullptr));
}
