#pragma once

#include "engine/scene/node.h"
#include "resources/keyed_pools/entity_pool.h"

namespace support {

/// A pool of creatures that lasts across scenes, as the game's does.
inline engine::Handle<PoolSystem::EntityPool> KeptEntityPool() {
    const engine::Handle<engine::Node> node = engine::Node::Create("entities");
    node->KeepAcrossScenes();
    return node->AddComponent<PoolSystem::EntityPool>();
}

}  // namespace support
