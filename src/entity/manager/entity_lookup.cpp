/*
 * Implements the shared behaviour of an entity world: registering creatures by handle, finding the
 * ground and clearing up what the world has made. Effects are noted by handle only while recording
 * is on, and ClearResoure later stops them along with destroying the creatures.
 */
#include "entity/manager/entity_lookup.h"

#include "effects/game_effect_mgr.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "scene/grid/grid_map.h"

namespace Framework {

REGISTER_CLASS(EntityLookup, GameCore::Scheduler);

void EntityLookup::Describe(engine::Type<EntityLookup>& /*type*/) {}

void EntityLookup::ClearEntities() {
    m_Entities.Clear();
}

void EntityLookup::AddEntity(std::int64_t handle, engine::Handle<GameLogic::Creature> creature) {
    if (m_Entities.Contains(handle)) {
        // The call is virtual, so a derived world does its own removal work on the old creature
        // before the new one takes the handle.
        RemoveEntity(handle, 0);
    }
    m_Entities.Add(handle, std::move(creature));
}

void EntityLookup::RemoveEntity(std::int64_t handle, float /*delay*/) {
    m_Entities.Remove(handle);
}

bool EntityLookup::DetectGroundRaycastHit(float x, float z, engine::RaycastHit& hit) const {
    // Reset first, so a false result leaves no stale hit with the caller.
    hit = {};
    if (!IsRealWorld) {
        return false;
    }
    const std::optional<engine::RaycastHit> found =
        AStarPathFinder::GridMap::Instance().DetectGroundRaycastHit(x, z);
    if (!found) {
        return false;
    }
    hit = *found;
    return true;
}

engine::Handle<engine::Transform> EntityLookup::entityRoot() const {
    return &GetNode().GetTransform();
}

void EntityLookup::SaveEffectResoure(std::int32_t effect_handle) {
    if (m_recordingObjects) {
        m_recordedEffects.insert(effect_handle);
    }
}

void EntityLookup::ClearResoure() {
    // Walks a snapshot, so the loop does not depend on the registry staying unchanged while nodes
    // are destroyed.
    for (const GameLogic::EntityRegistry::Entry& entry : m_Entities.Snapshot()) {
        if (entry.creature) {
            engine::Destroy(&entry.creature->GetNode());
        }
    }
    // Stopping tells the effect's holders, which may record again: walk a copy. The record keeps its
    // handles; a stopped effect's handle is never issued again, so a second clearing stops nothing twice.
    const std::unordered_set<std::int32_t> recorded = m_recordedEffects;
    if (const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance()) {
        for (const std::int32_t handle : recorded) {
            effects->StopEffect(handle);
        }
    }
    // Empties the registry directly, without RemoveEntity for each handle, and does so even when
    // there is no effect manager.
    m_Entities.Clear();
}

}  // namespace Framework
