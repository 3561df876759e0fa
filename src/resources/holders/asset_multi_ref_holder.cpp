/*
 * Keeps one asset handle per slot and decides which load results may still enter. A derived loader
 * calls BeginRequest before it loads and FinishRequest when the result comes, and stores the
 * handle only on true.
 */
#include "resources/holders/asset_multi_ref_holder.h"

#include "engine/base/error.h"
#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(AssetMultiRefHolderMono, engine::Component);

void AssetMultiRefHolder::AddAssetRef(int slot, AssetRef handle) {
    if (m_IAssetRefLookup.contains(slot)) {
        throw engine::KeyError("slot {0} holds an asset already", slot);
    }
    ReplaceAssetRef(slot, std::move(handle));
}

void AssetMultiRefHolder::ReplaceAssetRef(int slot, AssetRef handle) {
    m_IAssetRefLookup[slot].SetAssetRef(std::move(handle));
}

AssetRef AssetMultiRefHolder::GetAssetRef(int slot) const {
    const auto found = m_IAssetRefLookup.find(slot);
    return found == m_IAssetRefLookup.end() ? nullptr : found->second.assetRef();
}

void AssetMultiRefHolder::OnDespawn() {
    m_sleeping = true;
    // Without this, a load begun before the despawn could still be applied if it ended after
    // OnRespawn.
    m_loadingEntry.clear();
    UnloadAll();
}

void AssetMultiRefHolder::Dispose() {
    m_isDestroyed = true;
    UnloadAll();
}

AssetMultiRefHolder::Ticket AssetMultiRefHolder::BeginRequest(int slot) {
    // The counter serves all slots and never restarts, so a cancelled request cannot match a later
    // one.
    m_loadingEntry[slot] = ++m_loadSessionID;
    return {slot, m_loadSessionID};
}

bool AssetMultiRefHolder::FinishRequest(Ticket ticket) {
    const auto latest = m_loadingEntry.find(ticket.slot);
    if (latest == m_loadingEntry.end() || latest->second != ticket.number) {
        return false;
    }
    // The ticket is used up even when the holder sleeps, so that result is not applied after
    // waking.
    m_loadingEntry.erase(latest);
    return !m_sleeping && !m_isDestroyed;
}

}  // namespace Loaders
