/*
 * Shows, hides or sinks a creature, and switches a node of its model, the map's sky or a scene
 * object. Parameters come from the record in ReadActionData or from slots, and the work is then
 * done in OnStart or OnUpdate. The node switch spreads over a run instead: CreatureNodeSwitch
 * finds its node at the awakening or the start, remembers the state it had, and settles it when
 * the runner completes.
 */
#include "actions/nodes/render/visibility_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actor/model/actor.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(SetCreatureVisibleAction);
REGISTER_ACTION(HideCreatureAction);
REGISTER_ACTION(SetCreatureNodeActiveAction);
REGISTER_ACTION(ShowSceneObjectsAction);
REGISTER_ACTION(SetActiveAction);
REGISTER_ACTION(SinkAction);

// The reads name no fields, so their order alone decides which value each field gets; it must stay
// the order of the record.
void SetCreatureVisibleAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    IsVisible = record.ReadBool();
    RestoreVisiblityIfNotStarted = record.ReadBool();
    withShadow = record.ReadBool();
    withHUD = record.ReadBool();
    withSelect = record.ReadBool();
}

void SetCreatureVisibleAction::OnStart() {
    const engine::Handle<GameLogic::Creature> creature = Creature().Object();
    if (creature && !creature->IsStealth()) {
        creature->SetVisible(IsVisible, withShadow, withHUD, withSelect);
    }
}

void SetCreatureVisibleAction::OnActionRunnerComplete() {
    // HasStarted is cleared at each awakening and set by the first update, so it tells whether
    // this run got to the node.
    if (!RestoreVisiblityIfNotStarted || HasStarted()) {
        return;
    }
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        // IsVisible plays no part here: the creature is shown unless stealthed, and a stealthed
        // one is passed false rather than skipped as in OnStart.
        creature->SetVisible(!creature->IsStealth(), withShadow, withHUD, withSelect);
    }
}

ActionStatus HideCreatureAction::OnUpdate() {
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        creature->SetVisible(false, false, true, true);
    }
    return ActionStatus::Success;
}

void SetCreatureNodeActiveAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    HPName = record.ReadString();
    IsActive = record.ReadBool();
    CompleteFlag = record.ReadInt32();
    IsFindNode = record.ReadBool(true);
    TriggerState = record.ReadInt32();
}

void CreatureNodeSwitch::LookUp(const GameLogic::Creature* creature, const std::string& name, bool findNode,
                                bool write, bool active) {
    // Set before the search can fail, with the node cleared beside it, so a failed look-up leaves
    // no earlier node for Complete to switch.
    mLookedUp = true;
    mNode = nullptr;
    const engine::Handle<ActorSystem::Actor> actor = creature ? creature->actor() : nullptr;
    if (!actor) {
        return;
    }
    mNode = findNode ? actor->FindNode(name) : actor->GetAttachmentPoint(name, true);
    if (!mNode) {
        return;
    }
    // Read before the write below, or eRestore would put back the value just written. A node that
    // is on, with active false and a completeFlag of 3, gives mWasActive true, goes off here and
    // on again in Complete.
    mWasActive = mNode->GetNode().ActiveSelf();
    if (write) {
        mNode->GetNode().SetActive(active);
    }
}

void CreatureNodeSwitch::Wake(const GameLogic::Creature* creature, const std::string& name, bool findNode,
                              bool active, std::int32_t triggerState, bool lookUpForComplete) {
    // The switch keeps its fields when a pooled node is used again. Without this, a run that ends
    // before its eStart look-up could have Complete act on an earlier run's node.
    Forget();
    switch (static_cast<eTriggerStage>(triggerState)) {
        case eTriggerStage::eAwake:
            LookUp(creature, name, findNode, true, active);
            break;
        case eTriggerStage::eComplete:
            if (lookUpForComplete) {
                LookUp(creature, name, findNode, false, active);
            }
            break;
        default:
            break;
    }
}

void CreatureNodeSwitch::Start(const GameLogic::Creature* creature, const std::string& name, bool findNode,
                               bool active, std::int32_t triggerState) {
    if (static_cast<eTriggerStage>(triggerState) == eTriggerStage::eStart) {
        LookUp(creature, name, findNode, true, active);
    }
}

void CreatureNodeSwitch::Complete(std::int32_t completeFlag) {
    const bool looked_up = mLookedUp;
    // Cleared before the switch, so that a second call without a new look-up does nothing.
    mLookedUp = false;
    const engine::Handle<engine::Transform> node = mNode;
    if (!looked_up || !node) {
        return;
    }
    switch (static_cast<eCompleteBoolFlag>(completeFlag)) {
        case eCompleteBoolFlag::eTrue:
            node->GetNode().SetActive(true);
            break;
        case eCompleteBoolFlag::eFalse:
            node->GetNode().SetActive(false);
            break;
        case eCompleteBoolFlag::eRestore:
            node->GetNode().SetActive(mWasActive);
            break;
        default:
            break;
    }
}

void ShowSceneSky(bool show) {
    const std::string_view path = ShowSceneObjectsAction::kSkyPath;
    // Below the map's root the search also finds a sky that an earlier call hid, so that it can be shown.
    const std::size_t root_end = path.find('/');
    // The path splits at its first slash: Find gets ThisMapOnly and FindChild gets
    // LOD2/SkyTexture.
    const engine::Handle<engine::Node> map = engine::Node::Find(path.substr(0, root_end));
    if (const engine::Handle<engine::Node> sky = map ? map->FindChild(path.substr(root_end + 1)) : nullptr) {
        sky->SetActive(show);
    }
}

void SinkIntoGround(GameLogic::Creature& creature, std::int32_t speed, std::int32_t ease) {
    // By the height of the top above the creature's feet, wherever the creature stands.
    const float depth = creature.GetBoundTop().y - creature.GetPosition3D().y;
    // With the top at y 5.0 and the feet at y 3.2 the depth is 1.8; a speed of 60 becomes 0.6
    // metres per second.
    creature.StartSink(depth, static_cast<engine::Ease>(ease),
                       static_cast<float>(speed) * SinkAction::kMetresPerCentimetre);
}

void SetCreatureNodeActiveAction::OnAwake() {
    // Only a flag that switches at the completion needs the node looked up before it.
    WakeSwitch(Creature().Object().Get(), CompleteFlag != 0);
}

void SetCreatureNodeActiveAction::OnStart() {
    StartSwitch(Creature().Object().Get());
}

void ShowSceneObjectsAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    isShow = record.ReadBool();
}

void ShowSceneObjectsAction::OnStart() {
    ShowSceneSky(isShow);
}

ActionStatus SetActiveAction::OnUpdate() {
    if (const GameObjectRef target = GetSharedVariable<GameObjectRef>(0)) {
        // A slot 1 that the record does not bind reads false, which switches the target off.
        // Without a target the node still succeeds.
        target->SetActive(GetSharedVariable<bool>(1));
    }
    return ActionStatus::Success;
}

void SinkAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    SinkEase = record.ReadInt32(1);
}

void SinkAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        SinkIntoGround(*creature, GetSharedVariable<std::int32_t>(0), SinkEase);
    }
}

}  // namespace ActionSystem
