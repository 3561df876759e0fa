#pragma once

#include <cstdint>
#include <unordered_map>

#include "resources/holders/asset_ref_holder.h"

namespace Loaders {

/// Holds asset handles in numbered slots, one count on each, until it is disposed or destroyed.
class AssetMultiRefHolder : public engine::Object {
public:
    AssetMultiRefHolder() = default;
    AssetMultiRefHolder(const AssetMultiRefHolder&) = delete;
    AssetMultiRefHolder& operator=(const AssetMultiRefHolder&) = delete;

    /// Raises KeyError for a slot that is in use.
    void AddAssetRef(int slot, AssetRef handle);
    void ReplaceAssetRef(int slot, AssetRef handle);
    /// None for a free slot.
    AssetRef GetAssetRef(int slot) const;
    void UnloadAssetRef(int slot) { m_IAssetRefLookup.erase(slot); }
    void UnloadAll() { m_IAssetRefLookup.clear(); }

    /// Set while the owner is back in its pool.
    bool Sleeping() const { return m_sleeping; }
    void SetSleeping(bool sleeping) { m_sleeping = sleeping; }
    /// Goes to sleep and frees every slot. No load begun before will be applied.
    void OnDespawn();
    void OnRespawn() { m_sleeping = false; }
    /// Frees every slot, and turns away the results of loads for good.
    void Dispose();

protected:
    /// One load into one slot.
    struct Ticket {
        int slot = 0;
        std::uint64_t number = 0;
    };

    /// Supersedes the slot's earlier requests.
    Ticket BeginRequest(int slot);
    void CancelRequest(int slot) { m_loadingEntry.erase(slot); }
    /// Whether the result of this request is to be applied.
    bool FinishRequest(Ticket ticket);

private:
    std::unordered_map<int, AssetRefHolder> m_IAssetRefLookup;
    std::unordered_map<int, std::uint64_t> m_loadingEntry;
    std::uint64_t m_loadSessionID = 0;
    bool m_sleeping = false;
    bool m_isDestroyed = false;
};

/// Holds asset handles in slots for as long as its node lives. An override of WillDestroy calls this one.
class AssetMultiRefHolderMono : public engine::Component {
public:
    void AddAssetRef(int slot, AssetRef handle) { m_assetRefHolder.AddAssetRef(slot, std::move(handle)); }
    void ReplaceAssetRef(int slot, AssetRef handle) {
        m_assetRefHolder.ReplaceAssetRef(slot, std::move(handle));
    }
    void UnloadAssetRef(int slot) { m_assetRefHolder.UnloadAssetRef(slot); }
    void UnloadAll() { m_assetRefHolder.UnloadAll(); }
    bool Sleeping() const { return m_assetRefHolder.Sleeping(); }
    void SetSleeping(bool sleeping) { m_assetRefHolder.SetSleeping(sleeping); }

protected:
    void WillDestroy() override { m_assetRefHolder.Dispose(); }

    AssetMultiRefHolder m_assetRefHolder;
};

}  // namespace Loaders
