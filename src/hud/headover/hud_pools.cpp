/*
 * Finds or creates the spawn pools and per-prefab template pools that the HUD takes its elements
 * from. Both functions can be called repeatedly: an existing pool is kept with the settings it
 * has.
 */
#include "hud/headover/hud_pools.h"

#include "engine/scene/node.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool_creator.h"

engine::Handle<PoolSystem::SpawnPool> HUDSpawnPool(const char* name, engine::Node& owner) {
    if (const engine::Handle<PoolSystem::SpawnPool> pool = PoolSystem::PoolKeeper::GetSpawnPool(name)) {
        return pool;
    }
    const engine::Handle<PoolSystem::SpawnPool> pool = PoolSystem::SpawnPoolsDict::Create(name, owner);
    // These settings go on a newly created pool alone; one found by name is returned untouched.
    pool->dontGC = true;
    pool->prefabPoolConfig.cullDespawned = false;
    pool->prefabPoolConfig.cullSelfWhenEmpty = false;
    return pool;
}

void EnsureTemplatePool(PoolSystem::SpawnPool& pool, engine::Node& prefab, const std::string& name,
                        bool activeWhenSpawn) {
    if (pool.GetPrefabPool(&prefab)) {
        return;
    }
    const engine::Shared<PoolSystem::PrefabPool> made =
        PoolSystem::SpawnPoolCreator::CreateNOOPPrefabPool(&prefab);
    made->prefabPoolName = name;
    made->activeWhenSpawn = activeWhenSpawn;
    pool.SetupPrefabPool(*made);
    // Set after the setup step and before creation, so the pool is created with a preload of 0
    // whatever the setup put there.
    made->preloadAmount = 0;
    pool.CreatePrefabPool(made);
}
