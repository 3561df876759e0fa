/*
 * Parks a HUD instance by setting its local scale to zero and shows it at one, whatever local
 * scale it had before.
 */
#include "resources/pools/prefab_pool_variants.h"

#include "engine/scene/node.h"

namespace PoolSystem {

void HUDPrefabPool::Hide(engine::Node& instance) {
    instance.GetTransform().SetLocalScale(engine::Vector3(0));
}

void HUDPrefabPool::Show(engine::Node& instance) {
    instance.GetTransform().SetLocalScale(engine::Vector3(1));
}

Instance HUDPrefabPool::MakeForSpawn(engine::Vector3 /*position*/, engine::Quaternion /*rotation*/) {
    return SpawnNew();
}

}  // namespace PoolSystem
