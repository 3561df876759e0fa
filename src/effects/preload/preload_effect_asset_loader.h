#pragma once

#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "effects/preload/preload_asset_loader_base.h"

namespace GameLogic {

/// Preloads effect templates into the effect pool "#GameEffect", by effect id.
class PreloadEffectAssetLoader final : public GameCore::Singleton<PreloadEffectAssetLoader>,
                                       public PreloadAssetLoaderBase,
                                       public GameState::IGameStateListener {
public:
    /// The game-mode manager registers it, so that it clears on entering and leaving the game.
    PreloadEffectAssetLoader();

    /// Ids without a row, and effects that must first be downloaded, are skipped.
    void PreloadEffectAssetList(std::vector<int> ids);

    void EnterGameState() override { ClearPreloadAsset(); }
    void LeaveGameState() override { ClearPreloadAsset(); }
};

}  // namespace GameLogic
