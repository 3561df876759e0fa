#pragma once

#include <string>
#include <vector>

#include "engine/behavior/behavior_tree.h"

namespace engine {
class Transform;
}

namespace ActionSystem {

/// A behaviour tree that switches the stored tree it runs by name, with typed setters for its variables and
/// typed senders for its events, as the scripts and the stages use them.
class BehaviorTreeProxy : public engine::BehaviorTree {
public:
    /// True when the proxy now runs the stored tree of that name. The same name again keeps the tree that is
    /// bound, running or not; an unknown one is logged and changes nothing.
    bool SetCurrentBehavior(const std::string& name);
    engine::BehaviorTree& CurrentBehaviorTree() { return *this; }
    const std::string& CurrentBehaviorName() const { return currentBehaviorName; }
    /// Inactive 0, failure 1, success 2, running 3.
    int GetBehaviorState() const { return static_cast<int>(ExecutionStatus()); }

    void SetBehaviorValue(const std::string& key, const engine::Value& value);
    void SetBehaviorValueInt(const std::string& key, int value);
    void SetBehaviorValueBool(const std::string& key, bool value);
    void SetBehaviorValueFloat(const std::string& key, float value);
    void SetBehaviorValueString(const std::string& key, const std::string& value);
    void SetBehaviorValueStringArray(const std::string& key, const std::vector<std::string>& value);
    void SetBehaviorValueTransform(const std::string& key, engine::Handle<engine::Transform> value);
    void SetBehaviorValueGameObject(const std::string& key, engine::Handle<engine::Node> value);
    void SetBehaviorValueVector3(const std::string& key, float x, float y, float z);
    void SetBehaviorValueXZ(const std::string& key, float x, float z);
    /// Zero for a variable that the tree does not have.
    engine::Vector3 GetBehaviorValueVector3(const std::string& key) const;

    void SendBehaviorEvent(const std::string& eventName);
    void SendBehaviorEventString(const std::string& eventName, const std::string& argument);
    void SendBehaviorEventVector3(const std::string& eventName, engine::Vector3 argument);
    void SendBehaviorEventStringString(const std::string& eventName, const std::string& first,
                                       const std::string& second);
    void SendBehaviorEventStringVector3(const std::string& eventName, const std::string& first,
                                        engine::Vector3 second);
    void SendBehaviorEventVector3Vector3(const std::string& eventName, engine::Vector3 first,
                                         engine::Vector3 second);
    void SendBehaviorEventStringArray(const std::string& eventName, const std::vector<std::string>& argument);

    std::string currentBehaviorName;
};

}  // namespace ActionSystem
