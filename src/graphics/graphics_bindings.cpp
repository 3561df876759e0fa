#include "core/persistence/system_setting_data.h"
#include "engine/lua/bindings.h"
#include "engine/render/shading/shader.h"
#include "graphics/detail/lod.h"
#include "graphics/quality/graphics_quality_levels.h"
#include "graphics/screen/bloom_image_effect.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "graphics/shadows/shadow_mgr.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    lua.Class<ShaderLoadRequest>("ShaderLoadRequest").Method("IsDone", &ShaderLoadRequest::IsDone);

    lua.Statics("ShaderManager")
        .Static("Find", &ShaderManager::Find)
        .Static("LoadShader", [](const std::string& url,
                                 int count) { return ShaderManager::Instance().LoadShader(url, count); })
        .Static("IsLoadFinish", [] { return ShaderManager::Instance().IsLoadFinish(); });

    lua.Statics("ShaderHelper")
        .Static("Initialize", &ShaderHelper::Initialize)
        .Static("SetSceneShaderDetialLevel", &ShaderHelper::SetSceneShaderDetialLevel)
        .Static("EnableHighEffectModel", &ShaderHelper::EnableHighEffectModel)
        .StaticProperty("IsHighEffect", &ShaderHelper::IsHighEffect, &ShaderHelper::SetIsHighEffect)
        .StaticProperty("SceneShaderDetialLevel", &ShaderHelper::SceneShaderDetialLevel)
        .StaticProperty("_MaskClip", [] { return ShaderHelper::_MaskClip.Number(); })
        .StaticProperty("_Alpha", [] { return ShaderHelper::_Alpha.Number(); })
        .StaticProperty("_DissolvePercent", [] { return ShaderHelper::_DissolvePercent.Number(); })
        .StaticProperty("_TintColor", [] { return ShaderHelper::_TintColor.Number(); })
        .StaticProperty("_Color", [] { return ShaderHelper::_Color.Number(); });

    lua.Class<ShadowMgr, engine::Component>("ShadowMgr")
        .DescribedFields()
        .StaticProperty("Instance", &ShadowMgr::Instance)
        .Method("SetShadowType", &ShadowMgr::SetShadowType)
        .Method("PlaceAround", &ShadowMgr::PlaceAround);

    lua.Statics("RendererLODManager")
        .Static("SetGlobalLOD", [](int level) { RendererLODManager::Instance().SetGlobalLOD(level); })
        .Static("SetGlobalLODDefaultValue",
                [](int level) { RendererLODManager::Instance().SetGlobalLODDefaultValue(level); })
        .Static("GetCurrentGlobalLODValue",
                [] { return RendererLODManager::Instance().GetCurrentGlobalLODValue(); });

    lua.Class<Bloom_ImageEffect, engine::Component>("Bloom_ImageEffect")
        .DescribedFields()
        .Method("SetIsGray", &Bloom_ImageEffect::SetIsGray)
        .Method("SetGrayColor", &Bloom_ImageEffect::SetGrayColor)
        .Method("SetGrayLerpValue", &Bloom_ImageEffect::SetGrayLerpValue)
        .Method("SetMaterialValue", &Bloom_ImageEffect::SetMaterialValue);
}

// The game facade's detail and shader calls, and the graphics qualities of the options.
LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("SetGlobalLOD", [](int level) { RendererLODManager::Instance().SetGlobalLOD(level); })
        .Static("SetGlobalLODDefaultValue",
                [](int level) { RendererLODManager::Instance().SetGlobalLODDefaultValue(level); })
        .Static("WarmupAllShaders", &ShaderManager::WarmUpAll);
    lua.Statics("OptionInterface")
        .Static("InitFromSystemSetting", &GraphicsQualityLevels::InitFromSystemSetting)
        .Static("InitGraphicsQuality", &GraphicsQualityLevels::InitGraphicsQuality);
}

}  // namespace GameLogic
