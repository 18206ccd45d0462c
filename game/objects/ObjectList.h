#pragma once
// The one container of live GameObjects. It owns them: it updates them, draws them in layer
// order and destroys them. Removal is deferred to the next update pass so that an object can be
// removed while the list is walked; objects may also be added during a walk.

#include <cstddef>
#include <vector>

struct GameObject;
struct Mesh;
struct Texture;
struct Camera;

// Takes ownership, puts the object in play at the end of the list (moving it there when it is
// already listed) and gives it a new id. Null changes nothing and returns null.
GameObject* addObject(GameObject* object, const char* name, float x, float y, float width, float height,
                      float rotation, Mesh* mesh, Texture* texture);
// The same for a derived class, returning it as that class: bullet* shot = addObject(new bullet, ...).
template <class T>
T* addObject(T* object, const char* name, float x, float y, float width, float height, float rotation,
             Mesh* mesh, Texture* texture)
{
    GameObject* added =
        addObject(static_cast<GameObject*>(object), name, x, y, width, height, rotation, mesh, texture);
    return static_cast<T*>(added);
}
// Takes the object out of play at once; it is destroyed by the next flush. Removing twice is harmless.
void removeObject(GameObject* object);
// Destroys the objects removed since the last flush, the most recently removed first.
void flushRemovals();
// Destroys every object, from the last to the first. Ids keep counting.
void clearObjects();
// Updates every alive, active object in list order, including those added during the pass.
void updateObjects();
// Draws every alive, visible object in list order through the camera.
void drawObjects(Camera& camera);
// Appends every listed object with exactly this name, alive or not, in list order.
void findObjectsByName(const char* name, std::vector<GameObject*>& found);
// Stable: objects of equal layer keep their order. A walk in progress meanwhile goes on by
// position in the new order.
void sortObjectsByLayer();

size_t objectCount();

// Walks the list from the first object: objects added during the walk are reached, objects
// unlinked during it (moved to the end by addObject) are skipped at their old place. Walks may
// nest, so a pass can test every object against every later one:
//     ObjectWalk walk;
//     while (GameObject* a = walk.next()) {
//         ObjectWalk later(ObjectWalk::After{walk});  // starts just after a
//         while (GameObject* b = later.next()) ...
//     }
class ObjectWalk {
public:
    ObjectWalk();
    // Starts just after the object `outer` returned last (at the first object when it has
    // returned none yet); the two walks then go on independently.
    struct After {
        const ObjectWalk& outer;
    };
    explicit ObjectWalk(After after);
    ~ObjectWalk();
    ObjectWalk(const ObjectWalk&) = delete;
    ObjectWalk& operator=(const ObjectWalk&) = delete;
    // Null at the end of the list.
    GameObject* next();

private:
    size_t index = 0;
};
