#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"
#include "engine/tween/tween.h"

// The game's tasks of the interface: the entry name, floating texts and speech, window masks and the UI
// tweens.

namespace engine {
class Image;
class PresetTween;
class RectTransform;
}  // namespace engine

namespace GameLogic {
class Creature;
}

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Puts a copy of the entry-name display of the owner's entry-animation settings on the first UI canvas,
/// with the icon `IconName` when one is named.
class ShowHUDEntryName final : public engine::ActionTask {
public:
    static void Describe(TaskType<ShowHUDEntryName>& type) {
        type.Field("IconName", &ShowHUDEntryName::IconName);
    }

    /// Warns, and shows nothing, without the settings or their display.
    void OnStart() override;

    std::string IconName;
};

/// Makes `FloatMessage`, when there is one, the owner's speech text.
class FloatText final : public engine::ActionTask {
public:
    static void Describe(TaskType<FloatText>& type) { type.Field("FloatMessage", &FloatText::FloatMessage); }

    TaskStatus OnUpdate() override;

    Var<std::string> FloatMessage;
};

/// Floats `Number` over the owner's creature as combat text of kind `Type`: "250" for 250, "-5" for -5,
/// and "-0" for 0.
class FlowDamage final : public engine::ActionTask {
public:
    enum FlowDamageType : int { eNormal = 0, eCritical = 1, eHeal = 2, ePenetrantion = 8 };

    static void Describe(TaskType<FlowDamage>& type) {
        type.Field("Number", &FlowDamage::Number).Field("Type", &FlowDamage::Type);
    }

    static std::string Text(int number);

    void OnAwake() override;
    void OnStart() override;

    int Number = 0;
    int Type = eNormal;

private:
    engine::Handle<GameLogic::Creature> m_creature;
};

/// Floats `DamageID` as combat text of kind `DamageType` over the creature of `InputGameObject` (the
/// owner's node when empty).
class DisplayHUDDamage final : public engine::ActionTask {
public:
    static void Describe(TaskType<DisplayHUDDamage>& type) {
        type.Field("DamageType", &DisplayHUDDamage::DamageType)
            .Field("DamageID", &DisplayHUDDamage::DamageID)
            .Field("DamageDirection", &DisplayHUDDamage::DamageDirection)
            .Field("CanvasIndex", &DisplayHUDDamage::CanvasIndex)
            .Field("InputGameObject", &DisplayHUDDamage::InputGameObject);
    }

    TaskStatus OnUpdate() override;

    Var<int> DamageType;
    Var<int> DamageID;
    Var<engine::Vector3> DamageDirection;
    int CanvasIndex = 1;
    Var<engine::Handle<engine::Node>> InputGameObject;
};

/// Masks the listed window layers, or unmasks them.
class MaskWindow final : public engine::ActionTask {
public:
    static void Describe(TaskType<MaskWindow>& type) {
        type.Field("mask", &MaskWindow::mask).Field("windowType", &MaskWindow::windowType);
    }

    void OnStart() override;

    bool mask = true;
    /// GUIWindowType values.
    std::vector<std::int32_t> windowType;
};

/// Closes nothing: windows are the scripts' to close. A tree that holds one carries on past it.
class UICloseWindow final : public engine::ActionTask {
public:
    static void Describe(TaskType<UICloseWindow>& type) {
        type.Field("IsDestroyWindows", &UICloseWindow::IsDestroyWindows);
    }

    void OnStart() override;

    Var<bool> IsDestroyWindows;
};

/// The common part of the UI tweens: one tween of the owner's UI, run while the task does and killed when
/// the tree completes. Succeeds once the tween has completed.
class TweenkitUIBase : public engine::ActionTask {
public:
    static void Describe(TaskType<TweenkitUIBase>& type) {
        type.Field("Duration", &TweenkitUIBase::Duration)
            .Field("Delay", &TweenkitUIBase::Delay)
            .Field("EaseFunc", &TweenkitUIBase::EaseFunc)
            .Field("IsComplete", &TweenkitUIBase::IsComplete);
    }

    ~TweenkitUIBase() override;

    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override { m_tween.Kill(); }

    /// Seconds.
    Var<float> Duration;
    Var<float> Delay;
    /// An ease code.
    int EaseFunc = 0;
    bool IsComplete = false;

protected:
    /// None when the owner has nothing to tween.
    virtual engine::Tween MakeTween(float /*duration*/) { return {}; }

private:
    engine::Tween m_tween;
};

/// Fades the owner's UI image to the alpha `Target`.
class TweenkitUIFade final : public TweenkitUIBase {
public:
    static void Describe(TaskType<TweenkitUIFade>& type) {
        type.Field("Duration", &TweenkitUIFade::Duration)
            .Field("Delay", &TweenkitUIFade::Delay)
            .Field("EaseFunc", &TweenkitUIFade::EaseFunc)
            .Field("IsComplete", &TweenkitUIFade::IsComplete)
            .Field("Target", &TweenkitUIFade::Target);
    }

    void OnAwake() override;

    Var<float> Target;

private:
    engine::Tween MakeTween(float duration) override;

    engine::Handle<engine::Image> m_image;
};

/// Moves the owner's UI rectangle to the anchored position (x, y) of `TargetPosition`.
class TweenkitUIMove final : public TweenkitUIBase {
public:
    static void Describe(TaskType<TweenkitUIMove>& type) {
        type.Field("Duration", &TweenkitUIMove::Duration)
            .Field("Delay", &TweenkitUIMove::Delay)
            .Field("EaseFunc", &TweenkitUIMove::EaseFunc)
            .Field("IsComplete", &TweenkitUIMove::IsComplete)
            .Field("TargetPosition", &TweenkitUIMove::TargetPosition);
    }

    void OnAwake() override;

    Var<engine::Vector3> TargetPosition;

private:
    engine::Tween MakeTween(float duration) override;

    engine::Handle<engine::RectTransform> m_rect;
};

/// Pauses the owner's tweens and plays one of its authored tweens from the start: the one whose id is
/// `TweenID`, or the first without one. Succeeds once it completes, and at once when there is none.
class PlayTweenkitAnimation final : public engine::ActionTask {
public:
    static void Describe(TaskType<PlayTweenkitAnimation>& type) {
        type.Field("TweenID", &PlayTweenkitAnimation::TweenID)
            .Field("IsComplete", &PlayTweenkitAnimation::IsComplete);
    }

    ~PlayTweenkitAnimation() override;

    void OnStart() override;
    TaskStatus OnUpdate() override { return IsComplete ? TaskStatus::Success : TaskStatus::Running; }

    Var<std::string> TweenID;
    bool IsComplete = false;

    /// Hears the chosen animation's completion for as long as the task lives.
    class CompletionMark;

private:
    void StopListening();

    engine::Handle<engine::PresetTween> m_listened;
    engine::Shared<CompletionMark> m_mark;
};

}  // namespace TreeTasks
