/*
 * Answers debugging queries with text built afresh from the SpawnPool on the same node, which must
 * be present. Nothing is cached, so each call shows the pool's state at that moment.
 */
#include "resources/pools/spawn_pool_info.h"

#include "engine/base/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/pools/spawn_pool.h"

namespace PoolSystem {
namespace {

// The member pointer chooses which list is shown, in use or parked, so both queries share one
// layout. A key "Fire" with one instance "Fire_1" gives "Fire:" and below it the indented
// "Fire_1"; a pool without instances still shows its key.
std::string ListInstances(const SpawnPoolInfo& info, std::vector<Instance> (PrefabPool::*instances)() const) {
    std::vector<std::string> lines;
    for (const engine::Shared<PrefabPool>& pool : info.GetComponent<SpawnPool>()->PrefabPools()) {
        lines.push_back(pool->prefabPoolName + ":");
        for (const Instance& instance : (*pool.*instances)()) {
            // An empty handle has no name to read, so it is left out.
            if (instance) {
                lines.push_back("  " + instance->Name());
            }
        }
    }
    return engine::Join(lines, "\n");
}

}  // namespace

REGISTER_CLASS(SpawnPoolInfo, engine::Component);

SpawnPoolInfo::Stats SpawnPoolInfo::EditorGetStats(const SpawnPoolInfo& info) {
    return {.Created = info.GetComponent<SpawnPool>()->Count()};
}

std::string SpawnPoolInfo::EditorGetPrefab(const SpawnPoolInfo& info) {
    std::vector<std::string> keys;
    for (const engine::Shared<PrefabPool>& pool : info.GetComponent<SpawnPool>()->PrefabPools()) {
        keys.push_back(pool->prefabPoolName);
    }
    return engine::Join(keys, "\n");
}

std::string SpawnPoolInfo::EditorGetActive(const SpawnPoolInfo& info) {
    return ListInstances(info, &PrefabPool::spawned);
}

std::string SpawnPoolInfo::EditorGetInActive(const SpawnPoolInfo& info) {
    return ListInstances(info, &PrefabPool::despawned);
}

}  // namespace PoolSystem
