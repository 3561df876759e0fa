#pragma once

#include <string>
#include <vector>

#include "core/timing/scheduler.h"
#include "engine/math/vector.h"

namespace ActionSystem {
class BehaviorTreeProxy;
}
namespace engine {
class Transform;
enum class TaskStatus : std::uint8_t;
}  // namespace engine

namespace GameLogic {

/// The base of every stage: behaviour trees on the stage's own node, addressed by index, whose variables and
/// events the scripts set by name. An index outside the list raises IndexError.
class BehaviorTreeProxyArray : public GameCore::Scheduler {
public:
    /// More trees than any stage plays at once: a script asking for more is refused before any is made.
    static constexpr int kMaxBehaviors = 64;

    static void Describe(engine::Type<BehaviorTreeProxyArray>& type);

    /// Replaces the list with `count` new trees; the earlier ones stay on the node. Raises for a count
    /// outside 0 to kMaxBehaviors.
    void InitBehaviors(int count);
    /// Only a running tree; `pause` lets a later EnableBehavior resume it.
    void DisableBehavior(int index, bool pause);
    /// Ends the tree and binds the common-behaviour row's tree and values; false when the row or its tree
    /// is missing, the tree then keeping what it had.
    bool SetupBehavior(int index, int behaviorIndex);
    void EnableBehavior(int index);
    /// Inactive 0, failure 1, success 2, running 3.
    int GetBehaviorState(int index) const;

    void SetBehaviorValue(int index, const std::string& key, const engine::Value& value);
    void SetBehaviorValueInt(int index, const std::string& key, int value);
    void SetBehaviorValueBool(int index, const std::string& key, bool value);
    void SetBehaviorValueFloat(int index, const std::string& key, float value);
    void SetBehaviorValueString(int index, const std::string& key, const std::string& value);
    void SetBehaviorValueTransform(int index, const std::string& key,
                                   engine::Handle<engine::Transform> value);
    void SetBehaviorValueStringArray(int index, const std::string& key,
                                     const std::vector<std::string>& value);
    void SetBehaviorValueVector3(int index, const std::string& key, float x, float y, float z);
    void SetBehaviorValueXZ(int index, const std::string& key, float x, float z);
    void SetBehaviorValueGameObject(int index, const std::string& key, engine::Handle<engine::Node> value);

    void SendBehaviorEvent(int index, const std::string& eventname);
    void SendBehaviorEventString(int index, const std::string& eventname, const std::string& value);
    void SendBehaviorEventVector3(int index, const std::string& eventname, engine::Vector3 value);
    void SendBehaviorEventStringArray(int index, const std::string& eventname,
                                      const std::vector<std::string>& value);
    void SendBehaviorEventStringString(int index, const std::string& eventname, const std::string& first,
                                       const std::string& second);
    void SendBehaviorEventStringVector3(int index, const std::string& eventname, const std::string& first,
                                        engine::Vector3 second);
    void SendBehaviorEventVector3Vector3(int index, const std::string& eventname, engine::Vector3 first,
                                         engine::Vector3 second);

    /// Raises IndexError outside the list, and NullError for a tree that was destroyed.
    ActionSystem::BehaviorTreeProxy& Behavior(int index) const;

    std::vector<engine::Handle<ActionSystem::BehaviorTreeProxy>> Behaviors;
};

}  // namespace GameLogic
