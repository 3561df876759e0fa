/*
 * Pins down how the node helpers search, reparent, copy, switch and register scene nodes, above
 * all where helpers that look alike give different results. The tests share a fixture with a
 * moved, turned and scaled parent and a loose node whose pose differs from it in position,
 * rotation and scale, so that a world value cannot pass for a local one. Tests add nodes around
 * these two as needed and compare handles, poses, layers or active flags.
 */
#include "core/lifetime/ref_mono.h"
#include "core/nodes/clone_utility.h"
#include "core/nodes/common_helper.h"
#include "core/nodes/game_object_child_active_controller.h"
#include "core/nodes/game_object_helper.h"
#include "core/nodes/small_components.h"
#include "core/nodes/transform_util.h"
#include "engine/math/rotation.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using engine::Node;
using engine::Vector3;

class Nodes : public support::GameFixture {
protected:
    Nodes() {
        m_parent->GetTransform().SetLocalPose({10, 0, 0}, engine::FromEuler({0, 90, 0}), Vector3(2));
        m_loose->GetTransform().SetLocalPose({1, 2, 3}, {}, Vector3(4));
    }

    engine::Handle<Node> m_parent = Node::Create("parent");
    engine::Handle<Node> m_loose = Node::Create("loose");
};

TEST_F(Nodes, SearchesDifferInWhichNamesakeTheyFind) {
    const auto branch = Node::Create("branch", m_parent);
    const auto deep = Node::Create("x", branch);
    const auto first = Node::Create("x", m_parent);
    const auto second = Node::Create("x", m_parent);
    const auto leaf = Node::Create("leaf", deep);
    const engine::Transform& root = m_parent->GetTransform();

    // The direct children are branch, first and second, in that order, so this search returns the
    // last namesake. The recursive one goes depth first and meets deep inside branch before the
    // other two; it also tests the node it starts from.
    EXPECT_EQ(TransformUtil::FindChildByName(root, "x").Get(), &second->GetTransform());
    EXPECT_EQ(TransformUtil::FindChildRecursiveByName(root, "x").Get(), &deep->GetTransform());
    EXPECT_EQ(TransformUtil::FindChildRecursiveByName(root, "parent").Get(), &root);
    // A direct child wins over the deeper namesake here, yet the path "x/leaf" still resolves
    // through deep, because neither direct "x" has a leaf.
    EXPECT_EQ(CommonHelper::FindTransform(root, "x").Get(), &first->GetTransform());
    EXPECT_EQ(CommonHelper::FindTransform(root, "x/leaf").Get(), &leaf->GetTransform());
    EXPECT_FALSE(Helpers::UIHelper::FindComponent<engine::Transform>(root, "leaf"));
}

TEST_F(Nodes, ReparentingKeepsWhatWasAskedFor) {
    engine::Transform& loose = m_loose->GetTransform();
    TransformUtil::DoAttach(loose, m_parent->GetTransform(), true);
    EXPECT_TRUE(engine::NearlyEqual(loose.Position(), {10, 0, 0}));
    // The world scale of 4 survives the attachment: under a parent scaled by 2 the local scale
    // becomes 4 / 2 = 2. The position is not kept but snaps to the parent's.
    EXPECT_TRUE(engine::NearlyEqual(loose.LocalScale(), Vector3(2)));
    EXPECT_NEAR(TransformUtil::Axis2Angle(loose.Forward()), 0, 0.01);

    TransformUtil::DoDetach(loose, m_parent->GetTransform());
    // Detaching leaves the node with the parent's turn of 90 degrees, although it faced 0 while
    // attached.
    EXPECT_NEAR(TransformUtil::Axis2Angle(loose.Forward()), 90, 0.01);

    TransformUtil::SetParent(loose, Vector3(5), {}, nullptr);
    TransformUtil::SetParent(loose, m_parent->GetTransform(), true, false, true);
    // The local position keeps its numbers under the new parent, while the local scale is reset to
    // 1.
    EXPECT_EQ(loose.LocalPosition(), Vector3(5));
    EXPECT_EQ(loose.LocalScale(), Vector3(1));
}

TEST_F(Nodes, CopiesArePlacedInTheWorldOrInTheirParent) {
    const engine::Transform& in_world =
        CloneUtility::CloneGameObject(*m_loose, m_parent, true)->GetTransform();
    EXPECT_TRUE(engine::NearlyEqual(in_world.Position(), {1, 2, 3}));
    EXPECT_TRUE(engine::NearlyEqual(in_world.WorldScale(), Vector3(4)));

    m_parent->SetLayer(5);
    Node::Create("inner", m_loose);
    const auto widget = GameObjectHelper::AddChildByGUI(m_parent, *m_loose);
    // Only the root of the copy takes the parent's layer; its child "inner" stays on layer 0.
    EXPECT_EQ(widget->GetTransform().LocalPosition(), Vector3());
    EXPECT_EQ(widget->Layer(), 5);
    EXPECT_EQ(widget->Child(0)->Layer(), 0);
}

TEST_F(Nodes, ComponentsAreAddedByNameOnce) {
    const auto added = GameObjectHelper::AddComponentByCustom("RefMono", m_loose);
    EXPECT_TRUE(added.As<RefMono>());
    EXPECT_EQ(GameObjectHelper::AddComponentByCustom("RefMono", m_loose), added);
    EXPECT_FALSE(GameObjectHelper::AddComponentByCustom("Nonsense", m_loose));
    EXPECT_FALSE(GameObjectHelper::AddComponentByCustom("Node", m_loose));

    const auto node = support::Instantiate(
        R"({"components": [{"type": "RuntimeComponent", "m_loadFlag": 3, "m_loadClassName": "RefMono"}]})");
    // The component is absent straight after instantiation. It is counted only after frames have
    // run and the node was switched off and on, so a second load would show up as a size of 2.
    EXPECT_FALSE(node->GetComponent<RefMono>());
    support::RunFrames();
    node->SetActive(false);
    node->SetActive(true);
    support::RunFrames();
    EXPECT_EQ(node->GetComponents<RefMono>().size(), 1);
}

TEST_F(Nodes, ChildrenOfOneNameGetTheirOwnFlagsBack) {
    const auto shown = Node::Create("x", m_parent);
    const auto hidden = Node::Create("x", m_parent);
    const auto doomed = Node::Create("y", m_parent);
    hidden->SetActive(false);
    std::string changes;
    const auto tracker = shown->AddComponent<MonoEnableTracker>();
    tracker->m_onEnableEvent.Add([&] { changes += '+'; });
    tracker->m_onDisableEvent.Add([&] { changes += '-'; });

    GameObjectChildActiveController controller(m_parent);
    // Two children share the name "x" but start with different flags, so flags stored by name
    // would wake the hidden one. Destroying "y" in between checks that restoring copes with a
    // child that is gone.
    controller.ActiveChild(false);
    engine::DestroyNow(doomed);
    controller.RestoreChild();
    EXPECT_EQ(changes, "-+");
    EXPECT_FALSE(hidden->ActiveSelf());
    // The fixture's parent would keep this node alive past the test body, while its callbacks
    // write to the local string.
    engine::DestroyNow(shown);
}

TEST_F(Nodes, TheFirstNodeOfANameKeepsIt) {
    m_loose->AddComponent<NameTableHelper>();
    Node::Create("loose")->AddComponent<NameTableHelper>();
    EXPECT_EQ(NameTableHelper::RawDict().at("loose"), m_loose);
}

}  // namespace
}  // namespace GameCore
