#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "entity/defines/entity_type.h"

namespace GameLogic {
class Creature;
class EntityManager;
}  // namespace GameLogic

namespace tolvane::bench {

/// The entity manager and its pools, with one world of live creatures at a time, for the figures of the
/// entity manager and of what reaches creatures through it. The creatures are of a kind without a model, so
/// that what is measured is the manager's part, and park at once when removed.
class World {
public:
    /// Made on first use.
    static World& Get();

    /// Registers `count` creatures of the other-player type, handles kFirst onwards, on a square grid
    /// kSpacing metres apart centred on the origin, each with kCollisionFlag. The first stands at a corner
    /// and looks along the grid's edge. An earlier world of another count is killed first, and its parked
    /// creatures destroyed.
    void Populate(int count);

    engine::Handle<GameLogic::Creature> Spawn(std::int64_t handle, ConfigData::eEntityType type) const;

    static constexpr std::int64_t kFirst = 1'000;
    static constexpr std::int32_t kCollisionFlag = 0b10;
    static constexpr float kSpacing = 1.5f;
    engine::Handle<GameLogic::EntityManager> manager;

private:
    World();

    int m_count = 0;
};

}  // namespace tolvane::bench
