/*
 * Reads the device's free memory and, when asked, clears the pools before it has unused assets
 * unloaded, so that the unloading comes after the pools have let go.
 */
#include "resources/release/asset_clear_controller.h"

#include "engine/device/device.h"
#include "resources/release/release_asset_controller.h"

namespace Loaders {

float AssetClearController::GetSystemRemainMemory() {
    constexpr float kMegabyte = 1024 * 1024;
    return static_cast<float>(engine::Device::Current().Memory().free) / kMegabyte;
}

void AssetClearController::ClearAssetImmediate(int cull_count, bool cull_self,
                                               const PoolNames& cull_self_pools) {
    PoolSystem::PoolKeeper::FroceClearDespawned(cull_count, cull_self, cull_self_pools);
    // Going through the controller also restarts its release interval.
    if (const auto controller = ReleaseAssetController::Instance()) {
        controller->FroceReleaseAsset();
    } else {
        ReleaseAssetController::UnloadUnusedAssets();
    }
}

}  // namespace Loaders
