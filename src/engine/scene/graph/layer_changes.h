#pragma once

#include <cstdint>

namespace engine {

/// Rises whenever any node's layer changes, so that what keeps nodes' layers can tell when to look again.
std::uint64_t LayerChanges();

}  // namespace engine
