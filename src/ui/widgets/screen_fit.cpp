/*
 * Fits nodes to the screen and plays a shrinking entrance. The two fitting components record their
 * node's original scale or position on waking and apply the screen's size on starting, so applying
 * it again works from the recorded value and does not add up. The tween widget instead measures
 * and animates its rectangle whenever it is enabled.
 */
#include "ui/widgets/screen_fit.h"

#include <algorithm>

#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(UIAdaption, engine::Component);
REGISTER_CLASS(UILocation, engine::Component);
REGISTER_CLASS(UITweenWidget, engine::Component);
REGISTER_CLASS(UIPathGet, engine::Component);

namespace {

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

}  // namespace

void UIAdaption::Describe(engine::Type<UIAdaption>& type) {
    type.Field("orgSize", &UIAdaption::orgSize)
        .Field("minValue", &UIAdaption::minValue)
        .Field("isCaculateMin", &UIAdaption::isCaculateMin);
}

void UIAdaption::DidWake() {
    mRectTransform = GetComponent<engine::RectTransform>();
    if (mRectTransform) {
        mPixel = mRectTransform->Size();
    }
    mSize = engine::Vector2(GetTransform().LocalScale());
}

// With a reference of 1280x720, a 1024x768 screen has the ratios 0.8 and about 1.07; the factor is
// 1.07, or 0.8 with isCaculateMin. A 320x180 screen gives 0.25, which minValue raises to 0.4.
void UIAdaption::Adaption() {
    const engine::Vector2 ratio = ScreenSize() / orgSize;
    const float factor =
        std::max(minValue, isCaculateMin ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y));
    GetTransform().SetLocalScale({mSize.x * factor, mSize.y * factor, 0});
}

void UILocation::Describe(engine::Type<UILocation>& type) {
    type.Field("orgSize", &UILocation::orgSize);
}

void UILocation::DidWake() {
    orgPosition = GetTransform().LocalPosition();
    // A position of 0 gives an infinite rate, and so 0 again.
    rateXY = orgSize / engine::Vector2(orgPosition);
}

// Dividing by the rate keeps the position's share of the screen: x = 320 of 1280 has rate 4, so a
// screen 1920 wide puts it at 480.
void UILocation::Location() {
    const engine::Vector2 position = ScreenSize() / rateXY;
    GetTransform().SetLocalPosition({position, 0});
}

void UITweenWidget::Describe(engine::Type<UITweenWidget>& type) {
    type.Field("ScaleFactor", &UITweenWidget::ScaleFactor)
        .Field("duration", &UITweenWidget::duration)
        .Field("EntryTweenEase", &UITweenWidget::EntryTweenEase)
        .Field("delay", &UITweenWidget::delay);
}

void UITweenWidget::DidEnable() {
    // Shown again before it shrank back, it must not take the enlarged size for its own.
    if (m_tween.IsAlive()) {
        m_tween.Kill();
    } else {
        // Measured only while no tween runs, when the rectangle has its resting size. OnAnimat
        // depends on it.
        StartSize = {GetComponent<engine::RectTransform>()->SizeDelta(), 0};
    }
    OnAnimat();
}

// A 200x100 rectangle with factor 1.5 jumps to 300x150 at once, stays there for the delay, and
// then shrinks back to 200x100.
void UITweenWidget::OnAnimat() {
    engine::RectTransform& rect = *GetComponent<engine::RectTransform>();
    const engine::Vector2 size(StartSize);
    rect.SetSizeDelta(size * ScaleFactor);
    m_tween = engine::Tweens::Resize(rect, size, duration).SetEase(EntryTweenEase).SetDelay(delay);
}

}  // namespace CSGUI
