/*
 * Implements the tree tasks that play, test, pause and swap animations, and those that load models
 * into the scene. Most act once in OnStart on a node, model or animator that they look up there,
 * while the waiting ones report through OnUpdate. The two Create tasks start a load in OnStart,
 * and its callback sets the status that OnUpdate returns. What a run changed or loaded is given
 * back in OnBehaviorComplete, where a task has one.
 */
#include "actions/trees/anim/animator_tasks.h"

#include <algorithm>
#include <limits>

#include "actions/nodes/animator/animator_actions.h"
#include "actor/anim/actor_anim_control.h"
#include "actor/model/actor.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_player.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "entity/creature/creature.h"
#include "scene/streaming/dynamic_obj_base.h"

namespace TreeTasks {

REGISTER_TASK(RunAnimator);
REGISTER_TASK(RunStoryAnimator);
REGISTER_TASK(RunEffectAnimator);
REGISTER_TASK(IsAnimatorPlay);
REGISTER_TASK(EnableAnimator);
REGISTER_TASK(PauseAnimator);
REGISTER_TASK(SwitchAnimator);
REGISTER_TASK(SetAnimatorParams);
REGISTER_TASK(AnimatorSpeedPingPong);
REGISTER_TASK(SwitchToBornAnimator);
REGISTER_TASK(SwitchToNormalAnimator);
REGISTER_TASK(CreateSceneModel);
REGISTER_TASK(CreateSceneObject);

using ActorSystem::Actor;
using engine::Handle;
using engine::Node;

namespace {

/// The halves of the ping-pong: down to a stop, and up again.
constexpr engine::Ease kSlowDown = engine::Ease::OutExpo;
constexpr engine::Ease kSpeedUp = engine::Ease::InExpo;
// Phase 0 slows down and phase 1 speeds up; a phase above this one means that both halves are
// over.
constexpr int kLastPhase = 1;

// An empty variable and a handle whose node is gone both fall back to the task's own node.
const Node& ObjectOf(const Var<Handle<Node>>& variable, const engine::Task& task) {
    const Handle<Node> chosen = variable.Get();
    return chosen ? *chosen : task.GetNode();
}

// Inactive children count, so a model that is hidden at the moment is found as well.
Handle<Actor> ModelOf(const Node& node) {
    return node.GetComponentInChildren<Actor>(engine::Inactive::Include);
}

}  // namespace

void RunAnimator::OnStart() {
    m_model = ModelOf(ObjectOf(InputGameObject, *this));
    const int animation = AnimationID.Get();
    // With a negative id nothing new plays, but OnUpdate may still wait for whatever the model is
    // playing already.
    if (m_model && animation >= 0) {
        Play(*m_model, animation, AnimationSpeed.Get());
    }
}

TaskStatus RunAnimator::OnUpdate() {
    // The model is tested at every update: if it goes away during the wait, the task succeeds
    // rather than running on.
    if (WaitAnimationUtilEnd && m_model && m_model->CurrentAnimationID() > 0) {
        return TaskStatus::Running;
    }
    return TaskStatus::Success;
}

// The step that RunStoryAnimator overrides; finding the model and waiting for the end are common
// to both.
void RunAnimator::Play(Actor& model, int animation, float speed) {
    model.RunAnimator(animation, LeaveToIdle, speed);
}

void RunStoryAnimator::Play(Actor& model, int animation, float speed) {
    model.RunStoryAnimator(animation, LeaveToIdle, speed);
}

void IsAnimatorPlay::OnStart() {
    const Node& node = ObjectOf(targetGameObject, *this);
    // Cleared first, so that a restart on another object cannot keep the animator of the last run.
    m_animator = nullptr;
    if (const Handle<Actor> model = ModelOf(node); model && model->AnimControl()) {
        m_animator = model->AnimControl()->ThisAnimator();
    }
    if (!m_animator) {
        m_animator = node.GetComponent<engine::Animator>();
    }
    const int frame = frameIndex.Get();
    const int count = frameCount.Get();
    // Normalized time counts whole plays of the state, so 1 is the end of the first play.
    if (frame == -1) {
        m_check_point = 1;
    } else if (count == 0) {
        // A frame of no count is never reached.
        m_check_point = std::numeric_limits<float>::infinity();
    } else {
        // Frame 15 of 30 gives 0.5. Without the casts the integer division would give 0, and the
        // test would pass at once.
        m_check_point = static_cast<float>(frame) / static_cast<float>(count);
    }
}

TaskStatus IsAnimatorPlay::OnUpdate() {
    if (!m_animator) {
        engine::LogWarning("Animator is null");
        return TaskStatus::Failure;
    }
    const int layer = index.Get();
    // The layer is read at every update, as the variable may change while the task runs, and is
    // checked before it is used to ask for a state.
    if (layer < 0 || layer >= m_animator->LayerCount()) {
        engine::LogWarning("{0}: the animator has no layer {1}", Info().name, layer);
        return TaskStatus::Failure;
    }
    return m_animator->CurrentState(layer).normalized_time >= m_check_point ? TaskStatus::Success
                                                                            : TaskStatus::Running;
}

void EnableAnimator::OnStart() {
    ActionSystem::EnableAnimation(ObjectOf(InputGameObject, *this));
}

void PauseAnimator::OnStart() {
    if (const Handle<GameLogic::Creature> creature = GetNode().GetComponentInParents<GameLogic::Creature>()) {
        creature->PauseAnimator(IsPause);
    }
}

void SwitchAnimator::OnStart() {
    // Anything but a controller, an object of another class included, leaves the animator as it is.
    const engine::Value held = runAnimatorCtrl.Get();
    // The cast yields null for an object that is no controller, and the test below then skips the
    // switch.
    auto* controller = held.Is<engine::ObjectRef>()
                           ? dynamic_cast<engine::AnimatorController*>(held.As<engine::ObjectRef>().Get())
                           : nullptr;
    const Handle<engine::Animator> animator =
        ObjectOf(currentGameObject, *this).GetComponent<engine::Animator>();
    if (controller && animator) {
        animator->SetController(engine::ShareOf(*controller));
    }
}

void SetAnimatorParams::OnStart() {
    if (const auto control = GetNode().GetComponentInChildren<ActorAnimator::ActorAnimControl>()) {
        control->SetSpeed(Speed.Get());
    }
}

void AnimatorSpeedPingPong::OnAwake() {
    m_model = ModelOf(GetNode());
}

void AnimatorSpeedPingPong::OnStart() {
    m_phase = 0;
    if (m_model) {
        // Both halves scale this speed, and OnBehaviorComplete restores it.
        m_speed = m_model->GetSpeed();
        m_started = true;
    }
}

// Each update moves one half along. With Duration 0.1, Now at 0 and updates 0.05 seconds apart, t
// is 0.5, 1, 0.5 and 1, and the fourth update succeeds. With Duration 0 it takes two updates: one
// stops the model, the next gives it full speed.
TaskStatus AnimatorSpeedPingPong::OnUpdate() {
    Now += engine::Time::Delta();
    // A half of no length is over at once.
    const float t = Duration > 0 ? std::min(Now / Duration, 1.0f) : 1.0f;
    // Both curves run from 0 to 1, so the speed falls from m_speed to 0 in the first half and
    // climbs back in the second.
    const float speed = m_phase == 0 ? m_speed * (1 - engine::Evaluate(kSlowDown, t))
                                     : m_speed * engine::Evaluate(kSpeedUp, t);
    if (m_model) {
        m_model->SetSpeed(speed);
    }
    if (t >= 1) {
        ++m_phase;
        // Time beyond the end of a half is dropped, so the next half starts from its beginning.
        Now = 0;
    }
    return m_phase > kLastPhase ? TaskStatus::Success : TaskStatus::Running;
}

void AnimatorSpeedPingPong::OnBehaviorComplete() {
    // A run that never began took no speed to give back.
    if (m_started && m_model) {
        m_model->SetSpeed(m_speed);
    }
}

CreateSceneModel::CreateSceneModel() = default;

CreateSceneModel::~CreateSceneModel() = default;

void CreateSceneModel::OnStart() {
    // Set before the load is asked for: a callback that came during LoadAsset would otherwise have
    // its result overwritten.
    m_status = TaskStatus::Running;
    // A restart uses the same loader again.
    if (!m_loader) {
        m_loader = std::make_unique<Loaders::AssetRefGameObjectLoader>();
    }
    // The loader dies with the task, and delivers nothing after it. A template that cannot come fails the
    // task: a tree waiting on it would wait for ever.
    m_loader->LoadAsset(
        _abUrl, "",
        [this](const engine::Values& args, const engine::Shared<engine::Template>& prefab) {
            OnLoaded(args, prefab);
        },
        {}, false, Loaders::eABLoadPriority::eMid, [this] { m_status = TaskStatus::Failure; });
}

void CreateSceneModel::OnLoaded(const engine::Values& /*args*/,
                                const engine::Shared<engine::Template>& prefab) {
    // The load may report back without a template; there is nothing to clone then.
    if (!prefab) {
        m_status = TaskStatus::Failure;
        return;
    }
    m_model = engine::Clone(prefab->Root(), _parentRoot);
    engine::Transform& placed = m_model->GetTransform();
    // The placement is local, hence relative to _parentRoot.
    placed.SetLocalPosition(_offset);
    placed.SetLocalEulerAngles(_offRotation);
    placed.SetLocalScale(_scale);
    m_status = TaskStatus::Success;
}

void CreateSceneModel::OnBehaviorComplete() {
    // There is no loader when the task never started.
    if (m_loader) {
        m_loader->Clear();
    }
}

// Shared between the task and the load callback. The task holds the only lasting reference, and
// the callback a weak one, so a late callback can tell that its run is gone.
struct CreateSceneObject::Load {
    TaskStatus status = TaskStatus::Inactive;
    Handle<GameLogic::DynamicObjBase> object;
    int animationID = 0;
    int poseID = 0;
};

void CreateSceneObject::OnStart() {
    // Each start makes a fresh record. This drops the one before, so a body that arrives late for
    // an earlier run finds its weak pointer expired and cannot touch the new status.
    m_load = std::make_shared<Load>();
    m_load->object = GetNode().GetComponentInChildren<GameLogic::DynamicObjBase>(engine::Inactive::Include);
    if (!m_load->object) {
        m_load->status = TaskStatus::Failure;
        return;
    }
    m_load->status = TaskStatus::Running;
    // Copied into the record because the callback does not capture the task, which may be gone by
    // then.
    m_load->animationID = animationID;
    m_load->poseID = poseID;
    const Handle<Node> holder = Node::Create("Model", parentTrans ? &parentTrans->GetNode() : nullptr);
    const Handle<Actor> model = holder->AddComponent<Actor>();
    const std::weak_ptr<Load> weak = m_load;
    // Set before LoadMainAsset, so that a body which is ready at once is reported too.
    model->SetBodyLoadCallback(
        [weak, model](ActorSystem::AttachmentSlot& slot, bool /*changeSkeleton*/) {
            const std::shared_ptr<Load> load = weak.lock();
            // Only the first report counts: once the status has left Running, later body loads on
            // this model do nothing here.
            if (!load || load->status != TaskStatus::Running) {
                return;
            }
            // The model is held by handle and may have been destroyed while its body was loading.
            if (slot.HasError() || !model) {
                load->status = TaskStatus::Failure;
                return;
            }
            load->status = TaskStatus::Success;
            model->SetAnimationPose(load->poseID, true, false);
            model->SetAnimator(load->animationID, false);
            // The scene object may have gone since the start; the task has succeeded all the same.
            if (const Handle<GameLogic::DynamicObjBase> object = load->object) {
                // Shown only now, after the pose and animation are set, and before its clips play.
                object->SetObjActive(true);
                if (const auto clips = object->GetNode().GetComponent<engine::ClipPlayer>()) {
                    clips->Play();
                }
            }
        },
        {});
    model->LoadMainAsset(modelID, false);
}

TaskStatus CreateSceneObject::OnUpdate() {
    // Without a record the task has not been started, which counts as a failure.
    return m_load ? m_load->status : TaskStatus::Failure;
}

}  // namespace TreeTasks
