/*
 * Computes points on a circle and the offsets that fan a volley out along a sine arch, both
 * without any state, and registers an empty marker component.
 */
#include "effects/movement/effect_ballistics_utils.h"

#include <cmath>
#include <numbers>

#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(EffectBallisticsDrawPoint, engine::Component);

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

engine::Vector2 EffectBallisticsUtils::Angle2PosV2(float angle, float radius) {
    const float radians = angle * kDegreesToRadians;
    return {std::cos(radians) * radius, std::sin(radians) * radius};
}

engine::Vector3 EffectBallisticsUtils::ApplySin(ePathPlane plane, engine::Vector2 spread, int index,
                                                int /*group_index*/, int group_count) {
    // One member has no place along the spread: dividing by the count less one would give no number.
    if (group_count <= 1) {
        return {};
    }
    // With 5 members and a spread of (2, 1), width is 5, so indexes 0 to 4 land at -5, -2.5, 0,
    // 2.5 and 5, raised by 0, 0.71, 1, 0.71 and 0. An index outside 0 to group_count - 1 would
    // land beyond the ends.
    const float width = spread.x * static_cast<float>(group_count) * 0.5f;
    const float t = static_cast<float>(index) / static_cast<float>(group_count - 1);
    const float across = -width + (width + width) * t;
    const float raised = spread.y * std::sin(t * std::numbers::pi_v<float>);
    switch (plane) {
        case ePathPlane::XY:
            return {across, raised, 0};
        case ePathPlane::XZ:
            return {across, 0, raised};
    }
    return {};
}

}  // namespace GameEffects
