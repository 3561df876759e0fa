/*
 * Loads templates into the slots of the holder it derives from. Each load takes a ticket for its
 * slot, and the result is stored and passed on only if that ticket is still the latest. Until then
 * the slot keeps the asset it had.
 */
#include "resources/holders/asset_multi_game_object_ref_loader.h"

#include "engine/scene/types/type.h"

namespace Loaders {

REGISTER_CLASS(AssetMultiGameObjectRefLoaderMono, engine::Component);

void AssetMultiGameObjectRefLoader::LoadGameObject(std::string bundle_name, std::string asset_name, int slot,
                                                   Callback callback, bool sync_load,
                                                   eABLoadPriority priority) {
    const auto receive =
        [self = engine::Handle(this), ticket = BeginRequest(slot), callback = std::move(callback)](
            const engine::Values&, const engine::Shared<engine::Template>& loaded, const AssetRef& handle) {
            // If slot 2 gets ticket 5 and then ticket 6, the result of 5 is dropped whenever it
            // comes. The handle test comes first because the loader may be gone by now. The
            // template is stored before the callback runs, so it is already held there.
            if (self && self->FinishRequest(ticket) && callback) {
                self->ReplaceAssetRef(ticket.slot, handle);
                callback(ticket.slot, loaded);
            }
        };
    AssetLoader::LoadAssetAsGameObject({}, std::move(bundle_name), std::move(asset_name), sync_load, receive,
                                       {}, priority);
}

void AssetMultiGameObjectRefLoader::Unload(int slot) {
    CancelRequest(slot);
    UnloadAssetRef(slot);
}

void AssetMultiGameObjectRefLoaderMono::LoadGameObject(std::string bundle_name, std::string asset_name,
                                                       int slot,
                                                       AssetMultiGameObjectRefLoader::Callback callback,
                                                       bool sync_load, eABLoadPriority priority) {
    m_assetRefHolder.LoadGameObject(std::move(bundle_name), std::move(asset_name), slot, std::move(callback),
                                    sync_load, priority);
}

}  // namespace Loaders
