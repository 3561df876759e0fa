#include "actions/runtime/action_runner.h"

#include "actions/files/action_data_source.h"
#include "actions/runtime/action.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "engine/base/log.h"
#include "engine/base/time.h"

namespace ActionSystem {
namespace {

constexpr int kMaxEvalUpdates = 15;

}  // namespace

void ActionRunner::SetRootAction(const std::string& name) {
    Stop();
    ++mBinding;
    mSharedVariables.Clear();
    if (mRootAction) {
        if (mRootAction->name == name) {
            return;
        }
        Unbind();
    }
    mRootAction = ActionGroupPool::Instance().Get(name);
    mActionSource = mRootAction ? ActionGroupPool::Instance().GetActionDataSource(name) : nullptr;
}

void ActionRunner::Unbind() {
    engine::Shared<Action> root = std::move(mRootAction);
    mRootAction = nullptr;
    mActionSource = nullptr;
    if (root) {
        ActionGroupPool::Instance().Free(std::move(root));
    }
}

void ActionRunner::Enable() {
    if (mIsEnabled) {
        return;
    }
    mIsEnabled = true;
    mCurrentTaskStatus = ActionStatus::Running;
    ++mRun;
    if (const engine::Shared<Action> root = mRootAction) {
        root->DOAwake(this, mCreature);
    }
}

void ActionRunner::Disable(bool /*isPause*/) {
    Stop();
}

void ActionRunner::Stop() {
    ++mRun;
    if (mCurrentTaskStatus == ActionStatus::Running) {
        OnActionRunnerComplete();
    }
    mCurrentTaskStatus = ActionStatus::Inactive;
    mIsEnabled = false;
}

void ActionRunner::Pause() {
    if (mCurrentTaskStatus == ActionStatus::Running) {
        mIsEnabled = false;
    }
}

void ActionRunner::Resume() {
    if (!mIsEnabled && mCurrentTaskStatus == ActionStatus::Running) {
        mIsEnabled = true;
    }
}

ActionStatus ActionRunner::OnUpdate() {
    // A plain pointer, as the composites hold their children: the pools keep every node they take back
    // alive until the update scope below ends, so the root outlives whatever its update does to the runner.
    Action* const root = mRootAction.get();
    if (!root) {
        mCurrentTaskStatus = ActionStatus::Failure;
        return mCurrentTaskStatus;
    }
    if (mCurrentTaskStatus != ActionStatus::Running) {
        return mCurrentTaskStatus;
    }
    // A root that sleeps would answer running and change nothing, unless the pause makes a composite of
    // it answer success.
    if (mIsEnabled && root->HasStarted() && root->Sleep().Holds(engine::Time::Now())) {
        return mCurrentTaskStatus;
    }
    const std::uint32_t run = mRun;
    const ActionPool::UpdateScope updating;
    const TreeUpdate update(mRun, mIsEnabled);
    const ActionStatus status = root->DOUpdate();
    // A node's call stopped the tree, bound the runner anew or started the tree again: the result is the
    // old run's, and the new one has not run.
    if (run != mRun) {
        return mCurrentTaskStatus;
    }
    mCurrentTaskStatus = status;
    if (IsFinished(status)) {
        // Every binding moves the run on too, so the update bound nothing.
        const std::uint32_t binding = mBinding;
        mIsEnabled = false;
        root->OnEnd();
        if (binding == mBinding) {
            root->OnActionRunnerComplete();
        }
    }
    return status;
}

bool ActionRunner::Eval(CreatureHandle creature) {
    mCreature = creature;
    Stop();
    Enable();
    for (int i = 0; i < kMaxEvalUpdates; ++i) {
        const ActionStatus status = OnUpdate();
        if (status != ActionStatus::Running) {
            return status == ActionStatus::Success;
        }
    }
    engine::LogError("ActionRunner Eval 最多支持15条操作指令");
    return false;
}

void ActionRunner::OnActionRunnerComplete() {
    if (const engine::Shared<Action> root = mRootAction) {
        root->OnActionRunnerComplete();
    }
}

const ActionValue* ActionRunner::TakeFileDefault(std::int32_t key) {
    const ActionValue* fallback = mActionSource ? mActionSource->FindSharedVariable(key) : nullptr;
    if (!fallback) {
        return nullptr;
    }
    mSharedVariables.Set(key, *fallback);
    return mSharedVariables.Find(key);
}

void ActionRunner::OnRecycle() {
    ++mBinding;
    ++mRun;
    Unbind();
    mCreature = {};
    mCurrentTaskStatus = ActionStatus::Inactive;
    mIsEnabled = false;
}

}  // namespace ActionSystem
