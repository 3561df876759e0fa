#pragma once

#include <cstdint>

namespace engine::nav_format {

// The layout that BakeNavMesh writes and NavMeshData reads, little-endian:
//   Header, then layer_count times (int32 size, that many bytes of one tile cache layer).

inline constexpr std::uint32_t kMagic = 0x5641'4e54;  // "TNAV"
inline constexpr std::int32_t kVersion = 1;

struct Header {
    std::uint32_t magic = kMagic;
    std::int32_t version = kVersion;
    float origin[3] = {};
    float cell_size = 0;
    float cell_height = 0;
    float walkable_height = 0;
    float walkable_radius = 0;
    float walkable_climb = 0;
    float max_error = 0;
    std::int32_t tile_size = 0;
    std::int32_t tiles_x = 0;
    std::int32_t tiles_z = 0;
    std::int32_t layer_count = 0;
};

/// Tile cache layers are stored as they are: their bytes need no packing.
inline constexpr int kMaxLayersPerTile = 8;
inline constexpr int kMaxTiles = 1 << 14;

}  // namespace engine::nav_format
