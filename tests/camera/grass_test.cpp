/*
 * Moves a pusher around a grid of cells and checks how the plants near it bend and recover. The
 * world takes its contacts in turn, finds the contact's cell and passes entering and leaving on to
 * the plants there, directly or through a group. A plant is enabled only while it is touched. The
 * tests therefore move a pusher first and then run as many frames as there are contacts.
 */
#include <gmock/gmock.h>

#include "camera/triggers/grass_motion.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Vector3;

class Grass : public support::GameFixture {
protected:
    Grass() {
        world = support::Instantiate(R"({"name": "World", "id": "world",
            "components": [{"type": "GridWorld", "CellSize": 10, "EnableTouching": true}],
            "children": [
                {"name": "Tuft", "position": [5, 0, 5], "rotation": [0, 40, 0], "components": [{"type": "GrassMotion"}]},
                {"name": "Rock", "position": [6, 0, 6]},
                {"name": "Pusher", "position": [30, 0, 30],
                 "components": [{"type": "GrassPusher", "mGridEventSystem": "#world@GridWorld"}]}]})")
                    ->GetComponent<GridWorld>();
        tuft = world->GetNode().FindChild("Tuft")->GetComponent<GrassMotion>();
        pusher = world->GetNode().FindChild("Pusher")->GetComponent<GrassPusher>();
    }

    void PushFrom(Vector3 position) {
        pusher->GetTransform().SetPosition(position);
        support::RunFrames(1);
    }

    // Measured against straight up, so a turn around the y axis, such as the tuft's 40 in the
    // bundle, adds nothing.
    float Tilt() const { return engine::AngleBetween(tuft->GetTransform().Up(), engine::kUp); }

    engine::Handle<GridWorld> world;
    engine::Handle<GrassMotion> tuft;
    engine::Handle<GrassPusher> pusher;
};

TEST_F(Grass, APlantBendsMostAtItsCentreAndSnapsBackWhenLeft) {
    EXPECT_EQ(world->TriggerContacts.size(), 1u);
    EXPECT_FALSE(tuft->Enabled());
    PushFrom({5.5f, 0, 5});
    EXPECT_TRUE(tuft->Enabled());
    // The pusher is 0.5 away from the tuft and bends it by 30. At 1.5 it still touches the plant
    // but no longer bends it.
    EXPECT_NEAR(Tilt(), 30, 0.01f);
    // Bent away from the pusher: the top leans towards -x.
    EXPECT_LT(tuft->GetTransform().Up().x, 0);

    PushFrom({6.5f, 0, 5});
    EXPECT_TRUE(tuft->Enabled());
    EXPECT_NEAR(Tilt(), 0, 0.01f);
    PushFrom({5, 0, 5});
    // Right on the plant there is no direction to lean away in, and the tilt is 0.
    EXPECT_NEAR(Tilt(), 0, 0.01f);

    PushFrom({5.5f, 0, 5});
    PushFrom({25, 0, 5});
    EXPECT_FALSE(tuft->Enabled());
    // Rest is the default rotation, not the 40 around y that the bundle gave.
    EXPECT_EQ(tuft->GetTransform().LocalRotation(), engine::Quaternion());
    EXPECT_EQ(tuft->EnterCount(), 0);
}

TEST_F(Grass, ADestroyedPusherLeavesItsCellAndTheGrid) {
    PushFrom({5.5f, 0, 5});
    ASSERT_TRUE(tuft->Enabled());
    // Destroying the pusher has to take it out of the grid at once: the contacts, the plant and
    // the cell's count are checked before another frame runs.
    engine::DestroyNow(pusher);
    EXPECT_TRUE(world->TriggerContacts.empty());
    EXPECT_FALSE(tuft->Enabled());
    EXPECT_EQ(world->CellAt(0)->EnterCount(), 0);
    support::RunFrames(2);
}

TEST_F(Grass, EnteringNeedsLessThanBothRadii) {
    for (const auto& [distance, inside] : {std::pair{1.9f, true}, {2.0f, false}}) {
        pusher->GetTransform().SetPosition({5 + distance, 0, 5});
        // The two radii add up to 2 here and the comparison is strict, so a distance of exactly 2
        // is outside.
        EXPECT_EQ(tuft->CheckEnter(*pusher), inside) << distance;
    }
    // The index is the column plus 10 times the row: x = 25 is column 2 and z = -5 is row -1,
    // which gives -8. Nothing is clamped, so column 10 of row 0 gives 10.
    EXPECT_EQ(world->GetIndex({25, 0, -5}), 2 - 10);
    EXPECT_EQ(world->GetIndex({105, 0, 5}), 10);
}

TEST_F(Grass, WithoutTouchingTheCellCountsButNothingIsEntered) {
    world->EnableTouching = false;
    PushFrom({5.5f, 0, 5});
    EXPECT_EQ(world->CellAt(0)->EnterCount(), 1);
    EXPECT_FALSE(tuft->Enabled());
    EXPECT_EQ(tuft->EnterCount(), 0);
}

}  // namespace
}  // namespace GameLogic

namespace GameLogic {
namespace {

TEST_F(Grass, AGroupStandsForItsChildrenAndLeavesThemWithIt) {
    const auto field = support::Instantiate(R"({"name": "Field", "id": "field",
        "components": [{"type": "GridWorld", "CellSize": 10, "EnableTouching": true}],
        "children": [
            {"name": "Patch", "position": [5, 0, 5], "components": [{"type": "LocalTriggerGroup", "mTriggerRadius": 3}],
             "children": [{"name": "Near", "position": [0.5, 0, 0], "components": [{"type": "GrassMotion"}]},
                          {"name": "Far", "position": [4, 0, 0], "components": [{"type": "GrassMotion"}]},
                          {"name": "Stone"}]},
            {"name": "Boots", "position": [30, 0, 30],
             "components": [{"type": "GrassPusher", "mGridEventSystem": "#field@GridWorld"}]}]})");
    const auto patch = field->FindChild("Patch")->GetComponent<LocalTriggerGroup>();
    // Stone carries no trigger, so the group counts two children.
    ASSERT_EQ(patch->ChildrenTriggers()->size(), 2u);
    const auto near = field->FindChild("Patch/Near")->GetComponent<GrassMotion>();
    const auto far = field->FindChild("Patch/Far")->GetComponent<GrassMotion>();
    const auto boots = field->FindChild("Boots");
    // The world's contacts take turns: the fixture's pusher and these boots.
    boots->GetTransform().SetPosition({5.8f, 0, 5});
    support::RunFrames(2);
    EXPECT_TRUE(patch->Enabled());
    EXPECT_TRUE(near->Enabled());
    EXPECT_FALSE(far->Enabled());
    EXPECT_NE(near->GetTransform().LocalRotation(), engine::Quaternion());

    boots->GetTransform().SetPosition({25, 0, 5});
    support::RunFrames(2);
    EXPECT_FALSE(patch->Enabled());
    EXPECT_FALSE(near->Enabled());
    EXPECT_EQ(near->GetTransform().LocalRotation(), engine::Quaternion());
}

}  // namespace
}  // namespace GameLogic
