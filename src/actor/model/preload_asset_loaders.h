#pragma once

#include <string>
#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "effects/preload/preload_asset_loader_base.h"

namespace GameLogic {

/// Preloads character models into the attachment pool "#Attachments", by model id.
class PreloadModelAssetLoader final : public GameCore::Singleton<PreloadModelAssetLoader>,
                                      public PreloadAssetLoaderBase,
                                      public GameState::IGameStateListener {
public:
    /// The game-mode manager registers it, so that it clears on entering and leaving the game.
    PreloadModelAssetLoader();

    /// The model and skin bundles of each model id's row. A bundle that must first be downloaded is queued
    /// for download and left to a later call.
    void PreloadModelAssetList(std::vector<int> ids);
    /// True, and the download queued, when the bundle must first be downloaded.
    static bool CheckModelIsNeedDowloadOnly(const std::string& bundle_name);

    void EnterGameState() override { ClearPreloadAsset(); }
    void LeaveGameState() override { ClearPreloadAsset(); }
};

}  // namespace GameLogic
