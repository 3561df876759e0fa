/*
 * Takes creatures out of the world, singly or all at once, and holds back the removal of other
 * players while a teleport is running. RemoveEntity asks CanEntityRemove, which parks such a
 * handle in m_OutterAOIEntities; the parked handle is later released by OnTeleportFinish or
 * ClearOutterAOIEntities, or claimed by CanEntityCreate when the player comes back. RemoveNow does
 * the actual work without that question.
 */
#include <algorithm>

#include "control/player/player_avatar_control.h"
#include "engine/base/error.h"
#include "entity/client/client_entity_manager.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_buff_manager.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

bool IsOtherPlayer(const Creature& creature) {
    return creature.EntityType() == ConfigData::eEntityType::TYPE_OTHER_PLAYER;
}

/// Drops the first entry equal to `handle`; false when there is none.
bool DropFirst(std::vector<std::int64_t>& list, std::int64_t handle) {
    const auto found = std::ranges::find(list, handle);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

}  // namespace

void EntityManager::RemoveEntity(std::int64_t handle, float delay) {
    // An unregistered handle skips the question and still reaches RemoveNow, which then drops its
    // cached record.
    if (Creature* creature = Registered(handle); creature && !CanEntityRemove(*creature)) {
        return;
    }
    RemoveNow(handle, delay);
}

void EntityManager::RemoveNow(std::int64_t handle, float delay) {
    if (const engine::Handle<Creature> creature = m_Entities.FindHandle(handle);
        m_Entities.Contains(handle)) {
        if (creature) {
            const CreaturePtr life = creature->ThisWeakPtr();
            RemoveTeleports(creature.Get());
            RecordInHistory(*creature);
            creature->SetIsSelectable(false);
            creature->OnRemoveEvent();
            // The removal event may reach a script that recycles the creature into another life.
            if (life.IsVaildSafe()) {
                creature->KillSelf(delay);
            }
        }
        // Comes after the creature's own removal event and before mOnEntityRemoveEvent, so
        // listeners of the latter find the handle already gone.
        m_Entities.Remove(handle);
        if (const engine::Handle<EntityBuffManager> hub = EntityBuffManager::Instance()) {
            hub->OnFiniBuff(handle);
        }
        mOnEntityRemoveEvent.Raise(handle);
    }
    // Stands outside the block so that a cached record goes even when no creature was registered
    // under the handle.
    mEntityAttrs.Remove(handle);
}

// More than a question: answering false also parks the handle. Only other players are held back,
// and only while they or the main player are teleporting.
bool EntityManager::CanEntityRemove(Creature& creature) {
    if (!IsOtherPlayer(creature)) {
        return true;
    }
    const std::optional<std::int64_t> main_handle = MainPlayerHandle();
    if (!main_handle) {
        return true;
    }
    const Creature* main_player = Registered(*main_handle);
    if (!main_player->IsTeleporting() && !creature.IsTeleporting()) {
        return true;
    }
    m_OutterAOIEntities.push_back(creature.Handle());
    return false;
}

void EntityManager::ClearOutterAOIEntities() {
    // From the back: a removal that parks the handle again appends it behind the walk.
    for (std::size_t i = m_OutterAOIEntities.size(); i-- > 0;) {
        // A removal may run scripts that shorten the list, so the index is checked again: if five
        // entries drop to two, indices 3 and 2 are skipped and the walk resumes at 1.
        if (i >= m_OutterAOIEntities.size()) {
            continue;
        }
        const std::int64_t handle = m_OutterAOIEntities[i];
        const Creature* creature = Registered(handle);
        if (!creature || creature->IsTeleporting()) {
            continue;
        }
        // Erased before the removal, which may park the same handle again; erasing afterwards
        // could hit the wrong entry.
        m_OutterAOIEntities.erase(m_OutterAOIEntities.begin() + static_cast<std::ptrdiff_t>(i));
        RemoveEntity(handle, 0);
    }
}

bool EntityManager::OnTeleportFinish(std::int64_t handle) {
    if (!DropFirst(m_OutterAOIEntities, handle)) {
        return false;
    }
    RemoveEntity(handle, 0);
    return true;
}

bool EntityManager::CanEntityCreate(const engine::Shared<NetWorkUnit::actor_attr>& record) {
    const std::int64_t handle = record->handle();
    if (record->type() != static_cast<std::int32_t>(ConfigData::eEntityType::TYPE_OTHER_PLAYER) ||
        !DropFirst(m_OutterAOIEntities, handle)) {
        return true;
    }
    // A parked player that returns keeps its creature: the fresh record is cached and bound, and
    // false tells the caller not to create another.
    if (const engine::Handle<Creature> creature = m_Entities.FindHandle(handle)) {
        mEntityAttrs.Set(handle, record);
        creature->InitWithAttr(record);
        return false;
    }
    mEntityAttrs.Remove(handle);
    return true;
}

void EntityManager::ClearEntities() {
    m_OutterAOIEntities.clear();
    EntityLookup::ClearEntities();
    // Points of this world would teleport whoever stands on the same spot of the next map.
    ClearTeleports();
}

void EntityManager::KillAllEntities() {
    m_OutterAOIEntities.clear();
    // Killing reaches scripts that may remove, add or recycle creatures: kill the lives that were
    // registered when the walk began, and no creature's next life.
    std::vector<CreaturePtr> lives;
    lives.reserve(m_Entities.Size());
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        if (creature) {
            lives.push_back(creature->ThisWeakPtr());
        }
    });
    for (const CreaturePtr& life : lives) {
        if (life.IsVaildSafe()) {
            life.Object()->KillSelfImmediate();
        }
    }
    // Also drops whatever scripts registered during the kills. This method does not go through
    // RemoveNow, so it raises no mOnEntityRemoveEvent itself.
    m_Entities.Clear();
    mEntityAttrs.Clear();
    if (mClientEntityMgr) {
        mClientEntityMgr->ClearEntities();
    }
    ClearTeleports();
    GameState::PlayerAvatarControl::Reset();
}

}  // namespace GameLogic
