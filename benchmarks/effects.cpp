// A frame with 300 of the sample's hit effects playing, each with its particle controller and whatever its
// template holds, its timed end pending and a straight flight that its movement tweens, against a frame in
// which hand-written code moves as many plain nodes under one parent towards a far point at the same speed,
// each with a copy of the same template below it, and counts down as many timers. A display is open, as
// particles are simulated only then. Both sides record how many of their effects flew.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "effects/effect_controller.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_move_creator.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/trees/template.h"
#include "engine/base/bytes.h"
#include "engine/io/files.h"
#include "engine/math/vector.h"
#include "engine/render/view/display.h"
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
const engine::Path kFightEffects = engine::Path(TOLVANE_SAMPLE_GAME) / "effects/hit.ab";

/// The sample's bundle of the hit effect, as its files stand in the sources.
const support::BundleEntries& FightEffects() {
    static const support::BundleEntries entries = [] {
        support::BundleEntries read;
        for (const auto& entry : std::filesystem::directory_iterator(kFightEffects)) {
            read.push_back({.path = entry.path().filename().string(),
                            .content = std::string(engine::AsText(engine::ReadFile(entry.path())))});
        }
        std::ranges::sort(read, {}, &engine::BundleEntry::path);
        return read;
    }();
    return entries;
}

/// The effect manager with its pools and the sample's fight effects, warm, made once for the process.
class Effects {
public:
    static Effects& Get() {
        static Effects effects;
        return effects;
    }

    engine::Handle<GameEffects::GameEffectMgr> manager;

private:
    Effects() : m_resources(MakeGameResources()) {
        // Particles are only made while a display is open; an offscreen one draws nothing unasked.
        static auto* const display = new engine::Display({.mode = engine::DisplayMode::Offscreen});
        benchmark::DoNotOptimize(display);
        support::WriteTable("alarmconfig", "[]");
        // A custom end keeps the row's timed end armed while the effect plays.
        support::WriteTable(
            "effectconfig",
            R"([{"id": 1, "assetbundleName": "fight.ab", "prefab": "hit", "lifetime": 2000000000}])");
        m_resources->AddBundle("fight.ab", FightEffects(), support::Arrival::Warm);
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
    std::uint64_t flew = 0;
    for (const int handle : handles) {
        engine::Handle<GameEffects::EffectObjectBase> effect;
        flew += manager->FindEffect(handle, effect) && effect->GetTransform().Position().x > start.x ? 1 : 0;
    }
    RecordWork(flew);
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
    const auto hit = support::MakeBundle(FightEffects(), "fight.ab")->Load<engine::Template>("hit");
    const auto root = engine::Node::Create("hits");
    for (int i = 0; i < kPlaying; ++i) {
        nodes.push_back(engine::Node::Create("hit", root));
        engine::Clone(hit->Root(), nodes.back());
        transforms.emplace_back(nodes.back()->GetTransform());
    }
    RunFrame();
    const engine::Vector3 start = transforms.front()->Position();
    for (auto _ : state) {
        MoveAll(transforms, kStep);
        for (float& left : timers) {
            left -= kStep;
        }
        benchmark::DoNotOptimize(timers.data());
        RunFrame();
    }
    RecordWork(static_cast<std::uint64_t>(std::ranges::count_if(
        transforms, [&](const auto& transform) { return transform->Position().x > start.x; })));
    engine::Destroy(root);
    RunFrame();
}

}  // namespace

TOLVANE_FIGURE("effects", 3, PlayingEffects, HandWritten);

}  // namespace tolvane::bench
