#pragma once

#include <cstdint>
#include <unordered_set>

#include "core/timing/scheduler.h"
#include "entity/manager/entity_registry.h"
#include "entity/manager/entity_world.h"

namespace engine {
struct RaycastHit;
}

namespace Framework {

/// The base of every entity world: its creatures by handle, the delayed calls of its skills and effects, and
/// the effects recorded for it. The entity manager is the real world; a cut-scene stage builds a staged one.
class EntityLookup : public GameCore::Scheduler, public GameLogic::IEntityWorld {
public:
    static void Describe(engine::Type<EntityLookup>& type);

    const GameLogic::EntityRegistry& Entities() const { return m_Entities; }
    /// False with null when the handle is not registered.
    bool FindEntity(std::int64_t handle, engine::Handle<GameLogic::Creature>& creature) const {
        const GameLogic::EntityRegistry::Entry* entry = m_Entities.FindEntry(handle);
        // A registered handle is found also while its creature is dead.
        creature = entry ? entry->creature : nullptr;
        return entry != nullptr;
    }

    virtual void ClearEntities();
    /// A handle already registered is removed first, through RemoveEntity.
    void AddEntity(std::int64_t handle, engine::Handle<GameLogic::Creature> creature) override;
    void RemoveEntity(std::int64_t handle, float delay) override;
    virtual void HandleFlyHit(std::int64_t /*source*/, engine::Handle<GameLogic::Creature> /*creature*/,
                              std::uint32_t /*skill_id*/) {}
    /// The ground grid's raycast at (x, z) in the real world; a staged world has no ground to hit.
    virtual bool DetectGroundRaycastHit(float x, float z, engine::RaycastHit& hit) const;

    /// The world's own transform; the entity manager has a root of its own.
    engine::Handle<engine::Transform> entityRoot() const override;
    bool recordingObjects() const override { return m_recordingObjects; }
    void SetRecordingObjects(bool value) override { m_recordingObjects = value; }
    void SaveEffectResoure(std::int32_t effect_handle) override;
    void ClearResoure() override;
    const std::unordered_set<std::int32_t>& RecordedEffects() const { return m_recordedEffects; }

    bool IsRealWorld = false;
    /// The ground height of a staged world.
    float GroundY = 0;

protected:
    GameLogic::EntityRegistry m_Entities;

private:
    std::unordered_set<std::int32_t> m_recordedEffects;
    bool m_recordingObjects = false;
};

}  // namespace Framework
