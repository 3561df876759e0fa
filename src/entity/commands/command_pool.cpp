/*
 * Keeps finished commands for reuse through a single static instance, set on wake and cleared on
 * destruction. Despawn appends to the queue of the kind and TakeFree removes from its front, so
 * the longest-waiting command is reused first.
 */
#include "entity/commands/command_pool.h"

#include "engine/base/error.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(CommandPool, engine::Component);

void CommandPool::Describe(engine::Type<CommandPool>& /*type*/) {}

void CommandPool::DidWake() {
    engine::Component::DidWake();
    sIntance = this;
}

void CommandPool::WillDestroy() {
    // Another pool may have woken since and taken the slot; it must stay installed.
    if (sIntance.Get() == this) {
        sIntance = nullptr;
    }
    engine::Component::WillDestroy();
}

engine::Shared<Command> CommandPool::TakeFree(eCommandType key) {
    CommandPool* pool = sIntance.Get();
    if (!pool) {
        return nullptr;
    }
    Queue& queue = engine::At(pool->mPools, static_cast<int>(key));
    if (queue.empty()) {
        return nullptr;
    }
    engine::Shared<Command> command = std::move(queue.front());
    queue.pop_front();
    command->mIsFree = false;
    command->mIsLeaving = false;
    return command;
}

void CommandPool::Despawn(eCommandType key, engine::Shared<Command> command) {
    if (!command) {
        return;
    }
    // Marked before the pool is looked up, so remaining holders see the command as free even when
    // no queue takes it.
    command->mIsFree = true;
    CommandPool* pool = sIntance.Get();
    if (!pool) {
        return;
    }
    engine::At(pool->mPools, static_cast<int>(key)).push_back(std::move(command));
}

void CommandPool::Clear() {
    if (CommandPool* pool = sIntance.Get()) {
        for (Queue& queue : pool->mPools) {
            queue.clear();
        }
    }
}

}  // namespace GameLogic
