#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace NetWorkUnit {

/// The schema file for a JSON source (docs/network.md). A mistake is a FormatError that begins with
/// `location` and names the message and the field.
engine::Bytes PackSchema(std::string_view json, const std::string& location);

}  // namespace NetWorkUnit
