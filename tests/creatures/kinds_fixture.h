#pragma once

#include <cstdint>

#include "engine/scene/node.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"

namespace GameLogic::testing_kinds {

/// A record of a non-player of that entity type and configuration id.
inline engine::Shared<NetWorkUnit::monster_attr> MonsterRecord(int type, int id = 1) {
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    record->set_type(type);
    record->set_id(id);
    return record;
}

/// A player's record, alive.
inline engine::Shared<NetWorkUnit::actor_attr> ActorRecord(int type = 20) {
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_type(type);
    record->set_hp(100);
    record->set_maxHP(100);
    return record;
}

/// A creature of the kind on a node of its own, bound to the record.
template <class Kind>
engine::Handle<Kind> MakeKind(engine::Shared<NetWorkUnit::entity_attr> record) {
    const engine::Handle<Kind> creature = engine::Node::Create("kind")->AddComponent<Kind>();
    creature->InitWithAttr(std::move(record));
    return creature;
}

}  // namespace GameLogic::testing_kinds
