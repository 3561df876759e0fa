/*
 * Binds a node to its run and its record, and resolves its slots. DOAwake sets the runner and the
 * creature that OnRecycle clears. KeyOf decides whether a slot means a runner's variable or a
 * value in the record; a write to the latter moves a count shared by all nodes, which wakes those
 * that sleep on it.
 */
#include "actions/runtime/action.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace ActionSystem {

void Action::Append(engine::Shared<Action> /*child*/) {
    throw engine::Error("a node of kind {0} takes no children", KindName());
}

void Action::KillSelf() {
    ActionPool::Instance().Free(engine::ShareOf(*this));
}

void Action::ReadActionData(ActionData& record) {
    mRecord = &record;
}

void Action::OnRecycle() {
    mActionRunner = nullptr;
    mCreature = {};
    m_body = nullptr;
}

void Action::DOAwake(engine::Handle<ActionRunner> runner, CreatureHandle creature) {
    // Makes the next DOUpdate call OnStart. The fields below are set before OnAwake, which may
    // read them.
    mHasStarted = false;
    mActionRunner = runner;
    mCreature = creature;
    m_body = creature.Object();
    OnAwake();
}

std::optional<std::int32_t> Action::KeyOf(int slot) const {
    if (!mRecord || slot < 0 || static_cast<std::size_t>(slot) >= mRecord->sharedVariables.size()) {
        return std::nullopt;
    }
    // With keys 4 and -1, slot 0 names the runner's variable 4, slot 1 is local to the record, and
    // slot 2 is unbound.
    return mRecord->sharedVariables[static_cast<std::size_t>(slot)];
}

const ActionValue* Action::FindLocalVariable(int slot) const {
    const std::optional<std::int32_t> key = KeyOf(slot);
    if (!key || *key >= 0) {
        return nullptr;
    }
    const auto local = mRecord->nonSharedVariables.find(slot);
    return local == mRecord->nonSharedVariables.end() ? nullptr : &local->second;
}

void Action::SetSharedVariable(int slot, ActionValue value) {
    const std::optional<std::int32_t> key = KeyOf(slot);
    if (!key) {
        engine::LogError("{0} writes slot {1}, which its record does not bind", KindName(), slot);
        return;
    }
    if (*key >= 0) {
        if (ActionRunner* runner = mActionRunner.Get()) {
            runner->SetSharedVariable(*key, std::move(value));
        }
        return;
    }
    mRecord->nonSharedVariables[slot] = std::move(value);
    ++s_local_writes;
}

void Action::SleepUntilWritten(int slot) {
    const std::optional<std::int32_t> key = KeyOf(slot);
    if (!key) {
        // Without a key there is no count to watch, so the sleep is left as it was.
        return;
    }
    if (*key < 0) {
        mSleep.writes = &s_local_writes;
    } else if (const ActionRunner* runner = mActionRunner.Get()) {
        mSleep.writes = &runner->SharedVariables().Writes();
    } else {
        return;
    }
    // Takes the count as it stands now: a later write makes it differ from seen, and the sleep no
    // longer holds.
    mSleep.seen = *mSleep.writes;
    SleepOnWatch();
}

std::string Action::KindName() const {
    return engine::EnumName(static_cast<ActionType>(typeid_()));
}

}  // namespace ActionSystem
