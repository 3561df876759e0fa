/*
 * Switches a wing attachment on and off by timer. SetWing reads the two durations and starts the
 * cycle, after which ShowWing and HideWing each schedule the other.
 */
#include "actor/model/actor_wing_ctrl.h"

#include "core/timing/scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(ActorWingCtrl, engine::Component);

namespace {

constexpr float kSecondsPerMillisecond = 0.001f;

}  // namespace

void ActorWingCtrl::SetWing(int wingId, ActorModelBuilder& builder) {
    if (isRuning) {
        return;
    }
    _modelBuilder = &builder;
    const ConfigData::wingshowconfig* row = ActorModelBuilder::GetWingShowConfig(wingId);
    if (!row || row->ShowTime.size() < 2) {
        return;
    }
    scheduler = GetNode().AddComponent<GameCore::Scheduler>();
    // The row holds milliseconds while the delays are in seconds: 1500 becomes 1.5.
    showTime = static_cast<float>(row->ShowTime[0]) * kSecondsPerMillisecond;
    hideTime = static_cast<float>(row->ShowTime[1]) * kSecondsPerMillisecond;
    isRuning = true;
    ShowWing();
}

void ActorWingCtrl::SetEnable(bool active) {
    // Must come before valid changes, because SetVisible does nothing while valid is false and a
    // hidden wing would stay hidden.
    SetVisible(true);
    valid = active;
}

void ActorWingCtrl::ShowWing() {
    SetVisible(true);
    if (scheduler) {
        scheduler->AddDelayCallback(showTime, {this, &ActorWingCtrl::HideWing});
    }
}

void ActorWingCtrl::HideWing() {
    SetVisible(false);
    if (scheduler) {
        scheduler->AddDelayCallback(hideTime, {this, &ActorWingCtrl::ShowWing});
    }
}

void ActorWingCtrl::SetVisible(bool show) {
    // Looked up on each switch, so a wing that is absent now is picked up on a later turn.
    AttachmentSlot* wing = _modelBuilder ? _modelBuilder->GetAttachment(eBodyParts::HP_WING) : nullptr;
    if (wing && wing->gameObject() && valid) {
        wing->gameObject()->SetActive(show);
    }
}

}  // namespace ActorSystem
