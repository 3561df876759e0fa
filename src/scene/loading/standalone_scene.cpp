/*
 * Brings up, in one routine, the services that a lone scene needs. The order follows their needs:
 * the loop with its message dispatcher and network service, then the paths, the log that is
 * written under them, the asset cache, and last the bundle layer. The flag behind IsReady is set
 * at the end, once the bundle cache has finished initialising.
 */
#include "scene/loading/standalone_scene.h"

#include "core/io/game_path.h"
#include "core/logging/game_logger.h"
#include "core/loop/looper.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "net/net_work_service.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"

namespace SceneMap {
namespace {

constexpr std::string_view kLogFile = "log.txt";
constexpr int kLogLevel = 1;

}  // namespace

void StandaloneSceneStarter::Describe(engine::Type<StandaloneSceneStarter>& type) {
    type.Field("assetBundleName", &StandaloneSceneStarter::assetBundleName)
        .Field("sceneName", &StandaloneSceneStarter::sceneName)
        .Field("showGUI", &StandaloneSceneStarter::showGUI);
}

void StandaloneSceneStarter::DidStart() {
    // The routine runs on this node and the asset cache may be created on it, so the node must
    // survive a change of scene.
    GetNode().KeepAcrossScenes();
    StartRoutine(StartBundles());
}

engine::Routine StandaloneSceneStarter::StartBundles() {
    using AssetBundleBuilder::AssetBundleCacheManager;
    using GameCore::GamePath;
    const engine::Handle<GameCore::Looper> looper = GameCore::Looper::Create();
    looper->AddLoopAble(&GameCore::MsgDispatcher::Instance());
    const auto network = engine::MakeShared<NetWorkUnit::NetWorkService>(0);
    looper->AddLoopAble(network.get());
    // Comes before the log and the bundle folders, which take their locations from GamePath.
    GamePath::Init();
    GameCore::GameLogger::Init(GamePath::LogPath() + std::string(kLogFile), kLogLevel);
    // The bundle loader takes its budgets from the asset cache, which start-up would have made.
    if (!Loaders::AssetCacheManager::Instance()) {
        Loaders::AssetCacheManager::Create(GetNode());
    }
    AssetBundleBuilder::AssetBundleWWWLoader::Initialize();
    // Both bundle folders are set before the cache initialises below.
    AssetBundleCacheManager::SetAssetBundleWritablePath(GamePath::WritableAssetBundlePath());
    // The bundle cache reads folders: the packaged bundles' URL names the same folder.
    AssetBundleCacheManager::SetAssetBundleStreamingPath(GamePath::StreamingAssetsAssetBundlePath());
    co_await AssetBundleCacheManager::Initialize();
    // Reached only after the wait, so an initialisation that raises leaves the flag as it was.
    showGUI = true;
}

REGISTER_CLASS(StandaloneSceneStarter, engine::Component);

}  // namespace SceneMap
