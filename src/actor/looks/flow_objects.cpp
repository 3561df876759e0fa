/*
 * Motion for decorations and a UI element. Two components place a decoration relative to a target
 * in the late step: one recomputes its place every frame from the target's transform, the other
 * alternates between gliding to a trailing point and circling. Both take their orbit settings from
 * a config row and do nothing without a target. The third component interpolates position and
 * scale of a UI rectangle by elapsed time and rewinds when disabled.
 */
#include "actor/looks/flow_objects.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace ActorSystem {

REGISTER_CLASS(FlowObject, engine::Component);
REGISTER_CLASS(FollowObject, engine::Component);
REGISTER_CLASS(UpgradeFlow, engine::Component);

namespace {

using engine::Vector3;

constexpr float kSecondsPerMillisecond = 0.001f;
constexpr Vector3 kUp{0, 1, 0};
constexpr float kSameness = 0.00001f;
/// Farther than this from its follow point, a trailing object jumps rather than glides.
constexpr float kGlideReach = 1280;
constexpr float kJumpSeconds = 0.02f;
constexpr float kTrailingTurn = 75;
constexpr float kFullTurn = 360;

// The angle is converted because glm takes radians; the axis must have unit length.
engine::Quaternion Turn(float degrees, Vector3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

/// The first three entries, when the row has them.
bool ReadThree(const std::vector<float>& list, Vector3& to) {
    if (list.size() < 3) {
        return false;
    }
    to = {list[0], list[1], list[2]};
    return true;
}

}  // namespace

void FlowObject::Describe(engine::Type<FlowObject>& type) {
    type.Field("TargetTransform", &FlowObject::TargetTransform)
        .Field("Mode", &FlowObject::Mode)
        .Field("speedAround", &FlowObject::speedAround)
        .Field("radiusVect", &FlowObject::radiusVect)
        .Field("firstAngle", &FlowObject::firstAngle)
        .Field("speedSelf", &FlowObject::speedSelf);
}

void FlowObject::SetAroundInfo(const ConfigData::zhibaomodelconfig& config, float first) {
    cnf = &config;
    firstAngle = first;
    ReadThree(config.RevolvePos, radiusVect);
    speedAround = static_cast<float>(config.RevolveVel);
    if (Vector3 euler; ReadThree(config.ModelRotate, euler)) {
        GetTransform().SetEulerAngles(euler);
    }
    Mode = FlowMode::eRotateAround;
    // A zero spin speed in the row means a plain orbit, and speedSelf keeps its earlier value.
    if (config.RotateVel != 0) {
        speedSelf = static_cast<float>(config.RotateVel);
        Mode = FlowMode::eRotateSelfAndAround;
    }
    // A row with one show time only cannot blink.
    if (config.ShowTime.size() >= 2) {
        // Blinking depends on child order: the first child and its next sibling. With a single
        // child the second handle stays empty and is skipped.
        engine::Node* first_child = GetNode().FirstChild();
        hideObj = first_child;
        hideeffect = first_child ? first_child->NextSibling() : nullptr;
        // The row gives milliseconds: 1500 and 500 become 1.5 seconds shown and 0.5 hidden.
        showTime = static_cast<float>(config.ShowTime[0]) * kSecondsPerMillisecond;
        hideTime = static_cast<float>(config.ShowTime[1]) * kSecondsPerMillisecond;
        StartRoutine(ShowObject());
    }
}

void FlowObject::SetEnabled(bool isActive) {
    // Must come before valid changes: SetVisible ignores calls while valid is false, so the other
    // order would never hide the children.
    SetVisible(isActive);
    valid = isActive;
}

void FlowObject::SetVisible(bool show) {
    if (!valid) {
        return;
    }
    for (const engine::Handle<engine::Node>& child : {hideObj, hideeffect}) {
        if (child) {
            child->SetActive(show);
        }
    }
}

// Shows, waits, then starts HideObject, which starts this one again, so the pair loops. The loop
// keeps its timing while valid is false; only the switching is suppressed.
engine::Routine FlowObject::ShowObject() {
    SetVisible(true);
    co_await engine::Seconds(showTime);
    StartRoutine(HideObject());
}

engine::Routine FlowObject::HideObject() {
    SetVisible(false);
    co_await engine::Seconds(hideTime);
    StartRoutine(ShowObject());
}

void FlowObject::LateStep() {
    const engine::Transform* target = TargetTransform.Get();
    if (!target) {
        return;
    }
    engine::Transform& own = GetTransform();
    switch (Mode) {
        case FlowMode::eFollow:
            own.SetPosition(target->Position());
            break;
        case FlowMode::eFollowAndRotate:
            own.SetPosition(target->Position());
            own.SetRotation(target->Rotation());
            break;
        case FlowMode::eRotateAround:
            RotateAround();
            break;
        case FlowMode::eRotateSelfAndAround:
            RotateAround();
            // Multiplying on the right spins about the decoration's own up axis. At 50 degrees a
            // second, a frame of 0.02 seconds adds 1 degree.
            own.SetLocalRotation(own.LocalRotation() * Turn(speedSelf * engine::Time::Delta(), kUp));
            break;
    }
}

void FlowObject::RotateAround() {
    const engine::Transform& target = *TargetTransform;
    angle += engine::Time::Delta() * speedAround;
    // The first call replaces the step just added, so the orbit begins exactly at firstAngle.
    if (std::exchange(isFirst, false)) {
        angle = firstAngle;
    }
    // Computed from the whole angle, not from the last offset, so errors do not build up. With the
    // target upright, radiusVect (0, 1, 1) at 90 degrees gives (1, 1, 0): height kept, arm swung
    // round.
    offset = Turn(angle, target.Rotation() * kUp) * radiusVect;
    GetTransform().SetPosition(target.Position() + offset);
}

void FollowObject::Describe(engine::Type<FollowObject>& type) {
    type.Field("TargetTransform", &FollowObject::TargetTransform)
        .Field("Mode", &FollowObject::Mode)
        .Field("speedAround", &FollowObject::speedAround)
        .Field("radiusVect", &FollowObject::radiusVect)
        .Field("ChangeRadiusVect", &FollowObject::ChangeRadiusVect)
        .Field("moveTime", &FollowObject::moveTime);
}

void FollowObject::SetAroundInfo(const ConfigData::zhibaomodelconfig& config, float /*first*/) {
    cnf = &config;
    ReadThree(config.RevolvePos, radiusVect);
    speedAround = static_cast<float>(config.RevolveVel);
    if (Vector3 euler; ReadThree(config.ModelRotate, euler)) {
        GetTransform().SetEulerAngles(euler);
    }
}

void FollowObject::SetTargetTransform(engine::Handle<engine::Transform> target) {
    TargetTransform = target;
    // Copies, so later edits of radiusVect.x and z count only when ChangeRadiusVect is set. The
    // height is read directly each time.
    radius = radiusVect.x;
    myDeladyTime = radiusVect.z;
}

void FollowObject::SetEnabled(bool isActive) {
    GetNode().SetActive(isActive);
}

// Order matters: the first two steps act on the state the last one left in the previous frame.
// isMove picks between them, true for circling and false for trailing.
void FollowObject::LateStep() {
    if (!TargetTransform) {
        return;
    }
    RotateAround();
    DoMove();
    SetDelayTime();
}

void FollowObject::RotateAround() {
    if (!isMove) {
        return;
    }
    angle += speedAround;
    // The step that reaches angleMax is not carried out: at 1 degree a frame the object turns 359
    // times and the 360th frame ends the orbit. Clearing delayTime makes the target's standing
    // time count from zero again.
    if (angle >= angleMax) {
        dirMove = false;
        isMove = false;
        angle = 0;
        delayTime = 0;
        return;
    }
    // Turns from wherever the object is now, so the circle's radius is its present distance from
    // the target's axis, not `radius`.
    GetTransform().RotateAround(TargetTransform->Position(), TargetTransform->Rotation() * kUp, speedAround);
}

void FollowObject::DoMove() {
    if (isMove) {
        return;
    }
    const Vector3 forward = TargetTransform->Rotation() * engine::kForward;
    // Compares directions, so turning on the spot also triggers a glide. playerMove is last
    // frame's finding, as SetDelayTime runs afterwards.
    if (glm::distance(forward, perForward) >= kSameness || playerMove) {
        const Vector3 point = SetFollowPos();
        engine::Transform& own = GetTransform();
        const float glide = glm::distance(own.Position(), point) < kGlideReach ? moveTime : kJumpSeconds;
        engine::Tweens::Move(own, engine::Space::World, point, glide).SetEase(engine::Ease::Linear);
    }
    perForward = forward;
}

void FollowObject::SetDelayTime() {
    const Vector3 position = TargetTransform->Position();
    // perPos is renewed only when a move is noticed, so a drift too small to see in one frame adds
    // up until it counts.
    if (glm::distance(perPos, position) < kSameness) {
        playerMove = false;
        if (delayTime < myDeladyTime) {
            delayTime += engine::Time::Delta();
        } else {
            angleMax = kFullTurn;
            isMove = true;
        }
        return;
    }
    // Any movement breaks off an orbit and restarts the wait, which hands control back to DoMove.
    playerMove = true;
    angle = 0;
    isMove = false;
    delayTime = 0;
    perPos = position;
}

Vector3 FollowObject::SetFollowPos() {
    if (ChangeRadiusVect) {
        radius = radiusVect.x;
        myDeladyTime = radiusVect.z;
    }
    const engine::Transform& target = *TargetTransform;
    // The horizontal direction square to the target's forward. For an upright target facing +z it
    // is +x, and the 75 degree turn makes it about (0.26, 0, -0.97): mostly behind, a little to
    // the side.
    const Vector3 side = glm::cross(kUp, target.Rotation() * engine::kForward);
    const Vector3 dir = glm::normalize(Turn(kTrailingTurn, target.Rotation() * kUp) * side);
    Vector3 point = target.Position() + dir * radius;
    // The height is added along the world's y axis, however the target is tilted.
    point.y += radiusVect.y;
    return point;
}

void UpgradeFlow::Describe(engine::Type<UpgradeFlow>& type) {
    type.Field("flowLength", &UpgradeFlow::flowLength)
        .Field("flowTime", &UpgradeFlow::flowTime)
        .Field("startScale", &UpgradeFlow::startScale)
        .Field("endScale", &UpgradeFlow::endScale);
}

// Start and end are fixed here once; FrameStep writes the position every frame, so moves made by
// other code are overwritten.
void UpgradeFlow::DidWake() {
    m_rect = GetComponent<engine::RectTransform>();
    if (!m_rect) {
        return;
    }
    StartPos = m_rect->AnchoredPosition();
    DesPos = StartPos + engine::Vector2(0, flowLength);
    StartScale = {startScale, startScale};
    EndScale = {endScale, endScale};
    m_rect->SetLocalScale({startScale, startScale, 0});
}

void UpgradeFlow::FrameStep() {
    if (!m_rect) {
        return;
    }
    curFlowLength += engine::Time::Delta();
    // Clamped, so the element rests at its end values once the time is up; a flowTime of zero or
    // less goes there at once. With the defaults, 0.25 seconds gives t = 0.25: 2.5 up and a scale
    // of 0.625.
    const float t = flowTime > 0 ? std::clamp(curFlowLength / flowTime, 0.0f, 1.0f) : 1.0f;
    m_rect->SetAnchoredPosition(glm::mix(StartPos, DesPos, t));
    const engine::Vector2 scale = glm::mix(StartScale, EndScale, t);
    m_rect->SetLocalScale({scale.x, scale.y, 0});
}

// Rewinds position, scale and clock so that the next enabling plays from the start.
void UpgradeFlow::DidDisable() {
    if (!m_rect) {
        return;
    }
    m_rect->SetAnchoredPosition(StartPos);
    m_rect->SetLocalScale({startScale, startScale, 0});
    curFlowLength = 0;
}

}  // namespace ActorSystem
