#pragma once

#include "engine/math/vector.h"
#include "engine/nav/navigation.h"

namespace Common {

/// Ground heights from the grid, and the straight cast along the navigation mesh.
class PhysicsUtil {
public:
    static constexpr float RayHeight = 200;
    static constexpr float RayDistance = 400;
    static constexpr float sValidDistance2Edge = 0.02f;
    static constexpr float sMinDistance2Edge = 0.05f;
    static constexpr float SampleRange = 0.25f;

    /// The position's own height where the grid has no ground.
    static float GetTerrainHeight(engine::Vector3 position);
    static engine::Vector3 GetTerrainPosition(engine::Vector3 position);

    /// Whether a walk from the source can go on towards the target: false when the end lies off the mesh, or
    /// when a border stops it within `validDistance2Edge`. A hit further away is pulled back towards the
    /// source by `minObstacleDistance`.
    static bool StraightLineCast(engine::Vector3 source, engine::Vector3 target, engine::NavMeshHit& hit,
                                 float validDistance2Edge, float minObstacleDistance);
    /// Gives the hit position whatever the answer.
    static bool IsTwoPointConnected(engine::Vector3 source, engine::Vector3 end, engine::Vector3& result,
                                    float validDistance2Edge, float minObstacleDistance);
    /// One turn added to a negative angle.
    static float GetAngle(float angle) { return angle < 0 ? angle + 360 : angle; }
};

}  // namespace Common
