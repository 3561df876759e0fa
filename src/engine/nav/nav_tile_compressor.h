#pragma once

struct dtTileCacheCompressor;

namespace engine {

/// Keeps the layers of a tile cache as they are: a map's few tiles are small, and the bundle is compressed
/// already. It holds no state.
dtTileCacheCompressor& NavTileCompressor();

}  // namespace engine
