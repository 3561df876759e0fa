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

}  // namespace engine
