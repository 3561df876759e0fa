#pragma once

#include <string_view>

#include "engine/base/bytes.h"

namespace ConfigData {

/// Turns a table's JSON source (docs/tables.md) into the bytes of its file. `table` is the row class's name,
/// unless the source names a layout of its own. A mistake raises a FormatError with table, row and column.
engine::Bytes PackTable(std::string_view table, std::string_view source);

}  // namespace ConfigData
