/*
 * Binds stored trees by name and gives tree variables and events an entry point per argument type.
 * SetCurrentBehavior looks the tree up and hands its asset to the base class; the setters end in
 * SetVariableValue and the senders in SendEvent. The bound name is the only state added to the
 * base class, and it decides whether a request for a tree does any work.
 */
#include "actions/trees/behavior_tree_proxy.h"

#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "resources/preload/external_behavior_tree_manager.h"

namespace ActionSystem {

REGISTER_CLASS(BehaviorTreeProxy, engine::BehaviorTree);

bool BehaviorTreeProxy::SetCurrentBehavior(const std::string& name) {
    // Returns before both the lookup and SetTreeAsset, so callers may ask for the same tree
    // repeatedly without a fresh bind. Variables set earlier are not cleared on this path either.
    if (name == currentBehaviorName) {
        return true;
    }
    const engine::Shared<Loaders::ExternalBehaviorTreeInfo> stored =
        Loaders::ExternalBehaviorTreeManager::GetExternalBehaviorTree(name);
    if (!stored) {
        engine::LogError("unable to find behavior tree {0}", name);
        return false;
    }
    // Recorded only once the lookup has succeeded. Were it set earlier, a failed request would
    // leave the name of a tree that is not bound, and the next request for that name would return
    // true.
    currentBehaviorName = name;
    SetTreeAsset(stored->ebt);
    return true;
}

void BehaviorTreeProxy::SetBehaviorValue(const std::string& key, const engine::Value& value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueInt(const std::string& key, int value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueBool(const std::string& key, bool value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueFloat(const std::string& key, float value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueString(const std::string& key, const std::string& value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueStringArray(const std::string& key,
                                                    const std::vector<std::string>& value) {
    SetVariableValue(key, engine::TreeValue(value));
}

void BehaviorTreeProxy::SetBehaviorValueTransform(const std::string& key,
                                                  engine::Handle<engine::Transform> value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueGameObject(const std::string& key,
                                                   engine::Handle<engine::Node> value) {
    SetVariableValue(key, value);
}

void BehaviorTreeProxy::SetBehaviorValueVector3(const std::string& key, float x, float y, float z) {
    SetVariableValue(key, engine::Vector3(x, y, z));
}

void BehaviorTreeProxy::SetBehaviorValueXZ(const std::string& key, float x, float z) {
    // Height is written as 0, not kept from the variable's earlier value: x 3 and z 7 store (3, 0,
    // 7).
    SetVariableValue(key, engine::Vector3(x, 0, z));
}

engine::Vector3 BehaviorTreeProxy::GetBehaviorValueVector3(const std::string& key) const {
    const engine::TreeVariable* variable = GetVariable(key);
    // A zero vector can mean a missing variable or one that holds zero; the caller cannot tell
    // which from the result.
    return variable ? variable->Get().As<engine::Vector3>() : engine::Vector3(0.0f);
}

void BehaviorTreeProxy::SendBehaviorEvent(const std::string& eventName) {
    SendEvent(eventName);
}

void BehaviorTreeProxy::SendBehaviorEventString(const std::string& eventName, const std::string& argument) {
    SendEvent(eventName, {argument});
}

void BehaviorTreeProxy::SendBehaviorEventVector3(const std::string& eventName, engine::Vector3 argument) {
    SendEvent(eventName, {argument});
}

void BehaviorTreeProxy::SendBehaviorEventStringString(const std::string& eventName, const std::string& first,
                                                      const std::string& second) {
    SendEvent(eventName, {first, second});
}

void BehaviorTreeProxy::SendBehaviorEventStringVector3(const std::string& eventName, const std::string& first,
                                                       engine::Vector3 second) {
    SendEvent(eventName, {first, second});
}

void BehaviorTreeProxy::SendBehaviorEventVector3Vector3(const std::string& eventName, engine::Vector3 first,
                                                        engine::Vector3 second) {
    SendEvent(eventName, {first, second});
}

void BehaviorTreeProxy::SendBehaviorEventStringArray(const std::string& eventName,
                                                     const std::vector<std::string>& argument) {
    // The wrapping makes the whole list one argument: a list of two strings goes out as a single
    // value, where SendBehaviorEventStringString sends two separate arguments.
    SendEvent(eventName, {engine::TreeValue(argument)});
}

}  // namespace ActionSystem
