/*
 * Plays one effect for a look and keeps a weak pointer to it, through which the later calls reach
 * it. OnStart either lets the effect ride a ballistics path or hangs it under the creature; OnStop
 * then lets it go to sleep, while OnRemove destroys it. An effect that has already gone makes
 * those calls skip it.
 */
#include "effects/states/state_effect_play_effect.h"

#include "actor/model/actor.h"
#include "effects/effect_move_base.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_move_creator.h"
#include "effects/states/state_effect_host.h"
#include "engine/scene/transform.h"

namespace GameEffects {
namespace {

constexpr int kEffectLayer = 0;

}  // namespace

void StateEffectPlayEffect::OnStart(IStateEffectHost& creature) {
    const engine::Handle<GameEffectMgr> manager = GameEffectMgr::Instance();
    const engine::Handle<EffectObject> effect =
        manager
            ? manager->PlayEffect(mEffectID, creature.StateEffectLODLevel(), kEffectLayer,
                                  eParticleLifeEndEvent::eDestroy, {}, true, GameEffectMgr::Priority::eMid)
            : nullptr;
    // `mEffectPtr` stays empty on this path, so stopping, removing and masking find no effect to
    // act on.
    if (!effect) {
        // The slot still counts as running until the buff ends.
        mIsRunning = false;
        return;
    }
    StateEffectBase::OnStart(creature);
    engine::Transform& transform = effect->GetTransform();
    if (!mBallistics.empty()) {
        if (const engine::Handle<EffectMoveBase> movement = EffectMoveCreator::CreateAttach(
                *effect, creature.HostMoveTarget(), mBallistics, mLayerIndex)) {
            movement->Run();
        }
    } else {
        effect->SetLocalScale(engine::Vector3(1, 1, 1));
        // The effect takes the body's local scale, or stays at 1 without a body.
        if (const engine::Transform* body = creature.HostBodyTransform()) {
            effect->SetLocalScale(body->LocalScale());
        }
        // The creature's own transform is the fallback when no hang point is named, there is no
        // model, or the model lacks the point.
        engine::Handle<engine::Transform> parent(&creature.HostTransform());
        if (!mHPName.empty()) {
            ActorSystem::Actor* actor = creature.StateActor();
            if (const engine::Handle<engine::Transform> point =
                    actor ? actor->GetAttachmentPoint(mHPName, false) : nullptr) {
                parent = point;
            }
        }
        // KeepLocal keeps the scale set above as a local one, so it now counts relative to the new
        // parent.
        transform.SetParent(parent, engine::Placement::KeepLocal);
    }
    manager->ApplyLocalTransform(mEffectID, transform);
    mEffectPtr = effect->ThisWeakPtr();
    if (!mEffect_guid.empty()) {
        mEffect_guid = GameEffectMgr::MarkGUID(creature.StateLookupID(), mEffect_guid, mLayerIndex);
        effect->userID = mEffect_guid;
    }
}

void StateEffectPlayEffect::OnStop() {
    if (const engine::Handle<EffectObjectBase> effect = mEffectPtr.Object()) {
        // An effect with a delay changes its animator state first and sleeps only after that
        // delay; the others are asked to sleep without one.
        if (effect->SleepDelay > 0) {
            effect->SetAnimatorState(0, true);
            effect->RequestSleepDelay(effect->SleepDelay, true);
        } else {
            effect->RequestSleep(false);
        }
    }
    mEffectPtr = {};
    StateEffectBase::OnStop();
}

void StateEffectPlayEffect::OnRemove() {
    if (const engine::Handle<EffectObjectBase> effect = mEffectPtr.Object()) {
        // Unmasking reaches the renderers through `mEffectPtr`, so it has to come before the
        // pointer is cleared.
        OnMask(false);
        effect->DestroyEffect();
    }
    mEffectPtr = {};
}

void StateEffectPlayEffect::OnMask(bool value) {
    // Repeated values stop here, so the renderers are touched only when the mask really changes.
    if (value == mIsMask) {
        return;
    }
    mIsMask = value;
    if (const engine::Handle<EffectObjectBase> effect = mEffectPtr.Object()) {
        effect->SetRenderersMasked(value);
    }
}

}  // namespace GameEffects
