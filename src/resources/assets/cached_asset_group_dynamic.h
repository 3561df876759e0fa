#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "resources/assets/cached_asset.h"

namespace Loaders {

enum class eCachedAssetGroupDynamicID { eStatic = 0, eCommon = 1 };

/// The asset cache's entries, with one count on each. Every tick drops one that nobody else holds, the least
/// recently used first, so that closing bundles is spread over frames.
class CachedAssetGroupDynamic : public engine::Component {
public:
    using Entry = engine::Shared<CachedAsset>;

    static void Describe(engine::Type<CachedAssetGroupDynamic>& type);

    /// Counts as a use. None for a bundle without an entry.
    Entry GetCachedAsset(const std::string& name);
    /// The bundle's entry, made when it has none.
    Entry CachingAsset(const std::string& name, const CachedAsset::BundleRef& bundle);
    /// Drops the entries that nobody else holds. With `clear_all` the others go too, and live on with their
    /// holders.
    void Clear(bool clear_all);

    /// The least recently used first.
    const std::vector<Entry>& cachedAsset() const { return m_entries; }
    int AssetCount() const { return static_cast<int>(m_entries.size()); }

    /// In scaled seconds.
    float m_TickTime = 0.1f;
    /// A static group never ticks.
    eCachedAssetGroupDynamicID m_CacheID = eCachedAssetGroupDynamicID::eCommon;

private:
    void DidWake() override;
    void FrameStep() override;
    void RemoveAssetAt(std::size_t index);

    std::vector<Entry> m_entries;
    float m_tick_passed = 0;
    /// Gives the receivers of a new entry a frame to retain it.
    bool m_skips_frame = false;
};

}  // namespace Loaders
