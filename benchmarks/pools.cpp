// A spawn and a despawn through the pool loader, among many instances in use against among few. Each side's
// run makes its own pool and its instances, and destroys them when it ends, so that neither stands beside
// the other's.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/loop/manager_root.h"
#include "figure.h"
#include "game.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/pooled_asset.h"
#include "resources/pools/spawn_pool.h"
#include "resources/spawning/asset_pool_loader.h"
#include "support/game/game_fixture.h"
#include "support/game/resource_fixture.h"

namespace tolvane::bench {
namespace {

using engine::Handle;
using PoolSystem::PooledAsset;

constexpr int kMany = 10'000;
constexpr int kFew = 100;
constexpr const char* kBundle = "spark.ab";

/// The game's resources with one warm bundle, made once and kept for the process.
class Sparks {
public:
    static Sparks& Get() {
        static Sparks sparks;
        return sparks;
    }

    /// Calls back inside, since the bundle is warm.
    static Handle<PooledAsset> Spawn(const std::string& pool) {
        Handle<PooledAsset> spawned;
        Loaders::AssetPoolLoader::SpawnGameObject(
            {}, pool, kBundle, "", true,
            [&](const engine::Values&, Handle<PooledAsset> asset) { spawned = asset; });
        return spawned;
    }

private:
    Sparks() : m_resources(MakeResources()) {
        m_resources->AddBundle(kBundle, {{"spark.template", "{}"}}, support::Arrival::Warm);
    }

    static std::unique_ptr<support::GameResources> MakeResources() {
        if (!GameCore::ManagerRoot::WasCreated()) {
            GameCore::ManagerRoot::Create();
        }
        return std::make_unique<support::GameResources>();
    }

    support::GameFolders m_folders;
    std::unique_ptr<support::GameResources> m_resources;
};

/// A spawn pool with `count` sparks in use, gone with them when the object goes: each side's run stands
/// beside its own sparks alone.
class LivePool {
public:
    explicit LivePool(int count) : m_name("Sparks" + std::to_string(count)) {
        Sparks::Get();
        PoolSystem::SpawnPoolsDict::Create(m_name);
        for (int i = 0; i < count; ++i) {
            m_live.push_back(Sparks::Spawn(m_name));
        }
    }
    LivePool(const LivePool&) = delete;
    LivePool& operator=(const LivePool&) = delete;
    ~LivePool() {
        PoolSystem::PoolKeeper::Pools().Destroy(m_name);
        RunFrame();
    }

    const std::string& Name() const { return m_name; }

    /// The sparks in use, besides one just spawned.
    int InUse() const {
        return static_cast<int>(std::ranges::count_if(m_live, [](const Handle<PooledAsset>& spark) {
            return spark && spark->GetNode().ActiveInHierarchy();
        }));
    }

private:
    std::string m_name;
    std::vector<Handle<PooledAsset>> m_live;
};

void SpawnAndDespawn(benchmark::State& state, int live) {
    const LivePool pool(live);
    if (pool.InUse() != live) {
        state.SkipWithError("the sparks in use were not spawned");
        return;
    }
    for (auto _ : state) {
        const Handle<PooledAsset> spark = Sparks::Spawn(pool.Name());
        if (!spark) {
            state.SkipWithError("nothing was spawned");
            break;
        }
        spark->Despawn();
    }
    RecordWork(static_cast<std::uint64_t>(pool.InUse() == live));
}

void AmongMany(benchmark::State& state) {
    SpawnAndDespawn(state, kMany);
}

void AmongFew(benchmark::State& state) {
    SpawnAndDespawn(state, kFew);
}

}  // namespace

TOLVANE_FIGURE("pool-scale", 2, AmongMany, AmongFew);

}  // namespace tolvane::bench
