#pragma once

#include <functional>

#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace GameLogic {

/// The rise, fall and bounces of a knocked-up body, in height above its ground. Each bounce rises less and
/// faster, until one would stay below `sMinFloatHeight`: then the body lands and the callback runs.
class Force {
public:
    using OnLandingEvent = std::function<void()>;

    static constexpr float sGravity = -10.0f;
    static constexpr float sMinFloatHeight = 0.25f;

    /// Heights in world units, the rise time in seconds. The rise never goes above `maxHeight`.
    Force(float curHeight, float flyHeight, float flyTime, float bouncing, float maxHeight, engine::Ease ease,
          OnLandingEvent onLanding);

    /// Starts over from `curHeight`, keeping the landing callback.
    void HitByImpluse(float curHeight, float flyHeight, float flyTime, float bouncing, float maxHeight,
                      engine::Ease ease);
    bool IsUseful() const { return mUsefull; }
    /// The height after `dt` more seconds.
    float Tick(float dt);
    /// The height kept below the maximum; at the maximum the body starts to fall.
    float ReachTop(float y);

    float CurrentHeight() const { return mCurHeight; }
    float LastFlyHeight() const { return mLastFlyHeight; }
    float FlyUpTime() const { return mFlyUpTime; }
    float HitFlyHeight() const { return mHitFlyHeight; }

private:
    void Bounce();

    engine::Vector3 mForceDir{0, 0, 0};
    /// Vertical, while falling.
    float mSpeed = 0;
    float mBouncing = 0;
    engine::Ease mEaseFunc = engine::Ease::Unset;
    float mMaxHeight = 0;
    float mHitFlyHeight = 0;
    float mLastFlyHeight = 0;
    float mFlyUpTime = 0;
    float mFlyUpTimePass = 0;
    float mCurHeight = 0;
    bool mUsefull = false;
    OnLandingEvent mOnLanding;
};

}  // namespace GameLogic
