/*
 * Implements three simple creatures for staged scenes: one moved by tweens, one that wears a copy
 * of a template body, and one that is little more than a capsule. Each does its setup in DidWake
 * after the base class has woken, so the creature underneath is ready first. The moving one keeps
 * its tween and its moving flag in step, setting both when a move starts and clearing both when it
 * ends or is reset.
 */
#include "creatures/display/display_creatures.h"

#include "actor/model/actor.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace GameLogic {

namespace {

constexpr int kCommandLayers = 2;

}  // namespace

REGISTER_CLASS(MovieCreature, Creature);
REGISTER_CLASS(DummyCreature, Creature);
REGISTER_CLASS(Dummy, Creature);

void MovieCreature::Describe(engine::Type<MovieCreature>& /*type*/) {}

void MovieCreature::DidWake() {
    Creature::DidWake();
    // Set after the base class has woken, so that nothing done there can put the figure back on
    // the ground.
    mIsOnGround = false;
}

void MovieCreature::StartMoveTween(engine::Vector3 target, engine::Ease easeFunc, float moveSpeed,
                                   bool /*isOnGround*/) {
    // The old tween has to go first, or two tweens would pull the same transform towards different
    // targets.
    StopRunningTween();
    // With a speed-based tween the number is a speed and not a duration: 10 metres at a moveSpeed
    // of 2 take 5 seconds.
    KeepMoveTween(engine::Tweens::Move(ThisTransform(), engine::Space::World, target, moveSpeed)
                      .SetSpeedBased()
                      .SetEase(easeFunc)
                      .OnComplete(engine::Action(this, &MovieCreature::OnMoveTweenComplete)),
                  target);
    SetIsMoving(true);
}

void MovieCreature::OnMoveTweenComplete() {
    ForgetMoveTween();
    SetIsMoving(false);
}

void MovieCreature::ResetMoveTween() {
    ForgetMoveTween();
    SetIsMoving(false);
}

void DummyCreature::Describe(engine::Type<DummyCreature>& type) {
    type.Field("m_template", &DummyCreature::m_template);
}

void DummyCreature::DidWake() {
    Creature::DidWake();
    Initialize();
}

void DummyCreature::Initialize() {
    // An Actor already on the node is reused, so calling this again does not add a second one.
    engine::Handle<ActorSystem::Actor> model = GetNode().GetComponent<ActorSystem::Actor>();
    if (!model) {
        model = GetNode().AddComponent<ActorSystem::Actor>();
    }
    SetActor(model);
    InitialBehaviorTree(kCommandLayers);
    if (!m_template) {
        return;
    }
    const engine::Handle<engine::Node> body = engine::Clone(*m_template);
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    body->SetActive(true);
    model->SetMainAsset(body);
    if (const engine::Handle<engine::Transform> root = model->GetModelRoot()) {
        // KeepLocal keeps the body's local placement, so an offset set on the template carries
        // over to its place under the model root.
        body->GetTransform().SetParent(root, engine::Placement::KeepLocal);
    }
}

void DummyCreature::RunCommandAny(int id) {
    CommandAny(id, 0, {}, {}, {});
}

void DummyCreature::PlayAnimatorLoop(int animationID) {
    RunAnimator(animationID, false, 1.0f);
}

void DummyCreature::PlayAnimatorOnce(int animationID) {
    RunAnimator(animationID, true, 1.0f);
}

void Dummy::Describe(engine::Type<Dummy>& /*type*/) {}

void Dummy::DidWake() {
    Creature::DidWake();
    DOInitCharacterController();
}

engine::Collider* Dummy::ThisCollider() const {
    return _mDummyController.Get();
}

engine::Handle<engine::CapsuleCollider> Dummy::DOInitCharacterController() {
    _mDummyController = GetNode().GetComponent<engine::CapsuleCollider>();
    if (!_mDummyController) {
        _mDummyController = GetNode().AddComponent<engine::CapsuleCollider>();
    }
    return _mDummyController;
}

}  // namespace GameLogic
