#pragma once

namespace engine {

/// Its number is the index into a vector.
enum class Axis { X, Y, Z };

}  // namespace engine
