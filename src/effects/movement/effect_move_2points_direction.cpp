/*
 * Moves an effect along a fixed direction frame by frame, without a tween, until it has gone past
 * a set distance. SetParams and SetupAction write the same speed, ease and distance fields, so the
 * later call wins. Run then puts the effect at the start and resets the clock, and FrameStep does
 * the moving, the speeding up and the ending.
 */
#include "effects/movement/effect_move_2points_direction.h"

#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {
namespace {

enum Entry : std::size_t { kStartSpeed = 1, kEndSpeed, kEase, kFacing, kDistance, kAccelerateTime };

}  // namespace

REGISTER_CLASS(EffectMove2PointsDirection, EffectMoveBase);

void EffectMove2PointsDirection::SetParams(const std::vector<int>& params) {
    // A short list keeps what it does not reach.
    const auto has = [&](Entry entry) { return params.size() > entry; };
    if (has(kStartSpeed)) {
        mStartSpeed = static_cast<float>(params[kStartSpeed]) * EffectMoveConfig::CMETER_TO_METER;
    }
    if (has(kEndSpeed)) {
        mEndSpeed = static_cast<float>(params[kEndSpeed]) * EffectMoveConfig::CMETER_TO_METER;
    }
    if (has(kEase)) {
        EaseFunc = params[kEase];
    }
    if (has(kFacing)) {
        IsRotated = params[kFacing] != 0;
    }
    if (has(kDistance)) {
        mDistance = static_cast<float>(params[kDistance]) * EffectMoveConfig::CMETER_TO_METER;
    }
    if (has(kAccelerateTime)) {
        mAccelerateTime = static_cast<float>(params[kAccelerateTime]) * EffectMoveConfig::MSEC_TO_SEC;
    }
}

// Takes the values as they are, without the scaling SetParams applies, and leaves the acceleration
// time alone. It has to come before Run, which places the effect at `pos`.
void EffectMove2PointsDirection::SetupAction(engine::Vector3 pos, engine::Vector3 forward, float dst,
                                             float startspeed, float endspeed, int ease) {
    mSrc = pos;
    mDir = forward;
    mDistance = dst;
    mStartSpeed = startspeed;
    mEndSpeed = endspeed;
    EaseFunc = ease;
    IsRotated = false;
}

void EffectMove2PointsDirection::Run() {
    RunInit();
    GetTransform().SetPosition(mSrc);
    // A linear ease or an acceleration time of 0 keeps this speed for the whole flight, as
    // FrameStep then never changes it.
    SetSpeed(mEndSpeed);
    mPassedTime = 0;
}

void EffectMove2PointsDirection::FrameStep() {
    if (mStep == MoveStep::eNone || mDistance <= 0) {
        return;
    }
    const float delta = engine::Time::Delta();
    mPassedTime += delta;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    // The test comes before the move, so the flight may overshoot by part of a step. With steps of
    // 1 and a distance of 2.5 it reaches 3, and the next frame ends it there.
    if (glm::length(position - mSrc) > mDistance) {
        EndOfAction(position, true);
        return;
    }
    if (EaseOf(EaseFunc) != engine::Ease::Linear && mAccelerateTime > 0) {
        const float t = mPassedTime / mAccelerateTime;
        // Past the acceleration time the end speed is taken directly, so the ease is not asked for
        // a value beyond 1.
        SetSpeed(t > 1 ? mEndSpeed : engine::EaseBetween(mStartSpeed, mEndSpeed, t, EaseOf(EaseFunc)));
    }
    transform.SetPosition(position + mDir * Speed() * delta);
}

}  // namespace GameEffects
