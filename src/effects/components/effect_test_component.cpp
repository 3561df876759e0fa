/*
 * Fires an effect object along its movement and keeps the object for another shot. Fire starts a
 * routine that hooks this component into the movement and the particle controller, wakes the
 * particles and runs the movement. When the movement ends, by collision or timeout, the controller
 * is put to sleep, and its sleep callback then hides the effect's node. The callbacks have to be
 * in place before the wake-up and the run, because either may lead to them.
 */
#include "effects/components/effect_test_component.h"

#include "effects/effect_controller.h"
#include "effects/effect_move_base.h"
#include "effects/effect_object.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"

namespace GameEffects {

REGISTER_CLASS(EffectTestComponent, engine::Component);

void EffectTestComponent::Describe(engine::Type<EffectTestComponent>& type) {
    type.Field("pointA", &EffectTestComponent::pointA)
        .Field("pointB", &EffectTestComponent::pointB)
        .Field("mEffectObject", &EffectTestComponent::mEffectObject)
        .Field("HitEffect", &EffectTestComponent::HitEffect)
        .Field("Speed", &EffectTestComponent::Speed)
        .Field("Offset", &EffectTestComponent::Offset)
        .Method("Fire", &EffectTestComponent::Fire)
        .Method("RequestSleep", &EffectTestComponent::RequestSleep);
}

void EffectTestComponent::SetEffectObject(engine::Handle<EffectObject> effect) {
    // Setting the same effect again leaves it showing; only a different one hides its predecessor.
    if (mEffectObject && mEffectObject != effect) {
        mEffectObject->GetNode().SetActive(false);
    }
    mEffectObject = std::move(effect);
}

void EffectTestComponent::Fire() {
    StartRoutine(FireRoutine());
}

engine::Routine EffectTestComponent::FireRoutine() {
    co_await engine::NextFrame();
    const engine::Handle<EffectObject> effect = mEffectObject;
    if (!effect) {
        co_return;
    }
    Path = effect->GetComponent<EffectMoveBase>();
    if (Path) {
        // These replace the movement's default ending, which destroys the effect, so that the
        // object outlives the shot.
        Path->SetOnCollision({this, &EffectTestComponent::OnCollision});
        Path->SetOnTimeout({this, &EffectTestComponent::OnTimeout});
    }
    effect->TestInit();
    mParticleSystemController = effect->ParSysCtrl();
    if (const auto controller = mParticleSystemController) {
        // A controller without a sleep callback destroys the effect object once its particles
        // sleep; OnEffectSleep only hides it.
        controller->SetSleepCallback({this, &EffectTestComponent::OnEffectSleep});
        effect->GetNode().SetActive(true);
        controller->Wakeup(false);
    } else {
        effect->GetNode().SetActive(true);
    }
    const engine::Handle<EffectMoveBase> path = Path;
    // Without a movement or either point, the effect still plays, but where it stands.
    if (!path || !pointA || !pointB) {
        co_return;
    }
    // A homing movement gets its target only if pointB's node carries a creature; otherwise it
    // keeps the target it has.
    if (path->IsTracing()) {
        if (const engine::Handle<GameLogic::Creature> target =
                pointB->GetNode().GetComponent<GameLogic::Creature>()) {
            path->SetTracing(GameLogic::MoveTargetOf(target->ThisWeakPtr()));
        }
    }
    path->SetSpeed(Speed);
    const engine::Vector3 start = engine::LookRotation(pointA->Position(), pointA->Forward()) * Offset;
    path->SetPositions(start, pointB->Position());
    path->Run();
}

void EffectTestComponent::OnCollision(engine::Vector3 pos) {
    DoHitEffect(pos);
    SleepController();
}

void EffectTestComponent::OnTimeout(engine::Vector3 /*pos*/) {
    SleepController();
}

void EffectTestComponent::DoHitEffect(engine::Vector3 pos) {
    if (HitEffect) {
        // The hit effect is cloned for each hit, so the template itself is never moved.
        engine::Clone(HitEffect->GetNode())->GetTransform().SetPosition(pos);
    }
}

void EffectTestComponent::SleepController() {
    if (const auto controller = mParticleSystemController) {
        controller->Sleep();
    }
}

void EffectTestComponent::OnEffectSleep() {
    if (mEffectObject) {
        mEffectObject->GetNode().SetActive(false);
    }
}

void EffectTestComponent::RequestSleep() {
    if (mEffectObject) {
        mEffectObject->RequestSleep(true);
    }
}

}  // namespace GameEffects
