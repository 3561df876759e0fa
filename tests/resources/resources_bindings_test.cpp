/*
 * Runs Lua snippets against live asset handles and pools, and checks from both sides that script
 * and C++ see the same state. Objects go in as globals, a snippet changes them, and the result is
 * read back through Eval and through the C++ object itself.
 */
#include <gmock/gmock.h>

#include "resources/assets/asset_cache_manager.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/prefab_pool.h"
#include "resources/pools/spawn_pool.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"

namespace PoolSystem {
namespace {

using engine::Handle;
using engine::Shared;

class ScriptedResources : public support::ResourceFixture, public support::LuaSandbox {
protected:
    Shared<PrefabPool> AddTemplate(const std::string& key, int instances) {
        const Shared<PrefabPool> pool = engine::MakeShared<PrefabPool>(engine::Node::Create(key));
        pool->prefabPoolName = key;
        m_pool->SetupPrefabPool(*pool);
        m_pool->CreatePrefabPool(pool);
        std::vector<Instance> spawned;
        // Spawns them all before any goes back: returned one by one, the first would be reused and
        // a single instance would be parked.
        for (int i = 0; i < instances; ++i) {
            spawned.push_back(m_pool->Spawn(pool->prefab()));
        }
        for (const Instance& instance : spawned) {
            m_pool->Despawn(instance);
        }
        return pool;
    }

    Handle<SpawnPool> m_pool = SpawnPoolsDict::Create("EffectPool");
};

TEST_F(ScriptedResources, AScriptRetainsAHandleAndSeesItsCountButNotAnUnloadMark) {
    const Loaders::AssetRef entry = Loaders::AssetCacheManager::CachingAsset("x.ab", nullptr);
    SetGlobal("ref", entry);
    // Read after SetGlobal, so that a hold taken by the script's global is in both counts.
    const int before = entry->ReferencedCount();
    RunLua("ref:Retain()");
    EXPECT_EQ(entry->ReferencedCount(), before + 1);
    EXPECT_EQ(Eval<int>("ref.ReferencedCount"), before + 1);
    // The cache's own handles go by their counts alone.
    RunLua("ref.unloadFlag = true");
    // The assignment raises no error, yet neither the script nor the object sees a change.
    EXPECT_FALSE(Eval<bool>("ref.unloadFlag"));
    EXPECT_FALSE(entry->unloadFlag());
    RunLua("ref:Release()");
    EXPECT_EQ(entry->ReferencedCount(), before);
}

TEST_F(ScriptedResources, AScriptTrimsParkedInstancesOfOneTemplateOrOfAllAndPacesTheTrimming) {
    const Shared<PrefabPool> sparks = AddTemplate("spark", 3);
    const Shared<PrefabPool> smoke = AddTemplate("smoke", 2);
    SetGlobal("pool", m_pool);
    SetGlobal("sparks", sparks);
    ASSERT_EQ(sparks->despawned().size(), 3u);

    // One inside the call, the next at the end of the frame.
    RunLua("sparks.cullAbove = 0  sparks:ClearDespawned(0)");
    // With cullAbove at 0 nothing is held back: 3 parked become 2 in the call and 1 after the
    // frame.
    EXPECT_EQ(Eval<int>("sparks.totalCount"), 2);
    support::RunFrames(1);
    EXPECT_EQ(Eval<int>("sparks.totalCount"), 1);

    smoke->cullAbove = 0;
    RunLua("pool:ClearDespawned(-1)");
    // An amount of -1 clears without pacing, so the last spark and both smokes are gone on return.
    EXPECT_EQ(sparks->totalCount(), 0);
    EXPECT_EQ(smoke->totalCount(), 0);

    RunLua("pool:SetCullDelayTimeForPrefabPool(7)");
    EXPECT_EQ(m_pool->CullDelayTimeForPrefabPool(), 7);
}

}  // namespace
}  // namespace PoolSystem
