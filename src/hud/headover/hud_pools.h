#pragma once

#include <string>

#include "engine/base/handle.h"

namespace engine {
class Node;
}

namespace PoolSystem {
class SpawnPool;
}

/// The spawn pool of that name; a canvas whose scene lacks it gets one of its own on `owner`, which keeps its
/// templates and parked elements for as long as the canvas lives, since the HUD reuses them all the time.
engine::Handle<PoolSystem::SpawnPool> HUDSpawnPool(const char* name, engine::Node& owner);

/// The template pool of `prefab` in `pool`, made and named when it is not there: when the canvas wakes, and
/// again after a clearing of the pools has taken it away.
void EnsureTemplatePool(PoolSystem::SpawnPool& pool, engine::Node& prefab, const std::string& name,
                        bool activeWhenSpawn);
