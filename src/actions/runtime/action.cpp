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
    mSharedVariableIndex = &record.sharedVariables;
    mNonSharedVariables = &record.nonSharedVariables;
}

void Action::OnRecycle() {
    mActionRunner = nullptr;
    mCreature = {};
}

void Action::DOAwake(engine::Handle<ActionRunner> runner, CreatureHandle creature) {
    mHasStarted = false;
    mActionRunner = runner;
    mCreature = creature;
    OnAwake();
}

const ActionValue* Action::FindVariable(int slot) const {
    if (!mSharedVariableIndex || slot < 0 || static_cast<std::size_t>(slot) >= mSharedVariableIndex->size()) {
        return nullptr;
    }
    const std::int32_t key = (*mSharedVariableIndex)[static_cast<std::size_t>(slot)];
    if (key >= 0) {
        ActionRunner* runner = mActionRunner.Get();
        return runner ? runner->FindSharedVariable(key) : nullptr;
    }
    const auto local = mNonSharedVariables->find(slot);
    return local == mNonSharedVariables->end() ? nullptr : &local->second;
}

void Action::SetSharedVariable(int slot, ActionValue value) {
    if (!mSharedVariableIndex || slot < 0 || static_cast<std::size_t>(slot) >= mSharedVariableIndex->size()) {
        engine::LogError("{0} writes slot {1}, which its record does not bind", KindName(), slot);
        return;
    }
    const std::int32_t key = (*mSharedVariableIndex)[static_cast<std::size_t>(slot)];
    if (key >= 0) {
        if (ActionRunner* runner = mActionRunner.Get()) {
            runner->SetSharedVariable(key, std::move(value));
        }
        return;
    }
    (*mNonSharedVariables)[slot] = std::move(value);
}

std::string Action::KindName() const {
    return engine::EnumName(static_cast<ActionType>(typeid_()));
}

}  // namespace ActionSystem
