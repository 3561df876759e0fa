#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class BehaviorTree;
}

namespace SceneMap {

class AreaTriggerManager;

enum class TriggerState { Enter = 1, Inside = 2, Leave = 3, OutSide = 4, Dead = 5, Other = 6 };

class IAreaTrigger {
public:
    virtual ~IAreaTrigger() = default;
    virtual TriggerState CheckEventState(engine::Vector3 position) = 0;
};

/// What an area trigger asks of the action engine, which lies above this folder and installs both calls.
struct AreaTriggerActions {
    /// Gives the node at least two action managers: the first plays the enter action, the second the exit.
    static inline engine::Delegate<void(engine::Node&)> prepare;
    /// Sets the common behaviour up on the node's manager 0 (enter) or 1 (exit), and enables it.
    static inline engine::Delegate<void(engine::Node&, int manager, int behaviorId)> play;
};

/// A sphere of the map that the main player enters and leaves: it tells the scripts, or runs its trees, and
/// dies once its enters are used up.
class AreaTrigger : public engine::Component, public IAreaTrigger {
public:
    static void Describe(engine::Type<AreaTrigger>& type);

    /// The player is inside while closer than the size, height included.
    TriggerState CheckEventState(engine::Vector3 position) override;
    void EnableBehavior(int group);
    void DisableBehavior();
    void DoEnterAction();
    void DoExitAction();
    void ResetTrigger(int index);
    /// Reports the leave of a trigger that the player is inside.
    void OnLeaveScene();
    void SetManager(engine::Handle<AreaTriggerManager> manager) { _areaMgr = std::move(manager); }

    TriggerState State() const { return _triggerState; }
    int Index() const { return _index; }
    int UseCount() const { return _curUseCount; }

    std::int32_t _totalUseCount = 1;
    std::int32_t _eventID = -1;
    float _triggerSize = 1;
    bool _sendEventToScripts = false;
    engine::Handle<engine::Node> _dynamicObj;
    std::int32_t _enterActionId = 0;
    std::int32_t _exitActionId = 0;

private:
    void DidWake() override;
    void Die();

    TriggerState _triggerState = TriggerState::Other;
    std::int32_t _curUseCount = 0;
    std::int32_t _index = -1;
    engine::Handle<AreaTriggerManager> _areaMgr;
    /// The behaviour trees on the node when it woke.
    std::vector<engine::Handle<engine::BehaviorTree>> _behaviors;
};

}  // namespace SceneMap
