#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace engine {

struct BundleEntry {
    /// With its folders and its extension.
    std::string path;
    std::string content;
};

/// The bytes of a bundle with these entries in this order; the same input always gives the same bytes.
/// `name` is what other bundles refer to it by, and may be empty. Raises IoError for a repeated path.
Bytes WriteBundle(std::span<const BundleEntry> entries, std::string_view name = {});

/// An ordinary zip archive, dated now and deflated at a level from 0 to 9. A path that ends in "/" is a
/// folder.
Bytes WriteZip(std::span<const BundleEntry> entries, int level);

}  // namespace engine
