#pragma once

#include <string_view>

#include "engine/base/bytes.h"

namespace packer {

/// Bakes the geometry of a ".navmesh.json": "floors" and "boxes" by their corners "min" and "max",
/// "vertices" with "triangles", and "settings" of the agent. Raises for a malformed source.
engine::Bytes BakeNavMeshSource(std::string_view text, std::string_view location);

}  // namespace packer
