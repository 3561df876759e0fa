#pragma once

#include <optional>
#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/base/value.h"
#include "resources/assets/asset_ref.h"
#include "scene/loading/map_config.h"

namespace engine {
class Node;
class Template;
class TextAsset;
}  // namespace engine

namespace SceneMap {

class LoadScene;
class MapResInfo;
class SceneObjConfig;

/// Builds a map once the loading scene has started: its configuration, its engine scene, resource node, walk
/// grid, editor data, scene-object layers, triggers, selective obstacles and sounds, in stages over frames.
/// It lives on "#Loaders".
class MapLoader : public GameCore::SharedSingletonBehaviour<MapLoader> {
public:
    using OnConfigLoaded = engine::Delegate<void(const engine::Shared<engine::TextAsset>& asset)>;

    static constexpr std::string_view config_asset_name = "config";
    static constexpr std::string_view scene_data_asset_name = "scene_data";
    static constexpr std::string_view client_areaTrigger_name = "SEAreaTriggerRoot";
    static constexpr std::string_view arearegion_data_asset_name = "arearegion_data";
    /// Seconds that the loader waits for scene objects, from the start of the scene stage.
    static constexpr float mSceneLoadTimeout = 1.0f;

    static inline bool EnableLog = false;

    /// Raised once a new map's walk grid is in place, so that what reads its ground events starts over.
    static engine::Event<>& GroundEventsLoaded() {
        static engine::Event<> event;
        return event;
    }

    /// A full map load.
    engine::Routine DoLoadScene(std::string configFile, engine::Handle<LoadScene> loadScene);
    /// Reads the editor data of the scene again; the layers and the grid stay.
    void LoadSceneData(int id);
    /// Delivers the text asset, or none when the bundle is unknown; nothing when the asset is missing.
    engine::Routine ParserConfig(std::string abname, std::string assetname, OnConfigLoaded finishcallback);

    bool IsLoadingMap() const { return m_IsLoadingMap; }
    void MarkLoadingMap(bool flag) { m_IsLoadingMap = flag; }
    /// None without a configuration.
    std::optional<std::string> SceneName() const;
    const std::optional<MapConfig>& CurrentMapConfig() const { return _mapConfig; }
    int SceneObjectLoadCount() const { return mSceneObjectLoadCount; }

    void UpdateLoadProgress(int iState);
    engine::Handle<MapResInfo> GetMapResInfoNode();
    void LoadSceneObject(engine::Shared<SceneObjConfig> configObj, engine::Handle<engine::Node> parent);
    /// The first effect of the scene data with that name.
    engine::Shared<SceneObjConfig> GetEffectConfig(const std::string& name) const;

private:
    void OnMapConfigLoaded(const engine::Shared<engine::TextAsset>& asset);
    void OnSceneDataLoaded(const engine::Shared<engine::TextAsset>& asset);
    void OnAreaRegionDataLoaded(const engine::Shared<engine::TextAsset>& asset);

    engine::Routine DOActiveSceneLoaded();
    void InitNavData();
    engine::Routine InitAreaRegionData();
    engine::Routine InitSceneData();
    engine::Routine InstanceSceneObjects(int layer);
    void InitSETriggerRect();
    void InitClientTrigger();
    void InitSelectiveObstacle();
    engine::Routine WaitForSceneObjectLoadFinish();
    engine::Routine WaitForGC();
    engine::Routine InitSceneDataExternal();
    /// Ends a load that cannot go on.
    void FailLoad(const std::string& text);
    void EndLoading();
    /// The log lines of the steps.
    template <class... Args>
    static void StepLog(std::string_view pattern, const Args&... args);

    std::string _configFile;
    engine::Handle<LoadScene> _loadScene;
    std::optional<MapConfig> _mapConfig;
    engine::Handle<engine::Node> _effectRoot;
    engine::Handle<engine::Node> _sceneRoot;
    engine::Handle<engine::Node> _soundRoot;
    bool m_IsLoadingMap = false;
    int mSceneObjectLoadCount = 0;
    float mSceneLoadTimestamp = 0;
};

}  // namespace SceneMap
