#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundles/bundle_writer.h"
#include "engine/io/files.h"

namespace packer {

using Entries = std::vector<engine::BundleEntry>;

/// One file of a bundle's folder.
struct SourceFile {
    /// Where it lies, for messages and for finding its neighbours.
    engine::Path location;
    /// The bundle's name, such as "ui/icons.ab".
    std::string bundle;
    /// Below the bundle's folder: "rawdata/lang.table.json".
    std::string path;
    std::string content;
};

/// The entries that take a source file's place, which may be none. Raises for a malformed file.
using Converter = Entries (*)(const SourceFile& file);

/// For the files whose names end in `suffix`, such as ".table.json"; the longest suffix wins. Safe in a
/// static initialiser.
bool RegisterConverter(std::string_view suffix, Converter converter);

/// The file as it is, unless a converter takes it.
Entries Convert(const SourceFile& file);

}  // namespace packer
