#include "resources/holders/asset_ref_holder.h"

#include "engine/scene/type.h"

namespace Loaders {

REGISTER_CLASS(AssetRefHolderMono, engine::Component);

AssetRefHolder& AssetRefHolder::operator=(AssetRefHolder other) noexcept {
    std::swap(m_handle, other.m_handle);
    m_sleeping = other.m_sleeping;
    m_disposed = other.m_disposed;
    return *this;
}

void AssetRefHolder::SetAssetRef(AssetRef handle) {
    if (handle) {
        handle->Retain();
    }
    if (const AssetRef former = std::exchange(m_handle, std::move(handle))) {
        former->Release();
    }
}

void AssetRefHolder::Dispose() {
    m_disposed = true;
    Unload();
}

}  // namespace Loaders
