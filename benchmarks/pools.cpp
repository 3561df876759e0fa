// A spawn and a despawn through the pool loader, among many instances in use against among few.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/loop/manager_root.h"
#include "figure.h"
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

/// The game's resources with one warm bundle, and a spawn pool for each count with that many sparks in use.
/// Built once, and kept for the process.
class Sparks {
public:
    static Sparks& Get() {
        static Sparks sparks;
        return sparks;
    }

    /// The pool's name, with `count` instances in use.
    std::string PoolWith(int count) {
        const std::string name = "Sparks" + std::to_string(count);
        if (!m_live.contains(name)) {
            PoolSystem::SpawnPoolsDict::Create(name);
            std::vector<Handle<PooledAsset>>& live = m_live[name];
            for (int i = 0; i < count; ++i) {
                live.push_back(Spawn(name));
            }
        }
        return name;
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
    std::map<std::string, std::vector<Handle<PooledAsset>>> m_live;
};

void SpawnAndDespawn(benchmark::State& state, int live) {
    const std::string pool = Sparks::Get().PoolWith(live);
    for (auto _ : state) {
        const Handle<PooledAsset> spark = Sparks::Spawn(pool);
        if (!spark) {
            state.SkipWithError("nothing was spawned");
            break;
        }
        spark->Despawn();
    }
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
