#pragma once

#include <cstdint>
#include <string>

#include "actions/nodes/move/move_tween_actions.h"
#include "actions/runtime/action.h"
#include "actions/runtime/trigger_stage.h"
#include "engine/base/handle.h"

namespace engine {
class Transform;
}

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// Shows or hides the creature at the node's start, unless it is stealthed. A node that a run never reached
/// can show the creature again when the runner completes.
class SetCreatureVisibleAction final : public ActionOf<ActionType::SetCreatureVisible> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override;

    bool IsVisible = false;
    bool RestoreVisiblityIfNotStarted = false;
    bool withShadow = false;
    bool withHUD = false;
    bool withSelect = false;
};

/// Hides the creature and its HUD and deselects it, leaving its shadow alone.
class HideCreatureAction final : public ActionOf<ActionType::HideCreature> {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;
};

/// What a SetCreatureNodeActiveAction does to its node when the runner completes.
enum class eCompleteBoolFlag : std::int32_t {
    eNone = 0,
    eTrue = 1,
    eFalse = 2,
    /// The active state that the node had when it was looked up.
    eRestore = 3,
};

/// One node of a creature's model, switched on or off and put back at the end of a run.
class CreatureNodeSwitch {
public:
    /// Finds `name` as a child or path below the body with `findNode`, else as a hard point; with `write`
    /// switches it to `active`.
    void LookUp(const GameLogic::Creature* creature, const std::string& name, bool findNode, bool write,
                bool active);
    /// What `completeFlag` (an `eCompleteBoolFlag`) says, once after a look-up that found the node.
    void Complete(std::int32_t completeFlag);
    void Forget() { mLookedUp = false; }
    /// What a switching node or task does as it wakes, by `triggerState` (an `eTriggerStage`): it forgets the
    /// last look-up, then switches for eAwake, or only looks the node up for eComplete when
    /// `lookUpForComplete`.
    void Wake(const GameLogic::Creature* creature, const std::string& name, bool findNode, bool active,
              std::int32_t triggerState, bool lookUpForComplete);
    /// What it does as it starts: switches for eStart.
    void Start(const GameLogic::Creature* creature, const std::string& name, bool findNode, bool active,
               std::int32_t triggerState);

private:
    bool mLookedUp = false;
    engine::Handle<engine::Transform> mNode;
    bool mWasActive = false;
};

/// The authored fields of a node switch, on a node or on a task (`Base`), and the switch that they drive.
template <class Base>
class CreatureNodeSwitchOf : public Base {
public:
    std::string HPName;
    bool IsActive = false;
    /// An `eCompleteBoolFlag`.
    std::int32_t CompleteFlag = 0;
    bool IsFindNode = true;
    /// An `eTriggerStage`.
    std::int32_t TriggerState = 0;

protected:
    void WakeSwitch(const GameLogic::Creature* creature, bool lookUpForComplete) {
        m_switch.Wake(creature, HPName, IsFindNode, IsActive, TriggerState, lookUpForComplete);
    }
    void StartSwitch(const GameLogic::Creature* creature) {
        m_switch.Start(creature, HPName, IsFindNode, IsActive, TriggerState);
    }
    void CompleteSwitch() { m_switch.Complete(CompleteFlag); }

private:
    CreatureNodeSwitch m_switch;
};

/// Shows or hides the current map's sky backdrop, also when an earlier call hid it.
void ShowSceneSky(bool show);

/// Sinks the creature by the height of its top above its feet, at `speed` centimetres per second.
void SinkIntoGround(GameLogic::Creature& creature, std::int32_t speed, std::int32_t ease);

/// Switches one node of the creature's model on or off: a child or path below the body, or a hard point.
class SetCreatureNodeActiveAction final
    : public ActionOf<ActionType::SetCreatureNodeActive, CreatureNodeSwitchOf<Action>> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override { CompleteSwitch(); }
};

/// Shows or hides the current map's sky backdrop.
class ShowSceneObjectsAction final : public ActionOf<ActionType::ShowSceneObjects> {
public:
    static constexpr std::string_view kSkyPath = "ThisMapOnly/LOD2/SkyTexture";

    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool isShow = false;
};

/// Switches the scene object of slot 0 on or off as the bool of slot 1 says.
class SetActiveAction final : public ActionOf<ActionType::SetActive> {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;
};

/// Sinks the creature by its own height into the ground, at the speed of slot 0 in centimetres per second,
/// and runs until the move ends.
class SinkAction final : public ActionOf<ActionType::Sink, MoveTweenWatcher> {
public:
    static constexpr float kMetresPerCentimetre = 0.01f;

    void ReadActionData(ActionData& record) override;
    void OnStart() override;

    /// An ease code; linear unless the record says otherwise.
    std::int32_t SinkEase = 1;
};

}  // namespace ActionSystem
