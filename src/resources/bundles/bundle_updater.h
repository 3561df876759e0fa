#pragma once

#include <string>

#include "engine/base/delegate.h"
#include "engine/base/text/text.h"

namespace AssetBundleBuilder {

/// Where the current version of a bundle is.
enum class BundleStore { Package, WritableFolder, Server };

/// What the bundle cache asks of the patcher, which announces itself with
/// AssetBundleCacheManager::SetUpdater. A bundle's name is its path in the file lists.
class IBundleUpdater {
public:
    /// Gets no text after a success.
    using DownloadCallback = engine::Delegate<void(const engine::OptionalText& error)>;

    virtual ~IBundleUpdater() = default;

    /// `Server` when the device has no copy or an older one. Raises for a bundle that the server does not
    /// list.
    virtual BundleStore LocateBundle(const std::string& name) = 0;
    /// None for a bundle that the server does not list.
    virtual engine::OptionalText GetDownloadURL(const std::string& name) = 0;
    /// The recorded copy is missing or does not open.
    virtual void RemoveLocalVersionFileRecord(const std::string& name) = 0;

    /// Fetches a listed bundle into the writable bundle folder, records it, and then calls back once.
    /// `priority` is on the download queue's scale.
    virtual void FetchBundle(const std::string& name, int priority, bool check_crc,
                             DownloadCallback done) = 0;
};

}  // namespace AssetBundleBuilder
