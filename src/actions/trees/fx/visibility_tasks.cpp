/*
 * Shows, hides and sinks creatures and starts slow motion, with the real work done by the creature
 * or by ActionSystem helpers. SetCreatureVisible spans the tree's life: waking records the
 * visibility, starting applies the new one, and completion may restore the old.
 */
#include "actions/trees/fx/visibility_tasks.h"

#include "actions/nodes/render/bullet_time.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"

namespace TreeTasks {

REGISTER_TASK(SetCreatureVisible);
REGISTER_TASK(SetCreatureNodeActive);
REGISTER_TASK(Sink);
REGISTER_TASK(BulletTime);
REGISTER_TASK(GhostMotion);

void SetCreatureVisible::OnAwake() {
    CreatureTask::OnAwake();
    m_started = false;
    if (const GameLogic::Creature* creature = OwnCreature()) {
        m_was_visible = creature->GetRendererEnable();
    }
}

void SetCreatureVisible::OnStart() {
    m_started = true;
    if (GameLogic::Creature* creature = OwnCreature()) {
        creature->SetRendererEnable(IsVisible, true, true, true);
    }
}

void SetCreatureVisible::OnBehaviorComplete() {
    // Once the task has started, its visibility is meant to outlast the tree, so only an unreached
    // task restores.
    if (!RestoreVisiblityIfNotStarted || m_started) {
        return;
    }
    if (GameLogic::Creature* creature = OwnCreature()) {
        creature->SetRendererEnable(m_was_visible, true, true, true);
    }
}

const GameLogic::Creature* SetCreatureNodeActive::OwnCreature() const {
    return GetNode().GetComponentInParents<GameLogic::Creature>().Get();
}

void SetCreatureNodeActive::OnAwake() {
    WakeSwitch(OwnCreature(), true);
}

void SetCreatureNodeActive::OnStart() {
    StartSwitch(OwnCreature());
}

void Sink::OnStart() {
    if (GameLogic::Creature* creature = OwnCreature()) {
        ActionSystem::SinkIntoGround(*creature, SinkSpeed.Get(), SinkEase);
    }
}

// Polls the creature's move tween instead of keeping a clock; a missing creature counts as done.
TaskStatus Sink::OnUpdate() {
    const GameLogic::Creature* creature = OwnCreature();
    return creature && creature->HasMoveTween() ? TaskStatus::Running : TaskStatus::Success;
}

void BulletTime::OnStart() {
    ActionSystem::StartBulletTime(Info().name, ScaleTime, Duration);
}

}  // namespace TreeTasks
