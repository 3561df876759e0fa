#pragma once

#include "engine/base/delegate.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

// Shapes on the ground plane, where the 2D point (x, y) is the world's (x, z). Angles are in degrees unless
// a name says otherwise. Both tests of a shape also give a distance to sort hits by.

namespace GameLogic {

inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.29578f;

/// Hooks of the debug drawing, bound at start-up.
struct EasyCollider2DUtils {
    using GetHeightDelegate = engine::Delegate<bool(float x, float z, float& height)>;
    using DrawFanDelegate =
        engine::Delegate<void(engine::Vector3 center, engine::Vector3 forward, engine::Vector3 up,
                              engine::Color color, float radius, int angle)>;
    using DebugFanDelegate = DrawFanDelegate;
    using DrawCircleDelegate =
        engine::Delegate<void(engine::Vector3 center, engine::Color color, float radius)>;

    static inline GetHeightDelegate s_GetHeight;
    static inline DrawFanDelegate s_DrawFan;
    static inline DebugFanDelegate s_DebugFan;
    static inline DrawCircleDelegate s_DrawCircle;

    static void DoneInitialize() {}
    /// Binds the drawing hooks to the engine's debug lines.
    static void UseDebugLines();
    /// The ground height there, or 0.
    static float HeightAt(float x, float z);
};

class Circle {
public:
    void Setup(engine::Vector3 c, float r);
    /// Strictly inside; the distance is written only on a hit.
    bool Intersect(float x, float y, float& distance) const;
    bool IntersectCircle(engine::Vector3 input_point, float input_radius, float& distance) const;
    void DrawGizmos() const;

    engine::Vector2 Center() const { return center; }
    void SetCenter(engine::Vector2 value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

private:
    engine::Vector2 center{0};
    float radius = 0;
};

/// A circular sector; `forward` is taken to be a unit vector.
class Fan {
public:
    void Setup(engine::Vector3 c, engine::Vector3 f, float r, float angle_degrees);
    /// The distance is written whatever the answer; the angle is handed back untouched.
    bool Intersect(engine::Vector3 point, float& angle_value, float& distance) const;
    bool IntersectCircle(engine::Vector3 input_point, float input_radius, float& angle_value,
                         float& distance) const;
    /// Across the axis.
    engine::Vector2 Right() const { return {forward.y, -forward.x}; }
    void DrawGizmos() const;
    void DrawDebug() const;

    static float SegmentPointSqrDistance(engine::Vector2 x0, engine::Vector2 u, engine::Vector2 x);

    engine::Vector2 Forward() const { return forward; }
    void SetForward(engine::Vector2 value) { forward = value; }
    engine::Vector2 Center() const { return center; }
    void SetCenter(engine::Vector2 value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Angle() const { return angle; }
    /// Leaves the tested half-angle as Setup made it.
    void SetAngle(float value) { angle = value; }

private:
    engine::Vector2 center{0};
    engine::Vector2 forward{0};
    float radius = 0;
    float angle = 0;
    float theta = 0;
};

/// A rectangle turned about `center`; its middle lies at `offset` from it in its own frame.
class Rectangle {
public:
    void Setup(engine::Vector3 ct, engine::Vector2 of, float width, float height, float angle_degrees);
    /// Edges included; the distance is from the centre, written only on a hit.
    bool Intersect(engine::Vector3 point, float& distance) const;
    bool IntersectCircle(engine::Vector3 input_point, float input_radius, float& distance) const;
    void PointToRectangleSpace(float px, float py, float& tx, float& ty) const;
    engine::Vector2 Right() const;
    void DrawGizmos() const;

    engine::Vector2 Center() const { return center; }
    void SetCenter(engine::Vector2 value) { center = value; }
    engine::Vector2 Offset() const { return offset; }
    void SetOffset(engine::Vector2 value) { offset = value; }
    float Angle() const { return rad * kRadiansToDegrees; }
    void SetAngle(float degrees) { rad = degrees * kDegreesToRadians; }
    float Width() const { return right - left; }
    void SetWidth(float width);
    float Height() const { return top - bottom; }
    void SetHeight(float height);
    float Left() const { return left; }
    float RightEdge() const { return right; }
    float Bottom() const { return bottom; }
    float Top() const { return top; }

private:
    float rad = 0;
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    engine::Vector2 center{0};
    engine::Vector2 offset{0};
};

}  // namespace GameLogic
