#pragma once

#include "effects/effect_move_base.h"

namespace GameEffects {

/// Flies from a start point along a direction until it is farther than a distance from the start, speeding
/// from a start to an end speed by an ease, then ends through the timeout callback. It never turns. Only
/// `SetupAction` gives it its start and direction.
class EffectMove2PointsDirection : public EffectMoveBase {
public:
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMove2PointsDirection; }

    /// Entries 1 and 2 the start and end speed in hundredths, 3 the ease code, 4 facing, 5 the distance in
    /// hundredths, 6 the acceleration time in milliseconds.
    void SetParams(const std::vector<int>& params) override;
    /// `forward` is not normalised: its length scales the speed. Facing goes off.
    void SetupAction(engine::Vector3 pos, engine::Vector3 forward, float dst, float startspeed,
                     float endspeed, int ease);
    void Run() override;
    void UpdateRotation() override {}

    int EaseFunc = static_cast<int>(engine::Ease::Linear);

private:
    void FrameStep() override;

    engine::Vector3 mSrc{0};
    float mDistance = 0;
    float mStartSpeed = 0;
    float mEndSpeed = 0;
    /// Seconds.
    float mAccelerateTime = 1;
    float mPassedTime = 0;
};

}  // namespace GameEffects
