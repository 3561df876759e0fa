/*
 * Keeps shared lists of enabled surfaces and carving obstacles, and answers navigation queries
 * from the newest surface that has a mesh. Changes mostly just set a dirty flag; Current, which
 * each query goes through, then hands the obstacle boxes to the mesh and updates it before the
 * answer. Disabling an obstacle also takes its box out of the meshes at once, because the catch-up
 * visits only obstacles that are still listed.
 */
#include "engine/nav/navigation.h"

#include <algorithm>

#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/math/rotation.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

struct World {
    std::vector<Handle<NavMeshSurface>> surfaces;
    std::vector<Handle<NavMeshObstacle>> obstacles;
    bool dirty = false;
};

World& TheWorld() {
    static World world;
    return world;
}

// Also sweeps out handles that no longer point at anything.
template <class T>
void Remove(std::vector<Handle<T>>& list, T* item) {
    std::erase_if(list, [item](const Handle<T>& handle) { return !handle || handle.Get() == item; });
}

// An address is unique only among living obstacles, so a box must be removed under this key before
// its obstacle is gone.
std::uint64_t KeyOf(const NavMeshObstacle& obstacle) {
    return reinterpret_cast<std::uintptr_t>(&obstacle);
}

// The size loses its sign, so a mirrored node still gets a proper box: size 2 at scale -3 gives a
// half extent of 3. Of the rotation only the yaw is kept, as NavBox holds no other.
NavBox BoxOf(const NavMeshObstacle& obstacle) {
    const Transform& transform = obstacle.GetTransform();
    const Vector3 scale = glm::abs(transform.WorldScale());
    return {.center = transform.TransformPoint(obstacle.Center()),
            .half_extents = glm::abs(obstacle.Size() * scale) * 0.5f,
            .yaw = transform.EulerAngles().y};
}

/// The mesh that answers, with every box in place.
NavMeshData* Current() {
    World& world = TheWorld();
    std::erase_if(world.surfaces, [](const Handle<NavMeshSurface>& surface) { return !surface; });
    NavMeshData* mesh = nullptr;
    // Surfaces are appended as they are enabled, so going backwards finds the newest first.
    for (auto at = world.surfaces.rbegin(); at != world.surfaces.rend() && !mesh; ++at) {
        mesh = (*at)->Mesh();
    }
    if (!mesh || !world.dirty) {
        return mesh;
    }
    // Cleared only once there is a mesh to carve, so changes made while there is none wait for
    // one.
    world.dirty = false;
    std::erase_if(world.obstacles, [](const Handle<NavMeshObstacle>& obstacle) { return !obstacle; });
    for (const Handle<NavMeshObstacle>& obstacle : world.obstacles) {
        mesh->SetObstacle(KeyOf(*obstacle), BoxOf(*obstacle));
    }
    mesh->Update();
    return mesh;
}

}  // namespace

namespace nav_world {

void MarkDirty() {
    TheWorld().dirty = true;
}

}  // namespace nav_world

void NavMeshSurface::Describe(Type<NavMeshSurface>& type) {
    type.Field("m_data", &NavMeshSurface::m_data);
}

void NavMeshSurface::DidEnable() {
    if (!m_data) {
        return;
    }
    try {
        m_mesh = std::make_unique<NavMeshData>(m_data->GetBytes());
    } catch (const Error& error) {
        // The surface stays unlisted, so queries go on with the others.
        LogError("{0}: {1}", GetNode().Name(), error.what());
        return;
    }
    TheWorld().surfaces.emplace_back(this);
    // A fresh mesh has none of the boxes yet, so the next query must set them.
    TheWorld().dirty = true;
}

void NavMeshSurface::DidDisable() {
    Remove(TheWorld().surfaces, this);
    m_mesh.reset();
}

void NavMeshObstacle::Describe(Type<NavMeshObstacle>& type) {
    type.Field("m_center", &NavMeshObstacle::m_center)
        .Field("m_size", &NavMeshObstacle::m_size)
        .Field("m_carving", &NavMeshObstacle::m_carving)
        .Field("m_carveOnlyStationary", &NavMeshObstacle::m_carve_only_stationary)
        .Field("m_moveThreshold", &NavMeshObstacle::m_move_threshold)
        .Field("m_timeToStationary", &NavMeshObstacle::m_time_to_stationary);
}

void NavMeshObstacle::SetCenter(Vector3 center) {
    m_center = center;
    nav_world::MarkDirty();
}

void NavMeshObstacle::SetSize(Vector3 size) {
    m_size = size;
    nav_world::MarkDirty();
}

void NavMeshObstacle::SetCarving(bool carving) {
    if (carving == m_carving) {
        return;
    }
    // Set before the callbacks run, because DidEnable reads it. Turning carving off needs
    // DidDisable alone, which takes the box out of the meshes.
    m_carving = carving;
    if (IsActiveAndEnabled()) {
        DidDisable();
        if (carving) {
            DidEnable();
        }
    }
}

void NavMeshObstacle::DidEnable() {
    if (m_carving) {
        TheWorld().obstacles.emplace_back(this);
        TheWorld().dirty = true;
    }
}

void NavMeshObstacle::DidDisable() {
    Remove(TheWorld().obstacles, this);
    for (const Handle<NavMeshSurface>& surface : TheWorld().surfaces) {
        if (surface && surface->Mesh()) {
            surface->Mesh()->RemoveObstacle(KeyOf(*this));
        }
    }
    TheWorld().dirty = true;
}

void NavMeshObstacle::DidMove() {
    nav_world::MarkDirty();
}

REGISTER_CLASS(NavMeshSurface, Component);
REGISTER_CLASS(NavMeshObstacle, Component);

namespace Navigation {

bool CalculatePath(Vector3 source, Vector3 target, int area_mask, NavMeshPath& path) {
    NavMeshData* mesh = Current();
    if (!mesh) {
        path.Clear();
        return false;
    }
    return mesh->CalculatePath(source, target, area_mask, path);
}

bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int area_mask) {
    NavMeshData* mesh = Current();
    if (!mesh) {
        // With no mesh, a cast counts as blocked right at its start.
        hit = {.position = source, .hit = true};
        return true;
    }
    return mesh->Raycast(source, target, area_mask, hit);
}

bool SamplePosition(Vector3 source, NavMeshHit& hit, float max_distance, int area_mask) {
    NavMeshData* mesh = Current();
    // Cleared first, so that the caller's old hit does not survive when there is no mesh.
    hit = {};
    return mesh && mesh->SamplePosition(source, max_distance, area_mask, hit);
}

bool FindClosestEdge(Vector3 source, NavMeshHit& hit, int area_mask) {
    NavMeshData* mesh = Current();
    hit = {};
    return mesh && mesh->FindClosestEdge(source, area_mask, hit);
}

bool HasMesh() {
    return Current() != nullptr;
}

}  // namespace Navigation
}  // namespace engine
