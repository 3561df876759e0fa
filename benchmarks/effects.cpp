// A frame with 300 effects playing, each with its particle controller, its timed end pending and a straight
// flight that its movement tweens, against a frame in which hand-written code moves as many plain nodes under
// one parent towards a far point at the same speed, each with a child in place of the template, and counts
// down as many timers.

#include <memory>
#include <vector>

#include "effects/effect_controller.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_move_creator.h"
#include "engine/math/vector.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "figure.h"
#include "game.h"
#include "resources/pools/pool_keeper.h"
#include "support/engine/bundle_builder.h"
#include "support/game/game_fixture.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace tolvane::bench {
namespace {

constexpr int kPlaying = 300;
constexpr float kStep = 0.01f;
/// Metres a second, and the far end of every flight.
constexpr float kSpeed = 1;
const engine::Vector3 kFar{1e6f, 0, 0};
/// A straight flight at 1 m/s, eased linearly, that does not face its travel.
const std::vector<int> kFlight{2, 100, 1, 0};

/// The effect manager with its pools and one warm template, made once for the process.
class Effects {
public:
    static Effects& Get() {
        static Effects effects;
        return effects;
    }

    engine::Handle<GameEffects::GameEffectMgr> manager;

private:
    Effects() : m_resources(MakeGameResources()) {
        support::WriteTable("alarmconfig", "[]");
        // A custom end keeps the row's timed end armed while the effect plays.
        support::WriteTable("effectconfig",
                            R"([{"id": 1, "assetbundleName": "spark.ab", "lifetime": 2000000000}])");
        m_resources->AddBundle(
            "spark.ab", {{"spark.template", R"({"components": [{"type": "ParticleSystemLoopController"}]})"}},
            support::Arrival::Warm);
        support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
            {"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        manager = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
        manager->LoadConfigs();
        manager->StartupApplication();
    }

    std::unique_ptr<support::GameResources> m_resources;
};

void MoveAll(const std::vector<engine::Handle<engine::Transform>>& transforms, float step) {
    for (const auto& transform : transforms) {
        transform->SetPosition(engine::MoveTowards(transform->Position(), kFar, kSpeed * step));
    }
}

void PlayingEffects(benchmark::State& state) {
    const auto manager = Effects::Get().manager;
    std::vector<int> handles;
    for (int i = 0; i < kPlaying; ++i) {
        const auto effect = manager->PlayEffect(1, 0, 0, GameEffects::eParticleLifeEndEvent::eCustom, {},
                                                true, GameEffects::GameEffectMgr::Priority::eMid);
        if (!effect) {
            state.SkipWithError("no effect played");
            return;
        }
        const auto flight =
            GameEffects::EffectMoveCreator::Create(*effect, kFlight, {}, kFar, nullptr, 0, 1, 0);
        if (!flight) {
            state.SkipWithError("no movement made");
            return;
        }
        flight->Run();
        handles.push_back(effect->Handle());
    }
    RunFrame();
    engine::Handle<GameEffects::EffectObjectBase> first;
    manager->FindEffect(handles.front(), first);
    const engine::Vector3 start = first->GetTransform().Position();
    for (auto _ : state) {
        RunFrame();
    }
    if (!manager->FindEffect(handles.front(), first) || first->GetTransform().Position().x <= start.x) {
        state.SkipWithError("the effects did not fly");
    }
    for (const int handle : handles) {
        manager->StopEffect(handle);
    }
    RunFrame();
}

void HandWritten(benchmark::State& state) {
    Effects::Get();
    std::vector<engine::Handle<engine::Node>> nodes;
    std::vector<engine::Handle<engine::Transform>> transforms;
    std::vector<float> timers(kPlaying, 2'000'000);
    // As effect objects hang under their manager, and each carries its template.
    const auto root = engine::Node::Create("sparks");
    for (int i = 0; i < kPlaying; ++i) {
        nodes.push_back(engine::Node::Create("spark", root));
        engine::Node::Create("template", nodes.back());
        transforms.emplace_back(nodes.back()->GetTransform());
    }
    RunFrame();
    for (auto _ : state) {
        MoveAll(transforms, kStep);
        for (float& left : timers) {
            left -= kStep;
        }
        benchmark::DoNotOptimize(timers.data());
        RunFrame();
    }
    engine::Destroy(root);
    RunFrame();
}

}  // namespace

TOLVANE_FIGURE("effects", 3, PlayingEffects, HandWritten);

}  // namespace tolvane::bench
