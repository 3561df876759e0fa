// A path across a map through the engine's navigation, against the same query made of Detour directly. Both
// sides record the corners of their path.

#include <cstring>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/nav/nav_mesh_format.h"
#include "engine/nav/nav_tile_compressor.h"
#include "engine/nav/navigation.h"
#include "engine/scene/node.h"
#include "figure.h"
#include "support/engine/nav_builder.h"

namespace tolvane::bench {
namespace {

using engine::Vector3;

// World units along x and z. The wall loop starts at 16 and stops before 128, so there are seven
// walls, at z = 16, 32 and so on up to 112, each leaving 12 units open at one end.
constexpr float kSide = 128;
constexpr float kWallEvery = 16;
constexpr float kGap = 12;
// The ends stand 2 units inside opposite corners of the field, so every wall lies between them.
const Vector3 kFrom{2, 0, 2};
const Vector3 kTo{kSide - 2, 0, kSide - 2};

/// A square field crossed by walls that leave a gap at alternate ends, so that a path across winds through
/// all of them. Baked once.
const engine::Bytes& Map() {
    static const engine::Bytes baked = [] {
        support::NavGeometry geometry;
        geometry.Floor({0, 0}, {kSide, kSide});
        bool gap_at_end = true;
        // The first wall spans x 0 to 116 and is open at high x, the second spans 12 to 128 and is
        // open at low x, and so on in turn. Two neighbouring walls never open at the same end,
        // which forces a crossing of the field between them.
        for (float z = kWallEvery; z < kSide; z += kWallEvery) {
            const float from = gap_at_end ? 0 : kGap;
            const float to = gap_at_end ? kSide - kGap : kSide;
            geometry.Box({from, 0, z}, {to, 3, z + 1});
            gap_at_end = !gap_at_end;
        }
        return geometry.Bake();
    }();
    return baked;
}

// The surface is added before the loop and destroyed after it, so only the queries are timed. One
// path object takes every result, and the check afterwards sees the last one.
void EngineQuery(benchmark::State& state) {
    const engine::Handle<engine::Node> surface = support::AddNavSurface(Map());
    engine::NavMeshPath path;
    for (auto _ : state) {
        engine::Navigation::CalculatePath(kFrom, kTo, engine::Navigation::kAllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    // Seven walls mean at least seven turns, nine corners with the two ends. Fewer than 8 shows
    // that the query cut through walls or stopped early, and its time would mean nothing.
    if (path.status != engine::NavMeshPathStatus::Complete || path.corners.size() < 8) {
        state.SkipWithError("the path does not wind across the map");
    }
    RecordWork(path.corners.size());
    engine::DestroyNow(surface);
}

/// The baked layers in a tile cache, built into a mesh, as anybody using Detour would load them.
class DetourMesh {
public:
    static constexpr int kMaxNodes = 4096;
    static constexpr int kMaxPolys = 512;

    // Expects the bake's layout: a header, then for each layer a 32-bit byte count followed by
    // that many compressed bytes. The cache and the mesh must be initialised before layers are
    // added and tiles built.
    explicit DetourMesh(const engine::Bytes& baked) {
        engine::nav_format::Header header;
        std::memcpy(&header, baked.data(), sizeof header);
        dtTileCacheParams cache{};
        dtVcopy(cache.orig, header.origin);
        cache.cs = header.cell_size;
        cache.ch = header.cell_height;
        cache.width = header.tile_size;
        cache.height = header.tile_size;
        cache.walkableHeight = header.walkable_height;
        cache.walkableRadius = header.walkable_radius;
        cache.walkableClimb = header.walkable_climb;
        cache.maxSimplificationError = header.max_error;
        // Room for 8 layers per grid cell on average, rounded up to a power of two so that the
        // logarithm below is exact: 3 by 3 tiles give 72, hence 128.
        cache.maxTiles =
            static_cast<int>(dtNextPow2(static_cast<unsigned>(header.tiles_x * header.tiles_z * 8)));
        cache.maxObstacles = 1;
        m_cache->init(&cache, &m_allocator, &engine::NavTileCompressor(), &m_flags);

        dtNavMeshParams params{};
        dtVcopy(params.orig, header.origin);
        params.tileWidth = static_cast<float>(header.tile_size) * header.cell_size;
        params.tileHeight = params.tileWidth;
        const int tile_bits = static_cast<int>(dtIlog2(static_cast<unsigned>(cache.maxTiles)));
        params.maxTiles = 1 << tile_bits;
        // Tile and polygon bits share 22, which leaves 10 of a 32-bit reference for the salt, the
        // fewest that Detour accepts. With 128 tiles, 7 bits go to tiles and 15 to polygons, 32768
        // per tile.
        params.maxPolys = 1 << (22 - tile_bits);
        m_mesh->init(&params);
        m_query->init(m_mesh, kMaxNodes);

        std::size_t at = sizeof header;
        for (int i = 0; i < header.layer_count; ++i) {
            std::int32_t size = 0;
            std::memcpy(&size, baked.data() + at, sizeof size);
            at += sizeof size;
            // The cache takes ownership through DT_COMPRESSEDTILE_FREE_DATA and releases the block
            // with dtFree, so it has to come from dtAlloc.
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
            std::memcpy(data, baked.data() + at, static_cast<std::size_t>(size));
            at += static_cast<std::size_t>(size);
            m_cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        }
        // Adding a layer only stores it compressed; polygons appear in the mesh once the tile is
        // built here.
        for (int z = 0; z < header.tiles_z; ++z) {
            for (int x = 0; x < header.tiles_x; ++x) {
                m_cache->buildNavMeshTilesAt(x, z, m_mesh);
            }
        }
        // A polygon passes when it shares a flag with the include mask, so one with no flags would
        // be refused. Flags::process sets flag 1 on each for this reason.
        m_filter.setIncludeFlags(0xffff);
        m_filter.setExcludeFlags(0);
    }
    ~DetourMesh() {
        // The query points into the mesh, so it goes first.
        dtFreeNavMeshQuery(m_query);
        dtFreeNavMesh(m_mesh);
        dtFreeTileCache(m_cache);
    }
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;

    /// The number of corners.
    int FindPath(const Vector3& from, const Vector3& to) {
        // Half sizes of the search box: 1 unit to each side and 4 up and down.
        constexpr float kExtents[3] = {1, 4, 1};
        dtPolyRef start = 0;
        dtPolyRef end = 0;
        float start_point[3];
        float end_point[3];
        // Detour reads three floats from this address, so Vector3 must keep x, y and z adjacent.
        m_query->findNearestPoly(&from.x, kExtents, &m_filter, &start, start_point);
        m_query->findNearestPoly(&to.x, kExtents, &m_filter, &end, end_point);
        int poly_count = 0;
        m_query->findPath(start, end, start_point, end_point, &m_filter, m_polys, &poly_count, kMaxPolys);
        int corner_count = 0;
        m_query->findStraightPath(start_point, end_point, m_polys, poly_count, m_corners, nullptr, nullptr,
                                  &corner_count, kMaxPolys);
        // When the end cannot be reached, Detour still returns a path to the nearest polygon it
        // found. Only a path whose last polygon is the end's counts; a partial one, or none at
        // all, answers 0.
        return poly_count > 0 && m_polys[poly_count - 1] == end ? corner_count : 0;
    }

private:
    /// Every polygon walkable, as the bake marks them.
    struct Flags final : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
            for (int i = 0; i < params->polyCount; ++i) {
                areas[i] = 0;
                flags[i] = 1;
            }
        }
    };

    dtTileCacheAlloc m_allocator;
    Flags m_flags;
    dtTileCache* m_cache = dtAllocTileCache();
    dtNavMesh* m_mesh = dtAllocNavMesh();
    dtNavMeshQuery* m_query = dtAllocNavMeshQuery();
    dtQueryFilter m_filter;
    dtPolyRef m_polys[kMaxPolys];
    float m_corners[kMaxPolys * 3];
};

// Loading the mesh stays outside the loop, as the surface does on the engine's side. A failed
// search gives 0 corners and so fails the same check of 8.
void DetourQuery(benchmark::State& state) {
    DetourMesh mesh(Map());
    int corners = 0;
    for (auto _ : state) {
        corners = mesh.FindPath(kFrom, kTo);
        benchmark::DoNotOptimize(corners);
    }
    if (corners < 8) {
        state.SkipWithError("Detour finds no path that winds across the map");
    }
    RecordWork(static_cast<std::uint64_t>(corners));
}

}  // namespace

TOLVANE_FIGURE("path", 1.3, EngineQuery, DetourQuery);

}  // namespace tolvane::bench
