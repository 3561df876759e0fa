/*
 * Sends animation requests to the main slot first and then to the child slots that have animators
 * of their own. The setters store id, speed, controller index or pose in the builder before they
 * forward, so the values are kept even while no main slot is valid. FlushActorAnimtorPose later
 * replays stored state onto the slots. AddAnimatorSlot and RemoveAnimatorSlot maintain the list
 * that FanOut walks.
 */
#include <algorithm>

#include "actor/model/actor_model_builder.h"
#include "engine/scene/node.h"

namespace ActorSystem {

// Without a valid main slot nothing is called, not even on the child slots.
template <class Call>
void ActorModelBuilder::FanOut(const Call& call) {
    if (!isMainSlotVaild()) {
        return;
    }
    call(*_mainSlot);
    if (!_hasChildAnimator) {
        return;
    }
    // A call may change the list.
    const auto slots = _ownAnimatorSlot;
    for (const auto& [key, slot] : slots) {
        // The loop runs over a copy, so an entry may be out of date by its turn. FindSlot must
        // confirm the pointer before it is dereferenced, so this test has to stay first.
        if (FindSlot(key) == slot && slot->gameObject() && slot->gameObject()->ActiveSelf()) {
            call(*slot);
        }
    }
}

void ActorModelBuilder::AddAnimatorSlot(AttachmentSlot& slot) {
    if (&slot == _mainSlot.get()) {
        return;
    }
    // One entry per part name: a second slot with the same name replaces the first instead of
    // being called beside it.
    const auto existing = std::ranges::find(_ownAnimatorSlot, slot.BodyPartName,
                                            &std::pair<std::string, AttachmentSlot*>::first);
    if (existing != _ownAnimatorSlot.end()) {
        existing->second = &slot;
    } else {
        _ownAnimatorSlot.emplace_back(slot.BodyPartName, &slot);
    }
    _hasChildAnimator = true;
}

void ActorModelBuilder::RemoveAnimatorSlot(AttachmentSlot& slot) {
    std::erase_if(_ownAnimatorSlot, [&](const auto& entry) { return entry.first == slot.BodyPartName; });
    // The flag mirrors whether the list has entries, which lets FanOut skip the copy.
    if (_ownAnimatorSlot.empty()) {
        _hasChildAnimator = false;
    }
}

void ActorModelBuilder::SetAnimator(int animationID, bool leave, float speed, bool forceChagne) {
    _animationSpeed = speed;
    _animationID = animationID;
    FanOut([&](AttachmentSlot& slot) { slot.SetAnimator(animationID, leave, speed, forceChagne); });
}

void ActorModelBuilder::StopAnimator() {
    FanOut([](AttachmentSlot& slot) { slot.StopAnimator(); });
}

void ActorModelBuilder::SetAnimatorSpeed(float value) {
    _animationSpeed = value;
    FanOut([&](AttachmentSlot& slot) { slot.SetAnimatorSpeed(value); });
}

void ActorModelBuilder::SetSpeed(float speed) {
    _animationSpeed = speed;
    FanOut([&](AttachmentSlot& slot) { slot.SetSpeed(speed); });
}

void ActorModelBuilder::SetLeave(bool flag) {
    FanOut([&](AttachmentSlot& slot) { slot.SetLeave(flag); });
}

void ActorModelBuilder::SetTrigger() {
    FanOut([](AttachmentSlot& slot) { slot.SetTrigger(); });
}

void ActorModelBuilder::SetRuntimeAnimatorController(int index) {
    _runAnimatorIndex = index;
    FanOut([&](AttachmentSlot& slot) { slot.SetRuntimeAnimatorController(index); });
}

void ActorModelBuilder::SetActorAnimtorPose(int pose, bool customSet) {
    _poseID = pose;
    if (!isMainSlotVaild()) {
        return;
    }
    // The slots get the pose that modelPoseMgr reports, not the argument. With pose 3, customSet
    // false and a manager that reports 1 after its reset, _poseID goes from 3 to 1 and the slots
    // receive 1.
    if (customSet) {
        modelPoseMgr.SetCustonPose(pose);
    } else {
        modelPoseMgr.ResetSelectPose();
        _poseID = modelPoseMgr.poseID();
    }
    const int chosen = modelPoseMgr.poseID();
    FanOut([&](AttachmentSlot& slot) { slot.SetActorAnimtorPose(chosen); });
}

void ActorModelBuilder::FlushActorAnimtorPose() {
    if (!isMainSlotVaild()) {
        return;
    }
    const int pose = modelPoseMgr.poseID();
    _mainSlot->SetActorAnimtorPose(pose);
    // Only the main slot gets the stored animation again; child slots below get pose and trigger.
    _mainSlot->SetAnimator(_animationID, false, _animationSpeed, false);
    _mainSlot->SetTrigger();
    if (!_hasChildAnimator) {
        return;
    }
    const auto slots = _ownAnimatorSlot;
    for (const auto& [key, slot] : slots) {
        if (FindSlot(key) == slot && slot->gameObject() && slot->gameObject()->ActiveSelf()) {
            slot->SetActorAnimtorPose(pose);
            slot->SetTrigger();
        }
    }
}

void ActorModelBuilder::SetActorIdle(float idleId) {
    if (isMainSlotVaild()) {
        _mainSlot->SetIdle(idleId);
    }
}

void ActorModelBuilder::OnEndOFAnimation(int id) {
    // Negative ids become 0: -1 is stored as 0, 7 stays 7.
    _animationID = id < 0 ? 0 : id;
}

}  // namespace ActorSystem
