/*
 * Makes tweens out of pairs of getter and setter, which ToProperty binds to a handle of the
 * target. Each function here only picks the pair that suits its property.
 */
#include "engine/canvas/canvas_tweens.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/graphic.h"

namespace engine::Tweens {
namespace {

// Going through std::invoke lets both pointers to members and lambdas serve as getter and setter.
template <class T, class Getter, class Setter, class V>
Tween ToProperty(T& target, Getter getter, Setter setter, V end, float duration) {
    // The lambdas outlive this call, so they capture a handle by value and not the reference.
    const Handle<T> self = target;
    return To(
        self, [=] { return std::invoke(getter, *self); }, [=](V now) { std::invoke(setter, *self, now); },
        end, duration);
}

}  // namespace

Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration) {
    return ToProperty(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end,
                      duration);
}

Tween MoveAnchoredAxis(RectTransform& rect, RectAxis axis, float end, float duration) {
    const auto get = [axis](RectTransform& self) { return self.AnchoredPosition()[IndexOf(axis)]; };
    // Reads the position anew at each step and replaces one axis, so that something else may move
    // the other axis meanwhile.
    const auto set = [axis](RectTransform& self, float now) {
        Vector2 position = self.AnchoredPosition();
        position[IndexOf(axis)] = now;
        self.SetAnchoredPosition(position);
    };
    return ToProperty(rect, get, set, end, duration);
}

Tween Resize(RectTransform& rect, Vector2 end, float duration) {
    return ToProperty(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

Tween Recolor(Graphic& graphic, Color end, float duration) {
    return ToProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    const auto get = [](Graphic& self) { return self.GetColor().a; };
    return ToProperty(graphic, get, &Graphic::SetAlpha, alpha, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    // The getter clamps, so a group with a stored alpha of 3 is read as 1.
    return ToProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

}  // namespace engine::Tweens
