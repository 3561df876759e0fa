#pragma once

#include <string>
#include <vector>

#include "engine/base/text/text.h"
#include "resources/bundles/asset_bundle_ref.h"
#include "resources/bundles/load_priority.h"

namespace AssetBundleBuilder {

/// Where a bundle is to be had.
struct BundleLocation {
    /// A path on the device, or the address to download it from.
    std::string url;
    bool needDownload = false;
};

/// A bundle on its way in with all that it depends on. A routine can `co_await` it. Whoever was given the
/// request owns one count on it, and gives that back with AutoRelease after taking what it needs.
class AssetBundleLoadRequestBase : public GameCore::RefObject {
public:
    /// Also after a failure.
    virtual bool IsDone() const { return true; }
    /// None until it is done, and after a failure.
    const engine::Shared<AssetBundleRef>& MainAssetBundle() const { return m_main; }
    const engine::OptionalText& error() const { return m_error; }

protected:
    /// The request holds one count on it.
    engine::Shared<AssetBundleRef> m_main;
    engine::OptionalText m_error;
};

/// The answer for a bundle that is there already.
class AssetBundleLoadOKRequest final : public AssetBundleLoadRequestBase {
public:
    /// With a count of 1.
    static engine::Shared<AssetBundleLoadOKRequest> Create(engine::Shared<AssetBundleRef> bundle);

    void DeleteSelf() override;
};

/// Collects a bundle and its dependencies from the bundle loader.
class AssetBundleLoadRequest final : public AssetBundleLoadRequestBase {
public:
    struct MissingBundle {
        std::string name;
        BundleLocation location;
    };

    /// With a count of 1.
    static engine::Shared<AssetBundleLoadRequest> Create(std::string name);

    /// Counts a bundle in that is open already.
    void AddLoaded(engine::Shared<AssetBundleRef> bundle);
    /// May finish inside the call.
    void Start(const std::vector<MissingBundle>& missing, eABLoadPriority priority);

    bool IsDone() const override { return m_done; }
    void DeleteSelf() override;

private:
    void OnAssetBundleLoaded(const engine::Shared<AssetBundleRef>& bundle, const engine::OptionalText& error);
    void OnComplete();
    void ReleaseCollected();

    std::string m_name;
    /// The request holds one count on each of these.
    std::vector<engine::Shared<AssetBundleRef>> m_collected;
    std::size_t m_missing_count = 0;
    bool m_done = false;
};

}  // namespace AssetBundleBuilder
