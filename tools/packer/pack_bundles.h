#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/files.h"

namespace packer {

/// The client looks for the manifest under its platform's name.
inline constexpr std::string_view kDefaultManifestName = "Linux";

/// Makes a bundle in `output` of each folder called "*.ab" below `source`, and the manifest bundle. Returns
/// the names of the files written, the manifest's last. A mistake in the source raises before any is.
std::vector<std::string> PackBundles(const engine::Path& source, const engine::Path& output,
                                     std::string_view manifest_name = kDefaultManifestName);

}  // namespace packer
