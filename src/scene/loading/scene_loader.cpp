/*
 * Loads and unloads scenes in routines and turns their progress into messages on the event bus.
 * The engine's own scene events are forwarded as they come, and the routines add a done notice
 * after their waits. A load switches the frame step on and leaves its operation in a member, from
 * which the progress is read until the routine clears it. An unload keeps the scene's name in a
 * list across its wait, so that a leaving scene does not count as loaded.
 */
#include "scene/loading/scene_loader.h"

#include <algorithm>

#include "core/lifetime/memory_management.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "scene/loading/map_loader.h"

namespace SceneMap {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

int ModeNumber(engine::SceneLoadMode mode) {
    return mode == engine::SceneLoadMode::Replace ? 0 : 1;
}

}  // namespace

// The engine may still find a scene whose unload is pending, so its name must also be absent from
// mUnloading. Otherwise LoadScene would announce a scene that is about to go.
bool SceneLoader::IsLoaded(const std::string& name) const {
    return engine::Scene::Find(name) && std::ranges::find(mUnloading, name) == mUnloading.end();
}

void SceneLoader::DidWake() {
    SharedSingletonBehaviour::DidWake();
    engine::Scene::ActiveChanged().Add({this, &SceneLoader::OnActiveSceneChanged});
    engine::Scene::Loaded().Add({this, &SceneLoader::OnSceneLoaded});
    engine::Scene::Unloaded().Add({this, &SceneLoader::OnSceneUnLoaded});
    // No operation runs yet, so there is no progress to report; DOLoadScene enables the component
    // when there is.
    SetEnabled(false);
}

// Removes the same three pairs of object and method that DidWake added; the scene events outlive
// this loader and would otherwise call into a destroyed one.
void SceneLoader::WillDestroy() {
    engine::Scene::ActiveChanged().Remove({this, &SceneLoader::OnActiveSceneChanged});
    engine::Scene::Loaded().Remove({this, &SceneLoader::OnSceneLoaded});
    engine::Scene::Unloaded().Remove({this, &SceneLoader::OnSceneUnLoaded});
    SharedSingletonBehaviour::WillDestroy();
}

void SceneLoader::OnActiveSceneChanged(const std::string& old_name, const std::string& new_name) {
    MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_CHANGE, {old_name, new_name});
}

void SceneLoader::OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode) {
    MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_LOADED,
                                    {scene.Name(), ModeNumber(mode)});
}

void SceneLoader::OnSceneUnLoaded(const std::string& name) {
    MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_UNLOADED, {name});
}

void SceneLoader::LoadScene(std::string assetBundleName, std::string scenename, bool markActive,
                            engine::SceneLoadMode mode, std::optional<std::string> customID) {
    if (IsLoaded(scenename)) {
        engine::Values done{scenename, ModeNumber(mode)};
        // The id is added only when given, so this notice carries two values or three.
        if (customID) {
            done.emplace_back(*customID);
        }
        MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_LOADED_DONE, std::move(done));
        MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_LOADED,
                                        {scenename, ModeNumber(mode)});
        return;
    }
    StartRoutine(
        DOLoadScene(std::move(assetBundleName), std::move(scenename), markActive, mode, std::move(customID)));
}

// The strings are taken by value because the routine outlives the call that starts it; its frame
// needs its own copies across the waits.
engine::Routine SceneLoader::DOLoadScene(std::string assetBundleName, std::string scenename, bool markActive,
                                         engine::SceneLoadMode mode,
                                         std::optional<std::string> /*customID*/) {
    engine::Shared<AssetBundleBuilder::AssetBundleLoadRequestBase> request;
    try {
        request = AssetBundleBuilder::AssetBundleCacheManager::LoadAssetBundleAsync(
            assetBundleName, AssetBundleBuilder::eABLoadPriority::eHigh);
    } catch (const engine::Error& error) {
        // What went wrong, ahead of the failure that follows from it.
        engine::LogException(error);
    }
    // An error caught above is logged and leaves the request null, so both kinds of failure end
    // here: no scene operation starts and no done notice is sent.
    if (!request) {
        engine::LogError("Failed AssetBundleLoadAssetOperation from the AssetBundle {0}.", assetBundleName);
        co_return;
    }
    co_await request;
    const engine::Shared<engine::SceneOperation> operation = engine::Scenes::LoadAsync(scenename, mode);
    // The routine waits on its local reference; the member is there for FrameStep, which reads the
    // progress from it.
    mLoadSceneAsyncOperation = operation;
    mLoadingScenename = scenename;
    SetEnabled(true);
    if (operation) {
        co_await operation;
    }
    // The scene is looked up by name after the wait, when it can be expected to exist; if it is
    // not found, the active scene stays as it is.
    if (markActive) {
        if (const engine::Handle<engine::Scene> scene = engine::Scene::Find(scenename)) {
            scene->MakeActive();
        }
    }
    // The bundle request is held until the scene has been loaded from it, and is then given up
    // with a delay.
    GameCore::MemoryManagement::DelayRelease(request, GameCore::MemoryManagement::kAutoReleaseDelay);
    // With the member cleared, the next FrameStep disables the component.
    mLoadSceneAsyncOperation = nullptr;
    MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_LOADED_DONE,
                                    {scenename, ModeNumber(mode)});
}

void SceneLoader::FrameStep() {
    if (!mLoadSceneAsyncOperation) {
        SetEnabled(false);
        return;
    }
    // Frame times add up until they pass the interval: frames of 0.2 s give 0.2, 0.4 and 0.6, so
    // the third one sends a notice. The sum then restarts at 0, and the extra 0.1 is dropped.
    mTimePass += engine::Time::Delta();
    if (mTimePass > kProgressInterval) {
        mTimePass = 0;
        MsgDispatcher::SendMessage(GlobalEventType::EVT_ACTIVE_SCENE_LOADING,
                                   {mLoadingScenename, mLoadSceneAsyncOperation->Progress()});
    }
}

void SceneLoader::UnLoadScene(std::string scenename) {
    std::optional<std::string> active;
    // The name is read now, before the unload starts, so the scene made active afterwards is that
    // of the map current at the call.
    if (const engine::Handle<MapLoader> loader = MapLoader::Instance()) {
        active = loader->SceneName();
    }
    StartRoutine(DOUnloadScene(std::move(scenename), true, std::move(active)));
}

engine::Routine SceneLoader::DOUnloadScene(std::string scenename, bool reactive,
                                           std::optional<std::string> activename) {
    if (IsLoaded(scenename)) {
        const engine::Shared<engine::SceneOperation> operation = engine::Scenes::UnloadAsync(scenename);
        if (operation) {
            // Listed for the length of the wait. A second unload of the same scene fails the
            // IsLoaded test meanwhile, so a name is listed once at most and erasing one entry is
            // enough.
            mUnloading.push_back(scenename);
            co_await operation;
            mUnloading.erase(std::ranges::find(mUnloading, scenename));
        }
    }
    if (reactive) {
        const std::vector<engine::Handle<engine::Scene>> scenes = engine::Scene::All();
        // With no name to go by, a sole remaining scene is made active; when no name was passed
        // and several remain, nothing changes. A given name takes effect only if its scene is
        // still there.
        if ((!activename || activename->empty()) && scenes.size() == 1) {
            scenes.front()->MakeActive();
        } else if (activename) {
            if (const engine::Handle<engine::Scene> scene = engine::Scene::Find(*activename)) {
                scene->MakeActive();
            }
        }
    }
    // Sent also when the scene was not loaded, so a listener waiting for the end of the unload is
    // answered then too.
    MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_UNLOADED_DONE, {scenename});
}

engine::Routine SceneLoader::Load(std::string assetBundleName, std::string scenename, bool markActive,
                                  engine::SceneLoadMode mode) {
    const engine::Handle<SceneLoader> loader = Instance();
    if (!loader) {
        engine::LogError("Failed AssetBundleLoadAssetOperation from the AssetBundle {0}.", assetBundleName);
        co_return;
    }
    // The loader hosts the routine and the caller only waits for it. There is no custom id to
    // pass, and DOLoadScene does not use one.
    co_await engine::Succeeds(loader->StartRoutine(loader->DOLoadScene(
        std::move(assetBundleName), std::move(scenename), markActive, mode, std::nullopt)));
}

REGISTER_CLASS(SceneLoader, engine::Component);

}  // namespace SceneMap
