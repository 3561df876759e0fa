/*
 * Keeps an ordered list of listeners for each entity handle and passes the entity's buff events on
 * to them. Adding and removing edit the map; the events all go through TellAll, which finds the
 * list by handle and calls each listener in turn. A handle without listeners costs one lookup and
 * is otherwise ignored. Entries leave the map when their last listener goes or when the creature
 * is removed.
 */
#include "entity/manager/entity_buff_manager.h"

#include <algorithm>

#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

REGISTER_CLASS(EntityBuffManager, engine::Component);

void EntityBuffManager::Describe(engine::Type<EntityBuffManager>& /*type*/) {}

void EntityBuffManager::AddEntityBuffEventListener(std::int64_t handle, const Listener& listener) {
    // Stored before it is told, so a listener that removes itself in its first callback is found.
    // If the handle is not registered yet, OnInitBuff tells it later.
    m_EntityBuffListeners[handle].push_back(listener);
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    engine::Handle<Creature> creature;
    if (manager && listener && manager->FindEntity(handle, creature)) {
        Initialize(*listener, creature.Get());
    }
}

void EntityBuffManager::RemoveEntityBuffEventListener(std::int64_t handle, const Listener& listener) {
    const auto entry = m_EntityBuffListeners.find(handle);
    if (entry == m_EntityBuffListeners.end()) {
        return;
    }
    std::vector<Listener>& listeners = entry->second;
    if (const auto found = std::ranges::find(listeners, listener); found != listeners.end()) {
        listeners.erase(found);
    }
    // Dropping the empty list keeps the map from collecting handles that nobody listens to.
    if (listeners.empty()) {
        m_EntityBuffListeners.erase(entry);
    }
}

void EntityBuffManager::Initialize(IEntityBuffEventListener& listener, const Creature* creature) {
    const NetWorkUnit::entity_attr* record = creature ? creature->EntityAttr().get() : nullptr;
    // The listener is lent the record's own list, not a copy.
    listener.OnInitBuff(record ? &record->buffs : nullptr);
}

template <class Tell>
void EntityBuffManager::TellAll(std::int64_t handle, Tell&& tell) const {
    const auto entry = m_EntityBuffListeners.find(handle);
    if (entry == m_EntityBuffListeners.end()) {
        return;
    }
    // A listener may add or remove listeners, or remove the creature, while it is told.
    const std::vector<Listener> listeners = entry->second;
    // A listener removed during the round is still told of this event, and one added waits for the
    // next.
    for (const Listener& listener : listeners) {
        if (listener) {
            tell(*listener);
        }
    }
}

void EntityBuffManager::OnInitBuff(Creature& creature) {
    if (!creature.EntityAttr()) {
        return;
    }
    const engine::Handle<Creature> held = &creature;
    // The creature is asked for anew before each listener instead of once for the round.
    TellAll(creature.Handle(),
            [&held](IEntityBuffEventListener& listener) { Initialize(listener, held.Get()); });
}

void EntityBuffManager::OnFiniBuff(const Creature& creature) {
    OnFiniBuff(creature.Handle());
}

void EntityBuffManager::OnAddBuff(const Creature& creature, const Buff& buff) {
    TellAll(creature.Handle(), [&buff](IEntityBuffEventListener& listener) { listener.OnAddBuff(buff); });
}

void EntityBuffManager::OnUpdateBuff(const Creature& creature, const Buff& buff) {
    TellAll(creature.Handle(), [&buff](IEntityBuffEventListener& listener) { listener.OnUpdateBuff(buff); });
}

void EntityBuffManager::OnRemoveBuff(const Creature& creature, const Buff& buff) {
    TellAll(creature.Handle(), [&buff](IEntityBuffEventListener& listener) { listener.OnRemoveBuff(buff); });
}

// Registrations survive a clear, even with entityRemoved set; OnFiniBuff is what drops them.
void EntityBuffManager::OnClearBuff(std::int64_t handle, bool entityRemoved) {
    TellAll(handle,
            [entityRemoved](IEntityBuffEventListener& listener) { listener.OnClearBuff(entityRemoved); });
}

std::vector<EntityBuffManager::Listener> EntityBuffManager::ListenersOf(std::int64_t handle) const {
    const auto entry = m_EntityBuffListeners.find(handle);
    return entry == m_EntityBuffListeners.end() ? std::vector<Listener>{} : entry->second;
}

}  // namespace GameLogic
