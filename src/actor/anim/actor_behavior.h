#pragma once

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Hosts one behaviour tree on a model's node, with typed setters and event senders, and reports the tree's
/// start, end and restart to one callback as "bt_start", "bt_end" and "bt_restart". The end comes at the end
/// of the frame after the one in which the tree ended, and only while the node is active.
class ActorBehavior : public engine::Component {
public:
    /// Takes the event's text; what it answers is handed back by OnBehaviorEvent.
    using OnBehaviorTreeEvent = engine::Delegate<int(const std::string&)>;

    static void Describe(engine::Type<ActorBehavior>& type);

    static constexpr const char* const_behaviorTreesStart = "bt_start";
    static constexpr const char* const_behaviorTreesEnd = "bt_end";
    static constexpr const char* const_behaviorTreesRestart = "bt_restart";

    const std::string& CurrentBehaviorName() const { return currentBehaviorName; }
    engine::Handle<engine::BehaviorTree> CurrentBehaviorTree() const { return _currentBehaviorTree; }
    void SetCurrentBehaviorTree(engine::Handle<engine::BehaviorTree> tree) { _currentBehaviorTree = tree; }

    bool HasBehaviorTree() const { return static_cast<bool>(_currentBehaviorTree); }
    /// The first call that finds a tree subscribes to the notices asked for; later ones only replace the
    /// callback.
    void SetBehaviorEvent(OnBehaviorTreeEvent eventcallback, bool handleStart, bool handleEnd,
                          bool handleRestart);
    void OnBehaviorStart(engine::BehaviorTree& behavior);
    void OnBehaviorRestart(engine::BehaviorTree& behavior);
    void OnBehaviorEnd(engine::BehaviorTree& behavior);
    /// 1 without a callback, and when the callback raises an error, which is logged.
    int OnBehaviorEvent(const std::string& eventname);

    /// False without a tree or a stored tree of that name; the same name again is true and changes nothing.
    bool SetCurrentBehavior(const std::string& name);
    bool EnableBehavior();
    bool DisableBehavior(bool pause);
    /// -1 without a tree.
    int GetBehaviorState() const;

    void SetBehaviorValueInt(const std::string& key, int value);
    void SetBehaviorValueBool(const std::string& key, bool value);
    void SetBehaviorValueFloat(const std::string& key, float value);
    void SetBehaviorValueString(const std::string& key, const std::string& value);
    void SetBehaviorValueTransform(const std::string& key, engine::Handle<engine::Transform> value);
    void SetBehaviorValueVector3(const std::string& key, engine::Vector3 value);
    void SetBehaviorValueStringArray(const std::string& key, const std::vector<std::string>& value);
    /// Zero without a tree or a variable of that name.
    engine::Vector3 GetBehaviorValueVector3(const std::string& eventname) const;

    void SendBehaviorEvent(const std::string& eventname);
    void SendBehaviorEventString(const std::string& eventname, const std::string& argument);
    void SendBehaviorEventVector3(const std::string& eventname, engine::Vector3 argument);
    void SendBehaviorEventStringString(const std::string& eventname, const std::string& first,
                                       const std::string& second);
    void SendBehaviorEventStringVector3(const std::string& eventname, const std::string& first,
                                        engine::Vector3 second);
    void SendBehaviorEventVector3Vector3(const std::string& eventname, engine::Vector3 first,
                                         engine::Vector3 second);
    void SendBehaviorEventStringArray(const std::string& eventname, const std::vector<std::string>& argument);

    std::string currentBehaviorName;
    OnBehaviorTreeEvent behaviorTreeEventCallback;
    engine::Handle<engine::BehaviorTree> _currentBehaviorTree;

private:
    void DidStart() override;
    void SetValue(const std::string& key, engine::Value value);
    void Send(const std::string& eventname, engine::Values arguments);
    engine::Routine ReportEnd();
};

}  // namespace ActorSystem
