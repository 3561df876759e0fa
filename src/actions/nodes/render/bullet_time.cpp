/*
 * Slows the whole game through a single component on a named node. The free function finds or
 * creates that node and hands it the scale and duration; the component then sets the global time
 * scale, measures real time each frame and disables itself when the time is up. Disabling is what
 * restores normal speed, so each way of ending must go through it.
 */
#include "actions/nodes/render/bullet_time.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActionSystem {

REGISTER_CLASS(BulletTimeObj, engine::Component);
REGISTER_ACTION(BulletTimeAction);

void BulletTimeObj::Describe(engine::Type<BulletTimeObj>& type) {
    type.Field("ScaleTime", &BulletTimeObj::ScaleTime)
        .Field("Duration", &BulletTimeObj::Duration)
        .Field("RemoveTimePassed", &BulletTimeObj::RemoveTimePassed);
}

void BulletTimeObj::StartBulletTime(float scaleTime, float duration) {
    ScaleTime = scaleTime;
    Duration = duration;
    engine::Time::SetScale(1);
    RemoveTimePassed = engine::Time::Real();
    engine::Time::SetScale(scaleTime);
    // An earlier slow motion leaves the component disabled, and it must be enabled again for its
    // frame step to end this one.
    SetEnabled(true);
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::BULLETTIME_START);
}

void BulletTimeObj::FrameStep() {
    if (Duration <= 0) {
        SetEnabled(false);
        return;
    }
    // Started at real time 10 with a duration of 0.5, it ends on the first frame past 10.5,
    // whatever the scale.
    if (engine::Time::Real() - RemoveTimePassed > Duration) {
        // Sent before the disable, which is what puts the scale back to 1.
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::BULLETTIME_END);
        SetEnabled(false);
    }
}

void BulletTimeObj::DidDisable() {
    engine::Time::SetScale(1);
}

void BulletTimeAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    ScaleTime = record.ReadFloat();
    Duration = record.ReadFloat();
}

void BulletTimeAction::OnStart() {
    StartBulletTime(KindName(), ScaleTime, Duration);
}

void StartBulletTime(std::string_view who, float scaleTime, float duration) {
    // A scale of 0 is accepted: expiry is measured in real time, so it does not depend on the
    // stopped game clock.
    if (scaleTime < 0) {
        engine::LogError("{0}: a negative time scale {1} is refused", who, scaleTime);
        return;
    }
    engine::Handle<BulletTimeObj> slow_motion;
    // Reusing the node keeps one component in charge of the global scale, so a new request
    // replaces the running one instead of competing with it.
    if (const engine::Handle<engine::Node> holder = engine::Node::Find(BulletTimeObj::kNodeName)) {
        slow_motion = holder->GetComponent<BulletTimeObj>();
    } else {
        slow_motion =
            engine::Node::Create(std::string(BulletTimeObj::kNodeName))->AddComponent<BulletTimeObj>();
    }
    if (slow_motion) {
        slow_motion->StartBulletTime(scaleTime, duration);
    }
}

}  // namespace ActionSystem
