#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actions/nodes/render/visibility_actions.h"
#include "actions/trees/fx/creature_task.h"
#include "engine/math/color.h"

// The game's tasks that show, hide and sink creatures, and slow the game down.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Shows or hides the owner's creature; a task that its tree never reached can give the creature back the
/// visibility it had when the tree started.
class SetCreatureVisible final : public CreatureTask {
public:
    static void Describe(TaskType<SetCreatureVisible>& type) {
        type.Field("IsVisible", &SetCreatureVisible::IsVisible)
            .Field("RestoreVisiblityIfNotStarted", &SetCreatureVisible::RestoreVisiblityIfNotStarted)
            .Field("withShadow", &SetCreatureVisible::withShadow)
            .Field("withHUD", &SetCreatureVisible::withHUD)
            .Field("withSelect", &SetCreatureVisible::withSelect);
    }

    void OnAwake() override;
    void OnStart() override;
    void OnBehaviorComplete() override;

    bool IsVisible = true;
    bool RestoreVisiblityIfNotStarted = true;
    // Carried, and not used.
    bool withShadow = true;
    bool withHUD = true;
    bool withSelect = false;

private:
    bool m_was_visible = false;
    bool m_started = false;
};

/// Switches one node of the model of the creature of the owner or its parents; at the tree's completion
/// the node is switched as `CompleteFlag` says.
class SetCreatureNodeActive final : public ActionSystem::CreatureNodeSwitchOf<engine::ActionTask> {
public:
    static void Describe(TaskType<SetCreatureNodeActive>& type) {
        type.Field("HPName", &SetCreatureNodeActive::HPName)
            .Field("IsActive", &SetCreatureNodeActive::IsActive)
            .Field("CompleteFlag", &SetCreatureNodeActive::CompleteFlag)
            .Field("IsFindNode", &SetCreatureNodeActive::IsFindNode)
            .Field("TriggerState", &SetCreatureNodeActive::TriggerState);
    }

    void OnAwake() override;
    void OnStart() override;
    void OnBehaviorComplete() override { CompleteSwitch(); }

private:
    const GameLogic::Creature* OwnCreature() const;
};

/// Sinks the owner's creature into the ground by its own height, `SinkSpeed` centimetres per second, and
/// runs until it is down.
class Sink final : public CreatureTask {
public:
    static void Describe(TaskType<Sink>& type) {
        type.Field("SinkSpeed", &Sink::SinkSpeed).Field("SinkEase", &Sink::SinkEase);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<int> SinkSpeed;
    std::int32_t SinkEase = 1;
};

/// Slows the whole game to `ScaleTime` for `Duration` seconds of real time; it outlives the tree.
class BulletTime final : public engine::ActionTask {
public:
    static void Describe(TaskType<BulletTime>& type) {
        type.Field("ScaleTime", &BulletTime::ScaleTime).Field("Duration", &BulletTime::Duration);
    }

    void OnStart() override;

    float ScaleTime = 0;
    float Duration = 0;
};

/// Carries the parameters of an after-image trail, and succeeds.
class GhostMotion final : public engine::ActionTask {
public:
    static void Describe(TaskType<GhostMotion>& type) {
        type.Field("utilActionComplete", &GhostMotion::utilActionComplete)
            .Field("duration", &GhostMotion::duration)
            .Field("ghostInterval", &GhostMotion::ghostInterval)
            .Field("ghostLifeCycle", &GhostMotion::ghostLifeCycle)
            .Field("ghostColor", &GhostMotion::ghostColor)
            .Field("includeParts", &GhostMotion::includeParts);
    }

    bool utilActionComplete = true;
    float duration = 0.5f;
    float ghostInterval = 0.1f;
    float ghostLifeCycle = 2;
    engine::Color ghostColor = engine::kWhite;
    std::vector<std::int32_t> includeParts{0, 4, 5, 7};
};

}  // namespace TreeTasks
