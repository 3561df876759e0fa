#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/assets/trees/scene_loader.h"

namespace SceneMap {

/// Loads engine scenes out of bundles and unloads them, and tells the event bus of every step. It lives on
/// "#Loaders".
class SceneLoader : public GameCore::SharedSingletonBehaviour<SceneLoader> {
public:
    /// Seconds between two progress notices.
    static constexpr float kProgressInterval = 0.5f;

    /// A scene that is loaded already is only announced, with the custom id; one that is being unloaded is
    /// loaded again after.
    void LoadScene(std::string assetBundleName, std::string scenename, bool markActive,
                   engine::SceneLoadMode mode, std::optional<std::string> customID);
    engine::Routine DOLoadScene(std::string assetBundleName, std::string scenename, bool markActive,
                                engine::SceneLoadMode mode, std::optional<std::string> customID);
    /// Makes the current map's scene active again after.
    void UnLoadScene(std::string scenename);
    engine::Routine DOUnloadScene(std::string scenename, bool reactive,
                                  std::optional<std::string> activename);

    /// Runs DOLoadScene on the loader and waits for it, whatever becomes of it; without a loader, at once.
    static engine::Routine Load(std::string assetBundleName, std::string scenename, bool markActive,
                                engine::SceneLoadMode mode);

private:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

    void OnActiveSceneChanged(const std::string& old_name, const std::string& new_name);
    void OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode);
    void OnSceneUnLoaded(const std::string& name);

    /// Whether the scene is there and not on its way out.
    bool IsLoaded(const std::string& name) const;

    float mTimePass = 0;
    engine::Shared<engine::SceneOperation> mLoadSceneAsyncOperation;
    std::string mLoadingScenename;
    /// The names of the scenes whose unloads have been asked for and are not over, once for each.
    std::vector<std::string> mUnloading;
};

}  // namespace SceneMap
