#include "resources/holders/asset_multi_ref_holder.h"

#include "engine/base/error.h"
#include "engine/scene/type.h"

namespace Loaders {

REGISTER_CLASS(AssetMultiRefHolderMono, engine::Component);

void AssetMultiRefHolder::AddAssetRef(int slot, AssetRef handle) {
    if (m_slots.contains(slot)) {
        throw engine::KeyError("slot {0} holds an asset already", slot);
    }
    ReplaceAssetRef(slot, std::move(handle));
}

void AssetMultiRefHolder::ReplaceAssetRef(int slot, AssetRef handle) {
    m_slots[slot].SetAssetRef(std::move(handle));
}

AssetRef AssetMultiRefHolder::GetAssetRef(int slot) const {
    const auto found = m_slots.find(slot);
    return found == m_slots.end() ? nullptr : found->second.assetRef();
}

void AssetMultiRefHolder::OnDespawn() {
    m_sleeping = true;
    m_latest_requests.clear();
    UnloadAll();
}

void AssetMultiRefHolder::Dispose() {
    m_disposed = true;
    UnloadAll();
}

AssetMultiRefHolder::Ticket AssetMultiRefHolder::BeginRequest(int slot) {
    m_latest_requests[slot] = ++m_last_request;
    return {slot, m_last_request};
}

bool AssetMultiRefHolder::FinishRequest(Ticket ticket) {
    const auto latest = m_latest_requests.find(ticket.slot);
    if (latest == m_latest_requests.end() || latest->second != ticket.number) {
        return false;
    }
    m_latest_requests.erase(latest);
    return !m_sleeping && !m_disposed;
}

}  // namespace Loaders
