/*
 * Numbers the sprite loads, and applies a result only while its number is the newest and the
 * component is awake.
 */
#include "resources/holders/asset_ref_sprite_loader_mono.h"

#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(AssetRefSpriteLoaderMono, AssetRefHolderMono);

void AssetRefSpriteLoaderMono::LoadSpriteAsset(std::string bundle_name, std::string sprite_name,
                                               bool sync_load) {
    // Does not wake the component: a result that arrives while it sleeps is dropped.
    AssetLoader::LoadAssetSprite({}, std::move(bundle_name), std::move(sprite_name), sync_load,
                                 BeginRequest());
}

void AssetRefSpriteLoaderMono::LoadIconAsset(std::string sprite_name, bool sync_load) {
    AssetLoader::LoadAssetSpriteFromAtlas({}, std::move(sprite_name), sync_load, BeginRequest());
}

void AssetRefSpriteLoaderMono::OnDespawn() {
    ++m_loadSessionID;
    SetSleeping(true);
    m_assetRefHolder.Unload();
}

LoadAssetRefCallback<engine::Sprite> AssetRefSpriteLoaderMono::BeginRequest() {
    // Raised before the load starts, so a result delivered inside the call matches. When loads 1
    // and 2 overlap, result 1 finds the counter at 2 and is dropped.
    return [self = engine::Handle(this), request = ++m_loadSessionID](
               const engine::Values&, const engine::Shared<engine::Sprite>& sprite, const AssetRef& handle) {
        if (self && self->m_assetRefHolder.AcceptsResults() && self->m_loadSessionID == request) {
            self->SetAssetRef(handle);
            self->OnSpriteLoaded(sprite);
        }
    };
}

}  // namespace Loaders
