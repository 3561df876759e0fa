#pragma once

#include <map>
#include <string>

#include "engine/io/files.h"
#include "update/lists/asset_bundle_info.h"

namespace packer {

struct PublishOptions {
    /// The release that the bundles changed in this time carry. It must be newer than every earlier one.
    int version = 0;
    /// Groups by bundle path. A bundle that is not named keeps the group it had, or else goes to the base
    /// group.
    std::map<std::string, int> groups;
    /// The source revision, which the client only logs.
    int svn = 0;
    std::string header = "tolvane";
};

/// Puts the files below `bundles`, but for copies of the two file lists, onto the content server's folder
/// `cdn`: each bundle that is new or has changed since the list there goes to "<version>/<path>", and then
/// the server list "assetbundleServerInfo.bytes" is replaced. Earlier versions stay where they are, for the
/// clients that are still fetching them. A bundle that is no longer below `bundles` leaves the list. Raises
/// before writing anything when the list there is damaged or names a version that is not older than
/// `options.version`.
UpdateSystem::AssetBundleInfoList Publish(const engine::Path& bundles, const engine::Path& cdn,
                                          const PublishOptions& options);

/// Lines of "path:group".
std::map<std::string, int> ReadGroupFile(const engine::Path& file);

}  // namespace packer
