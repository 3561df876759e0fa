#include "resources/assets/cached_asset_group_dynamic.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/scene/type.h"

namespace Loaders {
namespace {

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
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [&name](const Entry& entry) { return entry->name() == name; });
    if (found == m_entries.rend()) {
        return nullptr;
    }
    std::rotate(found.base() - 1, found.base(), m_entries.end());
    return m_entries.back();
}

CachedAssetGroupDynamic::Entry CachedAssetGroupDynamic::CachingAsset(const std::string& name,
                                                                     const CachedAsset::BundleRef& bundle) {
    if (Entry entry = GetCachedAsset(name)) {
        return entry;
    }
    Entry entry = engine::MakeShared<CachedAsset>(name, bundle);
    entry->Retain();
    m_entries.push_back(entry);
    m_skips_frame = true;
    return entry;
}

void CachedAssetGroupDynamic::Clear(bool clear_all) {
    for (std::size_t index = m_entries.size(); index-- > 0;) {
        if (clear_all || IsHeldByCacheOnly(m_entries[index])) {
            RemoveAssetAt(index);
        }
    }
}

void CachedAssetGroupDynamic::FrameStep() {
    if (std::exchange(m_skips_frame, false)) {
        return;
    }
    m_tick_passed += engine::Time::Delta();
    if (m_tick_passed < m_TickTime) {
        return;
    }
    m_tick_passed = 0;
    const auto unused = std::ranges::find_if(m_entries, IsHeldByCacheOnly);
    if (unused != m_entries.end()) {
        RemoveAssetAt(unused - m_entries.begin());
    }
}

void CachedAssetGroupDynamic::RemoveAssetAt(std::size_t index) {
    const Entry entry = m_entries[index];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    entry->Release();
}

}  // namespace Loaders
