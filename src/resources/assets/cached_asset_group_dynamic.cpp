/*
 * Keeps cached assets in order of use and holds one count on each. A look-up moves its hit to the
 * back, a new entry is added there, and FrameStep searches from the front for one to let go. Both
 * Clear and FrameStep remove through RemoveAssetAt, whose Release answers the Retain in
 * CachingAsset.
 */
#include "resources/assets/cached_asset_group_dynamic.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace Loaders {
namespace {

// The 1 is the list's own count, taken in CachingAsset.
bool IsHeldByCacheOnly(const CachedAssetGroupDynamic::Entry& entry) {
    return entry->ReferencedCount() == 1;
}

}  // namespace

REGISTER_CLASS(CachedAssetGroupDynamic, engine::Component);

void CachedAssetGroupDynamic::Describe(engine::Type<CachedAssetGroupDynamic>& type) {
    type.Field("m_TickTime", &CachedAssetGroupDynamic::m_TickTime)
        .Field("m_CacheID", &CachedAssetGroupDynamic::m_CacheID);
}

void CachedAssetGroupDynamic::DidWake() {
    if (m_CacheID == eCachedAssetGroupDynamicID::eStatic) {
        SetEnabled(false);
    }
}

CachedAssetGroupDynamic::Entry CachedAssetGroupDynamic::GetCachedAsset(const std::string& name) {
    // From the back, where the entries in demand gather.
    const auto found = std::find_if(m_CachedAsset.rbegin(), m_CachedAsset.rend(),
                                    [&name](const Entry& entry) { return entry->name() == name; });
    if (found == m_CachedAsset.rend()) {
        return nullptr;
    }
    // base() points one past the hit, so the rotated range starts at the hit itself. With a, b, c,
    // d and a hit on b, the list becomes a, c, d, b.
    std::rotate(found.base() - 1, found.base(), m_CachedAsset.end());
    return m_CachedAsset.back();
}

CachedAssetGroupDynamic::Entry CachedAssetGroupDynamic::CachingAsset(const std::string& name,
                                                                     const CachedAsset::BundleRef& bundle) {
    if (Entry entry = GetCachedAsset(name)) {
        return entry;
    }
    Entry entry = engine::MakeShared<CachedAsset>(name, bundle);
    entry->Retain();
    m_CachedAsset.push_back(entry);
    m_skipThisUpdateFrame = true;
    return entry;
}

void CachedAssetGroupDynamic::Clear(bool clear_all) {
    // Counts down, so that an erase shifts just the entries already looked at.
    for (int index = AssetCount(); index-- > 0;) {
        if (clear_all || IsHeldByCacheOnly(m_CachedAsset[static_cast<std::size_t>(index)])) {
            RemoveAssetAt(index);
        }
    }
}

void CachedAssetGroupDynamic::FrameStep() {
    if (std::exchange(m_skipThisUpdateFrame, false)) {
        return;
    }
    m_TickPassed += engine::Time::Delta();
    if (m_TickPassed < m_TickTime) {
        return;
    }
    // The rest is not carried over: with a tick of 0.1 and 0.25 passed, one entry goes, not two.
    m_TickPassed = 0;
    const auto unused = std::ranges::find_if(m_CachedAsset, IsHeldByCacheOnly);
    if (unused != m_CachedAsset.end()) {
        RemoveAssetAt(static_cast<int>(unused - m_CachedAsset.begin()));
    }
}

const CachedAssetGroupDynamic::Entry& CachedAssetGroupDynamic::GetAsset(int index) const {
    if (index < 0 || index >= AssetCount()) {
        throw engine::IndexError("no cached asset at {0} of {1}", index, AssetCount());
    }
    return m_CachedAsset[static_cast<std::size_t>(index)];
}

void CachedAssetGroupDynamic::RemoveAssetAt(int index) {
    // A copy, since GetAsset returns a reference into the vector, and the erase would leave that
    // on the next entry or past the end.
    const Entry entry = GetAsset(index);
    m_CachedAsset.erase(m_CachedAsset.begin() + index);
    entry->Release();
}

}  // namespace Loaders
