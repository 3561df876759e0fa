/*
 * Drives a ShadowNode through SetupRoot and simulated frames, then checks its parent, position and
 * turn against those of a root node. The height read back tells which source answered: 2 is the
 * fixture's grid, 5 a grid installed later, 4 the FlatGrounder, and 9 the root's own height where
 * there is no ground. The tests set the shadow's flags before SetupRoot and run at least one frame
 * before they read a followed position.
 */
#include "entity/creature/shadow_node.h"

#include <gmock/gmock.h>

#include "core/io/raw_file.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
#include "entity/objects/movable_scene_object.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

/// A 10 by 10 grid with ground only at the corners of the cell (3, 7), at `height`.
void InstallGrid(float height = 2) {
    // The four nodes bound the unit square from (3, 7) to (4, 8), so (3.5, 7.5) lies on ground and
    // (8.5, 1.5) does not.
    const AStarPathFinder::ASNodeInfoList list{.unitLength = 1,
                                               .numCol = 10,
                                               .numRow = 10,
                                               .walkableNum = 0,
                                               .nodeArray = {{.x = 3, .y = height, .z = 7},
                                                             {.x = 4, .y = height, .z = 7},
                                                             {.x = 3, .y = height, .z = 8},
                                                             {.x = 4, .y = height, .z = 8}}};
    // The list goes through its written form because initAStar takes the bytes of a grid, not the
    // list itself.
    ConfigData::RawFile file;
    file.StartWrite(256);
    list.Write(file);
    const engine::ByteView written = file.Package();
    const engine::Bytes bytes(written.begin(), written.end());
    // The grid map is a shared instance, so a second call changes the ground for shadows that are
    // already set up.
    AStarPathFinder::GridMap::Instance().initAStar(&bytes);
}

/// Answers every question about the ground with a height of its own, and counts them.
class FlatGrounder : public MovableSceneObject {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
    bool GridHeight(float /*x*/, float /*z*/, float& y) const override {
        ++asked;
        // Differs from the grid's 2, so a shadow at height 4 can only have got it here.
        y = 4;
        return true;
    }

    // Mutable because GridHeight is const and still has to count.
    mutable int asked = 0;
};

REGISTER_CLASS(FlatGrounder, MovableSceneObject);

class ShadowNodes : public support::GameFixture {
protected:
    // The member initializers run before this body, so root and shadow already exist when the grid
    // is installed.
    ShadowNodes() { InstallGrid(); }

    engine::Handle<engine::Node> root = engine::Node::Create("root");
    engine::Handle<ShadowNode> shadow = engine::Node::Create("shadow")->AddComponent<ShadowNode>();
};

TEST_F(ShadowNodes, AGroundShadowFollowsItsRootOnTheGridsHeight) {
    shadow->IsOnGround = true;
    shadow->withRotation = true;
    shadow->SetupRoot(root->GetTransform());
    EXPECT_TRUE(shadow->Enabled());
    // This test creates no entity manager for the shadow to hang under.
    EXPECT_FALSE(shadow->GetTransform().Parent());

    root->GetTransform().SetPosition({3.5f, 9, 7.5f});
    root->GetTransform().SetLocalEulerAngles({0, 90, 0});
    support::RunFrames(1);
    // x and z come from the root, while y is the grid's 2 in place of the root's 9.
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.5f, 2, 7.5f));
    EXPECT_NEAR(shadow->GetTransform().LocalEulerAngles().y, 90, 1e-3f);

    root->GetTransform().SetPosition({8.5f, 9, 1.5f});
    support::RunFrames(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(8.5f, 9, 1.5f)) << "no ground there";
}

TEST_F(ShadowNodes, AShadowUnderAStillRootTakesANewGridsHeightAndItsRootsTurn) {
    shadow->IsOnGround = true;
    shadow->withRotation = true;
    shadow->SetupRoot(root->GetTransform());
    root->GetTransform().SetPosition({3.5f, 9, 7.5f});
    // The second frame passes with the root at rest, so the shadow has settled before the grid
    // changes.
    support::RunFrames(2);
    ASSERT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.5f, 2, 7.5f));

    // Only the ground changes here. A shadow that updated just when its root moved would stay at
    // height 2.
    InstallGrid(5);
    support::RunFrames(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.5f, 5, 7.5f));

    // A turn without a move has to reach the shadow as well.
    root->GetTransform().SetLocalEulerAngles({0, 45, 0});
    support::RunFrames(1);
    EXPECT_NEAR(shadow->GetTransform().LocalEulerAngles().y, 45, 1e-3f);

    // Set up again under another root that stands where this one did: placed anew all the same.
    shadow->GetTransform().SetPosition({0, 0, 0});
    // This root has the same position and turn as the first, so a comparison with the last pose
    // alone would see no change. The shadow was put at the origin, so it reaches (3.5, 5, 7.5)
    // only if it is placed again.
    const auto other = engine::Node::Create("other");
    other->GetTransform().SetPosition({3.5f, 9, 7.5f});
    other->GetTransform().SetLocalEulerAngles({0, 45, 0});
    shadow->SetupRoot(other->GetTransform());
    support::RunFrames(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.5f, 5, 7.5f));
}

TEST_F(ShadowNodes, AShadowAsksTheGroundThroughTheObjectThatPlacesItsRoot) {
    const auto grounder = root->AddComponent<FlatGrounder>();
    shadow->IsOnGround = true;
    shadow->SetupRoot(root->GetTransform(), grounder.Get());
    root->GetTransform().SetPosition({3.5f, 9, 7.5f});
    support::RunFrames(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.5f, 4, 7.5f));
    // Kept so that the check after the next setup can show that the grounder was not asked again.
    const int asked = grounder->asked;
    // A lower bound, since the number of questions per frame is not part of what is tested.
    EXPECT_GE(asked, 1);

    // Set up again without it, the shadow asks the grid.
    shadow->SetupRoot(root->GetTransform());
    support::RunFrames(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.5f, 2, 7.5f));
    EXPECT_EQ(grounder->asked, asked);

    // And so it does once the object has gone.
    shadow->SetupRoot(root->GetTransform(), grounder.Get());
    // The object goes while the shadow is still set up with it. The root then moves to x = 3.25,
    // so a shadow left at its old place would fail the check.
    engine::DestroyNow(grounder);
    root->GetTransform().SetPosition({3.25f, 9, 7.5f});
    support::RunFrames(1);
    EXPECT_EQ(shadow->GetTransform().Position(), engine::Vector3(3.25f, 2, 7.5f));
}

TEST_F(ShadowNodes, AGroundShadowHangsUnderTheEntityManager) {
    // The manager has to exist before SetupRoot, as the parent is checked right after that call
    // with no frame between.
    const auto manager = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
    shadow->IsOnGround = true;
    shadow->SetupRoot(root->GetTransform());
    EXPECT_EQ(shadow->GetTransform().Parent(), engine::Handle<engine::Transform>(manager->GetTransform()));
}

TEST_F(ShadowNodes, AnyOtherShadowIsTheRootsChildAndStill) {
    // The root leaves the origin first, so that the two ways of attaching differ: a shadow that
    // kept its world place at the origin would get the local position (-3.5, -9, -7.5) instead of
    // zero.
    root->GetTransform().SetPosition({3.5f, 9, 7.5f});
    shadow->SetupRoot(root->GetTransform());
    EXPECT_FALSE(shadow->Enabled());
    EXPECT_EQ(shadow->GetTransform().Parent(), engine::Handle<engine::Transform>(root->GetTransform()));
    EXPECT_EQ(shadow->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0))
        << "the world place is not kept";
}

}  // namespace
}  // namespace GameLogic
