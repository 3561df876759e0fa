/*
 * Runs one behaviour tree for a node and carries its notices back to a single callback. DidStart
 * makes sure there is a tree, SetCurrentBehavior loads a stored asset into it by name, and
 * EnableBehavior and DisableBehavior start and stop it. The typed setters and senders funnel into
 * SetValue and Send, which reach the tree directly. In the other direction the tree's notices pass
 * through the OnBehaviorStart, OnBehaviorEnd and OnBehaviorRestart handlers to OnBehaviorEvent,
 * which calls the stored callback. SetBehaviorEvent can subscribe only to a tree that is already
 * there, so the tree has to come before the first callback.
 */
#include "actor/anim/actor_behavior.h"

#include <exception>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/preload/external_behavior_tree_manager.h"

namespace ActorSystem {

REGISTER_CLASS(ActorBehavior, engine::Component);

namespace {

constexpr const char* kAddedTreeName = "ActionRunner";

}  // namespace

void ActorBehavior::Describe(engine::Type<ActorBehavior>& type) {
    type.Field("currentBehaviorName", &ActorBehavior::currentBehaviorName)
        .Field("_currentBehaviorTree", &ActorBehavior::_currentBehaviorTree);
}

// A tree that is already set, from the described field or through SetCurrentBehaviorTree, is kept;
// a new one is added only when there is none.
void ActorBehavior::DidStart() {
    if (!_currentBehaviorTree) {
        const engine::Handle<engine::BehaviorTree> tree = GetNode().AddComponent<engine::BehaviorTree>();
        tree->SetBehaviorName(kAddedTreeName);
        // The added tree has no asset yet, so it must not run by itself; EnableBehavior starts it
        // once SetCurrentBehavior has given it one.
        tree->SetStartWhenEnabled(false);
        _currentBehaviorTree = tree;
    }
}

void ActorBehavior::SetBehaviorEvent(OnBehaviorTreeEvent eventcallback, bool handleStart, bool handleEnd,
                                     bool handleRestart) {
    // Subscribing only while no callback is stored keeps a second call from adding the same
    // handlers again, which would report each event twice. The three flags therefore count only in
    // the call that subscribes.
    if (!behaviorTreeEventCallback && _currentBehaviorTree) {
        engine::BehaviorTree& tree = *_currentBehaviorTree;
        if (handleStart) {
            tree.started.Add({this, &ActorBehavior::OnBehaviorStart});
        }
        if (handleEnd) {
            tree.ended.Add({this, &ActorBehavior::OnBehaviorEnd});
        }
        if (handleRestart) {
            tree.restarted.Add({this, &ActorBehavior::OnBehaviorRestart});
        }
    }
    behaviorTreeEventCallback = std::move(eventcallback);
}

void ActorBehavior::OnBehaviorStart(engine::BehaviorTree& /*behavior*/) {
    OnBehaviorEvent(const_behaviorTreesStart);
}

void ActorBehavior::OnBehaviorRestart(engine::BehaviorTree& /*behavior*/) {
    OnBehaviorEvent(const_behaviorTreesRestart);
}

// A node that is inactive in the hierarchy starts no routine, so its end notice is dropped, not
// delayed.
void ActorBehavior::OnBehaviorEnd(engine::BehaviorTree& /*behavior*/) {
    if (GetNode().ActiveInHierarchy()) {
        StartRoutine(ReportEnd());
    }
}

engine::Routine ActorBehavior::ReportEnd() {
    // The first wait finishes with the current frame and the second with the next one: a tree that
    // ends during frame 10 is reported at the end of frame 11.
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    OnBehaviorEvent(const_behaviorTreesEnd);
}

int ActorBehavior::OnBehaviorEvent(const std::string& eventname) {
    // Calling a local copy lets the callback replace behaviorTreeEventCallback through
    // SetBehaviorEvent while it is still running.
    const OnBehaviorTreeEvent callback = behaviorTreeEventCallback;
    if (!callback) {
        return 1;
    }
    // Errors derived from std::exception stop here, so they do not travel back into the tree or
    // the routine that raised the notice. Other thrown types pass through.
    try {
        return callback(eventname);
    } catch (const std::exception& error) {
        engine::LogException(error);
        return 1;
    }
}

bool ActorBehavior::SetCurrentBehavior(const std::string& name) {
    if (!_currentBehaviorTree) {
        return false;
    }
    // The comparison is by name only, so asking for the current name neither looks up the asset
    // again nor sets it on the tree.
    if (name == currentBehaviorName) {
        return true;
    }
    const engine::Shared<Loaders::ExternalBehaviorTreeInfo> stored =
        Loaders::ExternalBehaviorTreeManager::GetExternalBehaviorTree(name);
    if (!stored) {
        return false;
    }
    // The name is recorded only after the lookup has succeeded, so a failed call leaves both the
    // old name and the old asset in place.
    currentBehaviorName = name;
    _currentBehaviorTree->SetTreeAsset(stored->ebt);
    return true;
}

// The result says only that there was a tree to start; GetBehaviorState tells how it is doing.
bool ActorBehavior::EnableBehavior() {
    if (!_currentBehaviorTree) {
        return false;
    }
    _currentBehaviorTree->Start();
    return true;
}

bool ActorBehavior::DisableBehavior(bool pause) {
    if (!_currentBehaviorTree) {
        return false;
    }
    _currentBehaviorTree->Stop(pause);
    return true;
}

// The engine's status is passed on as its plain number, so callers that compare it depend on the
// values of that enumeration.
int ActorBehavior::GetBehaviorState() const {
    return _currentBehaviorTree ? static_cast<int>(_currentBehaviorTree->ExecutionStatus()) : -1;
}

// The typed setters all end here. Without a tree the value is discarded and not kept for a tree
// that is set later.
void ActorBehavior::SetValue(const std::string& key, engine::Value value) {
    if (_currentBehaviorTree) {
        _currentBehaviorTree->SetVariableValue(key, std::move(value));
    }
}

void ActorBehavior::SetBehaviorValueInt(const std::string& key, int value) {
    SetValue(key, value);
}

void ActorBehavior::SetBehaviorValueBool(const std::string& key, bool value) {
    SetValue(key, value);
}

void ActorBehavior::SetBehaviorValueFloat(const std::string& key, float value) {
    SetValue(key, value);
}

void ActorBehavior::SetBehaviorValueString(const std::string& key, const std::string& value) {
    SetValue(key, value);
}

void ActorBehavior::SetBehaviorValueTransform(const std::string& key,
                                              engine::Handle<engine::Transform> value) {
    SetValue(key, value);
}

void ActorBehavior::SetBehaviorValueVector3(const std::string& key, engine::Vector3 value) {
    SetValue(key, value);
}

void ActorBehavior::SetBehaviorValueStringArray(const std::string& key,
                                                const std::vector<std::string>& value) {
    SetValue(key, engine::TreeValue(value));
}

// A variable that holds another type also gives the zero vector, so the caller cannot tell a
// stored zero from a missing or mistyped variable.
engine::Vector3 ActorBehavior::GetBehaviorValueVector3(const std::string& eventname) const {
    const engine::TreeVariable* variable =
        _currentBehaviorTree ? _currentBehaviorTree->GetVariable(eventname) : nullptr;
    return variable && variable->Get().Is<engine::Vector3>() ? variable->Get().As<engine::Vector3>()
                                                             : engine::Vector3(0.0f);
}

// An event sent while there is no tree is lost; nothing queues it.
void ActorBehavior::Send(const std::string& eventname, engine::Values arguments) {
    if (_currentBehaviorTree) {
        _currentBehaviorTree->SendEvent(eventname, std::move(arguments));
    }
}

void ActorBehavior::SendBehaviorEvent(const std::string& eventname) {
    Send(eventname, {});
}

void ActorBehavior::SendBehaviorEventString(const std::string& eventname, const std::string& argument) {
    Send(eventname, {argument});
}

void ActorBehavior::SendBehaviorEventVector3(const std::string& eventname, engine::Vector3 argument) {
    Send(eventname, {argument});
}

void ActorBehavior::SendBehaviorEventStringString(const std::string& eventname, const std::string& first,
                                                  const std::string& second) {
    Send(eventname, {first, second});
}

void ActorBehavior::SendBehaviorEventStringVector3(const std::string& eventname, const std::string& first,
                                                   engine::Vector3 second) {
    Send(eventname, {first, second});
}

void ActorBehavior::SendBehaviorEventVector3Vector3(const std::string& eventname, engine::Vector3 first,
                                                    engine::Vector3 second) {
    Send(eventname, {first, second});
}

void ActorBehavior::SendBehaviorEventStringArray(const std::string& eventname,
                                                 const std::vector<std::string>& argument) {
    // The whole list travels as one argument: a list of "a" and "b" makes one entry in the values,
    // whereas SendBehaviorEventStringString makes two.
    Send(eventname, {engine::TreeValue(argument)});
}

}  // namespace ActorSystem
