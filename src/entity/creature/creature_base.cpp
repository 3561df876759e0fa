/*
 * Passes animation requests to the creature's actor model, changes materials across its node tree
 * and hands follower requests to the entity manager. Most model calls are gated by m_hasActor, so
 * commands are dropped without a model and queries return a fixed fallback value. Material
 * switching works from the scene node instead and needs no model. Follower calls fetch the manager
 * singleton each time and, once a follower has been created, identify the owner by this creature's
 * handle. The two despawn methods tie these together by releasing the model, the shadow and the
 * followers in one call.
 */
#include "entity/creature/creature_base.h"

#include "actor/anim/actor_anim_control.h"
#include "actor/model/actor.h"
#include "actor/model/forwarding.h"
#include "effects/materials/material_switcher.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/shadow_node.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {

using ActorSystem::Actor;

REGISTER_CLASS(CreatureBase, MovableSceneObject);

void CreatureBase::Describe(engine::Type<CreatureBase>& type) {
    type.Field("mDefaultAnimationID", &CreatureBase::mDefaultAnimationID);
}

CreatureBase::CreatureBase() = default;

engine::Collider* CreatureBase::ThisCollider() const {
    return _mCharacterController.Get();
}

ActorAnimator::ActorAnimControl* CreatureBase::BodyAnimator() const {
    // Both the flag and the handle must hold, so a set flag with an empty handle still gives null.
    return m_hasActor && m_actor ? m_actor->AnimControl().Get() : nullptr;
}

int CreatureBase::CurrentAnimationID() const {
    // -1 cannot be mistaken for a real animation, since 0 is the id RunAnimatorIdle plays.
    return m_hasActor ? m_actor->CurrentAnimationID() : -1;
}

bool CreatureBase::IsAnimationIdle() const {
    // False has two meanings: an animation other than idle is playing, or there is no model at
    // all.
    return m_hasActor && m_actor->IsAnimationIdle();
}

int CreatureBase::CurrentAnimationPose() const {
    // The fallback 0 is not distinct from a pose numbered 0, so this result alone does not tell
    // whether a model exists.
    return m_hasActor ? m_actor->CurrentAnimationPose() : 0;
}

void CreatureBase::SetAnimatorSpeed(float speed) {
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::SetAnimatorSpeed, speed);
    }
}

void CreatureBase::RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) {
    // The id test lets a result of CurrentAnimationID be passed straight back in: -1 stops here,
    // while 0 goes through to the model.
    if (m_hasActor && animationID >= 0) {
        ActorSystem::ForwardTo(m_actor, &Actor::RunAnimator, animationID, bLeaveState, PlaySpeed);
    }
}

void CreatureBase::StopAnimator() {
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::StopAnimator);
    }
}

void CreatureBase::ResetAnimation() {
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::ResetAnimation);
    }
}

void CreatureBase::SetAnimatorOverrideController(int id) {
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::SetAnimatorOverrideController, id);
    }
}

void CreatureBase::SetRuntimeAnimatorController(int id) {
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::SetRuntimeAnimatorController, id);
    }
}

void CreatureBase::SwitchToBornAnimator() {
    // Born and normal differ by the controller number sent along: 1 here, 0 in
    // SwitchToNormalAnimator.
    constexpr int kBornController = 1;
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::SwitchToBornAnimator, kBornController);
    }
}

void CreatureBase::SwitchToNormalAnimator() {
    constexpr int kNormalController = 0;
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::SwitchToNormalAnimator, kNormalController);
    }
}

void CreatureBase::SwitchToAnimator(int id, engine::CullingMode mode) {
    if (m_hasActor) {
        ActorSystem::ForwardTo(m_actor, &Actor::SwitchToAnimator, id, mode);
    }
}

void CreatureBase::SetAnimationPose(int iPose, bool trigger) {
    if (m_hasActor) {
        // The last argument is fixed to false, so callers of this class choose only the pose and
        // the trigger.
        ActorSystem::ForwardTo(m_actor, &Actor::SetAnimationPose, iPose, trigger, false);
    }
}

void CreatureBase::ReplaceAnimationID(int keyID, int valueID) {
    m_actor->ReplaceAnimationID(keyID, valueID);
}

void CreatureBase::RemoveAnimationID(int keyID) {
    m_actor->RemoveAnimationID(keyID);
}

std::int32_t CreatureBase::PlayEffect(const std::string& hangPoint, std::int32_t effectID, bool attach) {
    // Callers must be ready for -1 in place of an effect handle, as nothing is started in that
    // case.
    if (!m_hasActor || !m_actor) {
        return -1;
    }
    return m_actor->PlayEffect(hangPoint, effectID, attach);
}

void CreatureBase::SwitchMaterial(int id) {
    // Inactive nodes are included so that a part hidden now already has the changed material when
    // it is shown later. With no switcher in the tree the loop does nothing.
    for (const auto& switcher :
         GetNode().GetComponentsInChildren<GameState::Effect::MaterialSwitcher>(engine::Inactive::Include)) {
        switcher->Change(id);
    }
}

void CreatureBase::RestoreMaterial() {
    // The search must cover the same nodes as SwitchMaterial; leaving out inactive ones would keep
    // the switched material on hidden parts.
    for (const auto& switcher :
         GetNode().GetComponentsInChildren<GameState::Effect::MaterialSwitcher>(engine::Inactive::Include)) {
        switcher->Restore();
    }
}

void CreatureBase::CreateFollower(int index, int modelID, float speed, float radiu, bool follow) {
    // The singleton can be empty, and then the request is dropped without any sign to the caller.
    // The other follower methods follow the same rule.
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->CreateFollower(*this, index, modelID, speed, radiu, follow);
    }
}

void CreatureBase::SetFollowerSpeed(int key, float speed) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->SetFollowerSpeed(Handle(), key, speed);
    }
}

void CreatureBase::EnableFollow(int key, bool follow) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->EnableFollow(Handle(), key, follow);
    }
}

void CreatureBase::DestroyFollower(int key) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->DestroyFollower(Handle(), key);
    }
}

void CreatureBase::DestroyAllFollower() {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->DestroyAllFollower(Handle());
    }
}

void CreatureBase::EnableAllFollow(bool follow) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->EnableAllFollow(Handle(), follow);
    }
}

void CreatureBase::FollowerMount(int key, int mountID) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        // A mountID of 0 is the dismount request, which is what FollowerUnMount sends.
        manager->FollowerMount(Handle(), key, mountID);
    }
}

void CreatureBase::DODespawnSelf(float delay) {
    if (m_hasActor) {
        // Only the model is given the delay. With a delay of 2.0 the model receives 2.0, while the
        // shadow and the followers are released during this call.
        ActorSystem::ForwardTo(m_actor, &Actor::DespawnSelf, delay);
    }
    if (mShadowNode) {
        mShadowNode->Despawn();
    }
    // Dropping the handle after the despawn keeps a repeated call from despawning the same shadow
    // node twice.
    mShadowNode = {};
    DestroyAllFollower();
    mIsSelected = false;
}

void CreatureBase::DODespawnSelfImmediate() {
    if (m_hasActor) {
        // Uses the same model call as DODespawnSelf, with the delay fixed at zero.
        ActorSystem::ForwardTo(m_actor, &Actor::DespawnSelf, 0.0f);
    }
    if (mShadowNode) {
        mShadowNode->Despawn();
    }
    mShadowNode = {};
    DestroyAllFollower();
}

}  // namespace GameLogic
