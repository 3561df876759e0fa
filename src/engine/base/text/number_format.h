#pragma once

#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine {

/// A number as "{0:STYLE}" prints it. The style is empty (the shortest form that reads back the same), a
/// letter of D, F, N, P and X with an optional count of digits, or a picture such as "#,##0.0#".
/// Halves round away from zero. Raises FormatError for a style that does not suit the number.
std::string FormatNumber(const Value& number, std::string_view style);

}  // namespace engine
