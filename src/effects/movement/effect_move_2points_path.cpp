/*
 * Flies an effect from one point towards another in two ways. The plain kind hands the whole trip
 * to a tween, whose completion ends the action. The homing kind starts no such tween: it moves
 * through UpdateTrace in each frame, while an optional second tween changes only its speed. Both
 * need their parameters and positions before Run, which reads them to set up the flight.
 */
#include "effects/movement/effect_move_2points_path.h"

#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace GameEffects {
namespace {

enum Entry : std::size_t { kSpeed = 1, kEase, kFacing, kStartSpeedRate, kEaseT };

// Registration happens as a side effect of initialising this constant; nothing reads its value.
[[maybe_unused]] const bool kRegistered =
    EffectMoveBase::RegisterKind(EffectMoveType::eEffectMove2PointsPath,
                                 &EffectMoveBase::Make<EffectMove2PointsPath>) &&
    EffectMoveBase::RegisterKind(EffectMoveType::eEffectMove2PointsPathTrace,
                                 &EffectMoveBase::Make<EffectMove2PointsPathTrace>);

float Hundredths(int value) {
    return static_cast<float>(value) * EffectMoveConfig::CMETER_TO_METER;
}

}  // namespace

REGISTER_CLASS(EffectMove2PointsPath, EffectMoveBase);
REGISTER_CLASS(EffectMove2PointsPathTrace, EffectMove2PointsPath);

void EffectMove2PointsPath::SetParams(const std::vector<int>& params) {
    // A short list keeps what it does not reach.
    if (params.size() > kSpeed) {
        SetSpeed(Hundredths(params[kSpeed]));
    }
    if (params.size() > kEase) {
        EaseFunc = params[kEase];
    }
    if (params.size() > kFacing) {
        IsRotated = params[kFacing] != 0;
    }
}

void EffectMove2PointsPath::SetPositions(engine::Vector3 start, engine::Vector3 end) {
    mSrc = start;
    mDest = end;
}

void EffectMove2PointsPath::Run() {
    RunInit();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(mSrc);
    // This is the identity rotation; it clears the turn an earlier run may have left.
    transform.SetRotation(engine::Quaternion(1, 0, 0, 0));
    LastPosition = mSrc;
    // The tween is given only the end point, so the transform must already stand at the start.
    engine::Tweens::Move(transform, engine::Space::World, mDest, Speed())
        .SetSpeedBased()
        .SetEase(EaseOf(EaseFunc))
        .OnComplete(engine::Action(this, &EffectMove2PointsPath::OnArrived));
    if (IsRotated) {
        mDir = engine::Normalized(mDest - mSrc);
        // When start and end coincide there is no direction to look along, and the identity
        // rotation stays.
        if (mDir != engine::Vector3(0)) {
            transform.SetRotation(engine::LookRotation(mDir, engine::kUp));
        }
    }
}

void EffectMove2PointsPath::OnArrived() {
    EndOfAction(mDest, true);
}

void EffectMove2PointsPathTrace::SetParams(const std::vector<int>& params) {
    EffectMove2PointsPath::SetParams(params);
    if (params.size() > kStartSpeedRate) {
        StartSpeedRate = Hundredths(params[kStartSpeedRate]);
    }
    if (params.size() > kEaseT) {
        EaseT = Hundredths(params[kEaseT]);
    }
}

void EffectMove2PointsPathTrace::Run() {
    // A ramp left from an earlier run would go on writing its own speeds into this one.
    KillRamp();
    RunInit();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(mSrc);
    transform.SetRotation(engine::Quaternion(1, 0, 0, 0));
    LastPosition = mSrc;
    const float speed = Speed();
    if (EaseOf(EaseFunc) != engine::Ease::Linear && speed > 0) {
        // The end point serves only to time the ramp here. For 20 units at speed 10 with EaseT 0.5
        // the ramp takes 1 second, and a StartSpeedRate of 0.3 takes it from 3 to 10. A speed of 0
        // is kept out by the test above, since it divides.
        const float seconds = glm::length(mDest - mSrc) / speed * EaseT;
        m_ramp = engine::Tweens::Between(this, speed * StartSpeedRate, speed, seconds, [this](float value) {
                     ChangeSpeed(value);
                 }).SetEase(EaseOf(EaseFunc));
    }
}

void EffectMove2PointsPathTrace::Stop() {
    KillRamp();
    EffectMove2PointsPath::Stop();
}

void EffectMove2PointsPathTrace::DidDisable() {
    KillRamp();
    EffectMove2PointsPath::DidDisable();
}

// The ramp's callback holds `this`, so it is ended before the component goes away.
void EffectMove2PointsPathTrace::WillDestroy() {
    KillRamp();
    EffectMove2PointsPath::WillDestroy();
}

// Run calls this before any ramp exists too, so it also has to work on an empty tween. Clearing
// the handle keeps a later call from reaching the old ramp.
void EffectMove2PointsPathTrace::KillRamp() {
    m_ramp.Kill();
    m_ramp = {};
}

void EffectMove2PointsPathTrace::FrameStep() {
    if (mStep == MoveStep::eNone) {
        return;
    }
    UpdateTrace(engine::Time::Delta());
    UpdateRotation();
}

}  // namespace GameEffects
