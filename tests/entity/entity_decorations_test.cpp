/*
 * Checks the decorations that scenes hand out from one templates object: shadows and loot come
 * from two spawn pools, walk and selection markers from prefabs of that object. The fixture
 * creates the pools first, then fills the templates on a switched-off node and switches it on, so
 * the tests find a complete object through Instance(). The tests ask for one decoration at a time
 * and read back its pool prefab, parent or transform. The selection marker is followed further,
 * over several frames, since it moves with its target and the camera.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_selector.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/pooled_asset.h"
#include "resources/pools/spawn_pool.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "world_fixture.h"

namespace GameLogic::testing_world {
namespace {

using ConfigData::eEntityType;

/// The templates object with two shadows (the second empty), two markers, two loot looks and a selection
/// marker, over the two pools of the scene.
class Decorations : public WorldFixture {
protected:
    Decorations() {
        shadows = PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::ShadowNode);
        loot = PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::ClientDropObject);
        holder = engine::Node::Create("templates");
        // Kept inactive until its prefab lists are filled; the component on it becomes active only
        // by the second SetActive, when nothing is left to set.
        holder->SetActive(false);
        blob = Template("blob");
        blob->AddComponent<ShadowNode>();
        marker = Template("goto");
        marker->AddComponent<GameEffects::RefHolderParticle>();
        chest = Template("chest");
        bag = Template("bag");
        ring = Template("ring");
        ring->AddComponent<EntitySelector>();
        templates = holder->AddComponent<Framework::EntityStaticPrefabs>();
        // Index 0 is a usable shadow, index 1 an empty handle and index 2 lies past the end: the
        // three cases the shadow test tells apart.
        templates->ShadowPrefabs = {blob, {}};
        templates->GotoPrefabs = {marker};
        templates->SelectPrefabs = {ring};
        templates->ClientDropObject = {{.go = chest, .key = 1}, {.go = bag, .key = 2}};
        holder->SetActive(true);
    }

    engine::Handle<engine::Node> Template(const std::string& name) {
        return engine::Node::Create(name, holder);
    }

    engine::Handle<PoolSystem::SpawnPool> shadows;
    engine::Handle<PoolSystem::SpawnPool> loot;
    engine::Handle<engine::Node> holder, blob, marker, chest, bag, ring;
    engine::Handle<Framework::EntityStaticPrefabs> templates;
};

TEST_F(Decorations, ShadowsComeFromTheirPoolAndABadIndexGivesNone) {
    ASSERT_EQ(Framework::EntityStaticPrefabs::Instance(), templates);
    const engine::Handle<ShadowNode> shadow = templates->CreateShadowNode(0);
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadows->IsSpawned(&shadow->GetNode()));
    EXPECT_EQ(shadows->GetPrefab(&shadow->GetNode()), blob);

    // The slot exists but holds nothing, so the result is empty too. The log capture starts after
    // this call and counts the message for index 2 alone.
    EXPECT_FALSE(templates->CreateShadowNode(1));
    support::LogCapture log;
    EXPECT_FALSE(templates->CreateShadowNode(2));
    EXPECT_EQ(log.Count("unable to index shadow prefab 2"), 1);
    // A negative index is handled differently from one past the end: it raises instead of logging
    // and giving an empty handle.
    EXPECT_THROW(templates->CreateShadowNode(-1), engine::Error);
}

TEST_F(Decorations, TheFirstWalkMarkerIsThePreloadedOneAndLaterOnesAreNew) {
    support::RunFrames(1);
    // Started, the templates object switches itself off.
    EXPECT_FALSE(holder->ActiveSelf());
    const engine::Handle<GameEffects::RefHolderParticle> first = templates->CreateGotoEffect();
    const engine::Handle<GameEffects::RefHolderParticle> second = templates->CreateGotoEffect();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->GetNode().Parent(), holder);
    EXPECT_NE(second, first);
    EXPECT_NE(second->GetNode().Parent(), holder);
}

TEST_F(Decorations, LootTakesTheLookOfItsKeyOrElseTheFirst) {
    const engine::Handle<PoolSystem::PooledAsset> keyed = templates->CreateClientDropObject(2);
    // Neither entry has key 9, so the first of the list, the chest, stands in.
    const engine::Handle<PoolSystem::PooledAsset> unknown = templates->CreateClientDropObject(9);
    EXPECT_EQ(loot->GetPrefab(&keyed->GetNode()), bag);
    EXPECT_EQ(loot->GetPrefab(&unknown->GetNode()), chest);
}

TEST_F(Decorations, TheMarkerFollowsItsTargetTurnedWithTheCameraAndHidesOnceTheTargetIsGone) {
    const engine::Handle<EntitySelector> selector = templates->CreateSelectEffect(0);
    ASSERT_TRUE(selector);
    // Only one selection prefab is listed. Unlike shadows, an index past the end raises here.
    EXPECT_THROW(templates->CreateSelectEffect(1), engine::Error);
    selector->AngleOffset = 30;
    selector->PositionOffset = {0, 0.1f, 0};
    const engine::Handle<WorldCreature> target = Add(5, eEntityType::TYPE_MONSTER, {4, 0, 6});

    // Without a map camera the marker stays put.
    selector->SetTarget(target->ThisWeakPtr());
    support::RunFrames(1);
    EXPECT_EQ(selector->GetTransform().Position(), engine::Vector3(0, 0, 0));

    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
            "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})")
                         ->GetComponent<MapCamera>();
    // The rig sets its own turn in its late step: two frames leave it settled.
    support::RunFrames(2);
    EXPECT_TRUE(selector->IsTarget(*target));
    EXPECT_EQ(selector->GetTransform().Position(), engine::Vector3(4, 0.1f, 6));
    // The expected turn is wrapped as the transform reports it: a rig at 340 degrees plus the
    // offset of 30 gives 370, which reads back as 10.
    EXPECT_NEAR(selector->GetTransform().EulerAngles().y,
                std::fmod(rig->GetTransform().EulerAngles().y + 30, 360.0f), 1e-3f);

    // The selector was given a weak pointer, so the target's end needs no call to the marker: it
    // finds the target gone and disables itself.
    engine::Destroy(&target->GetNode());
    support::RunFrames(2);
    EXPECT_FALSE(selector->Enabled());
}

}  // namespace
}  // namespace GameLogic::testing_world
