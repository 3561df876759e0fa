/*
 * Runs a behavior tree on a node. SetTreeAsset builds a run from the asset, Begin sets it going,
 * FrameStep ticks it while it is running and not paused, and Stop or Finish ends it and raises
 * `ended`. Hooks and listeners may stop or replace the tree in the middle of a call, so methods
 * that call out mostly hold their own shared pointer to the run and set the status beforehand.
 * Variables, events and tasks are looked up in the current run.
 */
#include "engine/behavior/behavior_tree.h"

#include <map>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/behavior/behavior_tree_run.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(BehaviorTree, Component);

void BehaviorTree::Describe(Type<BehaviorTree>& type) {
    type.Order(kStepOrder)
        .Field("group", &BehaviorTree::m_group)
        .Field("behaviorName", &BehaviorTree::m_behavior_name)
        .Field("startWhenEnabled", &BehaviorTree::m_start_when_enabled)
        .Field("pauseWhenDisabled", &BehaviorTree::m_pause_when_disabled)
        .Property("externalBehavior", &BehaviorTree::TreeAsset, &BehaviorTree::SetTreeAsset);
}

std::vector<Handle<BehaviorTree>> BehaviorTree::OfGroup(const Node& node, int group) {
    std::vector<Handle<BehaviorTree>> trees = node.GetComponents<BehaviorTree>();
    std::erase_if(trees, [group](const Handle<BehaviorTree>& tree) { return tree->Group() != group; });
    return trees;
}

// Works on a list of handles taken beforehand. Starting one tree may destroy a later one, so each
// handle is tested again right before its use; the same goes for stopping and restarting.
void BehaviorTree::StartGroup(const Node& node, int group) {
    for (const Handle<BehaviorTree>& tree : OfGroup(node, group)) {
        if (tree) {
            tree->Start();
        }
    }
}

void BehaviorTree::StopGroup(const Node& node, int group, bool pause) {
    for (const Handle<BehaviorTree>& tree : OfGroup(node, group)) {
        if (tree) {
            tree->Stop(pause);
        }
    }
}

void BehaviorTree::RestartGroup(const Node& node, int group) {
    for (const Handle<BehaviorTree>& tree : OfGroup(node, group)) {
        if (tree) {
            tree->Restart();
        }
    }
}

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::SetTreeAsset(Shared<BehaviorTreeAsset> asset) {
    // Comes first, so that a running tree is aborted and reports its end while its old asset and
    // run are still in place.
    Stop(false);
    m_asset = std::move(asset);
    // Inside a tick FrameStep holds the old run by a bare pointer, so the run is parked until that
    // tick returns.
    if (m_ticking && m_run) {
        m_retired.push_back(std::move(m_run));
    }
    m_run = m_asset ? std::make_shared<BehaviorTreeRun>(*this, *m_asset) : nullptr;
    // A finished tree still carries its last result here, since Stop touches running trees only.
    // The new run waits for a start.
    m_status = TaskStatus::Inactive;
    m_paused = false;
}

// Enabling may already begin the tree through DidEnable; the Begin below then finds it running and
// does not start it twice.
void BehaviorTree::Start() {
    if (!Enabled()) {
        SetEnabled(true);
    }
    Begin(false);
}

// Stops first because Begin leaves a running tree as it is. Unlike Start, it does not enable the
// component.
void BehaviorTree::Restart() {
    Stop(false);
    Begin(true);
}

// A paused tree only resumes, without Awake or an event; one that is inactive or finished starts
// anew.
void BehaviorTree::Begin(bool restart) {
    const std::shared_ptr<BehaviorTreeRun> run = m_run;
    if (!run) {
        return;
    }
    if (m_status == TaskStatus::Running) {
        if (m_paused) {
            m_paused = false;
            run->Pause(false);
        }
        return;
    }
    // Set before Awake and the event, so that a Start from within either finds the tree running.
    m_status = TaskStatus::Running;
    m_paused = false;
    run->Awake();
    (restart ? restarted : started).Raise(*this);
}

// A paused tree keeps the status Running, which lets Begin resume it and a later Stop(false) still
// end it.
void BehaviorTree::Stop(bool pause) {
    const std::shared_ptr<BehaviorTreeRun> run = m_run;
    if (!run || m_status != TaskStatus::Running) {
        return;
    }
    if (pause) {
        if (!m_paused) {
            m_paused = true;
            run->Pause(true);
        }
        return;
    }
    // Set first, so that a hook that stops the tree again finds nothing to do.
    m_status = TaskStatus::Inactive;
    m_paused = false;
    run->AbortAll();
    run->Complete();
    ended.Raise(*this);
}

// The result stays in m_status until the next start or change of asset. Nothing is aborted, as the
// tick has come to its own end.
void BehaviorTree::Finish(TaskStatus status) {
    const std::shared_ptr<BehaviorTreeRun> run = m_run;
    m_status = status;
    run->Complete();
    ended.Raise(*this);
}

void BehaviorTree::FrameStep() {
    BehaviorTreeRun* const run = m_run.get();
    if (!run || m_status != TaskStatus::Running || m_paused) {
        return;
    }
    // Rather than hold the run on every tick, a run that a hook replaces is kept until the tick returns.
    struct TickGuard {
        BehaviorTree& tree;
        // As a destructor it also runs when the tick throws; otherwise retired runs would pile up.
        ~TickGuard() {
            tree.m_ticking = false;
            tree.m_retired.clear();
        }
    };
    TaskStatus status = TaskStatus::Inactive;
    bool finished = false;
    {
        m_ticking = true;
        const TickGuard guard{*this};
        status = run->Tick();
        // Inactive is no result, and that of a replaced run no longer counts. The pointers are
        // compared while the guard still keeps a replaced run alive, so a new run cannot have the
        // same address.
        finished = status != TaskStatus::Running && status != TaskStatus::Inactive && run == m_run.get();
    }
    if (finished) {
        Finish(status);
    }
}

void BehaviorTree::DidEnable() {
    if (m_start_when_enabled) {
        Begin(false);
    }
}

// A paused tree resumes on enabling only if it also starts when enabled; otherwise it waits for
// Start.
void BehaviorTree::DidDisable() {
    Stop(m_pause_when_disabled);
}

void BehaviorTree::WillDestroy() {
    Stop(false);
}

const TreeVariables* BehaviorTree::Variables() const {
    return m_run ? &m_run->variables : nullptr;
}

TreeVariable* BehaviorTree::GetVariable(std::string_view name) const {
    return m_run ? m_run->variables.Find(name) : nullptr;
}

// A name that the tree does not have is ignored, as is any call without a tree.
void BehaviorTree::SetVariableValue(std::string_view name, Value value) {
    if (TreeVariable* variable = GetVariable(name)) {
        variable->Set(std::move(value));
    }
}

void BehaviorTree::ShareVariable(const VariablePtr& variable) {
    if (!m_run || !variable) {
        return;
    }
    const int index = m_run->variables.IndexOf(variable->Name());
    if (index < 0) {
        return;
    }
    if (m_run->variables.At(index)->Type() != variable->Type()) {
        LogWarning("{0}: the variable '{1}' is {2} here and cannot share a {3} one", GetNode().Name(),
                   variable->Name(), EnumName(m_run->variables.At(index)->Type()),
                   EnumName(variable->Type()));
        return;
    }
    // Keeps the index, so only the variable in that place changes.
    m_run->variables.Replace(index, variable);
}

void BehaviorTree::SendEvent(std::string_view name, Values arguments) {
    const std::shared_ptr<BehaviorTreeRun> run = m_run;
    if (!run) {
        return;
    }
    const auto found = run->events.find(name);
    if (found != run->events.end()) {
        // Raises a copy, since a listener may change the listeners of this event during the call.
        const Event<const Values&> listeners = found->second;
        listeners.Raise(arguments);
    }
}

// Creates the event on first use. The reference belongs to the current run, so ask again after a
// change of asset.
Event<const Values&>& BehaviorTree::EventNamed(std::string_view name) {
    if (!m_run) {
        throw NullError("{0} has no tree to listen to", GetNode().Name());
    }
    BehaviorTreeRun& run = *m_run;
    const auto found = run.events.find(name);
    return found != run.events.end() ? found->second : run.events[std::string(name)];
}

Task* BehaviorTree::FindTask(int id) const {
    if (m_run) {
        for (const auto& task : m_run->tasks) {
            if (task->Id() == id) {
                return task.get();
            }
        }
    }
    return nullptr;
}

void BehaviorTree::ResetTasks() {
    // The local pointer keeps the task list alive if an OnReset replaces the tree.
    if (const std::shared_ptr<BehaviorTreeRun> run = m_run) {
        for (const auto& task : run->tasks) {
            task->OnReset();
        }
    }
}

}  // namespace engine
