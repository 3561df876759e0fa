/*
 * Dresses and animates a scene figure and plays its skills, buff and effects. Pose, animation,
 * buff, effect and skill requests that come before _bodyLoadFinish is set are only stored in
 * members; later ones go on to the actor or creature at once. Attached effects are recorded by
 * hang point in _effectHandle, which is what the stop methods work from.
 */
#include "actions/runtime/action_manager.h"
#include "actor/uiscene/scene_effects.h"
#include "actor/uiscene/ui_actor.h"
#include "actor/uiview/figure_wear.h"
#include "actor/uiview/skill_preview.h"
#include "config/models/skill_model.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "net/messages/wire_structs.h"

namespace ActorSystem {

// Wearing is skipped only when both the id and the actor are unchanged, so a new actor gets the
// same weapon id put on again. An id with no attachment config for HP_LH is remembered but not
// worn.
void UIActor::LoadWeapon(int id) {
    if (!_actor || (id == _weaponID && _weaponActor == _actor)) {
        return;
    }
    _weaponID = id;
    if (ActorModelBuilder::GetAttachmentConfig(ActorModelBuilder::GetPartName(eBodyParts::HP_LH), id)) {
        WearWeapon(*_actor, id);
        _weaponActor = _actor;
    }
}

void UIActor::LoadAttachment(int part, int id) {
    if (_actor) {
        WearAttachment(*_actor, static_cast<eBodyParts>(part), id);
    }
}

void UIActor::SetPoseID(int poseID) {
    _poseID = poseID;
    if (_bodyLoadFinish && _actor) {
        _actor->SetAnimationPose(poseID, true, true);
    }
}

void UIActor::SetAnimation(int animationID) {
    _animationID = animationID;
    if (_bodyLoadFinish && _actor) {
        _actor->RunAnimator(animationID, false, 1.0f);
    }
}

void UIActor::SetAnimator(int poseID, int animationID) {
    SetPoseID(poseID);
    SetAnimation(animationID);
}

void UIActor::AddShaderName(const std::string& shadename) {
    _shader = shadename;
    if (_creature) {
        _creature->ReplaceShader(shadename);
    }
}

void UIActor::AddBuff(int buffID) {
    _buffID = buffID;
    if (!_bodyLoadFinish || !_creature) {
        return;
    }
    if (_Buffer) {
        // The buffer object is reused, so the old buff has to be removed under its old handle
        // before the assignment below overwrites that handle.
        _creature->RemoveBuffer(_Buffer->buff_handle);
    } else {
        _Buffer = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
    }
    _Buffer->buff_handle = _buffHandleID++;
    _Buffer->id = buffID;
    _creature->AddBuffer(_Buffer);
}

void UIActor::RemoveBuff() {
    if (_Buffer) {
        _buffID = -1;
        if (_creature) {
            _creature->RemoveBuffer(_Buffer->buff_handle);
        }
    }
}

std::int64_t UIActor::BuffHandle() const {
    return _Buffer ? _Buffer->buff_handle : -1;
}

void UIActor::PlayEffect(const std::string& hangPoint, int effectID, bool attach) {
    if (!_actor) {
        return;
    }
    if (!_bodyLoadFinish) {
        effectInfos[hangPoint] = effectID;
        return;
    }
    const int handle = _actor->PlayEffect(hangPoint, effectID, attach);
    // An effect that failed to start or is not attached is not recorded: StopEffect cannot reach
    // it, and an earlier effect at the same hang point is left alone.
    if (handle == -1 || !attach) {
        return;
    }
    if (const auto found = _effectHandle.find(hangPoint); found != _effectHandle.end()) {
        StopEffectHandle(found->second);
    }
    _effectHandle[hangPoint] = handle;
}

void UIActor::StopEffect(const std::string& hangPoint) {
    if (const auto found = _effectHandle.find(hangPoint); found != _effectHandle.end()) {
        const int handle = found->second;
        _effectHandle.erase(found);
        StopEffectHandle(handle);
    }
}

void UIActor::RemoveAllEffect() {
    // The map is emptied before the first stop, so _effectHandle no longer holds any handle that
    // is being stopped.
    for (const auto& [hang_point, handle] : std::exchange(_effectHandle, {})) {
        StopEffectHandle(handle);
    }
}

int UIActor::EffectHandle(const std::string& hangPoint) const {
    const auto found = _effectHandle.find(hangPoint);
    return found != _effectHandle.end() ? found->second : -1;
}

void UIActor::UseSkill(int animatorID, int skillID) {
    if (_bodyLoadFinish) {
        PlaySkillAction(skillID);
        return;
    }
    SkillID = skillID;
    AnimationtorID = animatorID;
}

bool UIActor::PlaySkillAction(int skillID) {
    _mConfig = ConfigData::SkillModel::Instance().GetSkill(skillID);
    _mAction = SkillActionOf(_mConfig);
    // The tests run left to right, so PreviewSkill is reached only with a skill row and an actor.
    // On failure mActionManager keeps its earlier value.
    if (!_mConfig || !_actor || !PreviewSkill(*_actor, skillID, true)) {
        return false;
    }
    mActionManager = _actor->GetNode().GetComponent<ActionSystem::ActionManager>();
    return true;
}

void UIActor::PlayAnimation() {
    // With _isWaitAnimationEnd set, a call made while an animation still runs is dropped, not
    // queued.
    if (_actor && (!_isWaitAnimationEnd || _actor->IsAnimationIdle())) {
        _actor->RunAnimator(_animationID, false, 1.0f);
    }
}

}  // namespace ActorSystem
