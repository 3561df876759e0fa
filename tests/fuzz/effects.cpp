// Effect templates as an effect bundle brings them: the template is read from the bundle, spawned from the
// effect pool, woken and timed by whatever controller and effect components it carries, played for a few
// frames and stopped, as a skill's hit would. A template that cannot be read or has no controller ends its
// effect; nothing that it holds may outlive it.
//
// Input: one byte whose low bits pick how the effect's life ends and whether it comes from the pool, then
// the template's text.

#include <cstdint>
#include <string>

#include "core/loop/manager_root.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_input.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace {

using GameEffects::GameEffectMgr;

constexpr int kFrames = 8;
constexpr double kFrameSeconds = 0.1;
/// Of the effect, in milliseconds: long enough to be woken, short enough to end within the frames.
constexpr int kLifetime = 500;

struct World {
    World() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
        support::WriteTable("alarmconfig", "[]");
        // The row that an effect object is taken for; each input plays its own row.
        support::WriteTable("effectconfig", R"([{"id": 1, "assetbundleName": "base.ab"}])");
        support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
            {"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        resources.AddBundle("base.ab", {{"base.template", "{}"}}, support::Arrival::Warm);
        manager = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffectMgr>();
        manager->LoadConfigs();
        manager->InitConfig();
        manager->StartupApplication();
    }

    support::GameFolders folders;
    support::GameResources resources;
    engine::Handle<GameEffectMgr> manager;
    /// Each input's row, which its effect keeps.
    GameEffects::EffectInfo row;
};

/// Each input's bundle, which the effect pool and the bundle cache forget once the input is over.
constexpr const char* kBundle = "fx.ab";

/// Takes away what an input left: the effect pool with the template that it keeps, and with it the last hold
/// on the bundle's assets, and where the bundle was found.
void Forget(World& world) {
    PoolSystem::PoolKeeper::Pools().Destroy(PoolSystem::PreDefinedSpawnPools::Effects);
    support::RunFrames(1);
    world.resources.Drain();
    if (const auto cache = AssetBundleBuilder::AssetBundleCacheManager::Instance()) {
        cache->ForgetSearchPath(kBundle);
    }
    PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
}

}  // namespace

TOLVANE_FUZZ_KEEPS(World)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = fuzz::Kept<World>();
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    world.resources.AddBundle(kBundle,
                              {{"fx.template", std::string(picked->rest.begin(), picked->rest.end())}},
                              support::Arrival::Cold);
    GameEffects::EffectInfo& row = world.row;
    row.id = 1;
    row.assetbundleName = kBundle;
    row.lifetime = kLifetime;

    const auto ending = static_cast<GameEffects::eParticleLifeEndEvent>(picked->pick % 3);
    const bool pooled = (picked->pick & 4) != 0;
    engine::Handle<GameEffects::EffectObject> effect;
    engine::Guarded([&] {
        if (world.manager->AllocEffectObject(1, pooled, effect) &&
            world.manager->PlayEffect(effect, row, GameEffectMgr::DefaultEffectLODLevel, 0, ending, {},
                                      pooled, GameEffectMgr::Priority::eMid)) {
            world.resources.Settle();
            support::RunFrames(kFrames / 2, kFrameSeconds);
            if (effect && effect->Handle() > 0) {
                world.manager->StopEffect(effect->Handle());
            }
        }
    });
    support::RunFrames(kFrames / 2, kFrameSeconds);
    world.resources.Drain();
    Forget(world);
    return 0;
}
