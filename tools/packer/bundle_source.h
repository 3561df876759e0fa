#pragma once

#include <set>
#include <string>
#include <vector>

#include "packer/converter.h"

namespace packer {

/// The names of the folders called "*.ab" below `root`, such as "ui/icons.ab", sorted.
std::vector<std::string> FindBundleFolders(const engine::Path& root);

/// The converted files of one such folder: the main asset first, and the rest sorted by path.
Entries ReadBundleFolder(const engine::Path& root, const std::string& bundle);

/// The bundles that the JSON assets among the entries refer to. Raises for malformed JSON.
std::set<std::string> ReferredBundles(const std::string& bundle, const Entries& entries);

}  // namespace packer
