#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace GameEffects {

enum class ePathPlane : int { XY = 0, XZ = 1 };
enum class ePathDistribution : int { Sin = 0 };

/// Helpers for authoring volleys of curves.
struct EffectBallisticsUtils {
    /// The point at `angle` degrees on a circle of `radius`.
    static engine::Vector2 Angle2PosV2(float angle, float radius);
    /// Member `index` of a volley of `group_count`: spread across `spread.x` for each member, raised by
    /// `spread.y` along a sine, on the plane. Zero for an unknown plane or a volley of one.
    static engine::Vector3 ApplySin(ePathPlane plane, engine::Vector2 spread, int index, int group_index,
                                    int group_count);
};

/// An authoring aid that marks a point while curves are drawn up. It does nothing in play, so that content
/// that carries it loads.
class EffectBallisticsDrawPoint : public engine::Component {};

}  // namespace GameEffects
