#pragma once

#include <vector>

#include "effects/effect_move_base.h"

namespace GameEffects {

/// Flies a path of a ballistics curve set placed between the start and the end point. With a target it
/// homes in once a share of its straight travel time has passed and ends through the collision callback;
/// without one it flies the whole path and ends through the timeout callback.
class EffectMovePath : public EffectMoveBase {
public:
    bool HasCollisionEvent() const override { return mTracing; }
    bool IsTracing() const override { return mTracing; }
    EffectMoveType ActionType() const override { return EffectMoveType::eEffectMovePath; }

    void DisableGameComponent() override;
    /// A target that is not valid turns homing off.
    void SetTracing(const EffectMoveTarget& target) override;
    void SetPositions(engine::Vector3 start, engine::Vector3 end) override;
    /// Places path `index` of the set, or one picked at random when there is no such path. Call after
    /// SetPositions.
    void Accept(std::shared_ptr<const EffectBallisticsConfig> config, int index) override;
    /// Without a curve set it flies straight from the start to the end point.
    void Run() override;
    void RunInit() override;

    void Initialize(int /*count*/) {}
    void RunMoveAction(int ease, int path_type, float trace);

    const std::vector<engine::Vector3>& Points() const { return mPath; }

private:
    void FrameStep() override;
    void OnArrived();

    std::vector<engine::Vector3> mPath;
    engine::Vector3 mStartPosition{0};
    engine::Vector3 mEndPosition{0};
    /// Horizontal and of unit length, from start to end.
    engine::Vector3 mForward{0};
    /// Seconds.
    float mRealTraceT = 0;
    bool mTracing = false;
    float mTimePassed = 0;
    int mEaseFunc = static_cast<int>(engine::Ease::Linear);
    int mPathType = 0;
    float mTraceT = 0;
};

}  // namespace GameEffects
