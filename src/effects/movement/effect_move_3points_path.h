#pragma once

#include <array>

#include "effects/effect_move_base.h"

namespace GameEffects {

/// Flies from the start over a raised middle point to the end, in straight segments or a curve through the
/// three points, and ends at the end point through the timeout callback.
class EffectMove3PointsPath : public EffectMoveBase {
public:
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMove3PointsPath; }

    /// Entry 1 the speed in hundredths, 2 the ease code, 3 facing, 4 the interpolation (0 straight segments,
    /// 1 a curve), 5 the middle point's height and 6 its place along the line, both in hundredths.
    void SetParams(const std::vector<int>& params) override;
    /// The middle point stands `MidHigh` above the line, at `MidT` of the way.
    void SetPositions(engine::Vector3 start, engine::Vector3 end) override;
    void Run() override;

    const std::array<engine::Vector3, 3>& Points() const { return Path; }

    int EaseFunc = static_cast<int>(engine::Ease::Linear);
    int mPathType = 1;
    float MidHigh = 2;
    float MidT = 0.5f;

protected:
    /// Where the flight ends, when its path is done.
    virtual void OnArrived();
    void FrameStep() override;

    std::array<engine::Vector3, 3> Path{};
};

/// The three-point flight that homes on its target once a share of its straight travel time has passed, and
/// ends through the collision callback. The members of a volley fan out sideways, the middle ones raised
/// most.
class EffectMove3PointsPathTrace : public EffectMove3PointsPath {
public:
    bool HasCollisionEvent() const override { return true; }
    bool IsTracing() const override { return true; }
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMove3PointsPathTrace; }

    /// Entries 1 to 6 as the three-point flight, at least 7 entries; 7 the share of the travel time before
    /// homing, in hundredths (a negative share takes `MidT`); 8 and 9 the volley's sideways and upward
    /// spread in hundredths.
    void SetParams(const std::vector<int>& params) override;
    void AcceptGroup(int index, int count) override;
    void Run() override;

    float TraceT = -1;
    float HorizontalSplit = 2;
    float VerticalSplit = 2;

private:
    void OnArrived() override;
    void FrameStep() override;

    /// Seconds.
    float RealTraceT = 0;
    float TimePassed = 0;
};

}  // namespace GameEffects
