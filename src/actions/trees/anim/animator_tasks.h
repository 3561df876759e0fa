#pragma once

#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"
#include "resources/holders/asset_ref_loader.h"

// The game's tasks that play animations on models, and make models and scene objects.

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace ActorSystem {
class Actor;
}

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Plays `AnimationID` on the model of `InputGameObject` (the owner's node when empty); a negative id plays
/// nothing. With `WaitAnimationUtilEnd` it runs until the model is back at animation 0 or below.
class RunAnimator : public engine::ActionTask {
public:
    static void Describe(TaskType<RunAnimator>& type) {
        type.Field("AnimationID", &RunAnimator::AnimationID)
            .Field("AnimationSpeed", &RunAnimator::AnimationSpeed)
            .Field("InputGameObject", &RunAnimator::InputGameObject)
            .Field("WaitAnimationUtilEnd", &RunAnimator::WaitAnimationUtilEnd)
            .Field("LeaveToIdle", &RunAnimator::LeaveToIdle);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<int> AnimationID;
    /// 1 is normal speed.
    Var<float> AnimationSpeed{1.0f};
    Var<engine::Handle<engine::Node>> InputGameObject;
    bool WaitAnimationUtilEnd = false;
    bool LeaveToIdle = false;

protected:
    virtual void Play(ActorSystem::Actor& model, int animation, float speed);

private:
    engine::Handle<ActorSystem::Actor> m_model;
};

/// The same through the model's story animator, which plays only while a story does.
class RunStoryAnimator final : public RunAnimator {
public:
    static void Describe(TaskType<RunStoryAnimator>& type) {
        type.Field("AnimationID", &RunStoryAnimator::AnimationID)
            .Field("AnimationSpeed", &RunStoryAnimator::AnimationSpeed)
            .Field("InputGameObject", &RunStoryAnimator::InputGameObject)
            .Field("WaitAnimationUtilEnd", &RunStoryAnimator::WaitAnimationUtilEnd)
            .Field("LeaveToIdle", &RunStoryAnimator::LeaveToIdle);
    }

protected:
    void Play(ActorSystem::Actor& model, int animation, float speed) override;
};

/// Effect animators are played by the action engine only: this succeeds at once.
class RunEffectAnimator final : public engine::ActionTask {
public:
    static void Describe(TaskType<RunEffectAnimator>& type) {
        type.Field("EffectHandle", &RunEffectAnimator::EffectHandle)
            .Field("AnimationID", &RunEffectAnimator::AnimationID)
            .Field("isTrigger", &RunEffectAnimator::isTrigger);
    }

    Var<int> EffectHandle;
    Var<int> AnimationID;
    bool isTrigger = false;
};

/// Succeeds once the current state of layer `index` has played to frame `frameIndex` of `frameCount`, or to
/// its end when `frameIndex` is -1. The animator is the model's, else the object's own.
class IsAnimatorPlay final : public engine::ConditionalTask {
public:
    static void Describe(TaskType<IsAnimatorPlay>& type) {
        type.Field("targetGameObject", &IsAnimatorPlay::targetGameObject)
            .Field("index", &IsAnimatorPlay::index)
            .Field("frameIndex", &IsAnimatorPlay::frameIndex)
            .Field("frameCount", &IsAnimatorPlay::frameCount);
    }

    void OnStart() override;
    /// Failure, with a warning, without an animator.
    TaskStatus OnUpdate() override;

    Var<engine::Handle<engine::Node>> targetGameObject;
    Var<int> index;
    Var<int> frameIndex{-1};
    Var<int> frameCount{-1};

private:
    engine::Handle<engine::Animator> m_animator;
    float m_check_point = 1;
};

/// Switches on the object's animator, or else its clip player, which then plays.
class EnableAnimator final : public engine::ActionTask {
public:
    static void Describe(TaskType<EnableAnimator>& type) {
        type.Field("InputGameObject", &EnableAnimator::InputGameObject);
    }

    void OnStart() override;

    Var<engine::Handle<engine::Node>> InputGameObject;
};

/// Freezes the animators of the creature of the owner or its parents, or lets them move again.
class PauseAnimator final : public engine::ActionTask {
public:
    static void Describe(TaskType<PauseAnimator>& type) { type.Field("IsPause", &PauseAnimator::IsPause); }

    void OnStart() override;

    bool IsPause = false;
};

/// Gives the animator of `currentGameObject` (the owner's node when empty) the controller that
/// `runAnimatorCtrl` holds; nothing when it holds none.
class SwitchAnimator final : public engine::ActionTask {
public:
    static void Describe(TaskType<SwitchAnimator>& type) {
        type.Field("runAnimatorCtrl", &SwitchAnimator::runAnimatorCtrl)
            .Field("currentGameObject", &SwitchAnimator::currentGameObject);
    }

    void OnStart() override;

    Var<engine::Value> runAnimatorCtrl;
    Var<engine::Handle<engine::Node>> currentGameObject;
};

/// Sets the speed of the owner's model animation.
class SetAnimatorParams final : public engine::ActionTask {
public:
    static void Describe(TaskType<SetAnimatorParams>& type) {
        type.Field("Speed", &SetAnimatorParams::Speed);
    }

    void OnStart() override;

    Var<float> Speed{1.0f};
};

/// Slows the owner's model to a stop over `Duration` seconds and speeds it up again over as many; the model
/// gets its speed back when the tree completes.
class AnimatorSpeedPingPong final : public engine::ActionTask {
public:
    static void Describe(TaskType<AnimatorSpeedPingPong>& type) {
        type.Field("Duration", &AnimatorSpeedPingPong::Duration)
            .Field("Now", &AnimatorSpeedPingPong::Now)
            .Field("Ping", &AnimatorSpeedPingPong::Ping)
            .Field("Pong", &AnimatorSpeedPingPong::Pong);
    }

    void OnAwake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    float Duration = 0.1f;
    /// Seconds into the current half.
    float Now = 0;
    /// Carried in files; the halves always ease out-expo and in-expo.
    int Ping = 18;
    int Pong = 17;

private:
    engine::Handle<ActorSystem::Actor> m_model;
    float m_speed = 1;
    int m_phase = 0;
    bool m_started = false;
};

class SwitchToBornAnimator final : public engine::ActionTask {};

class SwitchToNormalAnimator final : public engine::ActionTask {};

/// Loads a template and places a copy of it under `_parentRoot`; it succeeds once the copy is there, and
/// fails when the template cannot be loaded. The template is released when the tree completes.
class CreateSceneModel final : public engine::ActionTask {
public:
    static void Describe(TaskType<CreateSceneModel>& type) {
        type.Field("_abUrl", &CreateSceneModel::_abUrl)
            .Field("_parentRoot", &CreateSceneModel::_parentRoot)
            .Field("_offset", &CreateSceneModel::_offset)
            .Field("_offRotation", &CreateSceneModel::_offRotation)
            .Field("_scale", &CreateSceneModel::_scale);
    }

    CreateSceneModel();
    ~CreateSceneModel() override;

    void OnStart() override;
    TaskStatus OnUpdate() override { return m_status; }
    void OnBehaviorComplete() override;

    /// The bundle.
    std::string _abUrl;
    engine::Handle<engine::Node> _parentRoot;
    engine::Vector3 _offset{0};
    /// Euler degrees.
    engine::Vector3 _offRotation{0};
    /// Zero unless the tree says otherwise.
    engine::Vector3 _scale{0};

    engine::Handle<engine::Node> Model() const { return m_model; }

private:
    void OnLoaded(const engine::Values& args, const engine::Shared<engine::Template>& prefab);

    std::unique_ptr<Loaders::AssetRefGameObjectLoader> m_loader;
    engine::Handle<engine::Node> m_model;
    TaskStatus m_status = TaskStatus::Inactive;
};

/// Makes a node "Model" under `parentTrans` with a model of `modelID`; once the body is there it takes pose
/// `poseID` and animation `animationID`, and the owner's dynamic scene object shows and plays. Failure
/// without a dynamic scene object, or when the body does not load.
class CreateSceneObject final : public engine::ActionTask {
public:
    static void Describe(TaskType<CreateSceneObject>& type) {
        type.Field("modelID", &CreateSceneObject::modelID)
            .Field("animationID", &CreateSceneObject::animationID)
            .Field("poseID", &CreateSceneObject::poseID)
            .Field("parentTrans", &CreateSceneObject::parentTrans);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    int modelID = 0;
    int animationID = 0;
    int poseID = 0;
    engine::Handle<engine::Transform> parentTrans;

    /// What the model's body load reports to: it may arrive after the tree is gone.
    struct Load;

private:
    std::shared_ptr<Load> m_load;
};

}  // namespace TreeTasks
