/*
 * Loads a small shader bundle through the shader manager and checks when its shader can be found,
 * when the request ends and which global keywords are set. The bundle helper decides how long the
 * loader pauses and how the bundle arrives; tests then advance simulated time and look again.
 * Keywords and property ids are static state that the load itself sets up. The scripted tests work
 * the same manager and helper from Lua.
 */
#include "graphics/shaders/shader_manager.h"

#include <gmock/gmock.h>

#include "engine/render/shading/shader.h"
#include "graphics/shaders/shader_helper.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"

namespace GameLogic {
namespace {

// A JSON header, a line of dashes and then the code for both stages. Lookups use the name in the
// header, not the file name one.shader.
constexpr std::string_view kShaderCode = R"({"name": "Custom/Test/One", "properties": {"_Alpha": 1}}
---
#ifdef VERTEX
vec4 Vertex() { return ClipPosition(); }
#else
vec4 Fragment() { return vec4(1.0); }
#endif
)";

bool HasKeyword(std::string_view keyword) {
    return engine::Shader::GlobalKeywords().Has(keyword);
}

class Shaders : public support::ResourceFixture {
protected:
    // The loader waits delay seconds for each warm-up entry. The entry is listed twice, so 0.5
    // gives 0.5 + 0.5 = 1 second before the shader is registered. Doubled braces come out of
    // Format as single ones.
    void AddShaderBundle(float delay, support::Arrival arrival = support::Arrival::Cold) {
        AddBundle("shader.ab",
                  {{"one.shader", std::string(kShaderCode)},
                   {"warm.asset", R"({"type": "ShaderVariants", "variants": [{"shader": "one"}]})"},
                   {"ShaderLoader.asset", engine::Format(R"({{"type": "ShaderLoader", "m_delay": {0},
                        "m_preWarmupShaders": ["warm", "warm"], "m_runtimeShaders": ["one"]}})",
                                                         delay)}},
                  arrival);
    }
};

TEST_F(Shaders, RegisterAfterTheLastPauseAndThenTheRequestEnds) {
    AddShaderBundle(0.5f, support::Arrival::Warm);
    EXPECT_FALSE(ShaderManager::Find("Custom/Test/One"));
    const auto request = ShaderManager::Instance().LoadShader("shader.ab", 2);
    // Ids and keywords are ready as soon as the call returns, before the first pause has passed.
    EXPECT_NE(ShaderHelper::_MaskClip.Number(), 0);
    EXPECT_TRUE(HasKeyword("_MID"));
    // At 0.6 s one pause is over and the second still runs; at 1.1 s both have ended.
    support::RunFor(0.6);
    EXPECT_FALSE(ShaderManager::Find("Custom/Test/One"));
    EXPECT_FALSE(request->IsDone());
    support::RunFor(0.5);
    ASSERT_TRUE(ShaderManager::Find("Custom/Test/One"));
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(ShaderLoader::isLoaded());
    EXPECT_FALSE(ShaderManager::Find("Custom/Test/Two"));
}

TEST_F(Shaders, WithoutAPauseTheShadersAreFoundInTheFrameOfTheLoad) {
    AddShaderBundle(0, support::Arrival::Warm);
    // A delay of 0 with a warm bundle finishes inside the call, so no frame is run before the
    // checks.
    const auto request = ShaderManager::Instance().LoadShader("shader.ab", 2);
    EXPECT_TRUE(ShaderManager::Find("Custom/Test/One"));
    EXPECT_TRUE(request->IsDone());
}

TEST_F(Shaders, AMissingBundleLeavesTheRequestWaiting) {
    AddShaderBundle(0, support::Arrival::Never);
    const auto request = ShaderManager::Instance().LoadShader("shader.ab", 2);
    Settle();
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(ShaderManager::Find("Custom/Test/One"));
}

TEST_F(Shaders, KeywordsFollowTheDetailLevelAndTheHighEffectMode) {
    ShaderHelper::SetSceneShaderDetialLevel(0);
    EXPECT_FALSE(HasKeyword("_MID"));
    // The same level again leaves a keyword alone, even one that somebody else changed.
    engine::Shader::GlobalKeywords().Set("_MID", true);
    ShaderHelper::SetSceneShaderDetialLevel(0);
    EXPECT_TRUE(HasKeyword("_MID"));
    ShaderHelper::SetSceneShaderDetialLevel(2);
    EXPECT_TRUE(HasKeyword("_MID"));

    engine::Shader::GlobalKeywords().Set("_HIGH", true);
    // The call returns the mode it was given and changes the keyword at once, while the setter
    // below only stores the mode until Initialize applies it.
    EXPECT_FALSE(ShaderHelper::EnableHighEffectModel(false));
    EXPECT_FALSE(HasKeyword("_HIGH"));
    ShaderHelper::SetIsHighEffect(true);
    EXPECT_FALSE(HasKeyword("_HIGH"));
    ShaderHelper::Initialize();
    EXPECT_TRUE(HasKeyword("_HIGH"));
}

class ScriptedShaders : public Shaders, public support::LuaSandbox {};

// A script loads the shader bundle, follows its request and the loader to the end, and sets the high effect
// mode, which it reads back with the clip property's id.
TEST_F(ScriptedShaders, AScriptLoadsTheShadersAndSetsTheHighEffectMode) {
    AddShaderBundle(0.5f, support::Arrival::Warm);
    // request is a Lua global, so the later Eval can still see it.
    RunLua(R"(
        request = ShaderManager.LoadShader("shader.ab", 2)
        assert(not request:IsDone() and not ShaderManager.IsLoadFinish()))");
    EXPECT_EQ(Eval<int>("ShaderHelper._MaskClip"), ShaderHelper::_MaskClip.Number());
    EXPECT_NE(ShaderHelper::_MaskClip.Number(), 0);
    support::RunFor(1.1);
    EXPECT_TRUE(Eval<bool>("request:IsDone() and ShaderManager.IsLoadFinish()"));
    ASSERT_TRUE(ShaderManager::Find("Custom/Test/One"));

    RunLua("assert(ShaderHelper.EnableHighEffectModel(true))");
    EXPECT_TRUE(HasKeyword("_HIGH"));
    EXPECT_TRUE(Eval<bool>("ShaderHelper.IsHighEffect"));
    RunLua("ShaderHelper.IsHighEffect = false");
    EXPECT_FALSE(ShaderHelper::IsHighEffect());
    EXPECT_TRUE(HasKeyword("_HIGH")) << "the stored mode alone changes";
}

TEST_F(ScriptedShaders, ScriptsReadAndSetEveryPropertyId) {
    // Gives the ids their numbers, which the loop compares with ids made from the same names.
    ShaderHelper::Initialize();
    const std::pair<const char*, engine::PropertyId*> ids[] = {
        {"_MainTex", &ShaderHelper::_MainTex},
        {"_Flash", &ShaderHelper::_Flash},
        {"_ZTest", &ShaderHelper::_ZTest},
        {"_Alpha", &ShaderHelper::_Alpha},
        {"_DissolvePercent", &ShaderHelper::_DissolvePercent},
        {"_Intensity", &ShaderHelper::_Intensity},
        {"_MaskClip", &ShaderHelper::_MaskClip},
        {"_NoiseTex", &ShaderHelper::_NoiseTex},
        {"_EdgeColor", &ShaderHelper::_EdgeColor},
        {"_EdgeWidth", &ShaderHelper::_EdgeWidth},
        {"_TintColor", &ShaderHelper::_TintColor},
        {"_RimWidth", &ShaderHelper::_RimWidth},
        {"_RimColor", &ShaderHelper::_RimColor},
        {"_RimPower", &ShaderHelper::_RimPower},
        {"_Color", &ShaderHelper::_Color},
    };
    for (const auto& [name, id] : ids) {
        EXPECT_EQ(Eval<int>(std::string("ShaderHelper.") + name), engine::PropertyId(name).Number()) << name;
        // A copy, since the script overwrites the shared id; it goes back afterwards so that later
        // uses see the real number.
        const engine::PropertyId kept = *id;
        RunLua(std::string("ShaderHelper.") + name + " = 4242");
        EXPECT_EQ(id->Number(), 4242) << name;
        *id = kept;
    }
    // One joined string checks both keys.
    EXPECT_EQ(Eval<std::string>("ShaderHelper._MidEffectKey .. ShaderHelper._HighEffectKey"), "_MID_HIGH");
    EXPECT_TRUE(Eval<bool>("ShaderHelper.Texture2D_Reapper_Noise == nil"));
}

}  // namespace
}  // namespace GameLogic
