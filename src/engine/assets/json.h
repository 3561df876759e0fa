#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// JSON that may hold comments. Raises a FormatError that starts with `location` when it is malformed, or
/// nested so deeply that walking it could overflow the stack.
nlohmann::json ParseAuthoredJson(std::string_view text, std::string_view location);

}  // namespace engine
