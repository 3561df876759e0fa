/*
 * Loads a level when a message asks for it and reports how far it has come. LoadSceneConfig fills
 * a static table from level name to bundle, which should be ready before the first message, since
 * a name missing there is loaded directly as a scene. OnLoadLevel starts a routine that stores the
 * running operation in LoadingRequest. FrameStep polls that operation independently of the
 * routine, sends progress, and clears it when it announces the finish.
 */
#include "scene/loading/level_loading_manager.h"

#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/lifetime/memory_management.h"
#include "core/loop/msg_dispatcher.h"
#include "core/settings/properties_reader.h"
#include "core/text/language.h"
#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "scene/loading/map_loading_events.h"

namespace GameLogic {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

constexpr std::string_view kFetchFailed = "获取文件失败:";

// A message without arguments, or with a first argument that is no string, gives the empty name.
std::string LevelName(const engine::Values& args) {
    return !args.empty() && args.front().Is<std::string>() ? args.front().As<std::string>() : std::string();
}

}  // namespace

void LevelLoadingManager::Initialize() {
    LoadSceneConfig();
}

void LevelLoadingManager::LoadSceneConfig() {
    std::string text;
    try {
        text = ConfigData::JsonData::ReadFileText(kSceneConfigFile);
    } catch (const engine::IoError& error) {
        engine::LogError("{0}", error.what());
        // An unreadable file leaves the table as it stands, so levels are then looked up among the
        // entries already there.
        return;
    }
    // A level named again on a later line takes that line's bundle, which one reader of the whole text
    // would refuse as a duplicate key; a reader per line keeps the format's other rules.
    for (const std::string& line : engine::SplitAtAny(text, "\r\n", engine::EmptyParts::Drop)) {
        const auto reader = GameCore::PropertiesReader::Load(line, ':', kSceneConfigFile);
        for (const auto& [key, value] : reader->AllProperties()) {
            // The key serves twice, as the level's name and as the scene's name inside the bundle.
            // The table is not cleared first, so loading again adds to it or overwrites.
            sSceneEntrys[key] = {.assetbundle = value, .scenename = key};
        }
    }
}

std::string LevelLoadingManager::LoadFinishEventType(const std::string& level) {
    return engine::Format("{0}_{1}", engine::EnumName(GlobalEventType::LOAD_LEVEL), level);
}

void LevelLoadingManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // Levels load in Replace mode, which would otherwise take this node away with the old scene,
    // along with its listeners and the routine in progress.
    GetNode().KeepAcrossScenes();
}

void LevelLoadingManager::DidStart() {
    MsgDispatcher::AddEventListener(GlobalEventType::LOAD_LEVEL, {this, &LevelLoadingManager::OnLoadLevel});
    MsgDispatcher::AddEventListener(GlobalEventType::PRELOAD_LEVEL,
                                    {this, &LevelLoadingManager::OnPreLoadLevel});
}

// Each removal names the same event and method as its counterpart in DidStart; a listener left
// behind would point to a destroyed object.
void LevelLoadingManager::WillDestroy() {
    MsgDispatcher::RemoveEventListener(GlobalEventType::LOAD_LEVEL,
                                       {this, &LevelLoadingManager::OnLoadLevel});
    MsgDispatcher::RemoveEventListener(GlobalEventType::PRELOAD_LEVEL,
                                       {this, &LevelLoadingManager::OnPreLoadLevel});
    SharedSingletonBehaviour::WillDestroy();
}

void LevelLoadingManager::OnLoadLevel(const engine::Values& args) {
    const std::string name = LevelName(args);
    if (SceneMap::IMapLoadingEvents* events = SceneMap::IMapLoadingEvents::Get()) {
        events->OnLevelLoadStart();
    }
    // Set before the load starts, because FrameStep puts this name into its progress and finish
    // messages.
    LevelToLoad = name;
    MsgDispatcher::SendMessageDelay(GlobalEventType::UILOADING_PROGRESS, {0.0f, name});
    if (CheckIsPreloaded(name)) {
        ActivePreloadScene(name);
    } else {
        StartRoutine(LoadLevelRoutine(name));
    }
}

void LevelLoadingManager::ActivePreloadScene(const std::string& name) {
    const auto at = preloadSceneDic.find(name);
    if (at == preloadSceneDic.end()) {
        return;
    }
    if (at->second) {
        at->second->SetAllowsActivation(true);
    }
    // The entry is used up by one activation, so a later request for the level goes through
    // LoadLevelRoutine again.
    preloadSceneDic.erase(at);
}

// The name is taken by value because the routine outlives the message handler whose string it was
// started with.
engine::Routine LevelLoadingManager::LoadLevelRoutine(std::string name) {
    const auto entry = sSceneEntrys.find(name);
    if (entry == sSceneEntrys.end()) {
        LoadingRequest = engine::Scenes::LoadAsync(name, engine::SceneLoadMode::Replace);
        co_return;
    }
    // A copy, so that a table reloaded while the routine is suspended cannot change the bundle or
    // scene halfway through.
    const SceneEntry scene = entry->second;
    engine::Shared<AssetBundleBuilder::AssetBundleLoadRequestBase> request;
    try {
        request = AssetBundleBuilder::AssetBundleCacheManager::LoadAssetBundleAsync(
            scene.assetbundle, AssetBundleBuilder::eABLoadPriority::eHigh);
    } catch (const engine::Error& error) {
        // What went wrong, ahead of the failure that follows from it.
        engine::LogException(error);
    }
    // Also reached after the exception above, which leaves the request null. No operation is
    // stored on this path, so it triggers no finish message.
    if (!request) {
        MsgDispatcher::SendMessageDelay(GlobalEventType::UILOADING_PROGRESS,
                                        {0.0f, GameCore::Language::Get(kFetchFailed) + scene.assetbundle});
        engine::LogError("Failed AssetBundleLoadAssetOperation from the AssetBundle {0}.", scene.assetbundle);
        co_return;
    }
    // The scene comes out of the bundle, so the bundle has to be there before the scene load
    // begins.
    co_await request;
    LoadingRequest = engine::Scenes::LoadAsync(scene.scenename, engine::SceneLoadMode::Replace);
    // The local reference keeps the operation alive: FrameStep may clear LoadingRequest while this
    // routine still waits on it.
    if (const engine::Shared<engine::SceneOperation> operation = LoadingRequest) {
        co_await operation;
    }
    if (const engine::Handle<engine::Scene> loaded = engine::Scene::Find(scene.scenename)) {
        loaded->MakeActive();
    }
    // Hands the bundle request to a delayed release, so it is not let go at the moment the scene
    // has just come up.
    GameCore::MemoryManagement::DelayRelease(request, GameCore::MemoryManagement::kAutoReleaseDelay);
    co_await engine::EndOfFrame();
}

void LevelLoadingManager::FrameStep() {
    TickPass += engine::Time::Delta();
    // With frames of 0.03 seconds the sum reaches 0.12 on the fourth, which polls. The excess of
    // 0.02 is dropped, not carried over.
    if (TickPass < kPollInterval) {
        return;
    }
    TickPass = 0;
    if (!LoadingRequest) {
        return;
    }
    if (LoadingRequest->IsDone()) {
        // Cleared along with the announcement, so one load reports its finish once and later polls
        // return early.
        LoadingRequest = nullptr;
        MsgDispatcher::SendMessageDelay(GlobalEventType::GSTATE_LOADLEVEL_FINISH, {LevelToLoad});
    } else {
        MsgDispatcher::SendMessageDelay(GlobalEventType::UILOADING_PROGRESS,
                                        {LoadingRequest->Progress(), LevelToLoad});
    }
}

void LevelLoadingManager::OnPreLoadLevel(const engine::Values& args) {
    const std::string name = LevelName(args);
    // A level already recorded is not started a second time.
    if (!CheckIsPreloaded(name)) {
        StartRoutine(PreloadRoutine(name));
    }
}

engine::Routine LevelLoadingManager::PreloadRoutine(std::string name) {
    // Only levels without a bundle entry are recorded here; one with an entry goes through
    // LoadLevelRoutine when it is asked for.
    if (!sSceneEntrys.contains(name)) {
        preloadSceneDic[name] = engine::Scenes::LoadAsync(name, engine::SceneLoadMode::Replace);
    }
    co_await engine::EndOfFrame();
}

REGISTER_CLASS(LevelLoadingManager, engine::Component);

}  // namespace GameLogic
