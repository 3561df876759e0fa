#include "script/facades/option_interface.h"

#include <algorithm>

#include "camera/rig/map_camera.h"
#include "core/io/raw_file.h"
#include "core/persistence/system_setting_data.h"
#include "engine/base/log.h"
#include "engine/render/shading/shader.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shadows/shadow_mgr.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/assets/asset_loader.h"
#include "scene/loading/map_manager.h"
#include "scene/streaming/scene_object_layer_manager.h"
#include "script/host/lua_manager.h"

namespace GameLogic {
namespace {

struct GraphicsQuality {
    bool player_shadow;
    bool entity_shadow;
    ProjectorShadowType shadow_type;
    int shader_detail;
    bool radial_blur;
};

// By level: 0 is the highest.
constexpr GraphicsQuality kGraphicsQualities[] = {
    {true, true, ProjectorShadowType::eSoft, 1, true},
    {true, false, ProjectorShadowType::eHard, 1, true},
    {false, false, ProjectorShadowType::eNone, 0, false},
};

}  // namespace

void OptionInterface::Initialize() {
    mEntityTypeSupportMPBar.insert(kMainPlayerEntityType);
}

void OptionInterface::SetEntityTypeSupportMPBar(const std::vector<int>& types) {
    mEntityTypeSupportMPBar.insert(types.begin(), types.end());
}

bool OptionInterface::IsEntityTypeSupportMPBar(int type) {
    return mEntityTypeSupportMPBar.contains(type);
}

void OptionInterface::InitFromSystemSetting(
    const engine::Shared<LocalPersistences::SystemSettingData>& data) {
    if (!data) {
        engine::LogError("LocalPersistences.SystemSettingData == null");
        return;
    }
    InitGraphicsQuality(data->graphicsQuality);
}

void OptionInterface::InitGraphicsQuality(int quality) {
    if (quality < 0 || quality >= std::ssize(kGraphicsQualities)) {
        return;
    }
    const GraphicsQuality& level = kGraphicsQualities[quality];
    EnablePlayerShadow = level.player_shadow;
    EnableEntityShadow = level.entity_shadow;
    if (const engine::Handle<ShadowMgr> shadows = ShadowMgr::Instance()) {
        shadows->SetShadowType(level.shadow_type);
    }
    ShaderHelper::SetSceneShaderDetialLevel(level.shader_detail);
    CameraEffects_SupportRadialBlur = level.radial_blur;
}

void OptionInterface::SetGraphicsQuality(int quality) {
    InitGraphicsQuality(quality);
    if (SceneMap::MapManager::HasInstance()) {
        SceneMap::MapManager::Instance()->SetProjectorShadowDir();
    }
    // TODO(entity): IEntityWorld's ResetShadow, for every creature
}

void OptionInterface::SetAssetCacheParam(int /*index*/, float /*cull_time*/, float tick_time,
                                         int /*cache_max*/) {
    const engine::Handle<Loaders::AssetCacheManager> cache = Loaders::AssetCacheManager::Instance();
    if (cache && cache->m_CachedAssetGroupDynamic) {
        cache->m_CachedAssetGroupDynamic->m_TickTime = tick_time;
    }
}

void OptionInterface::SetMapManagerOptions(float /*enter_interval*/, float leave_interval) {
    SceneMap::SceneObjectLayerManager::sVisibleCheckLeaveInterval = leave_interval;
}

void OptionInterface::SetShaderKeyword(const std::string& name, bool flag) {
    engine::Shader::GlobalKeywords().Set(engine::PropertyId(name), flag);
}

void OptionInterface::SetDebugOptions(bool check_key_crc) {
    ConfigData::RawFile::s_IsCheckKeyCRC = check_key_crc;
}

void OptionInterface::SetMonsterTypesAboutTried(const std::vector<int>& types) {
    Monster_Types_About_Tried = types;
}

bool OptionInterface::IsMonsterTypesAboutTried(int type) {
    return Monster_Types_About_Tried &&
           std::ranges::find(*Monster_Types_About_Tried, type) != Monster_Types_About_Tried->end();
}

void OptionInterface::Log_LuaDumpstack(bool flag) {
    Lua::LuaManager::dumpStack = flag;
}

float OptionInterface::GetShadowScale(float radius) {
    // Not std::clamp: the scripts may set the two radii the wrong way round.
    const float clamped = std::min(std::max(radius, Selection_Shadow_MinRadius), Selection_Shadow_MaxRadius);
    return clamped / Selection_Shadow_MinRadius;
}

bool OptionInterface::CameraEffects_SupportBeautify() {
    const engine::Handle<MapCamera> camera = MapCamera::Instance();
    return camera && camera->SupportBeautify();
}

int OptionInterface::MaxCloneCountPreUpdate() {
    return Loaders::AssetLoaderController::s_MaxCloneCountPreUpdate;
}

void OptionInterface::SetMaxCloneCountPreUpdate(int count) {
    Loaders::AssetLoaderController::s_MaxCloneCountPreUpdate = count;
}

}  // namespace GameLogic
