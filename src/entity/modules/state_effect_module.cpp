/*
 * Carries the requests of the state effect manager over to the creature. The manager knows its
 * host only through the IStateEffectHost interface; these methods pass a call on to the creature
 * or to its visibility module and hold no state of their own. The creature pointer is used without
 * a check, so the creature object must exist for as long as the manager can call.
 */
#include "entity/modules/state_effect_module.h"

#include <string>

#include "actor/model/actor.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"

namespace EntityModule {

StateEffectModule::StateEffectModule(GameLogic::Creature& creature) : mCreature(&creature) {
    // Both members are built by the time this body runs, so the manager may already call back into
    // the host from OnAwake.
    mManager.OnAwake(*this, true);
}

bool StateEffectModule::IsHostAlive() const {
    // This asks a living object for its destroyed flag; it does not guard against a creature whose
    // memory is gone.
    return !mCreature->IsDestroyed();
}

ActorSystem::Actor* StateEffectModule::StateActor() const {
    // Callers get null for a creature without an actor, and `actor()` is not reached in that case.
    return mCreature->hasActor() ? mCreature->actor().Get() : nullptr;
}

bool StateEffectModule::IsStateVisible() const {
    return mCreature->IsVisible();
}

std::int32_t StateEffectModule::StateEntityType() const {
    return static_cast<std::int32_t>(mCreature->EntityType());
}

std::int32_t StateEffectModule::StateLookupID() const {
    return mCreature->objectLookupID();
}

std::uint8_t StateEffectModule::StateEffectLODLevel() const {
    return mCreature->EffectLODLevel();
}

engine::Transform& StateEffectModule::HostTransform() const {
    return mCreature->GetTransform();
}

engine::Transform* StateEffectModule::HostBodyTransform() const {
    return mCreature->BodyTransform();
}

engine::Vector3 StateEffectModule::HostBaseLocalScale() const {
    return mCreature->BaseLocalScale;
}

GameEffects::EffectMoveTarget StateEffectModule::HostMoveTarget() const {
    return GameLogic::MoveTargetOf(mCreature->ThisWeakPtr());
}

bool StateEffectModule::SupportAlphaModifier() const {
    return mCreature->visiblityModule().SupportAlphaModifier;
}

void StateEffectModule::SetSupportAlphaModifier(bool value) {
    // The visibility module owns this flag and writes it too: choosing a shader there replaces the
    // value set here.
    mCreature->visiblityModule().SupportAlphaModifier = value;
}

const ConfigData::shaderconfig* StateEffectModule::RuntimeShader() const {
    return mCreature->visiblityModule().RuntimeShader();
}

void StateEffectModule::InitRuntimeShader(const ConfigData::shaderconfig* row) {
    // A null row is allowed: it forgets the shader and turns alpha support on.
    mCreature->visiblityModule().InitRuntimeShader(row);
}

std::int32_t StateEffectModule::HostBodyID() const {
    return mCreature->BodyID();
}

void StateEffectModule::HostChangeBody(std::int32_t bodyID) {
    mCreature->ChangeBody(bodyID);
}

void StateEffectModule::HostCommandAny(int id, int param) {
    mCreature->CommandAny(id, param, {}, {}, {});
}

void StateEffectModule::HostRunAnimator(int animationID, bool leaveState, float speed) {
    mCreature->RunAnimator(animationID, leaveState, speed);
}

int StateEffectModule::HostCurrentAnimationID() const {
    return mCreature->CurrentAnimationID();
}

int StateEffectModule::HostCurrentAnimationPose() const {
    return mCreature->CurrentAnimationPose();
}

void StateEffectModule::HostSetAnimationPose(int pose, bool trigger) {
    mCreature->SetAnimationPose(pose, trigger);
}

void StateEffectModule::HostReplaceAnimationID(int keyID, int valueID) {
    mCreature->ReplaceAnimationID(keyID, valueID);
}

void StateEffectModule::HostRemoveAnimationID(int keyID) {
    mCreature->RemoveAnimationID(keyID);
}

bool StateEffectModule::HostIsMoving() const {
    return mCreature->IsMoving();
}

void StateEffectModule::HostSwitchMaterial(int id) {
    mCreature->SwitchMaterial(id);
}

void StateEffectModule::HostRestoreMaterial() {
    mCreature->RestoreMaterial();
}

void StateEffectModule::HostStartEmot(int iconIndex) {
    // The index goes out as decimal text, 12 as "12". HostEndEmot builds its text the same way, so
    // the same index names the same icon in both calls.
    mCreature->StartEmot(std::to_string(iconIndex), -1);
}

void StateEffectModule::HostEndEmot(int iconIndex) {
    mCreature->EndEmot(std::to_string(iconIndex));
}

}  // namespace EntityModule
