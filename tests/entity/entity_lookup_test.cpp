/*
 * Checks that a lookup component records effect handles only while recording is on, and that
 * clearing it ends those effects through the effect manager but keeps the record. A counting
 * effect class tallies the ends per handle in a static map, which the fixture empties before each
 * test. The last test makes the same calls from Lua.
 */
#include "entity/manager/entity_lookup.h"

#include <map>

#include <gmock/gmock.h>

#include "effects/game_effect_mgr.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace Framework {
namespace {

/// Counts, by effect handle, how often the manager ends one, which it then really does.
class StopCountingEffect : public GameEffects::EffectObject {
public:
    void DestroyEffect() override {
        // The handle is read before the base call, which ends the effect.
        ++s_stops[Handle()];
        EffectObject::DestroyEffect();
    }

    // Static, so the counts outlive the effects and can be read after they end. Reading a handle
    // that was never stopped through [] adds it with 0, the value the checks on untouched effects
    // expect.
    static inline std::map<int, int> s_stops;
};

REGISTER_CLASS(StopCountingEffect, GameEffects::EffectObject);

class LookupEffects : public support::GameFixture {
protected:
    LookupEffects() { StopCountingEffect::s_stops.clear(); }
};

TEST_F(LookupEffects, ClearingTheWorldStopsTheEffectsRecordedForItOnceAndKeepsTheRecord) {
    const auto effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    const int recorded = effects->CreateEffect<StopCountingEffect>(1)->Handle();
    const int before = effects->CreateEffect<StopCountingEffect>(1)->Handle();
    const int other = effects->CreateEffect<StopCountingEffect>(1)->Handle();
    const auto lookup = engine::Node::Create("stage")->AddComponent<EntityLookup>();
    // Saved before recording is switched on, so the lookup ignores this handle and its effect must
    // survive the clearing.
    lookup->SaveEffectResoure(before);
    lookup->SetRecordingObjects(true);
    lookup->SaveEffectResoure(recorded);

    lookup->ClearResoure();
    EXPECT_EQ(StopCountingEffect::s_stops[recorded], 1);
    EXPECT_EQ(StopCountingEffect::s_stops[before], 0)
        << "only what was started while recording belongs to the world";
    EXPECT_EQ(StopCountingEffect::s_stops[other], 0);
    EXPECT_THAT(lookup->RecordedEffects(), testing::UnorderedElementsAre(recorded));

    // The ended effect's handle is not issued again, so clearing once more ends nothing.
    lookup->ClearResoure();
    EXPECT_EQ(StopCountingEffect::s_stops[recorded], 1);
    EXPECT_EQ(StopCountingEffect::s_stops[other], 0);
    engine::DestroyNow(engine::Handle<engine::Node>(effects->GetNode()));
}

TEST_F(LookupEffects, ClearingWithoutAnEffectManagerKeepsTheRecord) {
    const auto lookup = engine::Node::Create("stage")->AddComponent<EntityLookup>();
    lookup->SetRecordingObjects(true);
    // This test creates no effect and no manager; the number 4 only has to be in the record still
    // after the clearing.
    lookup->SaveEffectResoure(4);
    lookup->ClearResoure();
    EXPECT_THAT(lookup->RecordedEffects(), testing::UnorderedElementsAre(4));
}

class LookupScripts : public LookupEffects, public support::LuaSandbox {
protected:
    LookupScripts() { StopCountingEffect::s_stops.clear(); }
};

TEST_F(LookupScripts, AScriptRecordsTheWorldsEffectsAndClearsThemOnce) {
    const auto effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    const int recorded = effects->CreateEffect<StopCountingEffect>(1)->Handle();
    const int other = effects->CreateEffect<StopCountingEffect>(1)->Handle();
    SetGlobal("lookup", engine::Node::Create("stage")->AddComponent<EntityLookup>());
    SetGlobal("recorded", recorded);
    // Recording has to be switched on before the save, or the handle would not be recorded and the
    // clearing would stop nothing.
    RunLua("lookup.recordingObjects = true lookup:SaveEffectResoure(recorded) lookup:ClearResoure()");
    EXPECT_EQ(StopCountingEffect::s_stops[recorded], 1);
    EXPECT_EQ(StopCountingEffect::s_stops[other], 0);
    RunLua("lookup:ClearResoure()");
    EXPECT_EQ(StopCountingEffect::s_stops[recorded], 1) << "once";
    engine::DestroyNow(engine::Handle<engine::Node>(effects->GetNode()));
}

}  // namespace
}  // namespace Framework
