#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace ConfigData {

struct TableLayout;

/// Turns a table's JSON source (docs/tables.md) into the bytes of its file. `table` is the row class's name,
/// unless the source names a layout of its own. A mistake raises a FormatError with table, row and column.
engine::Bytes PackTable(std::string_view table, std::string_view source);

/// The bytes of one row, from a JSON object with the members that a row of a table's source has. Mistakes
/// raise FormatErrors that begin with `location`.
engine::Bytes PackRow(const TableLayout& layout, std::string_view source, std::string location);

}  // namespace ConfigData
