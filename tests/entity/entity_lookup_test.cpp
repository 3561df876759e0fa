#include "entity/manager/entity_lookup.h"

#include <gmock/gmock.h>

#include "effects/game_effect_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/game/game_fixture.h"

namespace Framework {
namespace {

/// Counts how often the manager ends it.
class StopCountingEffect : public GameEffects::EffectObject {
public:
    void DestroyEffect() override { ++stops; }

    int stops = 0;
};

REGISTER_CLASS(StopCountingEffect, GameEffects::EffectObject);

class LookupEffects : public support::GameFixture {};

TEST_F(LookupEffects, ClearingTheWorldStopsTheEffectsRecordedForItOnce) {
    const auto effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    const auto recorded = effects->CreateEffect<StopCountingEffect>(1);
    const auto before = effects->CreateEffect<StopCountingEffect>(1);
    const auto other = effects->CreateEffect<StopCountingEffect>(1);
    const auto lookup = engine::Node::Create("stage")->AddComponent<EntityLookup>();
    lookup->SaveEffectResoure(before->Handle());
    lookup->SetRecordingObjects(true);
    lookup->SaveEffectResoure(recorded->Handle());

    lookup->ClearResoure();
    EXPECT_EQ(recorded->stops, 1);
    EXPECT_EQ(before->stops, 0) << "only what was started while recording belongs to the world";
    EXPECT_EQ(other->stops, 0);
    EXPECT_TRUE(lookup->RecordedEffects().empty());

    lookup->ClearResoure();
    EXPECT_EQ(recorded->stops, 1);
    engine::DestroyNow(engine::Handle<engine::Node>(effects->GetNode()));
}

TEST_F(LookupEffects, ClearingWithoutAnEffectManagerForgetsTheRecord) {
    const auto lookup = engine::Node::Create("stage")->AddComponent<EntityLookup>();
    lookup->SetRecordingObjects(true);
    lookup->SaveEffectResoure(4);
    lookup->ClearResoure();
    EXPECT_TRUE(lookup->RecordedEffects().empty());
}

}  // namespace
}  // namespace Framework
