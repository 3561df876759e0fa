/*
 * Registers the graphics classes and static calls that Lua scripts may use. Calls on singletons go
 * through small lambdas that fetch the instance at the time of the call, while static functions
 * are bound directly. Shader property ids are exposed as plain numbers through function templates,
 * one pair of accessors for each id. The detail level calls appear under two script names but
 * reach the same manager, so both share one stored level.
 */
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
namespace {

// The id's address is a template argument, so every instantiation is an ordinary function without
// captured state that knows which variable it reads.
template <engine::PropertyId* Id>
int ReadId() {
    return Id->Number();
}

// Overwrites the shared static itself, so native code that reads the same id afterwards gets the
// number the script wrote.
template <engine::PropertyId* Id>
void WriteId(int number) {
    *Id = number;
}

// Makes one id readable and writable from Lua under the given name. The name and the template
// argument are separate, so a new line must keep the two in step.
template <engine::PropertyId* Id>
void BindId(engine::lua::ClassBinder<void>& statics, std::string_view name) {
    statics.StaticProperty(name, &ReadId<Id>, &WriteId<Id>);
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Class<ShaderLoadRequest>("ShaderLoadRequest").Method("IsDone", &ShaderLoadRequest::IsDone);

    lua.Statics("ShaderManager")
        .Static("Find", &ShaderManager::Find)
        .Static("LoadShader", [](const std::string& url,
                                 int count) { return ShaderManager::Instance().LoadShader(url, count); })
        .Static("IsLoadFinish", [] { return ShaderManager::Instance().IsLoadFinish(); });

    // The properties given just one accessor have no setter here; IsHighEffect has both. The two
    // keyword getters build a std::string for the script on each read.
    lua.Statics("ShaderHelper")
        .Static("Initialize", &ShaderHelper::Initialize)
        .Static("SetSceneShaderDetialLevel", &ShaderHelper::SetSceneShaderDetialLevel)
        .Static("EnableHighEffectModel", &ShaderHelper::EnableHighEffectModel)
        .StaticProperty("IsHighEffect", &ShaderHelper::IsHighEffect, &ShaderHelper::SetIsHighEffect)
        .StaticProperty("SceneShaderDetialLevel", &ShaderHelper::SceneShaderDetialLevel)
        .StaticProperty("_MidEffectKey", [] { return std::string(ShaderHelper::_MidEffectKey); })
        .StaticProperty("_HighEffectKey", [] { return std::string(ShaderHelper::_HighEffectKey); })
        .StaticProperty("Texture2D_Reapper_Noise", &ShaderHelper::Texture2D_Reapper_Noise);
    // Kept in a variable because BindId takes its binder by non-const reference and is called once
    // for each id.
    auto shader_ids = lua.Statics("ShaderHelper");
    BindId<&ShaderHelper::_MainTex>(shader_ids, "_MainTex");
    BindId<&ShaderHelper::_Flash>(shader_ids, "_Flash");
    BindId<&ShaderHelper::_ZTest>(shader_ids, "_ZTest");
    BindId<&ShaderHelper::_Alpha>(shader_ids, "_Alpha");
    BindId<&ShaderHelper::_DissolvePercent>(shader_ids, "_DissolvePercent");
    BindId<&ShaderHelper::_Intensity>(shader_ids, "_Intensity");
    BindId<&ShaderHelper::_MaskClip>(shader_ids, "_MaskClip");
    BindId<&ShaderHelper::_NoiseTex>(shader_ids, "_NoiseTex");
    BindId<&ShaderHelper::_EdgeColor>(shader_ids, "_EdgeColor");
    BindId<&ShaderHelper::_EdgeWidth>(shader_ids, "_EdgeWidth");
    BindId<&ShaderHelper::_TintColor>(shader_ids, "_TintColor");
    BindId<&ShaderHelper::_RimWidth>(shader_ids, "_RimWidth");
    BindId<&ShaderHelper::_RimColor>(shader_ids, "_RimColor");
    BindId<&ShaderHelper::_RimPower>(shader_ids, "_RimPower");
    BindId<&ShaderHelper::_Color>(shader_ids, "_Color");

    lua.Class<ShadowMgr, engine::Component>("ShadowMgr")
        .DescribedFields()
        .StaticProperty("Instance", &ShadowMgr::Instance)
        .Method("SetShadowType", &ShadowMgr::SetShadowType)
        .Method("PlaceAround", &ShadowMgr::PlaceAround);

    // SetGlobalLOD applies a level to the registered components and stores it, whereas
    // SetGlobalLODDefaultValue just stores it and leaves those components as they are.
    // GetCurrentGlobalLODValue returns the stored number whichever call set it, and 2 before
    // either has run.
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
    // The same manager as under RendererLODManager: a level set here is what
    // GetCurrentGlobalLODValue returns there.
    lua.Statics("GameInterface")
        .Static("SetGlobalLOD", [](int level) { RendererLODManager::Instance().SetGlobalLOD(level); })
        .Static("SetGlobalLODDefaultValue",
                [](int level) { RendererLODManager::Instance().SetGlobalLODDefaultValue(level); })
        .Static("WarmupAllShaders", &ShaderManager::WarmUpAll);
    // InitGraphicsQuality takes the level as a number, and InitFromSystemSetting takes the
    // settings object and reads the level from it. Both end in the same table lookup.
    lua.Statics("OptionInterface")
        .Static("InitFromSystemSetting", &GraphicsQualityLevels::InitFromSystemSetting)
        .Static("InitGraphicsQuality", &GraphicsQualityLevels::InitGraphicsQuality);
}

}  // namespace GameLogic
