#include "GameplayFixture.h"

#include "gameplay/Bullet.h"
#include "gameplay/Enemies.h"
#include "gameplay/Interactions.h"
#include "gameplay/Obstacles.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/RunState.h"
#include "gameplay/Shield.h"
#include "gameplay/ShotColors.h"
#include "objects/ObjectList.h"

#include <vector>

namespace {

using ShieldTest = GameplayTest;

// The player stands still, facing +x, and its update (which would read the mouse) does not run:
// the test sets the catching switch itself.
player* still(player* alex)
{
    alex->active = false;
    return alex;
}

TEST_F(ShieldTest, SetupSizesThePieceAndTheCatchZoneFromThePlayersWidth)
{
    addPlayer(10.0f, 20.0f);
    shield* guard = addShield();
    ASSERT_NE(guard->shieldPiece, nullptr);
    GameObject* piece = guard->shieldPiece;
    EXPECT_FALSE(guard->visible);
    EXPECT_EQ(guard->kind, KindShield);
    EXPECT_FLOAT_EQ(guard->pieceWidth, 9.142857f);
    EXPECT_FLOAT_EQ(guard->pieceGap, 0.7619048f);
    EXPECT_FLOAT_EQ(guard->catchRadius, 32.761905f);
    EXPECT_EQ(piece->name, "shield_children");
    EXPECT_TRUE(piece->visible);
    EXPECT_EQ(piece->layer, 10.0f);
    EXPECT_FLOAT_EQ(piece->transform.scale.y, 35.90392f);
    EXPECT_FLOAT_EQ(piece->transform.position.x, 10.0f + CellWidth + 0.7619048f);
    EXPECT_TRUE(guard->isRaised());
}

// The zone: within the catch radius, inside the square of that side set ahead of the player along
// its facing, and farther than the player's width from its centre.
TEST_F(ShieldTest, TheCatchZoneTestsAllFourConditionsAndChargesOnlyWhenTrue)
{
    struct Case {
        const char* what;
        Vec2 at;  // relative to the player, which faces +x
        bool raised;
        bool caught;
    };
    const Case cases[] = {
        {"ahead in the zone", Vec2(28.0f, 0.0f), true, true},
        {"ahead and to the side, inside the square", Vec2(28.0f, 12.0f), true, true},
        {"shield lowered", Vec2(28.0f, 0.0f), false, false},
        {"beyond the catch radius", Vec2(33.0f, 0.0f), true, false},
        {"within the radius but beside the square", Vec2(10.0f, 24.0f), true, false},
        {"behind the player", Vec2(-28.0f, 0.0f), true, false},
        {"on top of the player", Vec2(22.0f, 0.0f), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        still(addPlayer(100.0f, 50.0f));
        shield* guard = addShield();
        updateObjects();
        if (!c.raised) {
            guard->toggleShield();
        }
        bullet* shot = addShot(100.0f + c.at.x, 50.0f + c.at.y, Vec2(0.0f, 0.0f));
        EXPECT_EQ(guard->canCatch(shot), c.caught);
        EXPECT_EQ(runState.shieldCharge, c.caught ? 1 : 0);
    }
}

TEST_F(ShieldTest, CatchingHoldsAtMostFourNotesWhichFollowTheShieldUntilReleased)
{
    player* alex = still(addPlayer(0.0f, 0.0f));
    shield* guard = addShield();
    guard->catching = true;
    std::vector<bullet*> notes;
    for (int i = 0; i < 5; ++i) {
        notes.push_back(addShot(28.0f, -6.0f + 3.0f * i, Vec2(0.0f, 0.0f)));
    }
    // The shield's own update sets its transform from the player's before the notes try it.
    updateObjects();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(notes[i]->held) << i;
    }
    EXPECT_FALSE(notes[4]->held);
    EXPECT_EQ(guard->heldCount, 4);

    // Held, a note keeps its place in front of the shield as the player walks and turns.
    alex->transform.position = Vec2(10.0f, 0.0f);
    alex->transform.rotation = 1.5707964f;
    guard->catching = true;
    guard->update();
    EXPECT_NEAR(notes[0]->transform.position.x, 10.0f + 6.0f, 1e-3f);
    EXPECT_NEAR(notes[0]->transform.position.y, 28.0f, 1e-3f);
    EXPECT_EQ(notes[0]->transform.rotation, 0.0f);

    // Letting go sends every held note off along the facing as the player's.
    guard->catching = false;
    guard->update();
    EXPECT_EQ(guard->heldCount, 0);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(notes[i]->held);
        EXPECT_TRUE(notes[i]->reflected);
        EXPECT_EQ(notes[i]->kind, KindPlayerShot);
        EXPECT_EQ(notes[i]->modColor, PlayerShotColor);
        EXPECT_TRUE(notes[i]->modColorEnabled);
        EXPECT_NEAR(notes[i]->direction.y, 1.0f, 1e-6f);
    }
}

// Raising sends back at once every note in the zone where the shield is raised, with Alex's place
// and facing of that moment: lowered at the origin facing +x, Alex may walk to (200, 0) and turn
// to face -x (towards the mouse at the origin) before the right button or the end of a stun
// raises it again. A note the shockwave wiped out has left play and counts for nothing.
TEST_F(ShieldTest, RaisingSendsBackTheNotesInTheZoneWhereItIsRaised)
{
    constexpr float Pi = 3.14159265f;
    struct Case {
        const char* what;
        bool walks;      // to (200, 0), facing -x
        bool byStunEnd;  // raised by the player's update as its stun ends, else by the right button
        std::vector<Vec2> notes;
        std::vector<bool> sentBack;
        bool wiped;
    };
    const Case cases[] = {
        {"in the zone, one outside", false, false, {{28, 0}, {28, 10}, {60, 0}}, {true, true, false}, false},
        {"walked and turned: the new zone", true, false, {{172, 0}}, {true}, false},
        {"walked and turned: the zone where it was lowered", true, false, {{28, 0}}, {false}, false},
        {"walked and turned, raised as the stun ends", true, true, {{172, 0}, {28, 0}}, {true, false}, false},
        {"a note wiped out by the shockwave", false, false, {{28, 0}}, {false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        player* alex = still(addPlayer(0.0f, 0.0f));
        shield* guard = addShield();
        updateObjects();
        guard->toggleShield();
        ASSERT_FALSE(alex->shieldRaised);
        if (c.walks) {
            alex->transform.position = Vec2(200.0f, 0.0f);
            alex->transform.rotation = Pi;
        }
        std::vector<bullet*> notes;
        for (Vec2 at : c.notes) {
            notes.push_back(addShot(at.x, at.y, Vec2(0.0f, 1.0f)));
            notes.back()->alive = !c.wiped;
        }
        runState.shieldCharge = 0;
        if (c.byStunEnd) {
            alex->stunned = true;
            alex->stunFrames = 1;
            alex->shieldBeforeStun = true;
            alex->update();
        } else {
            guard->toggleShield();
        }
        EXPECT_TRUE(alex->shieldRaised);
        int sentBack = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(notes[i]->reflected, c.sentBack[i]);
            if (c.sentBack[i]) {
                ++sentBack;
                EXPECT_EQ(notes[i]->kind, KindPlayerShot);
                EXPECT_NEAR(notes[i]->direction.x, c.walks ? -1.0f : 1.0f, 1e-6f);
            } else {
                EXPECT_EQ(notes[i]->kind, KindEnemyShot);
            }
        }
        EXPECT_EQ(runState.shieldCharge, sentBack);
        if (sentBack == 0) {
            // However often it is lowered and raised there, a note left alone adds nothing.
            for (int cycle = 0; cycle < 10; ++cycle) {
                guard->toggleShield();
                guard->toggleShield();
            }
            EXPECT_EQ(runState.shieldCharge, 0) << "lowered and raised ten times";
        }
    }
}

// The shield keeps plain pointers to the notes it carries; a carried note the interaction pass
// takes out of play must leave the slots before the list destroys it. The sanitizer build reports
// any touch of a destroyed note.
TEST_F(ShieldTest, ACarriedNoteTakenOutOfPlayLeavesTheHeldSlots)
{
    struct Case {
        const char* what;
        bool stuns;
        bool wallFirst;
    };
    const Case cases[] = {
        {"a stunning rest caught while carrying stuns through the shield", true, false},
        {"an enemy note carried inside a wall that comes first in the list", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameplayState();
        if (c.wallFirst) {
            addObject(new wall, "wall", 28.0f, 0.0f, CellWidth, CellHeight, 0, unitSquareMesh, nullptr);
        }
        player* alex = still(addPlayer(0.0f, 0.0f));
        shield* guard = addShield();
        updateObjects();
        guard->catching = true;
        bullet* carried = addShot(28.0f, 12.0f, Vec2(0.0f, 0.0f));  // beside the wall
        bullet* shot = addShot(28.0f, 0.0f, Vec2(0.0f, 0.0f), c.stuns, 7.5f);
        updateObjects();
        ASSERT_TRUE(shot->held);
        ASSERT_EQ(guard->heldCount, 2);
        resolveInteractions();
        EXPECT_FALSE(shot->alive);
        EXPECT_EQ(guard->heldCount, 1);
        EXPECT_EQ(guard->heldShots[0], carried);
        EXPECT_EQ(alex->stunned, c.stuns);
        for (int frame = 0; frame < 3; ++frame) {
            guard->catching = true;
            updateObjects();
            resolveInteractions();
        }
        guard->catching = false;
        updateObjects();
        EXPECT_EQ(guard->heldCount, 0);
    }
}

}  // namespace
