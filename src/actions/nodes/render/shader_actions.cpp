/*
 * Drives visual effects on a creature's model from tree nodes. The fade and dissolve nodes switch
 * on a state effect and then merely keep time beside it: they never ask the effect whether it is
 * done, and they run their full length even without a creature. Two of them add up frame deltas
 * and two compare the game clock with a start time. The ghost node instead succeeds at once and
 * leaves a component working on the creature, which is switched off later by a routine or by the
 * runner's completion.
 */
#include "actions/nodes/render/shader_actions.h"

#include <algorithm>

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actor/looks/effect_ghost_motion.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/time.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(FadeInShaderAction);
REGISTER_ACTION(FadeOutShaderAction);
REGISTER_ACTION(DissolveShaderAction);
REGISTER_ACTION(ReappearShaderAction);
REGISTER_ACTION(GhostMotionAction);

namespace {

/// Whether the game clock has passed `start` by more than `duration`.
bool IsOver(float start, float duration) {
    // The comparison is strict: from 10 with a duration of 0.5, a clock at exactly 10.5 is not
    // over yet. A duration of 0 therefore lasts until the clock moves past the start.
    return engine::Time::Now() > start + duration;
}

engine::Routine DisableAfter(engine::Handle<ActorSystem::EffectGhostMotion> ghost, float seconds) {
    co_await engine::Seconds(seconds);
    // The component may have been destroyed during the wait, so the handle is tested only after
    // it.
    if (ghost) {
        ghost->SetEnabled(false);
    }
}

}  // namespace

void FadeInShaderAction::OnAwake() {
    // The effect and the node's own timer share this value; slots of 0.3 and 0.8 give 0.8 for
    // both.
    mDuration = std::max(Duration(), FadeInTime());
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        creature->stateEffect().EnableFadeIn(mDuration, false);
    }
    // Time is added only in OnUpdate, so a wait between the tree's awakening and this node's first
    // update is not counted, although the fade is already running.
    mElapsed = 0;
}

ActionStatus FadeInShaderAction::OnUpdate() {
    mElapsed += engine::Time::Delta();
    return mElapsed <= mDuration ? ActionStatus::Running : ActionStatus::Success;
}

void FadeOutShaderAction::OnStart() {
    mStartTime = engine::Time::Now();
    // The slot holds whole milliseconds while the effect and the clock work in seconds: 1500
    // becomes 1.5.
    mDuration = static_cast<float>(Duration()) * kSecondsPerMillisecond;
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        creature->stateEffect().EnableFadeOut(mDuration, false);
    }
}

ActionStatus FadeOutShaderAction::OnUpdate() {
    return IsOver(mStartTime, mDuration) ? ActionStatus::Success : ActionStatus::Running;
}

void DissolveShaderAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    Duration = record.ReadFloat();
    EdgeColor = record.ReadColor(engine::kWhite);
    EdgeWidth = record.ReadFloat(0.2f);
}

void DissolveShaderAction::OnStart() {
    // Taken outside the creature check, so the node still ends after its duration when there is
    // nothing to dissolve.
    mStartTime = engine::Time::Now();
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        creature->stateEffect().EnableDissolve_Real(Duration, EdgeColor, EdgeWidth);
    }
}

ActionStatus DissolveShaderAction::OnUpdate() {
    return IsOver(mStartTime, Duration) ? ActionStatus::Success : ActionStatus::Running;
}

void ReappearShaderAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    Duration = record.ReadFloat();
    EdgeColor = record.ReadColor(engine::kWhite);
    EdgeWidth = record.ReadFloat(0.2f);
}

void ReappearShaderAction::OnStart() {
    // Cleared on each start, or a repeated run would begin with the time of the last one and
    // finish early.
    mElapsed = 0;
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        creature->stateEffect().EnableReappear(Duration, EdgeColor, EdgeWidth);
    }
}

ActionStatus ReappearShaderAction::OnUpdate() {
    mElapsed += engine::Time::Delta();
    return mElapsed > Duration ? ActionStatus::Success : ActionStatus::Running;
}

void GhostMotionAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    utilActionComplete = record.ReadBool();
    duration = record.ReadFloat();
    ghostInterval = record.ReadFloat();
    ghostLifeCycle = record.ReadFloat();
    ghostColor = record.ReadColor();
    // A fresh list: the after-image component of an earlier run may still hold the old one.
    includeParts = std::make_shared<std::vector<ActorSystem::eBodyParts>>();
    const std::int32_t count = record.ReadInt32();
    // A count beyond the parts that follow it takes only those.
    const std::size_t listed =
        record.int32data.size() - std::min<std::size_t>(record.int32data.size(), record.int32data_index);
    // With a count of 5 and 3 integers left, 3 parts are read. A negative count reads none,
    // because the comparison is made in signed 64-bit numbers. The minimum above keeps the
    // unsigned subtraction from wrapping when the read index lies past the end.
    for (std::size_t i = 0; i < listed && static_cast<std::int64_t>(i) < count; ++i) {
        includeParts->push_back(static_cast<ActorSystem::eBodyParts>(record.ReadInt32()));
    }
}

void GhostMotionAction::OnAwake() {
    const engine::Handle<GameLogic::Creature> creature = Creature().Object();
    if (!creature) {
        return;
    }
    // A component left by an earlier run is reused, so all its settings are overwritten before it
    // is enabled.
    const engine::Handle<ActorSystem::EffectGhostMotion> ghost =
        creature->GetNode().GetOrAddComponent<ActorSystem::EffectGhostMotion>();
    ghost->ghostInterval = ghostInterval;
    ghost->ghostLifeCycle = ghostLifeCycle;
    ghost->ghostColor = ghostColor;
    // Only the pointer is passed on, so changing this list in place later would also change what
    // the component sees.
    ghost->includeParts = includeParts;
    ghost->SetEnabled(true);
}

void GhostMotionAction::OnStart() {
    // When the images last until the runner completes, OnActionRunnerComplete switches them off
    // and no timer is wanted.
    if (utilActionComplete) {
        return;
    }
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        if (const auto ghost = creature->GetComponent<ActorSystem::EffectGhostMotion>()) {
            // The routine belongs to the creature, so the node can succeed immediately while the
            // countdown goes on. The countdown begins here, although the images began in OnAwake.
            creature->StartRoutine(DisableAfter(ghost, duration));
        }
    }
}

void GhostMotionAction::OnActionRunnerComplete() {
    // In the timed mode the routine from OnStart does the switching off, so completion must not
    // cut the images short.
    if (!utilActionComplete) {
        return;
    }
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        // Looked up without adding one: if the component is gone, there is nothing to switch off.
        if (const auto ghost = creature->GetComponent<ActorSystem::EffectGhostMotion>()) {
            ghost->SetEnabled(false);
        }
    }
}

}  // namespace ActionSystem
