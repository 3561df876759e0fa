#pragma once

#include <string_view>

#include "engine/assets/bundles/bundle_writer.h"
#include "engine/io/files.h"

namespace support {

/// Writes a table file from its JSON source (docs/tables.md) and returns its path:
///
///     WriteTable("monsterconfig", R"([{"id": 1, "name": "Wolf"}])");
///
/// It goes below RawDataConfig::s_RootPath, which is first set to the writable folder if it is empty. An
/// empty `url` stands for the row class's default file.
engine::Path WriteTable(std::string_view table, std::string_view json, std::string_view url = {});

/// The same table as an entry of "config.ab".
engine::BundleEntry TableEntry(std::string_view table, std::string_view json, std::string_view url = {});

}  // namespace support
