/*
 * Reads ground heights from the grid map and turns a navigation raycast into a yes or no on
 * whether a walk can go on, with the point it can reach.
 */
#include "scene/helpers/physics_util.h"

#include "scene/grid/grid_map.h"

namespace Common {

float PhysicsUtil::GetTerrainHeight(engine::Vector3 position) {
    float height = position.y;
    AStarPathFinder::GridMap::Instance().DetectGround(position.x, position.z, height);
    return height;
}

engine::Vector3 PhysicsUtil::GetTerrainPosition(engine::Vector3 position) {
    return {position.x, GetTerrainHeight(position), position.z};
}

bool PhysicsUtil::StraightLineCast(engine::Vector3 source, engine::Vector3 target, engine::NavMeshHit& hit,
                                   float validDistance2Edge, float minObstacleDistance) {
    if (!engine::Navigation::Raycast(source, target, hit)) {
        // No border was met, so only the area mask tells whether the end lies on the mesh.
        return hit.mask != 0;
    }
    const float distance = hit.distance;
    if (distance <= validDistance2Edge) {
        return false;
    }
    // Too near to pull back: the fraction below would exceed 1 and land behind the source.
    if (distance <= minObstacleDistance) {
        return true;
    }
    // For a hit at distance 2 and a gap of 0.05 the fraction is 0.025. Only the position moves;
    // hit.distance keeps the full length.
    hit.position = engine::Lerp(hit.position, source, minObstacleDistance / distance);
    return true;
}

bool PhysicsUtil::IsTwoPointConnected(engine::Vector3 source, engine::Vector3 end, engine::Vector3& result,
                                      float validDistance2Edge, float minObstacleDistance) {
    engine::NavMeshHit hit;
    const bool connected = StraightLineCast(source, end, hit, validDistance2Edge, minObstacleDistance);
    result = hit.position;
    return connected;
}

}  // namespace Common
