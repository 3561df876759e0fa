/*
 * Turns the bytes of a baked navigation mesh into a Detour tile cache and the mesh built from it,
 * then lets boxes carve that mesh and answers queries on it. Loading checks the header and each
 * layer before Detour sees them, adds the layers to the cache and only then builds the mesh tiles.
 * Setting or removing an obstacle files requests with the cache and marks the mesh dirty. The
 * path, ray, sample and edge queries start by applying such changes, so a query can cost a
 * rebuild. They share one query object and one meaning of an area mask: bit n admits polygons of
 * area n.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include "engine/base/error.h"
#include "engine/nav/nav_mesh_format.h"
#include "engine/nav/nav_tile_compressor.h"
#include "engine/nav/navigation.h"

namespace engine {
namespace {

// Both the cache's number of obstacle slots and the most pieces one box may be cut into, as each
// piece takes a slot of its own.
constexpr int kMaxObstacles = 2048;
// Size of the node pool of a path search. A search that runs out of nodes yields the best path it
// had, which then counts as partial.
constexpr int kMaxNodes = 4096;
// Length of the polygon and corner arrays that the queries keep on the stack. A longer polygon
// path is cut off there and reported as partial.
constexpr int kMaxPolys = 512;
/// How far from a point a query looks for the mesh, sideways and up or down.
constexpr float kSearchExtents[3] = {1.0f, 4.0f, 1.0f};
/// Bounds the passes of an update, so that damaged data cannot keep it going.
constexpr int kMaxUpdatePasses = 100'000;
/// A query visits every tile that its box touches, also where there is none: tiles shorter than this would
/// make the search box alone span thousands of them.
constexpr float kShortestTile = 0.1f;
/// Farther out, the tile of a point no longer has a number.
constexpr float kFarthestOrigin = 1e6f;

/// The walkable polygons get area 0, whose bit is 1 in an area mask.
struct AreaFlags final : dtTileCacheMeshProcess {
    // The cache calls this for a tile it has just rebuilt, before the tile joins the mesh. Query
    // filters test flags, not areas, so a polygon left without flags could not be found. Area 3
    // gets flag 8. The walkable area is 63 in Detour and would land on bit 15, hence the change to
    // 0 and flag 1.
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (areas[i] == DT_TILECACHE_WALKABLE_AREA) {
                areas[i] = 0;
            }
            flags[i] = static_cast<unsigned short>(1u << (areas[i] & 15));
        }
    }
};

/// Whether every connection of a layer's cells leads to a walkable cell inside the layer that is connected
/// back, as baked layers are. The tile builder follows them without looking, and one that leads out of the
/// layer or one way only sends it off its grid or around a contour of no corners.
bool ConnectionsAreSound(const dtTileCacheLayerHeader& layer, const unsigned char* cells) {
    // Directions 0 to 3 step to -x, +z, +x and -z, the order in which Detour numbers the
    // connection bits. Opposites are two apart, so (direction + 2) & 3 gives the way back: 0 leads
    // to 2, and 3 to 1.
    constexpr int kOffsetX[4] = {-1, 0, 1, 0};
    constexpr int kOffsetZ[4] = {0, 1, 0, -1};
    const int width = layer.width;
    const int depth = layer.height;
    // The cells come as three planes of one byte per cell: heights, areas, connections. The
    // heights are skipped. The caller must have checked that all three planes are there, since
    // nothing here knows the length of the data.
    const unsigned char* areas = cells + std::size_t{layer.width} * layer.height;
    const unsigned char* connections = areas + std::size_t{layer.width} * layer.height;
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            const int cell = x + z * width;
            for (int direction = 0; direction < 4; ++direction) {
                // Only the low four bits are links between cells of this layer. The high four mark
                // portals to neighbouring tiles and are not followed here.
                if ((connections[cell] & (1 << direction)) == 0) {
                    continue;
                }
                const int next_x = x + kOffsetX[direction];
                const int next_z = z + kOffsetZ[direction];
                // Has to come before `next` is used as an index. Without it, a link to -x from x =
                // 0 would read the last cell of the row before.
                if (next_x < 0 || next_z < 0 || next_x >= width || next_z >= depth) {
                    return false;
                }
                const int next = next_x + next_z * width;
                const int back = (direction + 2) & 3;
                if (areas[cell] == DT_TILECACHE_NULL_AREA || areas[next] == DT_TILECACHE_NULL_AREA ||
                    (connections[next] & (1 << back)) == 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool AllFinite(std::initializer_list<float> values) {
    return std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
}

/// Finite, and not turned inside out: the tile builder places the vertices of the layer's cells between them.
bool BoundsHold(const dtTileCacheLayerHeader& layer) {
    for (int axis = 0; axis < 3; ++axis) {
        // The finite test is needed besides the comparison: with a NaN, `>` is false and the
        // bounds would pass. Equal bounds are accepted, as in a flat layer.
        if (!AllFinite({layer.bmin[axis], layer.bmax[axis]}) || layer.bmin[axis] > layer.bmax[axis]) {
            return false;
        }
    }
    return layer.hmin <= layer.hmax;
}

// The smallest power of two not below the value: 800 gives 1024, 1024 stays, and 1 or less gives
// 1. Doubling would overflow above 2^30; the largest value asked for here is 2^17.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) {
        power <<= 1;
    }
    return power;
}

// Exact for powers of two, so 1024 gives 10; other values round up.
int Log2(int power) {
    int bits = 0;
    while ((1 << bits) < power) {
        ++bits;
    }
    return bits;
}

// Relies on x, y and z lying next to each other in Vector3. The pointer is good only as long as
// the vector it came from.
const float* Raw(const Vector3& vector) {
    return &vector.x;
}

Vector3 FromRaw(const float* values) {
    return {values[0], values[1], values[2]};
}

// The low 16 bits of the mask become the flags a polygon must share, matching what AreaFlags hands
// out. A mask of -1 admits all 16 flags, and 0 admits no polygon.
dtQueryFilter FilterOf(int area_mask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(area_mask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

// Owns the Detour objects along with the obstacles that carve them.
struct NavMeshData::Detour {
    struct Obstacle {
        NavBox box;
        // One entry for each piece the cache accepted. It is empty for a box that carves nothing,
        // which still stays listed with its key.
        std::vector<dtObstacleRef> refs;
    };

    // The cache keeps pointers to the allocator and to `process`, so both must outlive it. They
    // do, because the destructor's body frees the cache before the members go.
    dtTileCacheAlloc allocator;
    AreaFlags process;
    dtTileCache* cache = nullptr;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::map<std::uint64_t, Obstacle> obstacles;
    float tile_length = 1;
    /// Across the whole mesh, along its longer side.
    float width = 1;
    // Set when an obstacle changes and cleared by Update; UpdateIfDirty reads it.
    bool dirty = false;

    // Also runs when the constructor of NavMeshData throws halfway, with some pointers still null,
    // which Detour's free functions accept. The query goes first because it refers to the mesh.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        dtFreeTileCache(cache);
    }

    // Snaps a point to the mesh. Detour reports success with a reference of 0 when the box holds
    // no matching polygon, so both are tested. On failure the result is 0 and `nearest` is left as
    // it was.
    dtPolyRef Nearest(Vector3 point, const dtQueryFilter& filter, Vector3& nearest) const {
        dtPolyRef ref = 0;
        float found[3];
        if (dtStatusFailed(query->findNearestPoly(Raw(point), kSearchExtents, &filter, &ref, found)) ||
            !ref) {
            return 0;
        }
        nearest = FromRaw(found);
        return ref;
    }

    // The area of a polygon as a single mask bit: area 0 gives 1, area 3 gives 8. A null or stale
    // reference gives 0.
    int MaskOf(dtPolyRef ref) const {
        unsigned char area = 0;
        return ref && dtStatusSucceed(mesh->getPolyArea(ref, &area)) ? 1 << (area & 31) : 0;
    }
};

// Throws FormatError for data that does not hold together and Error when Detour cannot be set up.
// The checks go from header to layer to cells, each relying on the ones before it.
NavMeshData::NavMeshData(ByteView baked) : m_detour(std::make_unique<Detour>()) {
    nav_format::Header header;
    if (baked.size() < sizeof header) {
        throw FormatError("navigation data of {0} bytes is too short", baked.size());
    }
    std::memcpy(&header, baked.data(), sizeof header);
    // The order matters in places: each tile count is limited to 2^14 before the two are
    // multiplied, so the product stays within 2^28 and cannot overflow an int. A tile has at most
    // 255 cells a side because a layer stores its width and height in one byte each.
    const bool sane = header.magic == nav_format::kMagic && header.version == nav_format::kVersion &&
                      AllFinite({header.origin[0], header.origin[1], header.origin[2], header.cell_size,
                                 header.cell_height, header.walkable_height, header.walkable_radius,
                                 header.walkable_climb, header.max_error}) &&
                      header.cell_size > 0 && header.cell_height > 0 && header.walkable_height >= 0 &&
                      header.walkable_radius >= 0 && header.walkable_climb >= 0 && header.max_error >= 0 &&
                      header.tile_size > 0 && header.tile_size * header.cell_size >= kShortestTile &&
                      std::abs(header.origin[0]) <= kFarthestOrigin &&
                      std::abs(header.origin[1]) <= kFarthestOrigin &&
                      std::abs(header.origin[2]) <= kFarthestOrigin && header.tile_size <= 255 &&
                      header.tiles_x > 0 && header.tiles_z > 0 && header.tiles_x <= nav_format::kMaxTiles &&
                      header.tiles_z <= nav_format::kMaxTiles &&
                      header.tiles_x * header.tiles_z <= nav_format::kMaxTiles && header.layer_count >= 0;
    if (!sane) {
        throw FormatError("this is no navigation data of version {0}", nav_format::kVersion);
    }

    Detour& detour = *m_detour;
    dtTileCacheParams cache_params{};
    dtVcopy(cache_params.orig, header.origin);
    cache_params.cs = header.cell_size;
    cache_params.ch = header.cell_height;
    cache_params.width = header.tile_size;
    cache_params.height = header.tile_size;
    cache_params.walkableHeight = header.walkable_height;
    cache_params.walkableRadius = header.walkable_radius;
    cache_params.walkableClimb = header.walkable_climb;
    cache_params.maxSimplificationError = header.max_error;
    // Room for the full number of layers on each tile. A map of 10 by 10 tiles needs 800 places,
    // rounded up to 1024.
    cache_params.maxTiles = NextPowerOfTwo(header.tiles_x * header.tiles_z * nav_format::kMaxLayersPerTile);
    cache_params.maxObstacles = kMaxObstacles;
    detour.cache = dtAllocTileCache();
    detour.mesh = dtAllocNavMesh();
    detour.query = dtAllocNavMeshQuery();
    if (!detour.cache || !detour.mesh || !detour.query ||
        dtStatusFailed(
            detour.cache->init(&cache_params, &detour.allocator, &NavTileCompressor(), &detour.process))) {
        throw Error("out of memory for the navigation mesh");
    }

    detour.tile_length = header.tile_size * header.cell_size;
    detour.width = detour.tile_length * static_cast<float>(std::max(header.tiles_x, header.tiles_z));
    // A 32-bit polygon reference holds the tile, the polygon and a salt, and Detour refuses a mesh
    // with fewer than 10 bits of salt. That leaves 22 for the other two: 1024 tiles take 10 and
    // leave 12, or 4096 polygons a tile. The cap of 14 keeps at least 8 bits, or 256 polygons.
    const int tile_bits = std::min(Log2(cache_params.maxTiles), 14);
    dtNavMeshParams mesh_params{};
    dtVcopy(mesh_params.orig, header.origin);
    mesh_params.tileWidth = header.tile_size * header.cell_size;
    mesh_params.tileHeight = header.tile_size * header.cell_size;
    mesh_params.maxTiles = 1 << tile_bits;
    mesh_params.maxPolys = 1 << (22 - tile_bits);
    if (dtStatusFailed(detour.mesh->init(&mesh_params)) ||
        dtStatusFailed(detour.query->init(detour.mesh, kMaxNodes))) {
        throw Error("out of memory for the navigation mesh");
    }

    std::size_t at = sizeof header;
    for (int i = 0; i < header.layer_count; ++i) {
        std::int32_t size = 0;
        // `at` never passes the end of the data, so this unsigned difference cannot wrap round.
        if (baked.size() - at < sizeof size) {
            throw FormatError("navigation data ends in layer {0}", i);
        }
        std::memcpy(&size, baked.data() + at, sizeof size);
        at += sizeof size;
        dtTileCacheLayerHeader layer{};
        // A negative size fails the first comparison, before the second one casts it to an
        // unsigned type.
        if (size < static_cast<std::int32_t>(sizeof layer) ||
            baked.size() - at < static_cast<std::size_t>(size)) {
            throw FormatError("navigation data ends in layer {0}", i);
        }
        std::memcpy(&layer, baked.data() + at, sizeof layer);
        const std::size_t cells = std::size_t{layer.width} * layer.height;
        // The exact size must be settled before ConnectionsAreSound, which reads the cells it
        // vouches for: a layer of 32 by 32 cells needs 3072 bytes after the aligned header.
        // Requiring maxx below the width and maxy below the height also rules out a layer without
        // cells.
        const bool fits = layer.magic == DT_TILECACHE_MAGIC && layer.version == DT_TILECACHE_VERSION &&
                          layer.tx >= 0 && layer.tx < header.tiles_x && layer.ty >= 0 &&
                          layer.ty < header.tiles_z && layer.tlayer >= 0 &&
                          layer.tlayer < nav_format::kMaxLayersPerTile && layer.maxx < layer.width &&
                          layer.maxy < layer.height && BoundsHold(layer) &&
                          static_cast<std::size_t>(size) == dtAlign4(sizeof layer) + cells * 3 &&
                          ConnectionsAreSound(layer, baked.data() + at + dtAlign4(sizeof layer));
        if (!fits) {
            throw FormatError("navigation layer {0} is damaged", i);
        }
        // Comes from dtAlloc because the cache releases it with dtFree. Ownership passes only when
        // addTile succeeds; after a failure the block is still ours to free.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
        std::memcpy(data, baked.data() + at, static_cast<std::size_t>(size));
        at += static_cast<std::size_t>(size);
        if (dtStatusFailed(detour.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            throw FormatError("navigation layer {0} is there twice", i);
        }
    }
    // Adding a layer to the cache builds nothing by itself. With all of them in, each column of
    // the grid gets its mesh tiles, as yet uncarved.
    for (int z = 0; z < header.tiles_z; ++z) {
        for (int x = 0; x < header.tiles_x; ++x) {
            detour.cache->buildNavMeshTilesAt(x, z, detour.mesh);
        }
    }
}

// Defined here because destroying m_detour needs the complete Detour type.
NavMeshData::~NavMeshData() = default;

// Adds the box for a key or replaces the one it had. Setting an equal box again returns at once
// and costs no rebuild, so it can be repeated freely.
void NavMeshData::SetObstacle(std::uint64_t key, const NavBox& box) {
    auto [at, added] = m_detour->obstacles.try_emplace(key);
    if (!added && at->second.box == box) {
        return;
    }
    for (const dtObstacleRef ref : at->second.refs) {
        m_detour->cache->removeObstacle(ref);
    }
    at->second.refs.clear();
    at->second.box = box;
    m_detour->dirty = true;

    // A yaw of 180 gives 2 and can be treated as upright; 45 gives 0.5 and goes to the cache as
    // one rotated box, in radians and uncut.
    const float quarter_turns = box.yaw / 90;
    if (quarter_turns != std::round(quarter_turns)) {
        AddObstacle(at->second, [&](dtObstacleRef* ref) {
            return m_detour->cache->addBoxObstacle(Raw(box.center), Raw(box.half_extents),
                                                   glm::radians(box.yaw), ref);
        });
        return;
    }
    // The cache carves only a few tiles for each box: cut an upright box into pieces of one tile or less.
    Vector3 half = box.half_extents;
    // After an odd number of quarter turns the box's x side lies along z. The absolute value
    // matters for negative yaw: -90 gives -1, and -1 % 2 is -1 in C++, not 1.
    if (static_cast<int>(std::abs(std::round(quarter_turns))) % 2 == 1) {
        std::swap(half.x, half.z);
    }
    const Vector3 min = box.center - half;
    const Vector3 max = box.center + half;
    const float step = m_detour->tile_length;
    // With tiles 6.4 long, a box 15 long gives 2.34 and so 3 pieces, the last one 2.2 long. Pieces
    // start at the box's corner, not on the tile grid, so one may touch two tiles along each axis.
    const float across_x = std::ceil((max.x - min.x) / step);
    const float across_z = std::ceil((max.z - min.z) / step);
    // Checked before they become integers: a box of no number, or one so large that it would take more pieces
    // than the cache holds, carves nothing.
    const auto few = [](float pieces) { return std::abs(pieces) <= kMaxObstacles; };
    if (!std::isfinite(min.x + max.x + min.z + max.z) || !few(across_x) || !few(across_z)) {
        return;
    }
    // A box without thickness gives 0 here and still needs one piece.
    const int pieces_x = std::max(1, static_cast<int>(across_x));
    const int pieces_z = std::max(1, static_cast<int>(across_z));
    // Each factor is at most 2048, so the product fits an int. Either side can pass alone while
    // both together ask for too many: 100 by 100 is refused.
    if (pieces_x * pieces_z > kMaxObstacles) {
        return;
    }
    for (int i = 0; i < pieces_x; ++i) {
        for (int j = 0; j < pieces_z; ++j) {
            const float low[3] = {min.x + i * step, min.y, min.z + j * step};
            const float high[3] = {std::min(max.x, low[0] + step), max.y, std::min(max.z, low[2] + step)};
            AddObstacle(at->second,
                        [&](dtObstacleRef* ref) { return m_detour->cache->addBoxObstacle(low, high, ref); });
        }
    }
}

template <class Obstacle, class Add>
void NavMeshData::AddObstacle(Obstacle& obstacle, const Add& add) {
    dtObstacleRef ref = 0;
    dtStatus status = add(&ref);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        // The cache takes so many requests between updates.
        Update();
        status = add(&ref);
    }
    if (dtStatusSucceed(status)) {
        obstacle.refs.push_back(ref);
    }
}

// An unknown key is ignored and leaves the mesh clean, so no rebuild follows.
void NavMeshData::RemoveObstacle(std::uint64_t key) {
    const auto at = m_detour->obstacles.find(key);
    if (at == m_detour->obstacles.end()) {
        return;
    }
    for (const dtObstacleRef ref : at->second.refs) {
        m_detour->cache->removeObstacle(ref);
    }
    m_detour->obstacles.erase(at);
    m_detour->dirty = true;
}

// One call of the cache's update rebuilds at most one tile, so it is repeated until the cache
// reports that nothing is waiting.
void NavMeshData::Update() {
    bool up_to_date = false;
    for (int pass = 0; pass < kMaxUpdatePasses && !up_to_date; ++pass) {
        if (dtStatusFailed(m_detour->cache->update(0, m_detour->mesh, &up_to_date))) {
            break;
        }
    }
    m_detour->dirty = false;
}

// Lets several obstacle changes between two queries share one rebuild.
void NavMeshData::UpdateIfDirty() {
    if (m_detour->dirty) {
        Update();
    }
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it straight into
// corners. True means that there are corners, also for a path that stops short of the target;
// `path.status` tells the two apart.
bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int area_mask, NavMeshPath& path) {
    UpdateIfDirty();
    path.Clear();
    const dtQueryFilter filter = FilterOf(area_mask);
    Vector3 start;
    Vector3 end;
    const dtPolyRef start_ref = m_detour->Nearest(source, filter, start);
    const dtPolyRef end_ref = m_detour->Nearest(target, filter, end);
    if (!start_ref || !end_ref) {
        return false;
    }
    dtPolyRef polys[kMaxPolys];
    int poly_count = 0;
    m_detour->query->findPath(start_ref, end_ref, Raw(start), Raw(end), &filter, polys, &poly_count,
                              kMaxPolys);
    if (poly_count == 0) {
        return false;
    }
    // The chain stops short when the target cannot be reached or the array is full. The end then
    // moves to the point of the last polygon closest to the target, so that the corners stay on
    // the chain.
    if (polys[poly_count - 1] != end_ref) {
        float closest[3];
        m_detour->query->closestPointOnPoly(polys[poly_count - 1], Raw(end), closest, nullptr);
        end = FromRaw(closest);
    }
    float corners[kMaxPolys * 3];
    int corner_count = 0;
    m_detour->query->findStraightPath(Raw(start), Raw(end), polys, poly_count, corners, nullptr, nullptr,
                                      &corner_count, kMaxPolys);
    for (int i = 0; i < corner_count; ++i) {
        path.corners.push_back(FromRaw(corners + std::ptrdiff_t{i} * 3));
    }
    path.status = polys[poly_count - 1] == end_ref ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return !path.corners.empty();
}

// Returns true when something stops the ray before the target. A source with no mesh nearby counts
// as stopped on the spot.
bool NavMeshData::Raycast(Vector3 source, Vector3 target, int area_mask, NavMeshHit& hit) {
    UpdateIfDirty();
    hit = {};
    const dtQueryFilter filter = FilterOf(area_mask);
    Vector3 start;
    const dtPolyRef start_ref = m_detour->Nearest(source, filter, start);
    if (!start_ref) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    // Detour gives a huge `t` when the ray reaches its target, and a fraction of the way when an
    // edge stops it. Starting from 0 makes a cast that writes nothing count as stopped at the
    // start.
    float t = 0;
    float normal[3] = {};
    dtPolyRef polys[kMaxPolys];
    int poly_count = 0;
    m_detour->query->raycast(start_ref, Raw(start), Raw(target), &filter, &t, normal, polys, &poly_count,
                             kMaxPolys);
    // The cast runs in the xz plane, so the target takes the start's height. From (0, 1, 0) to
    // (10, 5, 0) with t = 0.4 the position is (4, 1, 0), and its y is then read off the polygon.
    const Vector3 flat_target(target.x, start.y, target.z);
    const bool stopped = t <= 1;
    hit.position = stopped ? start + (flat_target - start) * t : flat_target;
    dtPolyRef last = poly_count > 0 ? polys[poly_count - 1] : start_ref;
    if (poly_count == kMaxPolys) {
        // The cast went on past what the list holds: find where it ended.
        Vector3 nearest;
        last = m_detour->Nearest(hit.position, filter, nearest);
    }
    float height = 0;
    // Fails when the position falls outside the polygon, or when there is none; y then stays at
    // the height of the start.
    if (dtStatusSucceed(m_detour->query->getPolyHeight(last, Raw(hit.position), &height))) {
        hit.position.y = height;
    }
    hit.distance = glm::distance(Vector2(start.x, start.z), Vector2(hit.position.x, hit.position.z));
    hit.mask = m_detour->MaskOf(last);
    hit.hit = stopped;
    if (stopped) {
        hit.normal = Normalized(Vector3(normal[0], 0, normal[2]));
        // A positive product means that the normal points along the ray; it is turned to face back
        // towards the start.
        if (glm::dot(hit.normal, Vector3(target.x - start.x, 0, target.z - start.z)) > 0) {
            hit.normal = -hit.normal;
        }
    }
    return stopped;
}

bool NavMeshData::SamplePosition(Vector3 source, float max_distance, int area_mask, NavMeshHit& hit) {
    UpdateIfDirty();
    hit = {};
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(max_distance >= 0)) {
        return false;
    }
    const dtQueryFilter filter = FilterOf(area_mask);
    // The box reaches every point of the mesh that is within its width of the source, and no farther: a
    // wider one would only add tiles that are not there, and the query visits each.
    const float reach = std::min(max_distance, m_detour->width);
    const float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // The box is a cube, and it selects polygons by their bounds, so the point found can lie
    // farther off than allowed. With a distance of 2 a corner of the cube is about 3.46 away; the
    // last test turns such points down.
    if (dtStatusFailed(m_detour->query->findNearestPoly(Raw(source), extents, &filter, &ref, nearest)) ||
        !ref || glm::distance(FromRaw(nearest), source) > max_distance) {
        return false;
    }
    hit.position = FromRaw(nearest);
    hit.distance = glm::distance(hit.position, source);
    hit.mask = m_detour->MaskOf(ref);
    hit.hit = true;
    return true;
}

// Looks for the nearest border up to 10000 units from the snapped point. The distance counts from
// that point, not from the source, and the mask is that of the polygon under it, not of one at the
// edge.
bool NavMeshData::FindClosestEdge(Vector3 source, int area_mask, NavMeshHit& hit) {
    UpdateIfDirty();
    hit = {};
    const dtQueryFilter filter = FilterOf(area_mask);
    Vector3 start;
    const dtPolyRef start_ref = m_detour->Nearest(source, filter, start);
    if (!start_ref) {
        return false;
    }
    float distance = 0;
    float position[3];
    float normal[3];
    if (dtStatusFailed(m_detour->query->findDistanceToWall(start_ref, Raw(start), 1e4f, &filter, &distance,
                                                           position, normal))) {
        return false;
    }
    hit.position = FromRaw(position);
    hit.normal = FromRaw(normal);
    hit.distance = distance;
    hit.mask = m_detour->MaskOf(start_ref);
    hit.hit = true;
    return true;
}

}  // namespace engine
