#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/tween/tweens.h"

namespace engine {
class CanvasGroup;
class Graphic;

// The first argument of each is the tween's target.
namespace Tweens {

Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration);
Tween MoveAnchoredAxis(RectTransform& rect, RectAxis axis, float end, float duration);
/// Changes the size delta.
Tween Resize(RectTransform& rect, Vector2 end, float duration);
Tween Recolor(Graphic& graphic, Color end, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace Tweens

}  // namespace engine
