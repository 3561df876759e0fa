#pragma once

#include <string>

#include "actions/nodes/flow/parent_action.h"

namespace ActionSystem {

class ActionDataSource;

/// Embeds the tree of another action file, which runs in this runner with its shared variables and ends
/// as it ends. The sub-tree is built at the node's first awakening and then travels with the pooled node;
/// the file's defaults fill in only the variables that the runner does not hold yet. A file that refers to
/// itself, directly or through others, is treated as missing there, so the node succeeds at once.
class BehaviorTreeReferenceAction final : public ActionOf<ActionType::BehaviorTreeReference, ParentAction> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;

    std::string refActionName;
    /// The file the child was built from; none while there is no child.
    engine::Shared<ActionDataSource> mRefDatasource;

private:
    /// Builds the child when there is none; false when the file is missing or would embed itself.
    bool BuildChild();
    void MergeDefaults();
};

}  // namespace ActionSystem
