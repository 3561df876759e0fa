/*
 * Runs the tree nodes that start, pause and swap a creature's animations, and one that switches on
 * a scene object's animation. Settings come from ReadActionData, while the creature is looked up
 * again in each step that needs it, so every step checks for null. Only RunAnimatorAction can fail
 * or keep running; the others succeed on their first update.
 */
#include "actions/nodes/animator/animator_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(RunAnimatorAction);
REGISTER_ACTION(PauseAnimatorAction);
REGISTER_ACTION(EnableAnimatorAction);
REGISTER_ACTION(SwitchToBornAnimatorAction);
REGISTER_ACTION(SwitchToNormalAnimatorAction);

void RunAnimatorAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    // The reads name no field, so their order alone ties a value to its field.
    WaitAnimationUtilEnd = record.ReadBool();
    LeaveToIdle = record.ReadBool();
}

void RunAnimatorAction::OnStart() {
    // OnStart returns no status, so this flag carries a failure to OnUpdate. Without the reset,
    // one failed start would also fail later ones.
    failed = false;
    const std::int32_t animation = AnimationID();
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (animation < 0 || !creature) {
        failed = true;
        return;
    }
    creature->RunAnimator(animation, LeaveToIdle, AnimationSpeed());
}

ActionStatus RunAnimatorAction::OnUpdate() {
    if (failed) {
        return ActionStatus::Failure;
    }
    if (!WaitAnimationUtilEnd) {
        return ActionStatus::Success;
    }
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    // An id of 0 or below counts as finished, so waiting on animation 0, which OnStart accepts,
    // does not hold the tree. A creature lost while waiting gives Success, not Failure.
    return creature && creature->CurrentAnimationID() > 0 ? ActionStatus::Running : ActionStatus::Success;
}

void PauseAnimatorAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    IsPause = record.ReadBool();
}

void PauseAnimatorAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        creature->PauseAnimator(IsPause);
    }
}

void EnableAnimatorAction::OnStart() {
    if (const engine::Handle<engine::Node> target = GetSharedVariable<GameObjectRef>(0)) {
        EnableAnimation(*target);
    }
}

void EnableAnimation(const engine::Node& node) {
    // A node with both components has only its animator switched on.
    if (const engine::Handle<engine::Animator> animator = node.GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
    } else if (const engine::Handle<engine::ClipPlayer> player = node.GetComponent<engine::ClipPlayer>()) {
        player->SetEnabled(true);
        player->Play();
    }
}

void SwitchToBornAnimatorAction::OnAwake() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        creature->SetRendererEnable(false, true, true, true);
    }
}

void SwitchToBornAnimatorAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        creature->SwitchToBornAnimator();
    }
}

ActionStatus SwitchToBornAnimatorAction::OnUpdate() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        // Ends the hiding begun in OnAwake, once OnStart has swapped the animator.
        creature->SetRendererEnable(true, true, true, false);
    }
    return ActionStatus::Success;
}

void SwitchToNormalAnimatorAction::OnStart() {
    if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
        creature->SwitchToNormalAnimator();
    }
}

}  // namespace ActionSystem
