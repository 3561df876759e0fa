/*
 * Gathers triangles, bakes them into navigation data and puts that data into a scene. Floor and
 * Box add their shapes through Quad and return the object, so calls chain. Bake's bytes are what
 * AddNavSurface takes.
 */
#include "support/engine/nav_builder.h"

#include "engine/assets/kinds/text_asset.h"
#include "engine/nav/nav_mesh_surface.h"

namespace support {

using engine::Vector3;

// The y of min and max is the world's z. The corners run so that (b - a) x (c - a) points up, as
// for the top of Box.
NavGeometry& NavGeometry::Floor(engine::Vector2 min, engine::Vector2 max, float y) {
    return Quad({min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y});
}

NavGeometry& NavGeometry::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // Taken before the insert, so that the indices count from this quad's own corners: a second
    // quad has first = 4 and adds 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    return *this;
}

NavGeometry& NavGeometry::Box(Vector3 min, Vector3 max) {
    Quad({min.x, max.y, min.z}, {min.x, max.y, max.z}, {max.x, max.y, max.z}, {max.x, max.y, min.z});
    Quad({min.x, min.y, min.z}, {min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, min.y, min.z});
    Quad({min.x, min.y, max.z}, {min.x, max.y, max.z}, {max.x, max.y, max.z}, {max.x, min.y, max.z});
    Quad({min.x, min.y, min.z}, {min.x, max.y, min.z}, {min.x, max.y, max.z}, {min.x, min.y, max.z});
    return Quad({max.x, min.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {max.x, min.y, max.z});
}

engine::Bytes NavGeometry::Bake(const engine::NavMeshBakeSettings& settings) const {
    return engine::BakeNavMesh(vertices, triangles, settings);
}

engine::Handle<engine::Node> AddNavSurface(const engine::Bytes& baked, engine::Handle<engine::Node> parent) {
    const engine::Handle<engine::Node> node = engine::Node::Create("NavMesh", parent);
    const auto surface = node->AddComponent<engine::NavMeshSurface>();
    // The data goes in while the surface is disabled, so that enabling it finds the data in place.
    surface->SetEnabled(false);
    surface->SetData(engine::MakeShared<engine::TextAsset>(baked));
    surface->SetEnabled(true);
    return node;
}

}  // namespace support
