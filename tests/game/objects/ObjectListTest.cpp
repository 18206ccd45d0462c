/*
 * Tests the global object list with probes that log their own update, removal and destruction in
 * one shared event vector, so a test can compare the exact order of calls with an expected list.
 * The list and the log are both global, so the fixture empties the list first and the log second:
 * destroying leftover probes writes to the log. A walk over the list reads the labels back in
 * order, and a nested walk changes the list while it runs. Reading a label casts the listed object
 * to the probe type, so tests that do so must list nothing but probes.
 */
#include "objects/ObjectList.h"
#include "objects/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What happened to the probes, in order: "update A", "removed A", "destroy A".
std::vector<std::string> events;

struct Probe : GameObject {
    // Kept apart from the object's name, so it still identifies the probe after addObject has
    // given it another name.
    std::string label;
    // Run by update, once.
    void (*onUpdate)(Probe*) = nullptr;

    explicit Probe(std::string l) : label(std::move(l)) {}
    ~Probe() override { events.push_back("destroy " + label); }
    void onRemoved() override { events.push_back("removed " + label); }
    void update() override
    {
        // Logged before the hook runs, so whatever the hook causes, such as "removed victim",
        // stands after the update that caused it.
        events.push_back("update " + label);
        if (onUpdate) {
            auto run = onUpdate;
            // Cleared before the call, because a probe can be updated twice in one pass. The mover
            // below would otherwise put itself at the end on each update and the pass would not
            // finish.
            onUpdate = nullptr;
            run(this);
        }
    }
};

// Lists a new probe with the same text as label and name, at the origin with scale 1. The list
// owns it from then on, so the returned pointer dangles once a flush, a pass after its removal or
// a clear has destroyed it.
Probe* add(const char* label, float layer = 0.0f)
{
    Probe* probe = addObject(new Probe(label), label, 0, 0, 1, 1, 0, nullptr, nullptr);
    probe->layer = layer;
    return probe;
}

// Includes objects that are removed but not yet destroyed, since the walk does not test alive.
std::vector<std::string> listedLabels()
{
    std::vector<std::string> labels;
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        labels.push_back(static_cast<Probe*>(object)->label);
    }
    return labels;
}

using Labels = std::vector<std::string>;

class ObjectListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearObjects();
        events.clear();
    }
    // Destroys what the test left listed; the entries this logs are dropped by the next SetUp.
    void TearDown() override { clearObjects(); }
};

// The refused call must not use up an id either: b's id follows a's directly.
TEST_F(ObjectListTest, AddingNullChangesNothing)
{
    Probe* a = add("a");
    EXPECT_EQ(addObject(nullptr, "x", 1, 2, 3, 4, 5, nullptr, nullptr), nullptr);
    Probe* b = add("b");
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(listedLabels(), (Labels{"a", "b"}));
}

TEST_F(ObjectListTest, AddingSetsEveryFieldAndPutsTheObjectInPlay)
{
    // Compared as pointers only and not read through here. Two different values show a mix-up of
    // mesh and texture.
    Mesh* mesh = reinterpret_cast<Mesh*>(0x10);
    Texture* texture = reinterpret_cast<Texture*>(0x20);
    GameObject* object = new GameObject;
    EXPECT_FALSE(object->alive || object->active || object->visible);
    EXPECT_EQ(addObject(object, "player", 1, 2, 3, 4, 0.5f, mesh, texture), object);
    EXPECT_TRUE(object->alive && object->active && object->visible);
    EXPECT_EQ(object->name, "player");
    EXPECT_EQ(object->transform.position.x, 1);
    EXPECT_EQ(object->transform.position.y, 2);
    EXPECT_EQ(object->transform.scale.x, 3);
    EXPECT_EQ(object->transform.scale.y, 4);
    EXPECT_EQ(object->transform.rotation, 0.5f);
    EXPECT_EQ(object->mesh, mesh);
    EXPECT_EQ(object->texture, texture);
}

// Adding a listed object again is a move with new values, not a second entry. The label stays "a"
// while the name becomes "renamed".
TEST_F(ObjectListTest, AddingAListedObjectMovesItToTheEndWithANewId)
{
    Probe* a = add("a");
    add("b");
    // Copied now, because the second add overwrites the id in the object.
    int32_t firstId = a->id;
    addObject(a, "renamed", 7, 8, 9, 10, 0, nullptr, nullptr);
    EXPECT_EQ(listedLabels(), (Labels{"b", "a"}));
    EXPECT_EQ(objectCount(), 2u);
    EXPECT_GT(a->id, firstId);
    EXPECT_EQ(a->name, "renamed");
    EXPECT_EQ(a->transform.position.x, 7);
}

TEST_F(ObjectListTest, RemovalIsDeferredAndDestroysNewestRemovedFirst)
{
    Probe* a = add("a");
    Probe* b = add("b");
    add("c");
    removeObject(a);
    removeObject(b);
    // Removing a pending object again has no effect: "removed a" is logged once, and the pass
    // destroys a once.
    removeObject(a);
    EXPECT_FALSE(a->alive);
    EXPECT_EQ(events, (Labels{"removed a", "removed b"}));

    // Still listed and found until the next pass, but neither updated nor drawn.
    std::vector<GameObject*> found;
    findObjectsByName("a", found);
    EXPECT_EQ(found, std::vector<GameObject*>{a});
    EXPECT_EQ(objectCount(), 3u);

    events.clear();
    updateObjects();
    // The pass destroys the pending objects before its first update. From here on a and b point to
    // destroyed objects.
    EXPECT_EQ(events, (Labels{"destroy b", "destroy a", "update c"}));
    EXPECT_EQ(listedLabels(), (Labels{"c"}));
}

// Adding a pending object takes it off the pending removals, so the second removal counts as a new
// one and calls onRemoved again. The single "destroy a" shows that it was not queued twice.
TEST_F(ObjectListTest, AddingAgainCancelsAPendingRemoval)
{
    Probe* a = add("a");
    removeObject(a);
    addObject(a, "a", 0, 0, 1, 1, 0, nullptr, nullptr);
    removeObject(a);
    flushRemovals();
    EXPECT_EQ(events, (Labels{"removed a", "removed a", "destroy a"}));
    EXPECT_EQ(objectCount(), 0u);
}

TEST_F(ObjectListTest, ClearDestroysLastToFirstAndIdsKeepCounting)
{
    add("a");
    add("b");
    Probe* c = add("c");
    // Pending objects are cleared in list order like the others: d goes first because it is last
    // in the list.
    removeObject(add("d"));
    int32_t lastId = c->id;
    events.clear();
    clearObjects();
    EXPECT_EQ(events, (Labels{"destroy d", "destroy c", "destroy b", "destroy a"}));
    EXPECT_EQ(objectCount(), 0u);
    // d took lastId + 1, so a greater id shows that clearing did not restart the count.
    EXPECT_GT(add("e")->id, lastId + 1);
}

// The shooter adds the shot and removes the victim before the pass gets there, so the victim is
// skipped. The sleeper is inactive. The mover puts itself behind the shot, so the pass meets the
// shot and then the mover again.
TEST_F(ObjectListTest, UpdatePassReachesObjectsAddedDuringItAndSkipsRemovedOnes)
{
    Probe* shooter = add("shooter");
    add("victim");
    Probe* sleeper = add("sleeper");
    sleeper->active = false;
    Probe* mover = add("mover");
    // The hook is a plain function pointer, so the lambda cannot capture anything and has to look
    // the victim up by name.
    shooter->onUpdate = [](Probe*) {
        add("shot");
        std::vector<GameObject*> found;
        findObjectsByName("victim", found);
        removeObject(found.at(0));
    };
    // Moving itself to the end while the pass is on it: updated again there, listed once.
    mover->onUpdate = [](Probe* self) { addObject(self, "mover", 0, 0, 1, 1, 0, nullptr, nullptr); };
    updateObjects();
    EXPECT_EQ(events,
              (Labels{"update shooter", "removed victim", "update mover", "update shot", "update mover"}));
    EXPECT_EQ(listedLabels(), (Labels{"shooter", "victim", "sleeper", "shot", "mover"}));
}

TEST_F(ObjectListTest, FindingByNameComparesWholeNamesInListOrder)
{
    Probe* first = add("bullet");
    add("Bullet");
    add("bullet2");
    Probe* dead = add("bullet");
    dead->alive = false;
    // Starts with one element to show that matches are appended and the vector is not emptied
    // first.
    std::vector<GameObject*> found{nullptr};
    findObjectsByName("bullet", found);
    EXPECT_EQ(found, (std::vector<GameObject*>{nullptr, first, dead}));
}

// Lower layers come first and equal ones keep their order. In {9, 8, 9, 8, 10} the 8s have indices
// 1 and 3, the 9s 0 and 2, and the 10 index 4, which gives 1, 3, 0, 2, 4.
TEST_F(ObjectListTest, SortingByLayerIsStable)
{
    struct Case {
        std::vector<float> layers;
        Labels expected;  // labels are the indices of the layers
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{9, 8, 9, 8, 10}, {"1", "3", "0", "2", "4"}},
        {{50, 0, 9.5f, 9, 9, 0}, {"1", "5", "3", "4", "2", "0"}},
        {{1, 1, 1}, {"0", "1", "2"}},
        {{3, 2, 1, 0, -1}, {"4", "3", "2", "1", "0"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, so each case has to empty the list itself.
        clearObjects();
        for (size_t i = 0; i < c.layers.size(); ++i) {
            add(std::to_string(i).c_str(), c.layers[i]);
        }
        sortObjectsByLayer();
        EXPECT_EQ(listedLabels(), c.expected);
    }

    // A layer that compares with nothing still leaves every object listed exactly once.
    clearObjects();
    add("a", 2);
    add("b", nan);
    add("c", 1);
    sortObjectsByLayer();
    Labels labels = listedLabels();
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (Labels{"a", "b", "c"}));
}

// The pair walk: every object against every later one, with `during` run once on the first pair
// it is given for; the pairs as "a-b".
Labels pairsWhile(const std::string& onPair, void (*during)(Probe* earlier, Probe* later))
{
    Labels pairs;
    bool done = false;
    ObjectWalk walk;
    while (GameObject* a = walk.next()) {
        ObjectWalk later(ObjectWalk::After{walk});
        while (GameObject* b = later.next()) {
            Probe* earlier = static_cast<Probe*>(a);
            Probe* other = static_cast<Probe*>(b);
            std::string pair = earlier->label + "-" + other->label;
            pairs.push_back(pair);
            // The pair can come up again, as a-b does once b has moved to the end. Without the
            // flag b would be moved each time and the inner walk would not end.
            if (!done && pair == onPair) {
                done = true;
                during(earlier, other);
            }
        }
    }
    return pairs;
}

// An object can be paired with itself: when a moves to the end during its own inner walk, the list
// is b, c, a, and that walk goes on to c and then a. Code that walks pairs this way has to allow
// for it.
TEST_F(ObjectListTest, LaterWalkStartsAfterTheOuterPositionAndSeesChangesMadeDuringIt)
{
    struct Case {
        const char* what;
        const char* onPair;
        void (*during)(Probe*, Probe*);
        Labels pairs;
        Labels listedAfter;
    };
    const Case cases[] = {
        {"nothing changes", "", [](Probe*, Probe*) {}, {"a-b", "a-c", "b-c"}, {"a", "b", "c"}},
        // Reached by the inner walk at once and by the outer one in its turn.
        {"an object is added",
         "a-b",
         [](Probe*, Probe*) { add("d"); },
         {"a-b", "a-c", "a-d", "b-c", "b-d", "c-d"},
         {"a", "b", "c", "d"}},
        // Skipped at its old place, met again at the end by both walks.
        {"the later object moves to the end",
         "a-b",
         [](Probe*, Probe* later) { addObject(later, "b", 0, 0, 1, 1, 0, nullptr, nullptr); },
         {"a-b", "a-c", "a-b", "c-b"},
         {"a", "c", "b"}},
        // The earlier one goes on with its pairs; the outer walk meets it again at the end.
        {"the earlier object moves to the end",
         "a-b",
         [](Probe* earlier, Probe*) { addObject(earlier, "a", 0, 0, 1, 1, 0, nullptr, nullptr); },
         {"a-b", "a-c", "a-a", "b-c", "b-a", "c-a"},
         {"b", "c", "a"}},
        // Removal is deferred: a removed object is still walked (the pass tests alive itself).
        {"an object is removed",
         "a-b",
         [](Probe*, Probe* later) { removeObject(later); },
         {"a-b", "a-c", "b-c"},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearObjects();
        add("a");
        add("b");
        add("c");
        EXPECT_EQ(pairsWhile(c.onPair, c.during), c.pairs);
        EXPECT_EQ(listedLabels(), c.listedAfter);
        EXPECT_EQ(objectCount(), c.listedAfter.size());
    }
}

// A walk that has returned nothing yet stands before the first object, so the later walk begins
// there too. Advancing the later walk leaves the outer one where it was.
TEST_F(ObjectListTest, LaterWalkOfAFreshWalkStartsAtTheFirstObject)
{
    add("a");
    add("b");
    ObjectWalk walk;
    ObjectWalk later(ObjectWalk::After{walk});
    GameObject* first = later.next();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<Probe*>(first)->label, "a");
    EXPECT_EQ(static_cast<Probe*>(walk.next())->label, "a");
}

}  // namespace
