#pragma once

#include <functional>

#include "engine/io/files.h"

// For files that are too large to hold in memory. What files.h says holds here too.

namespace engine {

/// A chunk is valid during the call.
using ChunkSink = std::function<void(ByteView chunk)>;

void ReadFileInChunks(const Path& path, const ChunkSink& take);
/// ReplaceFile with whatever `produce` writes. When that raises, the old file stays.
void ReplaceFileInChunks(const Path& path, const std::function<void(const ChunkSink& write)>& produce);

}  // namespace engine
