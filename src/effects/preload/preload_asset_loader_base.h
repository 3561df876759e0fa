#pragma once

#include <map>
#include <string>
#include <vector>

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

}  // namespace GameLogic
