/*
 * Opens and reads the effect and ground-warning tables and answers questions about their rows.
 * GetEffectInfo is the gate for playing: a row passes only if it exists, names a bundle and is not
 * held back as download-only. The two tables differ before they are opened: effect look-ups go
 * through EffectInfoDict, which throws, while GetAlarmInfo answers null.
 */
#include "effects/game_effect_mgr.h"
#include "engine/scene/transform.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/spawning/asset_pool_loader.h"

namespace GameEffects {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;

/// A download-only effect's bundle waits behind the downloads that something is waiting for.
constexpr int kDownloadPriority = 5;

/// A list with fewer than three numbers counts the missing ones as 0.
engine::Vector3 VectorOf(const std::vector<float>& values) {
    engine::Vector3 vector{};
    // The minimum also caps long lists: {1, 2, 3, 4} gives (1, 2, 3), and {5} gives (5, 0, 0).
    for (std::size_t i = 0; i < std::min<std::size_t>(values.size(), 3); ++i) {
        vector[static_cast<int>(i)] = values[i];
    }
    return vector;
}

}  // namespace

void GameEffectMgr::LoadAlarmConfig() {
    alarmConfig.emplace();
}

void GameEffectMgr::LoadEffectConfig() {
    // On a repeated load the old table is moved aside instead of being destroyed by emplace,
    // because effects still under way hold pointers into its rows.
    if (effectInfoDict) {
        retiredEffectInfoDicts.push_back(std::move(*effectInfoDict));
    }
    effectInfoDict.emplace();
    effectInfoDict->ReadAll();
}

void GameEffectMgr::LoadConfigs() {
    LoadAlarmConfig();
    LoadEffectConfig();
}

void GameEffectMgr::InitConfig() {
    if (alarmConfig) {
        // The row itself is not wanted. Any look-up makes the table read itself, so id 0 need not
        // exist.
        alarmConfig->Get(0);
    }
    if (effectInfoDict) {
        effectInfoDict->Get(0);
    }
}

const GameEffectMgr::EffectTable& GameEffectMgr::EffectInfoDict() const {
    if (!effectInfoDict) {
        throw engine::NullError("GameEffectMgr: the effect table is not open");
    }
    return *effectInfoDict;
}

const ConfigData::alarmconfig* GameEffectMgr::GetAlarmInfo(int id) const {
    return alarmConfig ? alarmConfig->Get(id) : nullptr;
}

bool GameEffectMgr::GetEffectInfo(int id, const EffectInfo*& info) const {
    // `info` is set even when the answer is false, for instance for a row without a bundle, so
    // callers must go by the result and not by the pointer. The tests run in this order so that a
    // download is considered only for a row that names a bundle.
    info = EffectInfoDict().Get(id);
    return info && !info->assetbundleName.empty() && !CheckEffectIsNeedDowloadOnly(*info);
}

bool GameEffectMgr::CheckEffectIsNeedDowloadOnly(const EffectInfo& config) {
    if (config.playWhenDownloaded) {
        return false;
    }
    AssetBundleBuilder::IBundleUpdater& updater = AssetBundleCacheManager::Updater();
    // Only a bundle that is still on the server makes the effect download-only. Once it is located
    // elsewhere, the same row answers false and can play.
    if (updater.LocateBundle(config.assetbundleName) != AssetBundleBuilder::BundleStore::Server) {
        return false;
    }
    // Nothing waits for this download, so its outcome is dropped. Note that the question has a
    // side effect: asking it queues the fetch.
    updater.FetchBundle(config.assetbundleName, kDownloadPriority, true, [](const engine::OptionalText&) {});
    return true;
}

std::optional<std::string> GameEffectMgr::Preload(int effectID) {
    const EffectInfo* info = EffectInfoDict().Get(effectID);
    if (!info || CheckEffectIsNeedDowloadOnly(*info)) {
        return std::nullopt;
    }
    Loaders::AssetPoolLoader::Preload(poolname, info->assetbundleName, "");
    return info->assetbundleName;
}

void GameEffectMgr::SetCache(int effectID, bool markCache) {
    if (const EffectInfo* info = EffectInfoDict().Get(effectID)) {
        Loaders::AssetPoolLoader::SetCache(poolname, info->assetbundleName, "", markCache);
    }
}

void GameEffectMgr::ApplyLocalTransform(int id, engine::Transform& trans) const {
    if (const EffectInfo* info = EffectInfoDict().Get(id)) {
        ApplyLocalTransform(*info, trans);
    }
}

void GameEffectMgr::ApplyLocalTransform(const EffectInfo& row, engine::Transform& trans) {
    // An empty list leaves the transform's own value alone. A short one still overwrites all three
    // axes: a rotation of {90} sets (90, 0, 0).
    if (!row.localPosition.empty()) {
        trans.SetLocalPosition(VectorOf(row.localPosition));
    }
    if (!row.localRotation.empty()) {
        trans.SetLocalEulerAngles(VectorOf(row.localRotation));
    }
}

}  // namespace GameEffects
