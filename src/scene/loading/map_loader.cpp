/*
 * Runs a map load as a chain of routines: the configuration is parsed, the engine scene is added,
 * and then the walk grid, editor data, object layers and triggers are built on it. The callbacks
 * of ParserConfig put their results into _mapConfig or SceneModel, and the later stages read them
 * from there, so the order of the stages matters. Asset loads run beside the chain; scene objects
 * are counted in mSceneObjectLoadCount, and the map generation taken at the request tells late
 * results from current ones. Success and failure are both reported through LoadScene::LoadFinish.
 */
#include "scene/loading/map_loader.h"

#include "config/models/scene_model.h"
#include "config/models/scene_region_model.h"
#include "core/io/raw_file.h"
#include "core/lifetime/memory_management.h"
#include "core/text/language.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "resources/pools/pool_keeper.h"
#include "resources/release/release_asset_controller.h"
#include "scene/areas/area_region.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/editor/se_scene_data.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/grid_map.h"
#include "scene/grid/scene_grid_config.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/load_scene.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"
#include "scene/loading/scene_loader.h"
#include "scene/streaming/scene_obj_config.h"
#include "scene/streaming/scene_object_layer_manager.h"

namespace SceneMap {
namespace {

using ConfigData::SceneModel;
using SceneEditor::SETriggerRectType;

constexpr std::string_view kConfigError = "解析配置文件出错:";

// DoLoadScene turns this on and EndLoading turns it off again. It does nothing when there is no
// bundle loader.
void SetLevelBudget(bool loading) {
    if (const auto loader = AssetBundleBuilder::AssetBundleWWWLoader::Instance()) {
        loader->IsLoadingLevel(loading);
    }
}

/// What the scene-object stages make of each list of the scene data.
struct LayerStage {
    const char* root_name;
    eSceneObjLayerType id;
    // A pointer to member, so that one routine can serve all the lists: `(*data).*stage.list`
    // picks the right one from the current scene data.
    SceneEditor::SceneObjList SceneEditor::SESceneData::* list;
    /// Loads at once the objects that do not stream.
    bool (*load_at_once)(const SceneObjConfig& config);
};

// The position in this table is the argument of InstanceSceneObjects: 0 for objects, 1 for
// effects, 2 for sounds. Reordering the rows would change what each stage of the load builds.
// Effects and sounds that a trigger refers to are not loaded at once.
constexpr LayerStage kLayerStages[] = {
    {"MapRoot", eSceneObjLayerType::eObject, &SceneEditor::SESceneData::SceneChunkList,
     [](const SceneObjConfig& config) { return !config.assetBundleName.empty(); }},
    {"EffectRoot", eSceneObjLayerType::eEffect, &SceneEditor::SESceneData::SceneEffectList,
     [](const SceneObjConfig& config) { return !config.isTriggerReferenced; }},
    {"Audio3DRoot", eSceneObjLayerType::eAudio3D, &SceneEditor::SESceneData::SceneAudioList,
     [](const SceneObjConfig& config) { return !config.isTriggerReferenced; }},
};

}  // namespace

// The arguments are evaluated even while EnableLog is off, so a call that reads _mapConfig needs
// one to be set.
template <class... Args>
void MapLoader::StepLog(std::string_view pattern, const Args&... args) {
    if (EnableLog) {
        engine::Log(pattern, args...);
    }
}

// Hands out a copy, which stays valid when the next load resets the configuration.
std::optional<std::string> MapLoader::SceneName() const {
    return _mapConfig ? std::optional(_mapConfig->name) : std::nullopt;
}

// iState is an index into the step list, not a percentage. State 4, for example, has 70 percent,
// which goes out as 70 of 100 and reaches the listeners as 0.7.
void MapLoader::UpdateLoadProgress(int iState) {
    const LoadItemInfo& step = engine::At(LoadProgress::stateList, iState);
    LoadScene::UpdateLoadInfo(step.precent, 100, GameCore::Language::Get(step.info));
}

// The parameters are taken by value because the routine goes on over many frames, long after the
// caller's own strings may be gone.
engine::Routine MapLoader::DoLoadScene(std::string configFile, engine::Handle<LoadScene> loadScene) {
    m_IsLoadingMap = true;
    SetLevelBudget(true);
    _configFile = configFile;
    _loadScene = loadScene;
    _sceneRoot = engine::Node::Create("SceneRoot");
    // A map without editor data must not run on the last map's.
    SceneModel::Instance().OnSceneDataLoad(nullptr);
    SceneModel::Instance().OnAreaRegionDataLoad(nullptr);
    UpdateLoadProgress(0);

    // Dropping the old configuration first makes the check below a test of this load alone. It
    // stays empty after an unknown bundle, a missing asset, another version or a damaged file, so
    // all of these end in the same failure.
    _mapConfig.reset();
    co_await ParserConfig(configFile, std::string(config_asset_name), {this, &MapLoader::OnMapConfigLoaded});
    if (!_mapConfig) {
        FailLoad(GameCore::Language::Get(kConfigError) + configFile);
        co_return;
    }
    co_await SceneLoader::Load(_mapConfig->assetBundleName, _mapConfig->name, true,
                               engine::SceneLoadMode::Additive);
    std::optional<std::string> failure;
    // An error thrown by a build stage, such as a missing walk grid or resource node, ends up here
    // as text. FailLoad then lowers the loading flag and still reports a finish.
    try {
        co_await DOActiveSceneLoaded();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        FailLoad(*failure);
    }
}

void MapLoader::FailLoad(const std::string& text) {
    engine::LogError("{0}", text);
    // The loading state is cleared before the finish is reported, so a listener that asks
    // IsLoadingMap at once gets false. The successful end keeps the same order.
    EndLoading();
    LoadScene::LoadFinish(false, text);
}

void MapLoader::EndLoading() {
    m_IsLoadingMap = false;
    SetLevelBudget(false);
}

// The callback does not run when the bundle loads but the asset is missing, so it cannot be relied
// on to clear old data. DoLoadScene therefore resets the configuration, scene data and region data
// before it parses anything.
engine::Routine MapLoader::ParserConfig(std::string abname, std::string assetname,
                                        OnConfigLoaded finishcallback) {
    engine::Shared<AssetBundleBuilder::AssetBundleLoadRequestBase> request;
    // A load that throws is logged and leaves the request empty, so it goes on just like one that
    // returned no request.
    try {
        request = AssetBundleBuilder::AssetBundleCacheManager::LoadAssetBundleAsync(
            abname, AssetBundleBuilder::eABLoadPriority::eImportant);
    } catch (const engine::Error& error) {
        engine::LogError("{0}", error.what());
    }
    if (!request) {
        finishcallback.CallIfSet(nullptr);
        co_return;
    }
    co_await request;
    engine::Shared<engine::TextAsset> asset;
    if (const auto& bundle = request->MainAssetBundle()) {
        asset = bundle->LoadAsset<engine::TextAsset>(assetname);
    }
    if (!asset) {
        engine::LogError("Failed load asset {0} from the {1} ", abname, assetname);
        // Nothing of the bundle is in use on this path, so the request needs no delay before its
        // release.
        request->AutoRelease();
        co_return;
    }
    finishcallback.CallIfSet(asset);
    // The callback has received the asset by now; the request behind it is let go after a delay
    // instead of on the spot.
    GameCore::MemoryManagement::DelayRelease(request, GameCore::MemoryManagement::kAutoReleaseDelay);
}

void MapLoader::OnMapConfigLoaded(const engine::Shared<engine::TextAsset>& asset) {
    if (!asset) {
        return;
    }
    ConfigData::RawFile file;
    file.ReadFromBytes(asset->GetBytes());
    // The file is read into a local first. If Read throws or rejects the version, _mapConfig stays
    // empty instead of half filled.
    MapConfig config;
    try {
        if (config.Read(file)) {
            _mapConfig = std::move(config);
        }
    } catch (const engine::Error& error) {
        // A damaged configuration ends the load as a missing one does.
        engine::LogError("{0}", error.what());
    }
}

// Without an asset the model is left as it is. In a full load that means no scene data, because
// DoLoadScene has already set it to null.
void MapLoader::OnSceneDataLoaded(const engine::Shared<engine::TextAsset>& asset) {
    if (asset) {
        SceneModel::Instance().OnSceneDataLoad(SceneEditor::SESceneData::LoadFromBytes(*asset));
    }
}

void MapLoader::OnAreaRegionDataLoaded(const engine::Shared<engine::TextAsset>& asset) {
    if (asset) {
        SceneModel::Instance().OnAreaRegionDataLoad(SceneEditor::SEAreaRegionData::LoadFromBytes(*asset));
    }
}

// Builds the map once its engine scene is in place. Errors are thrown, not reported here:
// DoLoadScene turns them into a failed finish.
engine::Routine MapLoader::DOActiveSceneLoaded() {
    mSceneObjectLoadCount = 0;
    // The timeout for scene objects counts from here, so the child map, the data files and the
    // layer stages all use up part of it.
    mSceneLoadTimestamp = engine::Time::Real();
    InitNavData();
    StepLog("[MapLoader] InstanceScene file {0}", _mapConfig->assetBundleName);
    UpdateLoadProgress(1);
    // The lookup also registers the node with MapManager. The trigger and obstacle stages below
    // fetch it from there, so it has to come before them.
    const engine::Handle<MapResInfo> resource = GetMapResInfoNode();
    if (!resource) {
        throw engine::Error("Not exit MapResInfoNode!");
    }
    if (!resource->IsDone()) {
        co_await engine::Succeeds(resource->StartRoutine(resource->LoadChildMap()));
    }

    StepLog("[MapLoader] InitNavData file {0}", _mapConfig->navConfig);
    UpdateLoadProgress(2);
    StepLog("[MapLoader] InitSceneData file");
    UpdateLoadProgress(3);
    // Both data files must be in before the next stages: the layers take their objects from the
    // scene data, and InitSETriggerRect reads the scene data and the region data.
    co_await InitAreaRegionData();
    co_await InitSceneData();

    StepLog("[MapLoader] InstanceMapObj file");
    UpdateLoadProgress(4);
    co_await InstanceSceneObjects(0);
    StepLog("[MapLoader] InstanceEffectObj file");
    UpdateLoadProgress(5);
    co_await InstanceSceneObjects(1);

    StepLog("[MapLoader] InitClientTrigger");
    InitSETriggerRect();
    InitClientTrigger();
    StepLog("[MapLoader] InitSelectiveObstacle");
    InitSelectiveObstacle();
    StepLog("[MapLoader] WaitForSceneObjectLoadFinish");
    // This waits for objects and effects only. The trigger and obstacle prefabs are not counted,
    // and the sounds start later, so the map may be reported as finished before those have
    // arrived.
    co_await WaitForSceneObjectLoadFinish();

    UpdateLoadProgress(6);
    StepLog("[MapLoader] InstanceSoundObj file");
    UpdateLoadProgress(7);
    co_await InstanceSceneObjects(2);
    co_await WaitForGC();

    // Only the text of the last step is used. Its 100 percent is not sent as progress, since
    // LoadFinish raises the progress event with -1 instead.
    const LoadItemInfo& last = LoadProgress::stateList.back();
    EndLoading();
    LoadScene::LoadFinish(true, GameCore::Language::Get(last.info));
    StepLog("[MapLoader] LoadFinish");
}

// The grid is looked up by the map's name. A map without one cannot be walked on, so the throw
// ends the whole load. The event comes last, when the new grid can already be queried.
void MapLoader::InitNavData() {
    const std::optional<engine::Bytes> grid = SceneGridConfig::Instance().GetGridData(_mapConfig->name);
    if (!grid) {
        throw engine::Error("no walk grid for the map {0}", _mapConfig->name);
    }
    AStarPathFinder::GridMap& map = AStarPathFinder::GridMap::Instance();
    map.initAStar(&*grid);
    map.SetNavLayerMask(engine::Layers::MaskOf({"NavMeshLayer"}));
    GroundEventsLoaded().Raise();
}

// Returns null, after logging which part is missing, when the tagged node or its component is not
// there. MapManager is only told about a node that has both.
engine::Handle<MapResInfo> MapLoader::GetMapResInfoNode() {
    const engine::Handle<engine::Node> node = engine::Node::FindWithTag(MapResInfo::kTag);
    if (!node) {
        engine::LogError("Not exit MapResInfoNode!");
        return nullptr;
    }
    const engine::Handle<MapResInfo> resource = node->GetComponent<MapResInfo>();
    if (!resource) {
        engine::LogError("Not exit MapResInfo Component!!");
        return nullptr;
    }
    MapManager::Instance()->SetMapResInfo(resource);
    return resource;
}

engine::Routine MapLoader::InitAreaRegionData() {
    // The scene id comes from the static in LoadScene. MapManager::LoadLevel and LoadSceneData set
    // it before they start their routines; a later change would fetch the data of another scene.
    const engine::OptionalText bundle = SceneModel::Instance().GetAreaRegionDataName(LoadScene::sceneID);
    co_await ParserConfig(bundle.value_or(""), std::string(arearegion_data_asset_name),
                          {this, &MapLoader::OnAreaRegionDataLoaded});
}

engine::Routine MapLoader::InitSceneData() {
    const engine::OptionalText bundle = SceneModel::Instance().GetSceneDataName(LoadScene::sceneID);
    co_await ParserConfig(bundle.value_or(""), std::string(scene_data_asset_name),
                          {this, &MapLoader::OnSceneDataLoaded});
}

// Sorts the objects of one layer. One with an activeBoundRadius of 30 goes to the streaming layer;
// an object with radius 0 and a bundle name is loaded now; one with radius 0 and no bundle is not
// loaded, yet stays in the full list given to MapManager. The index is not checked and must be 0,
// 1 or 2.
engine::Routine MapLoader::InstanceSceneObjects(int layer) {
    const LayerStage& stage = kLayerStages[layer];
    const engine::Handle<engine::Node> root = engine::Node::Create(stage.root_name, _sceneRoot);
    if (stage.id == eSceneObjLayerType::eEffect) {
        _effectRoot = root;
    } else if (stage.id == eSceneObjLayerType::eAudio3D) {
        _soundRoot = root;
    }
    if (const auto data = SceneModel::Instance().SceneData) {
        // The walk goes over a copy of the list, so starting loads inside it cannot disturb the
        // iteration.
        const SceneEditor::SceneObjList all = (*data).*stage.list;
        SceneEditor::SceneObjList visible;
        for (const engine::Shared<SceneObjConfig>& config : all) {
            if (config->activeBoundRadius > 0) {
                config->SetParent(root);
                visible.push_back(config);
            } else if (stage.load_at_once(*config)) {
                LoadSceneObject(config, root);
            }
        }
        MapManager::Instance()->AddSceneObjectLayer(stage.id, root, std::move(visible), all);
    }
    // Gives the engine a frame between the layers, also when there was no scene data to go
    // through.
    co_await engine::NextFrame();
}

void MapLoader::LoadSceneObject(engine::Shared<SceneObjConfig> configObj,
                                engine::Handle<engine::Node> parent) {
    // Counted before the request goes out, so that a callback that runs at once still finds its
    // own count to take off.
    ++mSceneObjectLoadCount;
    const int map = MapManager::Instance()->MapGeneration();
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, configObj->assetBundleName, "", false,
        [loader = engine::Handle<MapLoader>(this), configObj, parent, map](
            const engine::Values&, const engine::Shared<engine::Template>& asset,
            const Loaders::AssetRef& handle) {
            // The callback holds a handle, not a bare pointer, because the loader may be gone when
            // the asset lands. Its counter must not be touched then.
            if (!loader) {
                return;
            }
            // The count drops for a failed load too; otherwise one missing asset would hold the
            // load up until the timeout.
            --loader->mSceneObjectLoadCount;
            // A load that lands after its map was left, or in teardown, has nowhere to go.
            const engine::Handle<MapManager> manager = MapManager::Instance();
            if (asset && parent && manager && manager->MapGeneration() == map) {
                CloneSceneObject(*asset, handle, parent, *configObj);
            }
        },
        {}, AssetBundleBuilder::eABLoadPriority::eHigh);
}

// Null means either that there is no scene data or that no effect bears the name.
engine::Shared<SceneObjConfig> MapLoader::GetEffectConfig(const std::string& name) const {
    const auto data = SceneModel::Instance().SceneData;
    if (!data) {
        return nullptr;
    }
    for (const engine::Shared<SceneObjConfig>& config : data->SceneEffectList) {
        if (config->name == name) {
            return config;
        }
    }
    return nullptr;
}

// Sorts the trigger rectangles by tag. Obstacles and events are initialized and handed to
// MapManager, while attribute rectangles are copied as plain bounds for the region model.
// Rectangles with another tag are skipped.
void MapLoader::InitSETriggerRect() {
    const auto obstacles = engine::MakeShared<AStarPathFinder::ObstacleTrigger>();
    const auto events = engine::MakeShared<AStarPathFinder::EventTrigger>();
    ConfigData::AttributeArea attributes;
    if (const auto data = SceneModel::Instance().SceneData) {
        for (const auto& [key, rectangle] : data->triggetRects) {
            switch (static_cast<SETriggerRectType>(rectangle->tag)) {
                case SETriggerRectType::eObstacle:
                    obstacles->push_back(rectangle);
                    rectangle->Initialize();
                    break;
                case SETriggerRectType::eEvent:
                    events->push_back(rectangle);
                    rectangle->Initialize();
                    break;
                case SETriggerRectType::eAttribute:
                    attributes.push_back({.id = rectangle->id,
                                          .left = rectangle->left,
                                          .bottom = rectangle->bottom,
                                          .right = rectangle->right,
                                          .top = rectangle->top});
                    break;
                default:
                    break;
            }
        }
    }
    ConfigData::SceneRegionModel& regions = ConfigData::SceneRegionModel::Instance();
    // Region data from the editor takes precedence, and the attribute rectangles are then not
    // used. Without it a region of the grid's size is made from them, which is why the walk grid
    // must be loaded earlier.
    if (const auto region_data = SceneModel::Instance().AreaRegionData) {
        regions.InitAreaRegion(engine::MakeShared<AreaRegion>(*region_data));
    } else {
        const AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
        regions.InitAreaRegion(engine::MakeShared<AreaRegion>(grid.GridMapWidth(), grid.GridMapHeight()),
                               attributes);
    }
    ScenePlayer::DirtyRegion();
    // Both lists are handed over even when empty, so a map without rectangles passes empty lists,
    // not missing ones.
    MapManager::Instance()->SetObstacle(obstacles);
    MapManager::Instance()->SetEventTrigger(events);
}

// Resets the map's own trigger manager, then requests the prefab with further triggers if the
// scene data names one. The reload in InitSceneDataExternal uses it too, and there the clearing
// removes the triggers of the earlier data.
void MapLoader::InitClientTrigger() {
    const engine::Handle<MapManager> manager = MapManager::Instance();
    const engine::Handle<MapResInfo> resource = manager->GetMapResInfo();
    if (resource && resource->_areaTriggerMgr) {
        resource->_areaTriggerMgr->ClearTrigger();
        resource->_areaTriggerMgr->Init();
    }
    const auto data = SceneModel::Instance().SceneData;
    if (!data || data->clientTriggerAssetbundleName.empty()) {
        return;
    }
    const int map = manager->MapGeneration();
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, data->clientTriggerAssetbundleName, std::string(client_areaTrigger_name), false,
        [map](const engine::Values&, const engine::Shared<engine::Template>& asset,
              const Loaders::AssetRef& handle) {
            // This comes before the checks below, so it also applies to a load whose result is
            // then dropped.
            if (handle) {
                handle->SetUnloadFlag(false);
            }
            // Manager and resource node are looked up again here, since either may have gone while
            // the asset was loading. A different generation means that the map has been left or
            // another load has begun.
            const engine::Handle<MapManager> manager = MapManager::Instance();
            if (!asset || !manager || manager->MapGeneration() != map) {
                return;
            }
            const engine::Handle<MapResInfo> resource = manager->GetMapResInfo();
            if (!resource || !resource->_areaTriggerMgr) {
                return;
            }
            resource->_areaTriggerMgr->AddTrigger(engine::Clone(asset->Root()));
        },
        {}, AssetBundleBuilder::eABLoadPriority::eMid);
}

// The obstacles that came with the map are registered first. If the scene data names a prefab, its
// obstacles replace them when it arrives, because AddSelectiveObstacle clears the old ones.
void MapLoader::InitSelectiveObstacle() {
    const engine::Handle<MapManager> manager = MapManager::Instance();
    manager->InitSelectiveObstacle();
    const auto data = SceneModel::Instance().SceneData;
    if (!data || data->selectiveObstacleAssetbundleName.empty()) {
        return;
    }
    const int map = manager->MapGeneration();
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, data->selectiveObstacleAssetbundleName, "", false,
        [map](const engine::Values&, const engine::Shared<engine::Template>& asset,
              const Loaders::AssetRef& handle) {
            if (handle) {
                handle->SetUnloadFlag(false);
            }
            const engine::Handle<MapManager> manager = MapManager::Instance();
            if (asset && manager && manager->MapGeneration() == map) {
                manager->AddSelectiveObstacle(engine::Clone(asset->Root()));
            }
        },
        {}, AssetBundleBuilder::eABLoadPriority::eMid);
}

// The condition is judged before the wait, so the routine always lasts until at least one end of
// frame. With the limit of 1 second, a map that has already spent 1.5 seconds passes on the first
// round even with loads open. Those are not cancelled: their callbacks still place the objects if
// the map is the same.
engine::Routine MapLoader::WaitForSceneObjectLoadFinish() {
    for (;;) {
        const bool done =
            mSceneObjectLoadCount < 1 || engine::Time::Real() - mSceneLoadTimestamp > mSceneLoadTimeout;
        co_await engine::EndOfFrame();
        if (done) {
            co_return;
        }
    }
}

// The memory manager releases what it holds before unused assets are unloaded, so that what the
// first step frees can go in the second.
engine::Routine MapLoader::WaitForGC() {
    StepLog("[MapLoader] GC.Collect Begin");
    if (const engine::Handle<GameCore::MemoryManagement> memory = GameCore::MemoryManagement::Instance()) {
        memory->ReleaseAll();
    }
    co_await Loaders::ReleaseAssetController::UnloadUnusedAssets();
    StepLog("[MapLoader] GC.Collect End");
}

// The id must be set before the routine starts, because the data names are looked up with it.
// Passing false keeps the layers and the map generation, and this path does not raise the loading
// flag.
void MapLoader::LoadSceneData(int id) {
    LoadScene::sceneID = id;
    MapManager::Instance()->PrepareForLoading(false);
    StartRoutine(InitSceneDataExternal());
}

engine::Routine MapLoader::InitSceneDataExternal() {
    std::optional<std::string> failure;
    try {
        PoolSystem::PoolKeeper::ClearDespawned(-1);
        co_await InitAreaRegionData();
        co_await InitSceneData();
        InitClientTrigger();
        InitSelectiveObstacle();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        engine::LogError("{0}", *failure);
        LoadScene::LoadFinish(false, *failure);
        co_return;
    }
    // The text goes out as it stands, not through the language table as in a full load.
    LoadScene::LoadFinish(true, "scene_data");
}

REGISTER_CLASS(MapLoader, engine::Component);

}  // namespace SceneMap
