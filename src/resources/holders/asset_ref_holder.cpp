/*
 * Replaces the held handle by retain and release, or on assignment by a swap that leaves the
 * counts alone.
 */
#include "resources/holders/asset_ref_holder.h"

#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(AssetRefHolderMono, engine::Component);

AssetRefHolder& AssetRefHolder::operator=(AssetRefHolder other) noexcept {
    // The former handle ends up in `other`, whose destructor clears its flag and releases it.
    std::swap(m_IAssetRef, other.m_IAssetRef);
    m_sleeping = other.m_sleeping;
    m_isDestroyed = other.m_isDestroyed;
    return *this;
}

void AssetRefHolder::SetAssetRef(AssetRef handle) {
    // If the same handle is set again, releasing first could drop its last count.
    if (handle) {
        handle->Retain();
    }
    if (const AssetRef former = std::exchange(m_IAssetRef, std::move(handle))) {
        former->Release();
    }
}

void AssetRefHolder::Dispose() {
    m_isDestroyed = true;
    Unload();
}

}  // namespace Loaders
