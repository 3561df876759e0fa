/*
 * A hit's lift is scaled by the creature's weight and handed to a DOCreatureFlow component on its
 * node. OnStart computes height and time and starts the flow; OnUpdate then only watches
 * IsFlowing. The handle to the flow links the two, and an empty one means success at once.
 */
#include "actions/nodes/move/add_flow_force_action.h"

#include "actions/files/action_data.h"
#include "actions/nodes/move/do_creature_flow.h"
#include "actions/runtime/action_pool.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"

namespace ActionSystem {

REGISTER_ACTION(AddFlowForceAction);

void AddFlowForceAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    JumpHeight = record.ReadFloat(1.5f);
    LandingY = record.ReadFloat(0.2f);
    UpEase = record.ReadInt32();
    DownEase = record.ReadInt32();
    UpTimePercent = record.ReadFloat();
    FlowAnimationID = record.ReadInt32();
    LandAnimationID = record.ReadInt32();
}

void AddFlowForceAction::OnStart() {
    mDOCreatureFlow = nullptr;
    const engine::Handle<GameLogic::Creature> creature = mCreature.Object();
    if (!creature) {
        return;
    }
    const float power = ConfigData::EntityDefines::EntityWeightPower(*creature, kMaxWeight);
    // One factor scales height and time alike: a power of 0.5 turns 1.5 metres into 0.75 and
    // halves JumpTime, while 0.1 gives 0.15 metres, below the least lift.
    const float height = power * JumpHeight;
    // Written as a negated comparison so that a NaN height is refused too.
    if (!(height >= kLeastHeight)) {
        return;
    }
    const engine::Handle<DOCreatureFlow> flow = creature->GetNode().GetOrAddComponent<DOCreatureFlow>();
    // Both targets must be set before StartTween, which returns without lifting when there is no
    // tween target.
    flow->m_TweenTarget = &creature->ModelRoot();
    flow->m_AnimatorTarget = creature;
    mDOCreatureFlow = flow;
    flow->StartTween(height, power * JumpTime(), LandingY, UpEase, DownEase, UpTimePercent, FlowAnimationID,
                     LandAnimationID);
}

ActionStatus AddFlowForceAction::OnUpdate() {
    const engine::Handle<DOCreatureFlow> flow = mDOCreatureFlow;
    return flow && flow->IsFlowing ? ActionStatus::Running : ActionStatus::Success;
}

void AddFlowForceAction::OnRecycle() {
    mDOCreatureFlow = nullptr;
    Action::OnRecycle();
}

}  // namespace ActionSystem
