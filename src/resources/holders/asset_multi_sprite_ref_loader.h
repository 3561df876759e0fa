#pragma once

#include "resources/assets/asset_loader.h"
#include "resources/holders/asset_multi_ref_holder.h"

namespace engine {
class Image;
}

namespace Loaders {

/// Loads sprites into images, with a slot for each image. Only an image's latest load is held and shown.
class AssetMultiSpriteRefLoader : public AssetMultiRefHolder {
public:
    using AssetMultiRefHolder::UnloadAssetRef;

    /// With `native_size` the image takes the sprite's size.
    void LoadSpriteAsset(engine::Image& image, std::string bundle_name, std::string sprite_name,
                         bool native_size, bool sync_load);
    /// From whichever atlas holds it.
    void LoadIconAsset(engine::Image& image, std::string sprite_name, bool native_size, bool sync_load);
    /// Frees the image's slot, and drops a load into it that is under way.
    void UnloadAssetRef(const engine::Image& image);

protected:
    /// Makes it the image's override sprite, and enables and activates the image.
    virtual void OnSpriteLoaded(engine::Image& image, const engine::Shared<engine::Sprite>& sprite,
                                bool native_size);

private:
    LoadAssetRefCallback<engine::Sprite> ReceiverFor(engine::Image& image, bool native_size);
};

}  // namespace Loaders
