#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"

namespace GameLogic {

/// Spawns one pooled instance of each template that a scene will need, so that its first use does not stall,
/// and releases the templates of the last call that the new one does not want. Ids are those of the table
/// that the specialisation reads.
class PreloadAssetLoaderBase {
public:
    explicit PreloadAssetLoaderBase(std::string spawn_pool_name)
        : spawnPoolName(std::move(spawn_pool_name)) {}

    /// Releases every template pool of the last call that still exists, and forgets them.
    void ClearPreloadAsset();

    /// By id, the template pools (named after their bundles) that the last call preloaded.
    const std::map<int, std::vector<std::string>>& Preloaded() const { return idWithPrefabPoolDic; }

protected:
    /// The ids still to load. Releases the pools of recorded ids that are no longer wanted; a recorded id
    /// that is still wanted and has a pool standing keeps its pools and is not loaded again.
    std::vector<int> FilterWantLoadIds(std::vector<int> ids);

    const std::string spawnPoolName;
    std::map<int, std::vector<std::string>> idWithPrefabPoolDic;
};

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

// TODO(effects): effects/ declares PreloadEffectAssetLoader, on "#GameEffect", whose PreloadEffectAssetList
// records for each id the bundle that GameEffectMgr::Preload(id) gives

}  // namespace GameLogic
