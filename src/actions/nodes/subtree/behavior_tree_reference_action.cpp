/*
 * Runs the tree of another action file as the child of this node, in the same runner. The
 * awakening builds the child if there is none, adds the file's default variables, then awakens the
 * child while the file's name is on a shared stack. References nested in the child check that
 * stack before they build, which stops a loop of files.
 */
#include "actions/nodes/subtree/behavior_tree_reference_action.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "actions/files/action_data.h"
#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/action_runner.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace ActionSystem {

REGISTER_ACTION(BehaviorTreeReferenceAction);

namespace {

/// The files whose sub-trees are being awakened, outermost first. A file in it that is referred to again
/// would be built inside itself without end.
std::vector<std::string_view>& FilesBeingAwakened() {
    return engine::Immortal<std::vector<std::string_view>>();
}

/// Keeps a file on the stack for the length of a scope.
class AwakeningFile {
public:
    // Only a view is kept, so the string behind it must outlive this object and stay unchanged.
    explicit AwakeningFile(std::string_view name) { FilesBeingAwakened().push_back(name); }
    ~AwakeningFile() { FilesBeingAwakened().pop_back(); }
    AwakeningFile(const AwakeningFile&) = delete;
    AwakeningFile& operator=(const AwakeningFile&) = delete;
};

bool RefersToItself(const std::string& name, const ActionRunner* runner) {
    const std::vector<std::string_view>& files = FilesBeingAwakened();
    if (std::find(files.begin(), files.end(), name) != files.end()) {
        return true;
    }
    // The runner's own file need not be on the stack, so it is compared apart: when A refers to B
    // and B to A, the stack holds only B.
    const ActionDataSource* outer = runner ? runner->ActionSource().get() : nullptr;
    return outer && outer->name == name;
}

}  // namespace

void BehaviorTreeReferenceAction::ReadActionData(ActionData& record) {
    ParentAction::ReadActionData(record);
    refActionName = record.ReadString();
    mRefDatasource = nullptr;
}

void BehaviorTreeReferenceAction::OnAwake() {
    if (!BuildChild()) {
        return;
    }
    // Merged before the child awakens, so its nodes find the defaults in OnAwake. An outer file
    // thus merges first and wins over a file nested in it.
    MergeDefaults();
    const AwakeningFile awakening(refActionName);
    ParentAction::OnAwake();
}

bool BehaviorTreeReferenceAction::BuildChild() {
    // A pooled node keeps its child, so later awakenings skip the search and the build.
    if (!mChildActions.empty()) {
        return true;
    }
    mRefDatasource = nullptr;
    if (RefersToItself(refActionName, mActionRunner.Get())) {
        engine::LogError("action file {0} refers to itself and is left out", refActionName);
        return false;
    }
    engine::Shared<ActionDataSource> source = ActionGroupPool::Instance().GetActionDataSource(refActionName);
    if (!source) {
        return false;
    }
    engine::Shared<Action> child = source->Create();
    if (!child) {
        return false;
    }
    mRefDatasource = std::move(source);
    Append(std::move(child));
    return true;
}

void BehaviorTreeReferenceAction::MergeDefaults() {
    ActionRunner* runner = mActionRunner.Get();
    if (!runner || !mRefDatasource) {
        return;
    }
    for (const auto& [key, value] : mRefDatasource->mDefaultSharedValues) {
        // A runner that holds 3 under key 7 keeps it against a default of 5.
        if (!runner->SharedVariables().Find(key)) {
            runner->SetSharedVariable(key, value);
        }
    }
}

ActionStatus BehaviorTreeReferenceAction::OnUpdate() {
    Action* const child = ChildAt(0);
    return child ? child->DOUpdate() : ActionStatus::Success;
}

}  // namespace ActionSystem
