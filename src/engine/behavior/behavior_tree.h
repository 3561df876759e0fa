#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/behavior/task.h"
#include "engine/behavior/tree_asset.h"
#include "engine/scene/component.h"

namespace engine {

class BehaviorTreeRun;
template <class T>
class Type;

/// Runs one behaviour tree on a node. A node may carry several, told apart by their group number. Each
/// component builds its own tasks and variables from its asset, so two components of one asset share
/// nothing unless told to share a variable.
///
/// The tree ticks once a frame while it runs and the component is enabled. Starting, stopping, swapping the
/// asset and destroying the node are all safe inside a task's hooks and inside the listeners: the tick that
/// was under way ends there, and the tasks it was running live until it has returned.
class BehaviorTree : public Component {
public:
    /// After every game component that steps below zero, the action managers among them.
    static constexpr int kStepOrder = -50;

    static void Describe(Type<BehaviorTree>& type);

    /// The trees of one group on a node, in the order they were added.
    static std::vector<Handle<BehaviorTree>> OfGroup(const Node& node, int group);
    static void StartGroup(const Node& node, int group);
    static void StopGroup(const Node& node, int group, bool pause);
    static void RestartGroup(const Node& node, int group);

    BehaviorTree();
    ~BehaviorTree() override;

    int Group() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    const std::string& BehaviorName() const { return m_behavior_name; }
    void SetBehaviorName(std::string name) { m_behavior_name = std::move(name); }
    /// Enabling the component starts the tree. On by default.
    bool StartWhenEnabled() const { return m_start_when_enabled; }
    void SetStartWhenEnabled(bool start) { m_start_when_enabled = start; }
    /// Disabling the component pauses the tree instead of stopping it.
    bool PauseWhenDisabled() const { return m_pause_when_disabled; }
    void SetPauseWhenDisabled(bool pause) { m_pause_when_disabled = pause; }

    const Shared<BehaviorTreeAsset>& TreeAsset() const { return m_asset; }
    /// Stops a running tree, then builds new tasks and variables from the asset; none clears the tree.
    /// Variables set before are not carried over.
    void SetTreeAsset(Shared<BehaviorTreeAsset> asset);

    /// Starts the tree afresh, or resumes a paused one, and enables the component. Nothing without an asset.
    void Start();
    /// Ends the running tree: its running tasks end, every task hears of the completion, and the end
    /// listeners are called. With `pause` the tree only stops ticking, and the next Start resumes it.
    void Stop(bool pause = false);
    /// Stops the tree and starts it afresh, calling the restart listeners in place of the start ones.
    void Restart();
    /// Running while paused, too. After a stop the tree is inactive; after it finished, as the root ended.
    TaskStatus ExecutionStatus() const { return m_status; }
    bool IsRunning() const { return m_status == TaskStatus::Running; }
    bool IsPaused() const { return m_paused; }

    /// Null before an asset is set.
    const TreeVariables* Variables() const;
    /// Null for a name the tree does not have.
    TreeVariable* GetVariable(std::string_view name) const;
    /// Does nothing for a name the tree does not have; raises CastError for a value of the wrong kind.
    void SetVariableValue(std::string_view name, Value value);
    /// The tree's variable of the same name becomes this very object, so both trees see each other's writes.
    void ShareVariable(const VariablePtr& variable);

    /// Calls the tree's listeners of that event with 0 to 3 arguments.
    void SendEvent(std::string_view name, Values arguments = {});
    /// The listeners of a named event in the current build; tasks register here. Emptied when the asset
    /// changes.
    Event<const Values&>& EventNamed(std::string_view name);

    /// The task with that id in the current build; null when there is none.
    Task* FindTask(int id) const;
    /// Calls every task's OnReset.
    void ResetTasks();

    Event<BehaviorTree&> started;
    Event<BehaviorTree&> restarted;
    Event<BehaviorTree&> ended;

protected:
    void DidEnable() override;
    void FrameStep() override;
    void DidDisable() override;
    void WillDestroy() override;

private:
    friend class BehaviorTreeRun;

    void Begin(bool restart);
    void Finish(TaskStatus status);

    Shared<BehaviorTreeAsset> m_asset;
    std::shared_ptr<BehaviorTreeRun> m_run;
    /// Runs replaced while the tree ticks, freed once the tick has returned.
    std::vector<std::shared_ptr<BehaviorTreeRun>> m_retired;
    bool m_ticking = false;
    std::string m_behavior_name;
    int m_group = 0;
    TaskStatus m_status = TaskStatus::Inactive;
    bool m_paused = false;
    bool m_start_when_enabled = true;
    bool m_pause_when_disabled = false;
};

}  // namespace engine
