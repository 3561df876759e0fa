#pragma once

#include <cstdint>

#include "resources/assets/asset_loader.h"
#include "resources/holders/asset_ref_holder.h"

namespace Loaders {

/// The base of a component that shows one loaded sprite. Only the latest load is held and shown.
class AssetRefSpriteLoaderMono : public AssetRefHolderMono {
public:
    void LoadSpriteAsset(std::string bundle_name, std::string sprite_name, bool sync_load);
    /// From whichever atlas holds it.
    void LoadIconAsset(std::string sprite_name, bool sync_load);

    /// Goes to sleep and releases the sprite's handle. No load begun before will be shown.
    void OnDespawn();
    void OnRespawn() { SetSleeping(false); }

protected:
    virtual void OnSpriteLoaded(const engine::Shared<engine::Sprite>& sprite) = 0;

private:
    LoadAssetRefCallback<engine::Sprite> BeginRequest();

    std::uint64_t m_loadSessionID = 0;
};

}  // namespace Loaders
