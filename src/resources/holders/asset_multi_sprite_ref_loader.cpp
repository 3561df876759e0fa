/*
 * Loads sprites into images and holds each one in a slot numbered by the image's instance id. Both
 * load methods share ReceiverFor, so a later icon load replaces an earlier sprite load into the
 * same image, and the other way round. The old sprite stays held until the new one arrives.
 */
#include "resources/holders/asset_multi_sprite_ref_loader.h"

#include "engine/canvas/graphics/image.h"
#include "engine/scene/node.h"

namespace Loaders {

void AssetMultiSpriteRefLoader::LoadSpriteAsset(engine::Image& image, std::string bundle_name,
                                                std::string sprite_name, bool native_size, bool sync_load) {
    AssetLoader::LoadAssetSprite({}, std::move(bundle_name), std::move(sprite_name), sync_load,
                                 ReceiverFor(image, native_size));
}

void AssetMultiSpriteRefLoader::LoadIconAsset(engine::Image& image, std::string sprite_name, bool native_size,
                                              bool sync_load) {
    AssetLoader::LoadAssetSpriteFromAtlas({}, std::move(sprite_name), sync_load,
                                          ReceiverFor(image, native_size));
}

void AssetMultiSpriteRefLoader::UnloadAssetRef(const engine::Image& image) {
    CancelRequest(image.InstanceId());
    UnloadAssetRef(image.InstanceId());
}

LoadAssetRefCallback<engine::Sprite> AssetMultiSpriteRefLoader::ReceiverFor(engine::Image& image,
                                                                            bool native_size) {
    // The ticket is taken before the loader is called, so a result that comes inside that call
    // already finds it.
    const Ticket ticket = BeginRequest(image.InstanceId());
    return [self = engine::Handle(this), target = engine::Handle(&image), ticket, native_size](
               const engine::Values&, const engine::Shared<engine::Sprite>& sprite, const AssetRef& handle) {
        if (!self || !self->FinishRequest(ticket)) {
            return;
        }
        if (target) {
            self->ReplaceAssetRef(ticket.slot, handle);
            self->OnSpriteLoaded(*target, sprite, native_size);
        } else {
            // The image is gone but its slot may still hold an earlier sprite, which nobody would
            // otherwise free before the holder itself lets go.
            self->UnloadAssetRef(ticket.slot);
        }
    };
}

void AssetMultiSpriteRefLoader::OnSpriteLoaded(engine::Image& image,
                                               const engine::Shared<engine::Sprite>& sprite,
                                               bool native_size) {
    image.SetEnabled(true);
    image.SetOverrideSprite(sprite);
    image.GetNode().SetActive(true);
    if (native_size) {
        // Must follow the new sprite, since the native size is taken from the sprite the image
        // shows.
        image.SetNativeSize();
    }
}

}  // namespace Loaders
