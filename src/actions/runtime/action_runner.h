#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "actions/runtime/action_status.h"
#include "actions/runtime/action_value.h"
#include "actions/runtime/creature_handle.h"
#include "engine/base/bytes.h"
#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "resources/keyed_pools/container_object_pool_manager.h"

namespace ActionSystem {

class Action;
class ActionDataSource;

/// The line of memory that a runner and every node start on, so that what an update reads of each lies in
/// as few lines as can be.
using engine::kCacheLine;

/// Runs one action tree: it holds the tree, the tree's shared variables and its status. Runners are plain
/// pooled objects; their trees come from the tree pool and go back to it.
class alignas(kCacheLine) ActionRunner final : public engine::Object, public PoolSystem::IPoolAbleObject {
public:
    void SetOwner(CreatureHandle creature) { mCreature = creature; }

    /// Stops the tree as Disable does, empties the shared variables, and binds the tree of that name unless
    /// it is bound already. Without such a file the runner has no tree, and its next update fails.
    void SetRootAction(const std::string& name);

    /// Awakens the tree and runs it, unless the runner is enabled already.
    void Enable();
    /// Stops the tree: a running one hears OnActionRunnerComplete. `isPause` makes no difference.
    void Disable(bool isPause);
    /// While it runs. Composites then report success, so the tree finishes at its next update.
    void Pause();
    void Resume();

    /// One step of a running tree; the status is kept unchanged otherwise.
    ActionStatus OnUpdate();
    /// Runs the tree from its start to its end within the call, for at most 15 updates.
    bool Eval(CreatureHandle creature);
    void OnActionRunnerComplete();

    /// The stored value, else the file's default for the key, which is stored then, else T's default.
    /// Raises CastError when the key holds another type.
    template <class T>
    T GetSharedVariable(std::int32_t key) {
        const ActionValue* value = FindSharedVariable(key);
        return value ? ValueAs<T>(*value, key, "shared variable") : T{};
    }
    /// Null when neither the runner nor the file has a value. Good until the next write.
    const ActionValue* FindSharedVariable(std::int32_t key) {
        const ActionValue* stored = mSharedVariables.Find(key);
        return stored ? stored : TakeFileDefault(key);
    }
    void SetSharedVariable(std::int32_t key, ActionValue value) {
        mSharedVariables.Set(key, std::move(value));
    }

    ActionStatus CurrentTaskStatus() const { return mCurrentTaskStatus; }
    const engine::Shared<Action>& RootAction() const { return mRootAction; }
    const engine::Shared<ActionDataSource>& ActionSource() const { return mActionSource; }
    CreatureHandle Creature() const { return mCreature; }
    bool IsEnabled() const { return mIsEnabled; }
    const SharedVariableStore& SharedVariables() const { return mSharedVariables; }
    /// Changes whenever the tree stops, is bound, is recycled or is awakened: a node that sees it change
    /// across a call out knows that its run is over, and drops what the call returned.
    std::uint32_t Run() const { return mRun; }

    /// Gives the tree back to its pool and forgets the file and the creature. The runner is left inactive.
    void OnRecycle() override;

private:
    /// Copies the file's default for the key into the store; null when the file has none.
    const ActionValue* TakeFileDefault(std::int32_t key);
    /// What Disable does.
    void Stop();
    void Unbind();

    // What every update reads lies in the runner's second line, from the store's count of writes (which
    // the nodes that wait for a write watch) to the root; the store's entries come just before it.
    SharedVariableStore mSharedVariables;
    ActionStatus mCurrentTaskStatus = ActionStatus::Inactive;
    bool mIsEnabled = false;
    std::uint32_t mRun = 0;
    engine::Shared<Action> mRootAction;
    /// Counts the bindings, so that a finished update can tell that the root's OnEnd bound the runner anew.
    std::uint32_t mBinding = 0;
    engine::Shared<ActionDataSource> mActionSource;
    CreatureHandle mCreature;
};

}  // namespace ActionSystem
