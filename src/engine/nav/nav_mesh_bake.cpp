/*
 * Bakes a triangle mesh into the bytes of a tiled navigation mesh. BakeNavMesh checks the
 * settings, then a Baker validates the triangles, measures the map and derives the Recast
 * configuration that its tiles share. Each tile is voxelised with a border of neighbouring
 * geometry, filtered, eroded by the agent's radius and split into layers, which Detour's tile
 * cache builder compresses. The output is one header followed by the layers, each behind its size.
 * Bad input and failed build steps end in an Error.
 */
#include "engine/nav/nav_mesh_bake.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "engine/base/error.h"
#include "engine/nav/nav_mesh_format.h"
#include "engine/nav/nav_tile_compressor.h"

namespace engine {
namespace {

// One deleter for the three Recast types, so that each is freed by its own function, also when a
// later step throws.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
    void operator()(rcHeightfieldLayerSet* layers) const { rcFreeHeightfieldLayerSet(layers); }
};

template <class T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

// Rounds up, so a partly covered cell counts whole: a height of 1.9 in cells of 0.2 is 9.5 and
// takes 10.
int Cells(float length, float cell) {
    return static_cast<int>(std::ceil(length / cell));
}

// Copies memory as it stands, so whoever reads the bytes must agree on struct layout and byte
// order.
void Append(Bytes& bytes, const void* data, std::size_t size) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

void CheckSettings(const NavMeshBakeSettings& settings) {
    // Written as what must hold, so that not-a-number in one of these fails too. The radius and
    // the climb may be 0.
    const bool positive = settings.cell_size > 0 && settings.cell_height > 0 && settings.agent_height > 0 &&
                          settings.agent_radius >= 0 && settings.agent_max_climb >= 0;
    if (!positive || settings.tile_size < 8 || settings.tile_size > 200 || settings.agent_max_slope < 0 ||
        settings.agent_max_slope >= 90) {
        throw Error("navigation settings out of range");
    }
}

class Baker {
public:
    Baker(std::span<const Vector3> vertices, std::span<const int> triangles,
          const NavMeshBakeSettings& settings)
        : m_vertices(vertices), m_triangles(triangles), m_settings(settings) {
        // Later steps index the vertices without a check of their own, so a bad corner has to be
        // refused here.
        for (const int index : triangles) {
            if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
                throw Error("triangle corner {0} is not among the {1} vertices", index, vertices.size());
            }
        }
        if (triangles.size() % 3 != 0) {
            throw Error("{0} triangle corners are not a whole number of triangles", triangles.size());
        }
        // Starting from a real vertex keeps the origin out of the bounds of a map that lies
        // elsewhere. Without vertices the bounds are a single point, and the map still gets one
        // tile.
        m_min = m_max = vertices.empty() ? Vector3() : vertices.front();
        for (const Vector3& vertex : vertices) {
            m_min = glm::min(m_min, vertex);
            m_max = glm::max(m_max, vertex);
        }
        const float tile_length = settings.tile_size * settings.cell_size;
        m_tiles_x = std::max(1, Cells(m_max.x - m_min.x, tile_length));
        m_tiles_z = std::max(1, Cells(m_max.z - m_min.z, tile_length));
        // Each tile may yield up to kMaxLayersPerTile layers, and each layer counts against
        // kMaxTiles, so the grid has to fit the quotient.
        if (m_tiles_x * m_tiles_z > nav_format::kMaxTiles / nav_format::kMaxLayersPerTile) {
            throw Error("the map needs {0} x {1} tiles: make them larger", m_tiles_x, m_tiles_z);
        }
        m_config.cs = settings.cell_size;
        m_config.ch = settings.cell_height;
        m_config.walkableSlopeAngle = settings.agent_max_slope;
        m_config.walkableHeight = Cells(settings.agent_height, settings.cell_height);
        // Rounded down, while height and radius round up: the agent is never credited with a
        // higher step than it can take. A climb of 0.5 in cells of 0.2 is 2 cells.
        m_config.walkableClimb =
            static_cast<int>(std::floor(settings.agent_max_climb / settings.cell_height));
        m_config.walkableRadius = Cells(settings.agent_radius, settings.cell_size);
        m_config.maxEdgeLen = static_cast<int>(12 / settings.cell_size);
        m_config.maxSimplificationError = settings.max_edge_error;
        m_config.minRegionArea = 8 * 8;
        m_config.mergeRegionArea = 20 * 20;
        m_config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        m_config.tileSize = settings.tile_size;
        // The border must be wider than the erosion in BakeTile, or the walkable area would shrink
        // at every seam between tiles.
        m_config.borderSize = m_config.walkableRadius + 3;
        m_config.width = m_config.tileSize + m_config.borderSize * 2;
        m_config.height = m_config.width;
        // Cell counts go into unsigned chars in AppendLayer. A tile of 200 cells leaves room for a
        // radius of 24 cells, 200 + 2 * 27 = 254, but not for 25.
        if (m_config.width > 255) {
            throw Error("tiles of {0} cells with their border do not fit a layer", m_config.width);
        }
    }

    Bytes Bake() {
        nav_format::Header header;
        header.origin[0] = m_min.x;
        header.origin[1] = m_min.y;
        header.origin[2] = m_min.z;
        header.cell_size = m_settings.cell_size;
        header.cell_height = m_settings.cell_height;
        header.walkable_height = m_settings.agent_height;
        header.walkable_radius = m_settings.agent_radius;
        header.walkable_climb = m_settings.agent_max_climb;
        header.max_error = m_settings.max_edge_error;
        header.tile_size = m_settings.tile_size;
        header.tiles_x = m_tiles_x;
        header.tiles_z = m_tiles_z;

        // Gathered apart from the header, whose layer count is known only once all tiles are
        // baked.
        Bytes layers;
        for (int z = 0; z < m_tiles_z; ++z) {
            for (int x = 0; x < m_tiles_x; ++x) {
                header.layer_count += BakeTile(x, z, layers);
            }
        }
        Bytes bytes;
        Append(bytes, &header, sizeof header);
        bytes.insert(bytes.end(), layers.begin(), layers.end());
        return bytes;
    }

private:
    // Appends the tile's layers to `out` and returns how many there were; a tile with nothing
    // walkable adds none.
    int BakeTile(int tile_x, int tile_z, Bytes& out) {
        rcConfig config = m_config;
        const float tile_length = m_settings.tile_size * m_settings.cell_size;
        const float border = config.borderSize * config.cs;
        // Neighbours overlap by two borders. With 64 cells of 0.25 and a border of 5, tile 1
        // covers 14.75 to 33.25 from the map's edge instead of 16 to 32.
        config.bmin[0] = m_min.x + tile_x * tile_length - border;
        config.bmin[1] = m_min.y;
        config.bmin[2] = m_min.z + tile_z * tile_length - border;
        config.bmax[0] = m_min.x + (tile_x + 1) * tile_length + border;
        config.bmax[1] = m_max.y;
        config.bmax[2] = m_min.z + (tile_z + 1) * tile_length + border;

        const std::vector<int> triangles = TrianglesWithin(config.bmin, config.bmax);
        const int triangle_count = static_cast<int>(triangles.size() / 3);
        // The corners kept for this tile still index the whole map's vertices, so the full array
        // is passed along. It is read as packed floats, three to a vertex.
        const auto* vertices = reinterpret_cast<const float*>(m_vertices.data());
        const int vertex_count = static_cast<int>(m_vertices.size());

        const Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!rcCreateHeightfield(&m_context, *solid, config.width, config.height, config.bmin, config.bmax,
                                 config.cs, config.ch)) {
            throw Error("out of memory for the height field");
        }
        // Marking only touches triangles that are flat enough, so the rest must start out as
        // unwalkable. They are rasterised all the same and stand as obstacles.
        std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
        rcMarkWalkableTriangles(&m_context, config.walkableSlopeAngle, vertices, vertex_count,
                                triangles.data(), triangle_count, areas.data());
        rcRasterizeTriangles(&m_context, vertices, vertex_count, triangles.data(), areas.data(),
                             triangle_count, *solid, config.walkableClimb);
        // Order matters: this filter makes low obstacles walkable, and the next two only take
        // walkability away, at ledges and under low ceilings. Run last, it could restore what they
        // removed.
        rcFilterLowHangingWalkableObstacles(&m_context, config.walkableClimb, *solid);
        rcFilterLedgeSpans(&m_context, config.walkableHeight, config.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&m_context, config.walkableHeight, *solid);

        const Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        // Erosion keeps the agent's centre a radius away from walls and edges. It follows the
        // filters, since it measures from the areas they leave walkable.
        if (!rcBuildCompactHeightfield(&m_context, config.walkableHeight, config.walkableClimb, *solid,
                                       *compact) ||
            !rcErodeWalkableArea(&m_context, config.walkableRadius, *compact)) {
            throw Error("out of memory for the compact height field");
        }
        const Owned<rcHeightfieldLayerSet> set(rcAllocHeightfieldLayerSet());
        // Floors above one another land in separate layers. The border is cut off here, having
        // served the filters and the erosion.
        if (!rcBuildHeightfieldLayers(&m_context, *compact, config.borderSize, config.walkableHeight, *set)) {
            throw Error("the tile ({0}, {1}) has too many layers", tile_x, tile_z);
        }
        // Further layers are left out, which keeps the total within the budget checked in the
        // constructor.
        const int count = std::min(set->nlayers, nav_format::kMaxLayersPerTile);
        for (int i = 0; i < count; ++i) {
            AppendLayer(set->layers[i], tile_x, tile_z, i, out);
        }
        return count;
    }

    static void AppendLayer(const rcHeightfieldLayer& layer, int tile_x, int tile_z, int index, Bytes& out) {
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tile_x;
        // Detour's tile grid calls its second horizontal axis y; here it is z. The same goes for
        // miny and maxy below.
        header.ty = tile_z;
        header.tlayer = index;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // These casts lose nothing, because the constructor limits the width of a tile to 255
        // cells.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);

        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&NavTileCompressor(), &header, layer.heights, layer.areas,
                                                 layer.cons, &data, &size))) {
            throw Error("the layer {0} of tile ({1}, {2}) did not build", index, tile_x, tile_z);
        }
        // A fixed-width size goes in front of each layer, as compressed layers differ in length
        // and a reader needs it to find the next one.
        const std::int32_t size32 = size;
        Append(out, &size32, sizeof size32);
        Append(out, data, static_cast<std::size_t>(size));
        // Detour allocated the buffer, so Detour's own function must free it, after the copy.
        dtFree(data);
    }

    // Keeps triangles whose box meets the tile's in x and z. Height is not tested, as every tile
    // spans the map's full height. A box can meet the tile where its triangle does not;
    // rasterising clips such a triangle away.
    std::vector<int> TrianglesWithin(const float* min, const float* max) const {
        std::vector<int> within;
        for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
            const Vector3 a = m_vertices[m_triangles[i]];
            const Vector3 b = m_vertices[m_triangles[i + 1]];
            const Vector3 c = m_vertices[m_triangles[i + 2]];
            const Vector3 low = glm::min(a, glm::min(b, c));
            const Vector3 high = glm::max(a, glm::max(b, c));
            if (high.x < min[0] || low.x > max[0] || high.z < min[2] || low.z > max[2]) {
                continue;
            }
            // Recast walks on the side where (b - a) x (c - a) points up: turn the others over, so that
            // either winding counts.
            const Vector3 normal = glm::cross(b - a, c - a);
            // Corners (0, 0, 0), (1, 0, 0), (0, 0, 1) give a normal of (0, -1, 0), so the last two
            // are swapped. Vertical triangles stay as they are, being too steep either way.
            if (normal.y >= 0) {
                within.insert(within.end(), {m_triangles[i], m_triangles[i + 1], m_triangles[i + 2]});
            } else {
                within.insert(within.end(), {m_triangles[i], m_triangles[i + 2], m_triangles[i + 1]});
            }
        }
        return within;
    }

    // Views of the caller's arrays, which must outlive the Baker.
    std::span<const Vector3> m_vertices;
    std::span<const int> m_triangles;
    NavMeshBakeSettings m_settings;
    // False turns off Recast's logging and timers.
    rcContext m_context{false};
    // Shared by all tiles; BakeTile sets the bounds in a copy of its own.
    rcConfig m_config{};
    // Corners of the box around all vertices. The tile grid starts at m_min, which the header
    // stores as the origin.
    Vector3 m_min{};
    Vector3 m_max{};
    int m_tiles_x = 1;
    int m_tiles_z = 1;
};

}  // namespace

Bytes BakeNavMesh(std::span<const Vector3> vertices, std::span<const int> triangles,
                  const NavMeshBakeSettings& settings) {
    // Must come first: the constructor divides by the cell sizes.
    CheckSettings(settings);
    return Baker(vertices, triangles, settings).Bake();
}

}  // namespace engine
