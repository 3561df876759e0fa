#include "camera/rig/tween_value.h"

#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(TweenFloat, engine::Component);

void TweenFloat::FrameStep() {
    mPassed += engine::Time::Delta();
    // A duration of 0 or less ends on the first step, and never divides by it.
    const float progress = Duration > 0 ? mPassed / Duration : 2;
    if (progress > 1) {
        SetEnabled(false);
        // Copies: either callback may replace both.
        const OnValueChange update = mOnUpdate;
        const OnFinish finish = mOnFinish;
        if (update) {
            update(mEnd);
        }
        if (finish) {
            finish();
        }
        return;
    }
    if (mOnUpdate) {
        mOnUpdate(engine::EaseBetween(mStart, mEnd, progress, EaseFunc));
    }
}

}  // namespace GameLogic
