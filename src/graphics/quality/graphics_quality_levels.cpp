/*
 * Turns a graphics quality number into concrete settings by looking up a row in a constant table.
 * The row is then spread over the option switches, the shadow manager and the scene shaders.
 * Stored settings take the same path once their level has been read.
 */
#include "graphics/quality/graphics_quality_levels.h"

#include <iterator>

#include "core/persistence/system_setting_data.h"
#include "engine/base/log.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shadows/shadow_mgr.h"
#include "script/facades/option_interface.h"

namespace GameLogic {
namespace {

// The rows below are filled by position, so reordering the bool fields would compile and silently
// swap their meaning.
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

void GraphicsQualityLevels::InitGraphicsQuality(int quality) {
    // std::ssize is signed, so the comparison with an int stays signed; level 3 is the first one
    // refused.
    if (quality < 0 || quality >= std::ssize(kGraphicsQualities)) {
        return;
    }
    const GraphicsQuality& level = kGraphicsQualities[quality];
    OptionInterface::EnablePlayerShadow = level.player_shadow;
    OptionInterface::EnableEntityShadow = level.entity_shadow;
    // There may be no shadow manager; the remaining settings are applied all the same.
    if (const engine::Handle<ShadowMgr> shadows = ShadowMgr::Instance()) {
        shadows->SetShadowType(level.shadow_type);
    }
    ShaderHelper::SetSceneShaderDetialLevel(level.shader_detail);
    OptionInterface::CameraEffects_SupportRadialBlur = level.radial_blur;
}

void GraphicsQualityLevels::InitFromSystemSetting(
    const engine::Shared<LocalPersistences::SystemSettingData>& data) {
    if (!data) {
        engine::LogError("LocalPersistences.SystemSettingData == null");
        return;
    }
    InitGraphicsQuality(data->graphicsQuality);
}

}  // namespace GameLogic
