#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "resources/assets/cached_asset.h"

namespace Loaders {

// Every group but the static one is the common group.
enum class eCachedAssetGroupDynamicID { eStatic = 0, eCommon = 1, eUIAsset = 1, eSound = 1, eEntityPart = 1 };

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
    const std::vector<Entry>& cachedAsset() const { return m_CachedAsset; }
    int AssetCount() const { return static_cast<int>(m_CachedAsset.size()); }
    /// Raises IndexError for a position outside the list.
    const Entry& GetAsset(int index) const;
    /// Takes it out of the list and gives back the list's count. Raises IndexError like GetAsset.
    void RemoveAssetAt(int index);

    /// In scaled seconds.
    float m_TickTime = 0.1f;
    /// A static group never ticks.
    eCachedAssetGroupDynamicID m_CacheID = eCachedAssetGroupDynamicID::eCommon;

private:
    void DidWake() override;
    void FrameStep() override;

    std::vector<Entry> m_CachedAsset;
    float m_TickPassed = 0;
    /// Gives the receivers of a new entry a frame to retain it.
    bool m_skipThisUpdateFrame = false;
};

}  // namespace Loaders
