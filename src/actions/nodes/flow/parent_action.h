#pragma once

#include <vector>

#include "actions/runtime/action.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/node_chunks.h"

namespace ActionSystem {

/// The children of a composite, kept among the nodes of its tree.
using ChildList = std::vector<engine::Shared<Action>, NodeAllocator<engine::Shared<Action>>>;

/// The base of nodes with children, which run in file order. A composite that finds its runner paused
/// after an update reports success, whatever its children said.
class ParentAction : public Action {
public:
    ParentAction() { mIsComposite = true; }

    std::uint16_t typeid_() const override { return static_cast<std::uint16_t>(ActionType::eParent); }
    /// Makes room for the record's children beside the node.
    void ReadActionData(ActionData& record) override;
    /// Awakens the children in order.
    void OnAwake() override;
    void OnActionRunnerComplete() override;
    void Append(engine::Shared<Action> child) override;
    void KillSelf() override;
    void OnRecycle() override;

    const ChildList& ChildActions() const { return mChildActions; }

protected:
    /// Null for an index without a child. Good across the child's calls while the tree updates (the pool
    /// keeps forgotten nodes alive until the update ends), but the tree may be taken apart meanwhile: after
    /// each call, ask Recycled before touching the child or the children again.
    Action* ChildAt(std::size_t index) const {
        return index < mChildActions.size() ? mChildActions[index].get() : nullptr;
    }
    /// The runner stopped, rebound, restarted or recycled the tree during the last call: whatever the call
    /// returned is of no use.
    static bool Recycled() { return TreeUpdate::RunIsOver(); }

    ChildList mChildActions;
};

}  // namespace ActionSystem
