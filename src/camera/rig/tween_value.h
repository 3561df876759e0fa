#pragma once

#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace GameLogic {

/// A value that runs from a start to an end over a duration, reported to a callback each frame.
template <class T>
class TweenValue : public engine::Component {
public:
    using OnValueChange = engine::Delegate<void(T)>;
    using OnFinish = engine::Action;

    void StartTween(T start, T end) {
        mPassed = 0;
        mStart = start;
        mEnd = end;
        SetEnabled(true);
    }
    void SetCallbacks(OnValueChange cb, OnFinish fb) {
        mOnUpdate = std::move(cb);
        mOnFinish = std::move(fb);
    }

    float Duration = 0;
    engine::Ease EaseFunc = engine::Ease::OutQuad;

protected:
    float mPassed = 0;
    T mStart{};
    T mEnd{};
    OnValueChange mOnUpdate;
    OnFinish mOnFinish;
};

class TweenFloat final : public TweenValue<float> {
private:
    void FrameStep() override;
};

}  // namespace GameLogic
