/*
 * Collects buffs in the order they are queued and starts them on the creature in Restore, after
 * the actor's own load queue is flushed.
 */
#include <algorithm>

#include "actor/model/actor.h"
#include "actor/model/forwarding.h"
#include "effects/states/state_effect_manager.h"
#include "entity/creature/creature.h"
#include "entity/modules/look_modules.h"

namespace EntityModule {

void QueueLoadModule::AddQueueBuffer(std::int64_t handle, const ConfigData::buffconfig& buff, bool replace) {
    // Only the row's address is kept, so the row must outlive the entry.
    mQueueBuffer.push_back({.buff = &buff, .replace = replace, .buff_handle = handle});
}

void QueueLoadModule::RemoveQueueBuffer(std::int64_t handle) {
    // Only the first match goes: a handle queued twice keeps its later entry.
    const auto found = std::ranges::find(mQueueBuffer, handle, &QueueLoadBuff::buff_handle);
    if (found != mQueueBuffer.end()) {
        mQueueBuffer.erase(found);
    }
}

void QueueLoadModule::Restore(GameLogic::Creature& creature) {
    ActorSystem::ForwardTo(creature.actor(), &ActorSystem::Actor::FlushLoadQueue);
    // Taken out first: starting a buff may reach a script that queues another.
    for (const QueueLoadBuff& queued : std::exchange(mQueueBuffer, {})) {
        creature.stateEffect().StartBuff(queued.buff_handle, queued.buff, queued.replace, -1, 0, 0);
    }
}

}  // namespace EntityModule
