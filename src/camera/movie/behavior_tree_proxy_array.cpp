/*
 * Keeps an indexed list of behaviour trees on the stage's node and passes calls on to them.
 * InitBehaviors fills the list, SetupBehavior binds a tree, EnableBehavior starts it and
 * DisableBehavior ends or pauses it. The setters and event senders look their tree up through
 * Behavior on each call, so a bad index raises there, and then hand their arguments on.
 */
#include "camera/movie/behavior_tree_proxy_array.h"

#include "actions/trees/behavior_action_config.h"
#include "actions/trees/behavior_tree_proxy.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(BehaviorTreeProxyArray, GameCore::Scheduler);

void BehaviorTreeProxyArray::Describe(engine::Type<BehaviorTreeProxyArray>& type) {
    type.Field("Behaviors", &BehaviorTreeProxyArray::Behaviors);
}

// At raises for an index outside the list, Require for a handle whose tree is gone, so callers can
// use the reference without testing it.
ActionSystem::BehaviorTreeProxy& BehaviorTreeProxyArray::Behavior(int index) const {
    return engine::Require(engine::At(Behaviors, index), GetNode());
}

void BehaviorTreeProxyArray::InitBehaviors(int count) {
    // Tested before the clear, so a refused count leaves the current list alone. A count of 0
    // passes and just empties it.
    if (count < 0 || count > kMaxBehaviors) {
        throw engine::Error("a stage has 0 to {0} behaviours, not {1}", kMaxBehaviors, count);
    }
    // Clearing drops the handles and stops nothing, so end running trees first: no index reaches
    // them afterwards.
    Behaviors.clear();
    for (int i = 0; i < count; ++i) {
        Behaviors.push_back(GetNode().AddComponent<ActionSystem::BehaviorTreeProxy>());
    }
}

void BehaviorTreeProxyArray::DisableBehavior(int index, bool pause) {
    ActionSystem::BehaviorTreeProxy& tree = Behavior(index);
    // The proxy reports its state as a number, hence the cast. A tree that is inactive or has
    // finished is not told to stop, so callers can loop over the list without testing states.
    if (tree.GetBehaviorState() == static_cast<int>(engine::TaskStatus::Running)) {
        tree.Stop(pause);
    }
}

bool BehaviorTreeProxyArray::SetupBehavior(int index, int behaviorIndex) {
    ActionSystem::BehaviorTreeProxy& tree = Behavior(index);
    // Ended, not paused, because another tree is about to be bound. This comes before the row is
    // looked up, so a false result still leaves the tree stopped.
    DisableBehavior(index, false);
    return ActionSystem::BehaviorActionConfig::Instance().SetupBehavior(tree, behaviorIndex);
}

void BehaviorTreeProxyArray::EnableBehavior(int index) {
    // Starts without looking at the state, so set the variables the tree needs from its first step
    // before this call, as ScheduleInput does.
    Behavior(index).Start();
}

int BehaviorTreeProxyArray::GetBehaviorState(int index) const {
    return Behavior(index).GetBehaviorState();
}

// Takes a value of whatever type the caller has, while the setters that follow fix the type in
// their signature. Set variables after SetupBehavior, since that binds the row's values.
void BehaviorTreeProxyArray::SetBehaviorValue(int index, const std::string& key, const engine::Value& value) {
    Behavior(index).SetBehaviorValue(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueInt(int index, const std::string& key, int value) {
    Behavior(index).SetBehaviorValueInt(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueBool(int index, const std::string& key, bool value) {
    Behavior(index).SetBehaviorValueBool(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueFloat(int index, const std::string& key, float value) {
    Behavior(index).SetBehaviorValueFloat(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueString(int index, const std::string& key,
                                                    const std::string& value) {
    Behavior(index).SetBehaviorValueString(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueTransform(int index, const std::string& key,
                                                       engine::Handle<engine::Transform> value) {
    // The handle is passed on as it is, empty or not; Behavior checks the tree, not the value.
    Behavior(index).SetBehaviorValueTransform(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueStringArray(int index, const std::string& key,
                                                         const std::vector<std::string>& value) {
    Behavior(index).SetBehaviorValueStringArray(key, value);
}

void BehaviorTreeProxyArray::SetBehaviorValueVector3(int index, const std::string& key, float x, float y,
                                                     float z) {
    Behavior(index).SetBehaviorValueVector3(key, x, y, z);
}

void BehaviorTreeProxyArray::SetBehaviorValueXZ(int index, const std::string& key, float x, float z) {
    Behavior(index).SetBehaviorValueXZ(key, x, z);
}

void BehaviorTreeProxyArray::SetBehaviorValueGameObject(int index, const std::string& key,
                                                        engine::Handle<engine::Node> value) {
    Behavior(index).SetBehaviorValueGameObject(key, value);
}

// Unlike DisableBehavior, the senders do not look at the tree's state, so an event reaches the
// proxy even when the tree is not running.
void BehaviorTreeProxyArray::SendBehaviorEvent(int index, const std::string& eventname) {
    Behavior(index).SendBehaviorEvent(eventname);
}

void BehaviorTreeProxyArray::SendBehaviorEventString(int index, const std::string& eventname,
                                                     const std::string& value) {
    Behavior(index).SendBehaviorEventString(eventname, value);
}

void BehaviorTreeProxyArray::SendBehaviorEventVector3(int index, const std::string& eventname,
                                                      engine::Vector3 value) {
    Behavior(index).SendBehaviorEventVector3(eventname, value);
}

void BehaviorTreeProxyArray::SendBehaviorEventStringArray(int index, const std::string& eventname,
                                                          const std::vector<std::string>& value) {
    Behavior(index).SendBehaviorEventStringArray(eventname, value);
}

void BehaviorTreeProxyArray::SendBehaviorEventStringString(int index, const std::string& eventname,
                                                           const std::string& first,
                                                           const std::string& second) {
    Behavior(index).SendBehaviorEventStringString(eventname, first, second);
}

// The method's name gives the payload types in the order they are passed on; a new combination
// needs a matching method on the proxy too.
void BehaviorTreeProxyArray::SendBehaviorEventStringVector3(int index, const std::string& eventname,
                                                            const std::string& first,
                                                            engine::Vector3 second) {
    Behavior(index).SendBehaviorEventStringVector3(eventname, first, second);
}

void BehaviorTreeProxyArray::SendBehaviorEventVector3Vector3(int index, const std::string& eventname,
                                                             engine::Vector3 first, engine::Vector3 second) {
    Behavior(index).SendBehaviorEventVector3Vector3(eventname, first, second);
}

}  // namespace GameLogic
