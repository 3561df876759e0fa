#pragma once

#include "effects/effect_move_base.h"
#include "engine/tween/tween.h"

namespace GameEffects {

/// Flies straight from the start to the end point at its speed by an ease, and ends there through the
/// timeout callback, reporting the end point.
class EffectMove2PointsPath : public EffectMoveBase {
public:
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMove2PointsPath; }

    /// Entry 1 the speed in hundredths, 2 the ease code, 3 facing.
    void SetParams(const std::vector<int>& params) override;
    void SetPositions(engine::Vector3 start, engine::Vector3 end) override;
    /// Faces the end point once, when it faces its travel.
    void Run() override;

    int EaseFunc = static_cast<int>(engine::Ease::Linear);

protected:
    engine::Vector3 mSrc{0};
    engine::Vector3 mDest{0};

private:
    void OnArrived();
};

/// Homes on its target from the start point on, and ends through the collision callback when it hits.
/// With an ease other than linear its speed ramps up from a share of the set speed.
class EffectMove2PointsPathTrace : public EffectMove2PointsPath {
public:
    bool HasCollisionEvent() const override { return true; }
    bool IsTracing() const override { return true; }
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMove2PointsPathTrace; }

    /// Entries 1 to 3 as the straight flight; 4 the start speed's share of the speed in hundredths, 5 the
    /// share of the straight travel time that the ramp takes, in hundredths.
    void SetParams(const std::vector<int>& params) override;
    void Run() override;
    void Stop() override;
    /// The setter of the speed ramp.
    void ChangeSpeed(float t) { SetSpeed(t); }

    float StartSpeedRate = 0;
    float EaseT = 1;

protected:
    void DidDisable() override;
    void WillDestroy() override;

private:
    void FrameStep() override;
    /// The ramp belongs to this run only: a component handed out again must keep the speed it is given.
    void KillRamp();

    engine::Tween m_ramp;
};

}  // namespace GameEffects
