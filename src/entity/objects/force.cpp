#include "entity/objects/force.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace GameLogic {

namespace {

/// How far before the end of its rise a body at the maximum height starts again: the last moments of the
/// rise, and then the fall.
constexpr float kTopRewind = 0.05f;

}  // namespace

Force::Force(float curHeight, float flyHeight, float flyTime, float bouncing, float maxHeight,
             engine::Ease ease, OnLandingEvent onLanding)
    : mOnLanding(std::move(onLanding)) {
    HitByImpluse(curHeight, flyHeight, flyTime, bouncing, maxHeight, ease);
    mLastFlyHeight = 0;
}

void Force::HitByImpluse(float curHeight, float flyHeight, float flyTime, float bouncing, float maxHeight,
                         engine::Ease ease) {
    mSpeed = 0;
    mCurHeight = curHeight;
    mHitFlyHeight = flyHeight;
    mFlyUpTimePass = 0;
    mFlyUpTime = flyTime;
    mBouncing = bouncing;
    mMaxHeight = maxHeight;
    mEaseFunc = ease;
    mUsefull = true;
}

float Force::Tick(float dt) {
    mFlyUpTimePass += dt;
    const float fraction = mFlyUpTime != 0 ? mFlyUpTimePass / mFlyUpTime : 1;
    float height = 0;
    if (fraction < 1) {
        // A rise that would pass the maximum stops there, or its end would be rewound to for ever.
        height = std::min(engine::EaseBetween(0, mHitFlyHeight, fraction, mEaseFunc), mMaxHeight);
        mCurHeight = height;
    } else {
        mSpeed += dt * sGravity;
        mCurHeight += mSpeed * dt;
        if (mCurHeight < 0) {
            mCurHeight = 0;
            Bounce();
            height = mCurHeight;
        } else {
            height = ReachTop(mCurHeight);
            mCurHeight = height;
        }
    }
    mLastFlyHeight = height;
    return height;
}

float Force::ReachTop(float y) {
    if (y > mMaxHeight) {
        mSpeed = 0;
        mFlyUpTimePass = mFlyUpTime - kTopRewind;
        return mMaxHeight;
    }
    return y;
}

void Force::Bounce() {
    const float next = std::fabs(mBouncing * mSpeed * mSpeed / (2 * sGravity));
    mSpeed = 0;
    if (next < sMinFloatHeight) {
        mUsefull = false;
        if (mOnLanding) {
            // The callback may drop this force: copy it first.
            const OnLandingEvent landing = mOnLanding;
            landing();
        }
        return;
    }
    mHitFlyHeight = next;
    mFlyUpTimePass = 0;
    mFlyUpTime *= mBouncing;
    mUsefull = true;
}

}  // namespace GameLogic
