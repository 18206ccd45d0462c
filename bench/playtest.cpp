// How hard the rooms are for a player: a bot that plays as a decent human would plays every room
// of a layout file on its own, from a full five lives, over many seeds, and whole runs from a new
// run's start until they are won or lost. It prints per room the share of tries cleared (the
// stairs taken), the lives lost in the cleared tries, the time to clear and the share of tries
// that lost all five lives in under 30 seconds or took the first hit within 3 seconds of entering,
// the same for the whole set, and for the whole runs the share won, the rooms reached and the time
// played.
//
//   playtest [--layout file] [--tries n] [--runs n] [--jobs n] [--room k] [--trace 1]
//            [--player expert|ordinary|new] [--reaction-ms n] [--aim-speed px/s]
//            [--aim-error-deg d] [--plan-ms n] [--assist 1]
//
// (data/newlayout.txt, 60 tries a room, 60 runs, 6 processes and every room unless given; --room
// counts from 1; --trace 1 prints a line a second of every try, in one process.) --player picks
// the eye and hand the bot plays with (expert unless given), and the four numbers after it change
// that player's own; --assist 1 plays with the assist option on. The tries and runs with the same
// numbers play the same every time.
//
// The game runs without a window: the level's own load, init and update, frame after frame at 60
// a second of game time, with the bot's input fed through the engine's reading seam and nothing
// drawn, no sound and no image loaded (the program works in an empty folder of its own). Each try
// takes its seed as the calendar time the room is seeded with, and as the seed of the bot's own
// generator.
//
// The bot sees what a player sees on the screen, its reaction time late: where Alex, the
// enemies and their kinds, the notes (the cowboy's red rests told apart, the notes sent back by
// their tint), the obstacles, the pickups and the stairs are, how many notes the shield carries,
// the lives and whether the shield shows its full charge. Notes and enemies it has seen move it
// follows on, as a player's eye does. It moves the cursor no faster than a hand does, with a
// small aiming error, and uses the keys and buttons a player has: never the testers' shortcuts.
// It plays as a careful player does: it picks a spot that keeps the enemies in front of it and at
// a distance, out of the cowboys' reach and with walls between it and the enemies it is not
// fighting, and walks there round the obstacles; it turns the raised shield to the next note
// coming at it and holds the left button, so that caught notes are carried, then lets them go once
// it faces an enemy; it steps aside from a note it cannot turn to in time and from the cowboy's
// rests; it fires the shockwave when the charge is full and enemies crowd it; it takes the
// pickups it needs, and the stairs.

#include "EngineState.h"
#include "GameStates.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEStateManager.h"
#include "KEWindow.h"
#include "Platform/PlatformScripted.h"
#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RoomLayout.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "level/Level.h"
#include "objects/Camera.h"
#include "objects/GameObject.h"
#include "objects/ObjectList.h"
#include "screens/ScreenCommon.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FramesPerSecond = 60;
// Distance of the aiming point from Alex.
constexpr float AimReach = 110.0f;
constexpr float Pi = 3.14159265f;

// A player's eye and hand. The bot's tactics are the same for every player; only these differ.
struct Profile {
    const char* name;
    int reactionMs;      // what the bot sees is this old
    float aimSpeed;      // pixels a second the cursor moves at most
    float aimErrorDeg;   // standard deviation of the aiming error
    int planMs;          // how often it chooses again where to stand
    float lead;          // how much of a moving enemy's course it allows for when letting go
    float releaseSlack;  // how far off the enemy, in the enemy's own widths, it lets go
};

// Today's quick, practised hand; a player of ordinary reflexes; one who is new to the game, who
// also leads a moving enemy only half as well and lets go of the carried notes before the shield
// quite faces the enemy.
const Profile Profiles[] = {
    {"expert", 200, 1200.0f, 2.0f, 333, 1.0f, 1.0f},
    {"ordinary", 250, 900.0f, 4.0f, 500, 1.0f, 1.0f},
    {"new", 350, 600.0f, 6.0f, 667, 0.5f, 1.6f},
};

Profile profile = Profiles[0];

int framesOf(int ms)
{
    return std::max(1, (ms * FramesPerSecond + 500) / 1000);
}

int reactionFrames()
{
    return (profile.reactionMs * FramesPerSecond + 500) / 1000;
}

constexpr int RoomTryFrames = 240 * FramesPerSecond;
constexpr int RunFrames = 40 * 60 * FramesPerSecond;

// ---- Input through the engine's reading seam ---------------------------------------------------

// The bot's keys, buttons and cursor; the focus always on, no pad, and a clock of frames.
struct BotSource final : PlatformScriptedInput {
    int64_t calendarStart = 0;

    BotSource()
    {
        cursorX = 400;
        cursorY = 300;
    }
    uint64_t performanceCounter() override
    {
        return uint64_t(engineClock.frameCount) * 1000000 / FramesPerSecond;
    }
    uint64_t performanceFrequency() override { return 1000000; }
    int64_t calendarTime() override { return calendarStart + engineClock.frameCount / FramesPerSecond; }
};

BotSource source;

void sendKey(int code, bool down)
{
    source.key(code, down);
}

void sendButton(int code, bool down)
{
    source.button(code, down);
}

// ---- What the bot sees -------------------------------------------------------------------------

struct Thing {
    const void* id;
    Vec2 at;
    Vec2 velocity;  // per frame, from the frame before; zero when first seen
    char type;      // enemies: E K P C; notes: n (a note), r (a rest); pickups: l (life), g (guitar)
};

struct Sight {
    Vec2 me;
    float facing = 0.0f;
    std::vector<Thing> enemies;
    std::vector<Thing> notes;  // the enemies' notes in flight
    std::vector<Thing> pickups;
    bool stairs = false;
    Vec2 stairsAt;
    bool charged = false;
    int held = 0;
    int sentBack = 0;  // the notes sent back still in sight, drawn in their pink tint
};

char enemyType(const GameObject* object)
{
    if (object->name == "HipHopEnemy") {
        return 'K';
    }
    if (object->name == "PunkEnemy") {
        return 'P';
    }
    if (object->name == "StaticEnemy") {
        return 'C';
    }
    return 'E';
}

Sight look(const Sight* before)
{
    Sight sight;
    sight.me = runState.playerObject->transform.position;
    sight.facing = runState.playerObject->transform.rotation;
    sight.charged = runState.shieldCharge >= FullShieldCharge;
    sight.held = runState.playerObject->shieldObject ? runState.playerObject->shieldObject->heldCount : 0;
    sight.stairs = runState.stairsObject != nullptr && runState.stairsObject->visible;
    if (sight.stairs) {
        sight.stairsAt = runState.stairsObject->transform.position;
    }
    auto follow = [](const std::vector<Thing>* earlier, Thing& thing) {
        if (earlier == nullptr) {
            return;
        }
        for (const Thing& old : *earlier) {
            if (old.id == thing.id) {
                const Vec2 step = thing.at - old.at;
                if (step.length() < 9.0f) {
                    thing.velocity = step;
                }
                return;
            }
        }
    };
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (!object->alive || !object->visible) {
            continue;
        }
        Thing thing{object, object->transform.position, Vec2(0, 0), 0};
        if (object->kind == KindEnemy) {
            thing.type = enemyType(object);
            follow(before ? &before->enemies : nullptr, thing);
            sight.enemies.push_back(thing);
        } else if (object->kind == KindEnemyShot) {
            thing.type = static_cast<bullet*>(object)->stuns ? 'r' : 'n';
            follow(before ? &before->notes : nullptr, thing);
            sight.notes.push_back(thing);
        } else if (object->kind == KindPlayerShot) {
            ++sight.sentBack;
        } else if (object->kind == KindPickup) {
            thing.type = static_cast<pickup*>(object)->pickupKind == PickupLife ? 'l' : 'g';
            sight.pickups.push_back(thing);
        }
    }
    return sight;
}

// ---- The room as a grid ------------------------------------------------------------------------

struct Cell {
    int row;
    int column;
};

struct Grid {
    char tiles[RoomRows][RoomColumns] = {};

    static Cell cellOf(Vec2 p)
    {
        int column = static_cast<int>(std::floor((p.x + 400.0f) / TileWidth));
        int row = static_cast<int>(std::floor((250.0f - p.y) / TileHeight));
        return {std::clamp(row, 0, RoomRows - 1), std::clamp(column, 0, RoomColumns - 1)};
    }
    static Vec2 centre(Cell c) { return Vec2(cellCentreX(c.column), cellCentreY(c.row)); }
    char at(int row, int column) const
    {
        if (row < 0 || row >= RoomRows || column < 0 || column >= RoomColumns) {
            return 'W';
        }
        return tiles[row][column];
    }
    bool blocks(int row, int column) const
    {
        const char t = at(row, column);
        return t == 'W' || t == 'H';
    }
    // What standing in a cell costs: spikes hurt there and in the cells above and below them (the
    // player is taller than the gap to them), gum slows.
    float standCost(int row, int column) const
    {
        if (blocks(row, column)) {
            return 1e9f;
        }
        float cost = 0.0f;
        if (at(row, column) == 'D' || at(row - 1, column) == 'D' || at(row + 1, column) == 'D') {
            cost += 400.0f;
        }
        if (at(row, column - 1) == 'D' || at(row, column + 1) == 'D') {
            cost += 60.0f;
        }
        if (at(row, column) == 'S') {
            cost += 8.0f;
        }
        // Right against an obstacle the player is pushed about and the aim is cramped.
        if (blocks(row - 1, column) || blocks(row + 1, column) || blocks(row, column - 1) ||
            blocks(row, column + 1)) {
            cost += 1.5f;
        }
        return cost;
    }
    // A note flying on for this many frames meets no wall.
    bool noteFliesClear(Vec2 from, Vec2 velocity, float frames) const
    {
        return shotLineClear(from, from + velocity * (frames + 1.0f));
    }
    // Notes fly over holes and stop at walls.
    bool shotLineClear(Vec2 a, Vec2 b) const
    {
        const float length = a.distance(b);
        const int steps = static_cast<int>(length / 3.0f) + 1;
        // A little wider than the line, so that it does not slip between two walls that touch
        // at a corner.
        const Vec2 side = length > 0.0f ? Vec2(b.y - a.y, a.x - b.x) * (3.0f / length) : Vec2(0, 0);
        for (int i = 1; i < steps; ++i) {
            const Vec2 p = Vec2::lerp(a, b, float(i) / float(steps));
            for (const Vec2& q : {p, p + side, p - side}) {
                const Cell c = cellOf(q);
                if (at(c.row, c.column) == 'W') {
                    return false;
                }
            }
        }
        return true;
    }
};

Grid readGrid()
{
    Grid grid;
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        char tile = 0;
        switch (object->kind) {
        case KindWall:
            tile = 'W';
            break;
        case KindHole:
            tile = 'H';
            break;
        case KindSpikes:
            tile = 'D';
            break;
        case KindSlow:
            tile = 'S';
            break;
        default:
            break;
        }
        if (tile != 0) {
            const Cell c = Grid::cellOf(object->transform.position);
            grid.tiles[c.row][c.column] = tile;
        }
    }
    return grid;
}

float wrapAngle(float a)
{
    while (a > Pi) {
        a -= 2.0f * Pi;
    }
    while (a < -Pi) {
        a += 2.0f * Pi;
    }
    return a;
}

// ---- The bot -----------------------------------------------------------------------------------

struct Threat {
    float arrival;  // frames until it reaches Alex
    Vec2 from;      // the direction it comes from
    bool stuns;
};

class Bot {
public:
    Vec2 goalSeen() const { return goal; }
    void startRoom(unsigned seed)
    {
        generator.seed(seed);
        grid = readGrid();
        seen.clear();
        goal = runState.playerObject->transform.position;
        planFrames = 0;
        quietFrames = 0;
        lastEnemyCount = 0;
        path.clear();
        stuckFrames = 0;
        lastAt = goal;
        dodgeFrames = 0;
        pressWalk(Vec2(0, 0));
        // The left button from the start: caught notes are carried.
        if (!leftDown) {
            sendButton(MouseLeft, true);
        }
        leftDown = true;
        releaseFrames = 0;
    }

    // What the last frame showed.
    void watch() { seen.push_back(look(seen.empty() ? nullptr : &seen.back())), trimSight(); }

    // The input of the next frame.
    void act()
    {
        if (seen.empty()) {
            return;
        }
        const Sight& sight = seen.front();  // a reaction time old
        const int age = static_cast<int>(seen.size()) - 1;
        const Vec2 me = runState.playerObject->transform.position;

        std::vector<Thing> enemies = sight.enemies;
        for (Thing& e : enemies) {
            e.at = e.at + e.velocity * float(age);
        }
        std::vector<Threat> threats = incoming(sight, age, me);

        // Nothing happening for a while (no note sent back, no life lost, no enemy down): it goes
        // to look for a fight.
        ++quietFrames;
        if (static_cast<int>(enemies.size()) != lastEnemyCount || sight.sentBack > lastSentBack ||
            runState.lives < lastLives) {
            quietFrames = 0;
        }
        lastEnemyCount = static_cast<int>(enemies.size());
        lastSentBack = sight.sentBack;
        lastLives = runState.lives;
        if (--planFrames <= 0) {
            plan(sight, enemies, me);
            planFrames = framesOf(profile.planMs);
        }
        move(me, threats);
        aim(sight, enemies, threats, me);
        buttons(enemies, threats, me);
    }

private:
    std::mt19937 generator;
    Grid grid;
    std::deque<Sight> seen;
    Vec2 goal;
    float goalScore = 1e9f;
    int planFrames = 0;
    std::vector<Vec2> path;
    bool walkKeys[4] = {};  // W A S D
    bool leftDown = false;
    int releaseFrames = 0;
    int stuckFrames = 0;
    Vec2 lastAt;
    int dodgeFrames = 0;
    Vec2 dodge;
    float aimNoise = 0.0f;
    int noiseFrames = 0;
    int spaceUp = 0;
    int quietFrames = 0;
    int lastEnemyCount = 0;
    int lastSentBack = 0;
    int lastLives = 0;

    void trimSight()
    {
        while (static_cast<int>(seen.size()) > reactionFrames() + 1) {
            seen.pop_front();
        }
    }

    std::vector<Threat> incoming(const Sight& sight, int age, Vec2 me) const
    {
        std::vector<Threat> threats;
        for (const Thing& note : sight.notes) {
            const float speed2 = note.velocity.x * note.velocity.x + note.velocity.y * note.velocity.y;
            if (speed2 < 1.0f) {
                continue;
            }
            const Vec2 now = note.at + note.velocity * float(age);
            const Vec2 r = now - me;
            const float t = -(r.x * note.velocity.x + r.y * note.velocity.y) / speed2;
            if (t < -1.0f || t > 60.0f) {
                continue;
            }
            const Vec2 closest = r + note.velocity * t;
            if (closest.length() > 18.0f) {
                continue;
            }
            // From where it was seen: a wall it has met since stopped it.
            if (!grid.noteFliesClear(note.at, note.velocity, t + float(age))) {
                continue;
            }
            threats.push_back({t, (-note.velocity).normalized(), note.type == 'r'});
        }
        std::sort(threats.begin(), threats.end(),
                  [](const Threat& a, const Threat& b) { return a.arrival < b.arrival; });
        return threats;
    }

    static bool killable(const Thing& e) { return e.type != 'C'; }

    // Chooses where to stand (or the stairs, or a pickup) and the way there.
    void plan(const Sight& sight, const std::vector<Thing>& enemies, Vec2 me)
    {
        const Cell from = Grid::cellOf(me);
        std::vector<float> distance(RoomRows * RoomColumns, 1e9f);
        std::vector<int> previous(RoomRows * RoomColumns, -1);
        walkingDistances(from, distance, previous);

        bool fight = false;
        for (const Thing& e : enemies) {
            fight = fight || killable(e);
        }
        int best = -1;
        float bestScore = 1e9f;
        if (!fight && sight.stairs) {
            best = index(Grid::cellOf(sight.stairsAt));
        } else {
            for (int row = 0; row < RoomRows; ++row) {
                for (int column = 0; column < RoomColumns; ++column) {
                    const int i = row * RoomColumns + column;
                    // Near by, unless nothing is happening here.
                    if (distance[i] > (quietFrames > 2 * FramesPerSecond ? 2000.0f : 400.0f)) {
                        continue;
                    }
                    const float score = standScore(sight, enemies, {row, column}) + distance[i] * 0.15f;
                    if (score < bestScore) {
                        bestScore = score;
                        best = i;
                    }
                }
            }
            // Stay with the spot chosen before unless the new one is clearly better.
            const Cell kept = Grid::cellOf(goal);
            const int keptIndex = index(kept);
            if (distance[keptIndex] < 1e8f) {
                const float keptScore = standScore(sight, enemies, kept) + distance[keptIndex] * 0.15f;
                if (keptScore < bestScore + 12.0f) {
                    best = keptIndex;
                }
            }
        }
        if (best < 0 || distance[best] > 1e8f) {
            return;
        }
        goal = Grid::centre({best / RoomColumns, best % RoomColumns});
        if (!fight && sight.stairs) {
            goal = sight.stairsAt;
        }
        path.clear();
        for (int i = best; i >= 0 && i != index(from); i = previous[i]) {
            path.push_back(Grid::centre({i / RoomColumns, i % RoomColumns}));
        }
        std::reverse(path.begin(), path.end());
        if (!path.empty()) {
            path.back() = goal;
        }
    }

    static int index(Cell c) { return c.row * RoomColumns + c.column; }

    void walkingDistances(Cell from, std::vector<float>& distance, std::vector<int>& previous) const
    {
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        distance[index(from)] = 0.0f;
        open.push({0.0f, index(from)});
        while (!open.empty()) {
            const auto [d, i] = open.top();
            open.pop();
            if (d > distance[i]) {
                continue;
            }
            const int row = i / RoomColumns, column = i % RoomColumns;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) {
                        continue;
                    }
                    const int r = row + dr, c = column + dc;
                    if (grid.blocks(r, c)) {
                        continue;
                    }
                    // No cutting a corner of an obstacle.
                    if (dr != 0 && dc != 0 &&
                        (grid.blocks(row + dr, column) || grid.blocks(row, column + dc))) {
                        continue;
                    }
                    const float step = (dr != 0 && dc != 0) ? 30.6f : (dr != 0 ? TileHeight : TileWidth);
                    const float next = d + step + grid.standCost(r, c);
                    if (next < distance[r * RoomColumns + c]) {
                        distance[r * RoomColumns + c] = next;
                        previous[r * RoomColumns + c] = i;
                        open.push({next, r * RoomColumns + c});
                    }
                }
            }
        }
    }

    // Lower is better: at a good distance from every enemy, out of the cowboys' reach, with few
    // enemies able to shoot at once and those in front, near the pickups it needs.
    float standScore(const Sight& sight, const std::vector<Thing>& enemies, Cell cell) const
    {
        const Vec2 p = Grid::centre(cell);
        float score = grid.standCost(cell.row, cell.column) * 3.0f;
        std::vector<float> angles;
        int open = 0;
        int scoring = 0;
        for (const Thing& e : enemies) {
            const float d = p.distance(e.at);
            const bool inSight = grid.shotLineClear(p, e.at);
            switch (e.type) {
            case 'E':
                score += d < 150.0f ? (150.0f - d) * 1.5f : 0.0f;
                score += d > 230.0f ? (d - 230.0f) * 0.3f : 0.0f;
                break;
            case 'K':
                score += d < 120.0f ? (120.0f - d) * 0.8f : 0.0f;
                break;
            case 'P':
                // It only fires from close by, and its notes sent back are what kills it: it is
                // let come, while the others are kept away.
                break;
            case 'C':
                score += d < 195.0f ? (195.0f - d) * (inSight ? 5.0f : 1.0f) : 0.0f;
                break;
            }
            if (!killable(e)) {
                continue;
            }
            ++scoring;
            if (inSight && d < 420.0f) {
                ++open;
                angles.push_back((e.at - p).toAngle());
            }
        }
        if (scoring > 0 && open == 0) {
            score += 35.0f;
        }
        if (quietFrames > 2 * FramesPerSecond) {
            // The nearest enemy a note could fly between.
            float nearest = scoring > 0 ? 450.0f : 0.0f;
            for (const Thing& e : enemies) {
                if (killable(e) && grid.shotLineClear(p, e.at)) {
                    nearest = std::min(nearest,
                                       std::max(0.0f, p.distance(e.at) - (e.type == 'P' ? 40.0f : 150.0f)));
                }
            }
            score += nearest * 0.4f * std::min(3.0f, float(quietFrames) / float(2 * FramesPerSecond));
        }
        score += 22.0f * float(std::max(0, open - 2));
        score += std::max(0.0f, spread(angles) - 1.2f) * 60.0f;
        for (const Thing& item : sight.pickups) {
            const bool wanted = item.type == 'l' ? runState.lives < MaxLives : !sight.charged;
            if (wanted && p.distance(item.at) < 20.0f) {
                score -= item.type == 'l' ? 140.0f : 70.0f;
            }
        }
        return score;
    }

    // The smallest arc, in radians, that holds every direction.
    static float spread(std::vector<float> angles)
    {
        if (angles.size() < 2) {
            return 0.0f;
        }
        std::sort(angles.begin(), angles.end());
        float largestGap = angles.front() + 2.0f * Pi - angles.back();
        for (size_t i = 1; i < angles.size(); ++i) {
            largestGap = std::max(largestGap, angles[i] - angles[i - 1]);
        }
        return 2.0f * Pi - largestGap;
    }

    void move(Vec2 me, const std::vector<Threat>& threats)
    {
        // A rest, or a note it cannot turn to in time, is stepped away from.
        for (const Threat& t : threats) {
            if (t.arrival > 24.0f || dodgeFrames > 0) {
                break;
            }
            const float turn =
                std::fabs(wrapAngle(t.from.toAngle() - runState.playerObject->transform.rotation));
            const bool late = turn / 0.15f + 4.0f > t.arrival && turn > 0.5f;
            if (!t.stuns && !late) {
                continue;
            }
            Vec2 side(-t.from.y, t.from.x);
            const Cell left = Grid::cellOf(me + side * 24.0f);
            if (grid.blocks(left.row, left.column)) {
                side = -side;
            }
            dodge = side;
            dodgeFrames = 10;
            break;
        }
        if (dodgeFrames > 0) {
            --dodgeFrames;
            pressWalk(dodge);
            return;
        }
        while (!path.empty() && me.distance(path.front()) < 6.0f && path.size() > 1) {
            path.erase(path.begin());
        }
        Vec2 toward = path.empty() ? Vec2(0, 0) : path.front() - me;
        if (toward.length() < 3.0f) {
            toward = Vec2(0, 0);
        }
        // Caught on a corner: a short step aside, then the way again.
        if (toward.length() > 0.0f && me.distance(lastAt) < 0.5f) {
            if (++stuckFrames > 30) {
                const float a = std::uniform_real_distribution<float>(-Pi, Pi)(generator);
                dodge = Vec2::fromAngle(a);
                dodgeFrames = 15;
                stuckFrames = 0;
                planFrames = 0;
            }
        } else {
            stuckFrames = 0;
        }
        lastAt = me;
        pressWalk(toward);
    }

    void pressWalk(Vec2 direction)
    {
        const float dead = 2.0f;
        const float scale = direction.length() > 0.0f ? 1.0f : 0.0f;
        const bool want[4] = {direction.y * scale > dead ||
                                  (direction.length() <= 1.5f && direction.y > 0.3f),
                              direction.x < -dead || (direction.length() <= 1.5f && direction.x < -0.3f),
                              direction.y < -dead || (direction.length() <= 1.5f && direction.y < -0.3f),
                              direction.x > dead || (direction.length() <= 1.5f && direction.x > 0.3f)};
        const int codes[4] = {'W', 'A', 'S', 'D'};
        for (int i = 0; i < 4; ++i) {
            if (want[i] != walkKeys[i]) {
                sendKey(codes[i], want[i]);
            }
            walkKeys[i] = want[i];
        }
    }

    // Where a note let go now meets the enemy: it leads an enemy that walks by its pace, and one
    // that circles Alex by its turn, as much of it as the player allows for.
    static float leadAngle(const Thing& e, Vec2 me)
    {
        const Vec2 r = e.at - me;
        const float flight = r.length() / 5.0f * profile.lead;
        if (e.type == 'K' && r.length() < 140.0f) {
            const float turn =
                (r.x * e.velocity.y - r.y * e.velocity.x) / std::max(1.0f, r.x * r.x + r.y * r.y);
            return r.toAngle() + turn * flight;
        }
        return (e.at + e.velocity * flight - me).toAngle();
    }

    // The enemy nearest to the way it faces that a note let go now could reach, and the way to face.
    const Thing* releaseTarget(const std::vector<Thing>& enemies, Vec2 me, float facing, float* offBy,
                               float* angle) const
    {
        const Thing* best = nullptr;
        float bestCost = 1e9f;
        for (const Thing& e : enemies) {
            if (!killable(e) || !grid.shotLineClear(me, e.at)) {
                continue;
            }
            const float lead = leadAngle(e, me);
            const float off = std::fabs(wrapAngle(lead - facing));
            const float cost = off * 200.0f + me.distance(e.at) * 0.2f;
            if (cost < bestCost) {
                bestCost = cost;
                best = &e;
                *offBy = off;
                *angle = lead;
            }
        }
        return best;
    }

    void aim(const Sight& sight, const std::vector<Thing>& enemies, const std::vector<Threat>& threats,
             Vec2 me)
    {
        float want = runState.playerObject->transform.rotation;
        float offBy = 0.0f, leadTo = 0.0f;
        const Threat* next = nullptr;
        for (const Threat& t : threats) {
            if (!t.stuns) {
                next = &t;
                break;
            }
        }
        const Thing* punk = nullptr;
        for (const Thing& e : enemies) {
            if (e.type == 'P' && me.distance(e.at) < 110.0f &&
                (punk == nullptr || me.distance(e.at) < me.distance(punk->at))) {
                punk = &e;
            }
        }
        if (punk != nullptr) {
            // Its notes come too fast to turn to: the shield stays on it.
            want = (punk->at - me).toAngle();
        } else if (next != nullptr && (sight.held < MaxHeldShots || next->arrival < 10.0f)) {
            want = next->from.toAngle();
        } else if (releaseTarget(enemies, me, runState.playerObject->transform.rotation, &offBy, &leadTo)) {
            want = leadTo;
        } else {
            float nearest = 1e9f;
            for (const Thing& e : enemies) {
                if (killable(e) && me.distance(e.at) < nearest) {
                    nearest = me.distance(e.at);
                    want = (e.at - me).toAngle();
                }
            }
        }
        if (--noiseFrames <= 0) {
            aimNoise = std::normal_distribution<float>(0.0f, profile.aimErrorDeg * Pi / 180.0f)(generator);
            noiseFrames = 8;
        }
        want += aimNoise;
        const Vec2 point = me + Vec2::fromAngle(want) * AimReach;
        const float targetX = point.x + 400.0f, targetY = 300.0f - point.y;
        const float dx = targetX - float(source.cursorX), dy = targetY - float(source.cursorY);
        const float length = std::sqrt(dx * dx + dy * dy);
        const float step =
            std::min(1.0f, profile.aimSpeed / float(FramesPerSecond) / std::max(length, 1e-3f));
        source.cursorX = std::clamp(static_cast<int>(std::lround(float(source.cursorX) + dx * step)), 0, 799);
        source.cursorY = std::clamp(static_cast<int>(std::lround(float(source.cursorY) + dy * step)), 0, 599);
    }

    void buttons(const std::vector<Thing>& enemies, const std::vector<Threat>& threats, Vec2 me)
    {
        const Sight& sight = seen.back();
        if (spaceUp > 0 && --spaceUp == 0) {
            sendKey(KeySpace, false);
        }
        // Let go of the carried notes when they would fly at an enemy, then hold again.
        if (releaseFrames > 0) {
            if (--releaseFrames == 0) {
                sendButton(MouseLeft, true);
                leftDown = true;
            }
        } else if (sight.held > 0) {
            float offBy = 0.0f, leadTo = 0.0f;
            const Thing* target =
                releaseTarget(enemies, me, runState.playerObject->transform.rotation, &offBy, &leadTo);
            const bool soon = !threats.empty() && threats.front().arrival < 6.0f && sight.held < MaxHeldShots;
            if (target != nullptr && !soon) {
                const float width = target->type == 'E' ? 14.0f : 16.0f;
                if (offBy < std::atan2(width * profile.releaseSlack, me.distance(target->at))) {
                    sendButton(MouseLeft, false);
                    leftDown = false;
                    releaseFrames = 2;
                }
            }
        }
        if (sight.charged && spaceUp == 0) {
            int near = 0;
            bool punkClose = false;
            for (const Thing& e : enemies) {
                if (!killable(e)) {
                    continue;
                }
                const float d = me.distance(e.at);
                near += d < 150.0f ? 1 : 0;
                punkClose = punkClose || (e.type == 'P' && d < 100.0f) || (e.type == 'K' && d < 120.0f);
            }
            int soon = 0;
            for (const Threat& t : threats) {
                soon += t.arrival < 20.0f ? 1 : 0;
            }
            if (near >= 2 || punkClose || soon >= 3) {
                sendKey(KeySpace, true);
                spaceUp = 1;
            }
        }
    }
};

Bot bot;

// ---- Trying rooms and runs ---------------------------------------------------------------------

enum Outcome : int32_t { Cleared = 0, Lost = 1, OutOfTime = 2 };

struct Result {
    int32_t room;  // 0-based; -1 for a whole run
    int32_t seed;
    int32_t outcome;
    int32_t frames;
    int32_t livesLost;
    int32_t rooms;
    int32_t firstHit;  // frames from entering the room to the first life lost; -1 for none
};

bool tracing = false;
bool assist = false;

// One line of what is going on: the time, Alex, the lives, the charge, where the bot is heading
// and where the enemies left are.
void traceLine(const char* label, const Result& result)
{
    const Vec2 me = runState.playerObject->transform.position;
    std::printf("%sroom %d seed %d %.0f s: Alex %.0f,%.0f lives %d charge %d heading %.0f,%.0f; enemies",
                label, result.room + 1, result.seed, engineClock.frameCount / double(FramesPerSecond), me.x,
                me.y, runState.lives, runState.shieldCharge, bot.goalSeen().x, bot.goalSeen().y);
    ObjectWalk walk;
    while (GameObject* object = walk.next()) {
        if (object->alive && object->kind == KindEnemy) {
            std::printf(" %c %.0f,%.0f", enemyType(object), object->transform.position.x,
                        object->transform.position.y);
        }
    }
    std::printf("\n");
}

void stepFrame()
{
    SystemUpdate();
    levelUpdate();
    // The shockwave's ring is queued for drawing, and nothing is drawn here.
    DiscardLines();
    engineClock.frameCount += 1;
}

// Plays one room file until its stairs are taken (or, with wholeRun, until the run is won), the
// last life is lost or the time is up.
Result play(const std::string& layout, int room, int seed, bool wholeRun)
{
    clearObjects();
    resetGameState();
    settings.assist = assist;
    levelState.layoutPath = layout.c_str();
    source.events.clear();
    source.cursorX = 500;
    source.cursorY = 300;
    source.calendarStart = 1700000000 + int64_t(seed) * 3607;
    ClearInput();
    ResetFrameClock();
    currentState = nextState = StateLevel;
    engineWindow.clientWidth = 800;
    engineWindow.clientHeight = 600;
    setCameraStartValues();
    camera.fitCameraToWindow();

    Result result{room, seed, OutOfTime, 0, 0, 1, -1};
    levelLoad();
    levelInit();
    unsigned roomSeed = static_cast<unsigned>(seed) * 7919u + 17u;
    bot.startRoom(roomSeed);
    bot.watch();
    int lastLives = runState.lives;
    const int limit = wholeRun ? RunFrames : RoomTryFrames;
    while (engineClock.frameCount < limit) {
        bot.act();
        stepFrame();
        if (runState.lives < lastLives) {
            result.livesLost += lastLives - runState.lives;
            if (result.firstHit < 0) {
                result.firstHit = engineClock.frameCount;
            }
        }
        lastLives = runState.lives;
        if (nextState == StateLose) {
            result.outcome = Lost;
            break;
        }
        if (nextState == StateWin || (nextState == GameStateRestart && !wholeRun)) {
            result.outcome = Cleared;
            break;
        }
        if (nextState == GameStateRestart) {
            freeScreenAndSound();
            nextState = StateLevel;
            levelInit();
            ++result.rooms;
            bot.startRoom(++roomSeed);
        }
        bot.watch();
        if (tracing && engineClock.frameCount % FramesPerSecond == 0) {
            traceLine("", result);
        }
    }
    result.frames = engineClock.frameCount;
    if (tracing) {
        traceLine("end ", result);
    }
    freeScreenAndSound();
    levelUnload();
    return result;
}

std::vector<std::string> readRoomBlocks(const std::string& path)
{
    std::vector<std::string> rooms;
    std::ifstream in(path);
    std::string block;
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        block += line + "\n";
        if (++lines == RoomBlockLines) {
            rooms.push_back(block);
            block.clear();
            lines = 0;
        }
    }
    return rooms;
}

struct Job {
    int room;
    int seed;
};

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * double(values.size() - 1) + 0.5)];
}

std::string contents(const std::string& block)
{
    std::map<char, int> count;
    // The grid, without the separator line and the name on it.
    const std::string grid = block.substr(0, block.find('#'));
    for (char c : grid) {
        if (c != 0 && std::strchr("EKPCWHSD", c) != nullptr) {
            ++count[c];
        }
    }
    std::string text;
    for (char c : std::string("EKPC")) {
        text += std::to_string(count[c]) + c + " ";
    }
    text += std::to_string(count['W'] + count['H'] + count['S'] + count['D']) + " tiles";
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string layout = "data/newlayout.txt";
    int tries = 60, runs = 60, jobs = 6, onlyRoom = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--layout") {
            layout = value;
        } else if (option == "--tries") {
            tries = std::atoi(value);
        } else if (option == "--runs") {
            runs = std::atoi(value);
        } else if (option == "--jobs") {
            jobs = std::max(1, std::atoi(value));
        } else if (option == "--room") {
            onlyRoom = std::atoi(value);
        } else if (option == "--trace") {
            tracing = std::atoi(value) != 0;
        } else if (option == "--assist") {
            assist = std::atoi(value) != 0;
        } else if (option == "--player") {
            const Profile* chosen = nullptr;
            for (const Profile& p : Profiles) {
                chosen = std::strcmp(p.name, value) == 0 ? &p : chosen;
            }
            if (chosen == nullptr) {
                std::fprintf(stderr, "playtest: no player %s (expert, ordinary, new)\n", value);
                return 2;
            }
            profile = *chosen;
        } else if (option == "--reaction-ms") {
            profile.reactionMs = std::clamp(std::atoi(value), 0, 2000);
        } else if (option == "--aim-speed") {
            profile.aimSpeed = std::clamp(float(std::atof(value)), 1.0f, 100000.0f);
        } else if (option == "--aim-error-deg") {
            profile.aimErrorDeg = std::clamp(float(std::atof(value)), 0.0f, 90.0f);
        } else if (option == "--plan-ms") {
            profile.planMs = std::clamp(std::atoi(value), 0, 10000);
        } else {
            std::fprintf(stderr, "playtest: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    char absolute[4096];
    if (realpath(layout.c_str(), absolute) == nullptr) {
        std::fprintf(stderr, "playtest: cannot read %s\n", layout.c_str());
        return 2;
    }
    const std::vector<std::string> blocks = readRoomBlocks(absolute);
    if (blocks.empty()) {
        std::fprintf(stderr, "playtest: no room in %s\n", absolute);
        return 2;
    }

    // An empty data folder, so that no image or sound is looked for in the game's own, and one
    // file per room.
    char folder[] = "/tmp/beatmire-playtest-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0 || mkdir("data", 0700) != 0) {
        return 2;
    }
    std::vector<std::string> roomFiles;
    for (size_t r = 0; r < blocks.size(); ++r) {
        roomFiles.push_back(std::string(folder) + "/room" + std::to_string(r + 1) + ".txt");
        std::ofstream(roomFiles.back()) << blocks[r];
    }

    std::vector<Job> work;
    for (int r = 0; r < static_cast<int>(blocks.size()); ++r) {
        if (onlyRoom == 0 || onlyRoom == r + 1) {
            for (int s = 0; s < tries; ++s) {
                work.push_back({r, s});
            }
        }
    }
    for (int s = 0; s < (onlyRoom == 0 ? runs : 0); ++s) {
        work.push_back({-1, s});
    }

    // Lines of several processes would mix.
    if (tracing) {
        jobs = 1;
    }
    PlatformSetSource(&source);
    std::fflush(stdout);
    std::vector<pid_t> children;
    for (int w = 0; w < jobs; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            const std::string out = std::string(folder) + "/results" + std::to_string(w);
            std::FILE* file = std::fopen(out.c_str(), "wb");
            for (size_t i = static_cast<size_t>(w); i < work.size(); i += static_cast<size_t>(jobs)) {
                const Job& job = work[i];
                const Result result = job.room < 0 ? play(absolute, -1, job.seed, true)
                                                   : play(roomFiles[job.room], job.room, job.seed, false);
                std::fwrite(&result, sizeof result, 1, file);
                std::fflush(file);
            }
            std::fclose(file);
            std::fflush(stdout);
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        waitpid(child, nullptr, 0);
    }

    std::vector<Result> results;
    for (int w = 0; w < jobs; ++w) {
        const std::string out = std::string(folder) + "/results" + std::to_string(w);
        std::FILE* file = std::fopen(out.c_str(), "rb");
        Result r;
        while (file && std::fread(&r, sizeof r, 1, file) == 1) {
            results.push_back(r);
        }
        if (file) {
            std::fclose(file);
        }
        std::remove(out.c_str());
    }
    for (const std::string& file : roomFiles) {
        std::remove(file.c_str());
    }
    rmdir((std::string(folder) + "/data").c_str());
    rmdir(folder);

    std::printf("%s: %zu rooms, %d tries a room, %d whole runs\n", absolute, blocks.size(), tries,
                onlyRoom == 0 ? runs : 0);
    std::printf(
        "player %s: sees %d ms late, aims at %.0f px/s with %.1f degrees of error, replans every %d ms, "
        "leads by %.0f %%, lets go within %.1f widths\n\n",
        profile.name, profile.reactionMs, profile.aimSpeed, profile.aimErrorDeg, profile.planMs,
        100.0 * profile.lead, profile.releaseSlack);
    std::printf(
        "room  contents                 cleared  lives lost  time to clear  five lost < 30 s  out of time"
        "  first hit < 3 s\n");
    int roomsMeeting = 0, roomsMeasured = 0;
    std::vector<double> allLost, allTime;
    int allTries = 0, allCleared = 0, allQuick = 0, allEarly = 0;
    for (int r = 0; r < static_cast<int>(blocks.size()); ++r) {
        std::vector<double> lost, time;
        int count = 0, cleared = 0, quick = 0, late = 0, early = 0;
        for (const Result& x : results) {
            if (x.room != r) {
                continue;
            }
            ++count;
            if (x.outcome == Cleared) {
                ++cleared;
                lost.push_back(x.livesLost);
                time.push_back(x.frames / double(FramesPerSecond));
            }
            if (x.outcome == Lost && x.frames < 30 * FramesPerSecond) {
                ++quick;
            }
            late += x.outcome == OutOfTime ? 1 : 0;
            early += x.firstHit >= 0 && x.firstHit < 3 * FramesPerSecond ? 1 : 0;
        }
        if (count == 0) {
            continue;
        }
        ++roomsMeasured;
        const double clearedShare = 100.0 * cleared / count;
        const double quickShare = 100.0 * quick / count;
        const bool meets = clearedShare >= 70.0 && median(lost) <= 2.0 && quickShare <= 5.0;
        roomsMeeting += meets ? 1 : 0;
        std::printf("%4d  %-23s %6.0f %%  %10.1f  %11.1f s  %14.0f %%  %9.0f %%  %13.0f %%%s\n", r + 1,
                    contents(blocks[r]).c_str(), clearedShare, median(lost), median(time), quickShare,
                    100.0 * late / count, 100.0 * early / count, meets ? "" : "   <- misses");
        allTries += count;
        allCleared += cleared;
        allQuick += quick;
        allEarly += early;
        allLost.insert(allLost.end(), lost.begin(), lost.end());
        allTime.insert(allTime.end(), time.begin(), time.end());
    }
    if (allTries > 0) {
        std::printf(
            " set  %-23s %6.0f %%  %10.1f  %11.1f s  %14.0f %%  %11s  %13.0f %%   (%d of %d rooms meet "
            "the targets)\n",
            "", 100.0 * allCleared / allTries, median(allLost), median(allTime), 100.0 * allQuick / allTries,
            "", 100.0 * allEarly / allTries, roomsMeeting, roomsMeasured);
    }

    std::vector<double> reached, minutes, wonMinutes;
    int runCount = 0, won = 0;
    for (const Result& x : results) {
        if (x.room >= 0) {
            continue;
        }
        ++runCount;
        won += x.outcome == Cleared ? 1 : 0;
        reached.push_back(x.rooms);
        minutes.push_back(x.frames / double(FramesPerSecond * 60));
        if (x.outcome == Cleared) {
            wonMinutes.push_back(x.frames / double(FramesPerSecond * 60));
        }
    }
    if (runCount > 0) {
        std::printf(
            "\nwhole runs: %d, won %.0f %%; rooms reached median %.0f (%.0f to %.0f, tenth to ninetieth "
            "percentile); time median %.1f min (%.1f to %.1f), of the won runs %.1f min\n",
            runCount, 100.0 * won / runCount, median(reached), quantile(reached, 0.1), quantile(reached, 0.9),
            median(minutes), quantile(minutes, 0.1), quantile(minutes, 0.9), median(wonMinutes));
    }
    return 0;
}
