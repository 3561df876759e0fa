/*
 * Runs the loading as a chain of routines. DidStart leads to DoStart, which sets up the language
 * table and the listeners and starts DoLoading; that awaits InitializeAssetBundle first, then
 * creates the managers, preloads the general bundles and waits for the shaders. RemoveWhenDone
 * runs beside it, waiting for the same two results. Progress is kept as a target in percent, which
 * FixedStep approaches step by step until the animation is turned off at the end.
 */
#include "app/startup/loading_script.h"

#include <exception>

#include "actions/files/action_data_source_loader.h"
#include "app/modes/game_mode_manager.h"
#include "app/startup/fail_on_error.h"
#include "app/startup/preload_loader.h"
#include "core/io/game_path.h"
#include "core/loop/msg_dispatcher.h"
#include "core/settings/app_data_model.h"
#include "core/text/language.h"
#include "creatures/drops/drop_object_interface.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_ballistics_manager.h"
#include "effects/particles/particle_system_animator_controller.h"
#include "effects/timers/timer_manager.h"
#include "engine/base/log.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/shapes/hit_shapes.h"
#include "graphics/shaders/shader_manager.h"
#include "net/schema/announcements.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/assetbundle_property.h"
#include "resources/preload/external_behavior_tree_manager.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/level_loading_manager.h"
#include "scene/loading/map_manager.h"
#include "scene/routes/teleport_model.h"
#include "sound/sound_data_model.h"
#include "sound/sound_manager.h"
#include "ui/images/sprite_config.h"

namespace GameDLL {
namespace {

using AssetBundleBuilder::AssetbundleProperty;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

constexpr int kPercent = 100;
// These texts double as the keys that OnLoadingProgress hands to Language::Get, so a changed text
// also changes the lookup.
constexpr const char* kEntering1 = "正在进入游戏.";
constexpr const char* kEntering2 = "正在进入游戏..";
constexpr const char* kEntering3 = "正在进入游戏...";
constexpr const char* kShaderBundle = "shader.ab";
/// Kept for the shader manager; the loader asset paces itself.
constexpr int kShaderBatchCount = 2;

struct InitStage {
    int percent;
    const char* text;
};
/// The display for the bundle cache's stages 1 to 4.
constexpr InitStage kInitStages[] = {{60, kEntering1}, {65, kEntering2}, {70, kEntering3}, {75, kEntering1}};

// The preload goes on after this returns, so the caller keeps the pointer and polls IsDone; the
// waiting lambdas hold a copy of it.
engine::Shared<PreloadLoader> StartPreload(const PreloadLoader::Rows& rows) {
    auto loader = engine::MakeShared<PreloadLoader>();
    loader->DoPreloadAction(rows);
    return loader;
}

// The entity manager comes with the loading scene. It starts up with the game's other controls, first of
// them, hears the maps come and go, and creates the entities that the server announces and the scripts leave
// to it.
void RegisterEntityManager(GameState::GameModeManager& modes) {
    const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance();
    if (!entities) {
        engine::LogError("the loading scene has no entity manager");
        return;
    }
    modes.RegisterControl(entities);
    modes.AddSceneMapListener(entities);
    NetWorkUnit::SetEntityHost(entities);
}

// The drop service comes with the loading scene too, and starts up and hears the maps after the entities.
void RegisterDropObjectInterface(GameState::GameModeManager& modes) {
    const engine::Handle<GameLogic::DropObjectInterface> drops = GameLogic::DropObjectInterface::Instance();
    if (!drops) {
        engine::LogError("the loading scene has no drop interface");
        return;
    }
    modes.RegisterControl(drops);
    modes.AddSceneMapListener(drops);
}

}  // namespace

REGISTER_CLASS(LoadingScript, engine::Component);

void LoadingScript::Describe(engine::Type<LoadingScript>& type) {
    type.Field("NextScene", &LoadingScript::NextScene)
        .Field("m_LoadingProgress", &LoadingScript::m_LoadingProgress)
        .Field("m_LoadingText", &LoadingScript::m_LoadingText)
        .Field("m_ProgressValueText", &LoadingScript::m_ProgressValueText)
        .Field("isProgressAnimation", &LoadingScript::isProgressAnimation)
        .Field("m_AssetBundleInitializer", &LoadingScript::m_AssetBundleInitializer);
}

void LoadingScript::DidWake() {
    GetNode().KeepAcrossScenes();
}

void LoadingScript::DidStart() {
    isDebug = GameCore::AppDataModel::AppConfig_GetBool("develop", false);
    debugUploadUrl = GameCore::AppDataModel::AppConfig_GetString("develop_upload_url").value_or("");
    if (isDebug && !debugUploadUrl.empty()) {
        engine::Log("LoadingScript : development mode, loading waits for {0}", debugUploadUrl);
        return;
    }
    DoStart();
}

void LoadingScript::DoStart() {
    // The actor state machines' parameter ids are constants: only the particle animators' need computing.
    GameEffects::ParticleSystemAnimatorController::InitHash();
    engine::Log("LoadingScript : start");
    m_bStartLoadNextScene = true;
    // Without the language table nothing could ever be shown: the loading would wait for good.
    try {
        GameCore::Language::Init();
    } catch (const std::exception& error) {
        engine::Application::Fail(error.what());
        return;
    }
    // Registered before DoLoading starts, so that the bundle cache's first stage finds its
    // listener.
    MsgDispatcher::AddEventListener(GlobalEventType::ASSETBUNDLE_INIT,
                                    {this, &LoadingScript::OnAssetBundleInitLoadingProgress});
    GameLogic::LevelLoadingManager::Initialize();
    SceneMap::MapManager::Create();
    // The wrapper turns an exception from any awaited step of DoLoading into a failure of the
    // application.
    StartRoutine(GameLogic::FailOnError(DoLoading()));
    ConfigData::EntityDefines::Init();
    MsgDispatcher::AddEventListener(GlobalEventType::UILOADING_PROGRESS,
                                    {this, &LoadingScript::OnLoadingProgressEvent});
    IsRegEvent = true;
}

engine::Routine LoadingScript::DoLoading() {
    // The grid map is fetched at each call rather than captured, so setting the hook here does not
    // touch it yet.
    GameLogic::EasyCollider2DUtils::s_GetHeight = [](float x, float z, float& height) {
        return AStarPathFinder::GridMap::Instance().DetectGround(x, z, height);
    };
    GameLogic::EasyCollider2DUtils::UseDebugLines();
    // Has to finish first: it sets shadereq, which this routine and RemoveWhenDone read without a
    // null test.
    co_await InitializeAssetBundle();

    const auto effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    effects->LoadAlarmConfig();
    effects->LoadEffectConfig();
    Framework::TimerManager::Create();
    GameEffects::EffectBallisticsManager::Instance().Init();
    if (const auto sound = GameEffects::SoundManager::Instance()) {
        sound->SetAssetDataSource(std::make_unique<GameEffects::SoundDataModel>());
    }
    RegisterEntityManager(*GameState::GameModeManager::Instance());
    RegisterDropObjectInterface(*GameState::GameModeManager::Instance());
    // Comes after both registrations, so the entity and drop controls are already known to the
    // mode manager, in that order.
    GameState::GameModeManager::Instance()->OnApplicationLoading();

    const auto general = StartPreload(AssetbundleProperty::Instance().GeneralAssetBundlePreloadList());
    StartRoutine(RemoveWhenDone());
    co_await engine::Until([general] { return general->IsDone(); });
    // RemoveWhenDone cannot see the local loader, so it waits for this flag.
    m_general_done = true;
    co_await engine::Until([this] { return shadereq->IsDone(); });

    MsgDispatcher::SendMessageDelay(GlobalEventType::APPLICATION_EVT_CS_INITLOAD_FINISH);
    // Cleared before the last report so that 100 is shown at once. With the animation on,
    // OnLoadingProgress would only store the target, and a bar at 80 would need twenty more fixed
    // steps, which the node's removal would cut off.
    isProgressAnimation = false;
    OnLoadingProgress(kPercent, kPercent, kEntering3);
    engine::Destroy(GetNode());
}

// Removes just the component, whereas DoLoading, once past the same two waits, removes the whole
// node.
engine::Routine LoadingScript::RemoveWhenDone() {
    co_await engine::Until([this] { return m_general_done; });
    co_await engine::Until([this] { return shadereq->IsDone(); });
    engine::Destroy(this);
}

engine::Routine LoadingScript::InitializeAssetBundle() {
    OnLoadingProgress(50, kPercent, kEntering1);
    co_await AssetBundleBuilder::AssetBundleCacheManager::StartLoading();
    engine::Log("Initialize AssetBundleManifest ok");
    OnLoadingProgress(60, kPercent, kEntering2);
    // The mesh text renderer carries its settings itself: there is no settings asset to load.
    OnLoadingProgress(70, kPercent, kEntering3);
    // Not awaited here: the shaders load while the steps below go on, and DoLoading waits for the
    // request at its end. A configured LoadShaderCount takes the place of the default 2.
    shadereq = GameLogic::ShaderManager::Instance().LoadShader(
        kShaderBundle, GameCore::AppDataModel::AppConfig_GetInt("LoadShaderCount", kShaderBatchCount));
    OnLoadingProgress(95, kPercent, kEntering1);

    AssetbundleProperty::Instance().StartupApplication();
    // The list is read only after StartupApplication on the same object. Everything below waits
    // until these bundles are in.
    const auto important = StartPreload(AssetbundleProperty::Instance().ImportentAssetBundlePreloadList());
    co_await engine::Until([important] { return important->IsDone(); });

    Loaders::ExternalBehaviorTreeManager::Init();
    co_await Loaders::ExternalBehaviorTreeManager::Request();
    ActionSystem::ActionDataSourceLoader::Init();
    co_await ActionSystem::ActionDataSourceLoader::Request();
    OnLoadingProgress(95, kPercent, kEntering2);
    CSGUI::SpriteConfig& sprites = CSGUI::SpriteConfig::Instance();
    sprites.ReadSpriteAtlas(GameCore::GamePath::WritablePath(), CSGUI::SpriteConfig::kAtlasFile);
    sprites.ReadSpriteAnimation(GameCore::GamePath::WritablePath(), CSGUI::SpriteConfig::kAnimationFile);
    SceneMap::TeleportModel::Instance().InitData();
    MsgDispatcher::RemoveEventListener(GlobalEventType::ASSETBUNDLE_INIT,
                                       {this, &LoadingScript::OnAssetBundleInitLoadingProgress});
}

// Stores the target in percent and, with the animation off, shows it at once. The share is cut to
// a whole percent: 1 of 3 gives 33. A maxi of 0 counts as no progress instead of dividing by zero.
// Without a slider the call is dropped whole, text and target included.
void LoadingScript::OnLoadingProgress(int index, int maxi, const std::string& message) {
    if (!m_LoadingProgress) {
        return;
    }
    if (m_LoadingText) {
        m_LoadingText->SetText(GameCore::Language::Get(message));
    }
    const float share = maxi == 0 ? 0.0f : static_cast<float>(index) / static_cast<float>(maxi);
    progressValue = static_cast<int>(share * kPercent);
    if (!isProgressAnimation) {
        ShowProgress(share, progressValue);
    }
}

void LoadingScript::FixedStep() {
    if (!m_LoadingProgress || !isProgressAnimation) {
        return;
    }
    // One percent per fixed step, and never backwards: from 50 to a target of 60 takes ten steps,
    // and if the target then falls to 55 the bar stays at 60 until a higher one comes.
    if (mProgressValue < progressValue) {
        ++mProgressValue;
    }
    // Matters when index exceeds maxi: 3 of 2 sets a target of 150, and the count still stops at
    // 100.
    mProgressValue = std::min(mProgressValue, kPercent);
    ShowProgress(static_cast<float>(mProgressValue) / kPercent, mProgressValue);
}

// Callers must have tested the slider; only the value text may be absent here.
void LoadingScript::ShowProgress(float share, int percent) {
    m_LoadingProgress->SetValue(share);
    if (m_ProgressValueText) {
        m_ProgressValueText->SetText(engine::Format("{0}%", percent));
    }
}

void LoadingScript::SetDisplay(engine::Handle<engine::Text> text, engine::Handle<engine::Slider> slider,
                               engine::Handle<engine::Text> value_text) {
    m_LoadingText = text;
    m_LoadingProgress = slider;
    m_ProgressValueText = value_text;
}

void LoadingScript::OnAssetBundleInitLoadingProgress(const engine::Values& args) {
    // A missing or non-numeric argument becomes stage 0, which the range test ignores. Stage 2
    // picks the second entry, 65 percent.
    const int stage = args.empty() || !args[0].IsNumber() ? 0 : static_cast<int>(args[0].ToDouble());
    if (stage >= 1 && stage <= static_cast<int>(std::size(kInitStages))) {
        const InitStage& shown = kInitStages[stage - 1];
        OnLoadingProgress(shown.percent, kPercent, shown.text);
    }
}

// Takes a share and a text, each optional. Unlike in OnLoadingProgress, the text is shown as
// received and the share goes straight to the slider without changing the target, so a running
// animation overwrites it at its next step. An empty text or a negative share leaves that part of
// the display alone.
void LoadingScript::OnLoadingProgressEvent(const engine::Values& args) {
    if (args.size() >= 2 && m_LoadingText) {
        if (const std::string message = args[1].ToString(); !message.empty()) {
            m_LoadingText->SetText(message);
        }
    }
    if (!args.empty() && args[0].IsNumber() && m_LoadingProgress) {
        if (const auto progress = static_cast<float>(args[0].ToDouble()); progress >= 0) {
            m_LoadingProgress->SetValue(progress);
        }
    }
}

// Called on disabling and again on destruction; the flag makes the second call do nothing. Only
// DoStart registers the listener, so enabling the component again does not bring it back.
void LoadingScript::StopListeningForProgress() {
    if (IsRegEvent) {
        MsgDispatcher::RemoveEventListener(GlobalEventType::UILOADING_PROGRESS,
                                           {this, &LoadingScript::OnLoadingProgressEvent});
        IsRegEvent = false;
    }
}

void LoadingScript::DidDisable() {
    StopListeningForProgress();
}

void LoadingScript::WillDestroy() {
    StopListeningForProgress();
    engine::Log("LoadingScript is destroyed");
    engine::Destroy(m_AssetBundleInitializer);
}

}  // namespace GameDLL
