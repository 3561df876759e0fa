#pragma once

#include <map>
#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/assets/trees/scene_loader.h"
#include "engine/base/value.h"

namespace GameLogic {

/// Loads whole levels that are not maps, such as "Login", from the application's scenes or from the bundle
/// that "scene_config.json" names, on LOAD_LEVEL and PRELOAD_LEVEL.
class LevelLoadingManager : public GameCore::SharedSingletonBehaviour<LevelLoadingManager> {
public:
    struct SceneEntry {
        std::string assetbundle;
        std::string scenename;
    };

    static constexpr std::string_view kSceneConfigFile = "scene_config.json";
    /// Seconds between two polls of the load.
    static constexpr float kPollInterval = 0.1f;

    static inline std::map<std::string, SceneEntry> sSceneEntrys;

    static void Initialize();
    static void LoadSceneConfig();
    /// "LOAD_LEVEL_{level}".
    static std::string LoadFinishEventType(const std::string& level);

    void OnLoadLevel(const engine::Values& args);
    void OnPreLoadLevel(const engine::Values& args);
    bool CheckIsPreloaded(const std::string& name) const { return preloadSceneDic.contains(name); }
    void ActivePreloadScene(const std::string& name);

    std::string LevelToLoad;

private:
    void DidWake() override;
    void DidStart() override;
    void FrameStep() override;
    void WillDestroy() override;

    engine::Routine LoadLevelRoutine(std::string name);
    engine::Routine PreloadRoutine(std::string name);

    engine::Shared<engine::SceneOperation> LoadingRequest;
    float TickPass = 0;
    std::map<std::string, engine::Shared<engine::SceneOperation>> preloadSceneDic;
};

}  // namespace GameLogic
