#pragma once

#include <memory>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"

namespace engine {

enum class NavMeshPathStatus { Complete = 0, Partial = 1, Invalid = 2 };

struct NavMeshPath {
    /// The first is the start.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;

    void Clear() {
        corners.clear();
        status = NavMeshPathStatus::Invalid;
    }
};

struct NavMeshHit {
    Vector3 position;
    /// Points into the walkable side; zero where nothing was hit.
    Vector3 normal;
    float distance = 0;
    /// The bit of the area at the position; 0 off the mesh.
    int mask = 0;
    bool hit = false;
};

/// A box that cuts its footprint out of the mesh. In world space, turned about the vertical axis.
struct NavBox {
    Vector3 center;
    Vector3 half_extents;
    float yaw = 0;

    bool operator==(const NavBox&) const = default;
};

/// A baked mesh in use, with the boxes cut out of it. Made by NavMeshSurface.
class NavMeshData {
public:
    /// Raises FormatError for data that BakeNavMesh did not make.
    explicit NavMeshData(ByteView baked);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Keys are the caller's; adding a key again moves its box.
    void SetObstacle(std::uint64_t key, const NavBox& box);
    void RemoveObstacle(std::uint64_t key);
    /// Carves what is pending.
    void Update();

    bool CalculatePath(Vector3 source, Vector3 target, int area_mask, NavMeshPath& path);
    bool Raycast(Vector3 source, Vector3 target, int area_mask, NavMeshHit& hit);
    bool SamplePosition(Vector3 source, float max_distance, int area_mask, NavMeshHit& hit);
    bool FindClosestEdge(Vector3 source, int area_mask, NavMeshHit& hit);

private:
    struct Detour;

    /// Carves what is pending before a query.
    void UpdateIfDirty();

    template <class Obstacle, class Add>
    void AddObstacle(Obstacle& obstacle, const Add& add);

    std::unique_ptr<Detour> m_detour;
};

/// The queries over the meshes of the loaded scenes; the mesh made last answers. Boxes of NavMeshObstacle
/// components carve it from the very next query on. Points may lie somewhat above or below the mesh.
namespace Navigation {

inline constexpr int kAllAreas = -1;

/// True when a path was found, complete or partial.
bool CalculatePath(Vector3 source, Vector3 target, int area_mask, NavMeshPath& path);
/// Along the mesh. True when a border stopped the cast; otherwise the hit holds the end.
bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int area_mask = kAllAreas);
/// The nearest point of the mesh within that distance in space.
bool SamplePosition(Vector3 source, NavMeshHit& hit, float max_distance, int area_mask = kAllAreas);
/// The nearest border, wherever it is.
bool FindClosestEdge(Vector3 source, NavMeshHit& hit, int area_mask = kAllAreas);

/// Whether any mesh is loaded.
bool HasMesh();

}  // namespace Navigation
}  // namespace engine
