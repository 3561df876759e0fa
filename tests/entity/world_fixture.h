/*
 * Gives tests a small world: an entity manager and creatures whose priority, target and despawn
 * count are plain fields. Add builds a creature, fills in its handle, record, position and
 * collision mask, and registers it with the manager. AddMainPlayer first stores the player's
 * attributes in the shared PlayerAvatarModel and then goes through Add like the rest.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/game_fixture.h"

namespace GameLogic::testing_world {

/// A creature of the world tests: its switch priority and current target are set by hand.
class WorldCreature : public Creature {
public:
    void CreateHUD() override {}
    // Both ways of despawning only count, so the creature stays in the scene and a test can read
    // how often it was told to go.
    void DespawnSelf(float /*delay*/) override { ++despawns; }
    void DespawnSelfImmediate() override { ++despawns; }
    int GetSwitchPriority() const override { return priority; }
    std::int64_t CurrentTargetHandle() const override { return target; }
    void SetCurrentTarget(std::int64_t handle, bool) override { target = handle; }

    int priority = 0;
    int despawns = 0;
    std::int64_t target = 0;
};

/// An entity manager with creatures registered by hand, and a main player when asked.
class WorldFixture : public support::GameFixture {
protected:
    // Add should not be given this handle for another creature in a test that also has a main
    // player.
    static constexpr std::int64_t kMainPlayer = 900;

    WorldFixture() { manager = engine::Node::Create("EntityManager")->AddComponent<EntityManager>(); }

    /// Registered under `handle` with a record of `type`, at `position`, hit by mask bit 1.
    engine::Handle<WorldCreature> Add(std::int64_t handle, ConfigData::eEntityType type,
                                      engine::Vector3 position = {}) {
        const engine::Handle<WorldCreature> creature =
            engine::Node::Create("creature " + std::to_string(handle))->AddComponent<WorldCreature>();
        creature->SetHandle(handle);
        engine::Shared<NetWorkUnit::monster_attr> record =
            PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        // The record carries the same handle as the creature and the manager's entry, so a lookup
        // by any of them agrees.
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition(position);
        creature->SetCollider2DFlag(kMask);
        // Registered last, when the handle, record, position and mask are all in place.
        manager->AddEntity(handle, creature);
        return creature;
    }

    engine::Handle<WorldCreature> AddMainPlayer(engine::Vector3 position = {}) {
        // The player has two records under handle 900: this actor_attr, held by the model, and the
        // monster_attr that Add gives to the creature.
        engine::Shared<NetWorkUnit::actor_attr> record =
            PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kMainPlayer);
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
        return Add(kMainPlayer, ConfigData::eEntityType::TYPE_MAIN_PLAYER, position);
    }

    // Keeps the order of the hits and any repeats, so tests can compare order too. Each hit must
    // have an entity, as it is dereferenced unchecked.
    static std::vector<std::int64_t> Handles(const std::vector<CollideInfo>& hits) {
        std::vector<std::int64_t> handles;
        for (const CollideInfo& hit : hits) {
            handles.push_back(hit.entity->Handle());
        }
        return handles;
    }

    static constexpr std::uint32_t kMask = 0b10;
    engine::Handle<EntityManager> manager;
};

}  // namespace GameLogic::testing_world
