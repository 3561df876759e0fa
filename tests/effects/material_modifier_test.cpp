/*
 * Exercises timed material effects by starting them, letting engine time pass and reading shaders,
 * floats and colours back. The creature tests share one path: an Enable call on the state manager
 * fills the shader slot and usually swaps the materials' shaders, frames then move a value such as
 * _Alpha, and the end of the time gives the shaders back and empties the slot. The last three
 * tests build their own nodes instead, for fades that write colours into renderer property blocks
 * and for a switcher that keeps a stack of material sets. The waits add up within a test, so
 * changing one shifts the checks after it.
 */
#include "effects/materials/material_modifier.h"

#include <gtest/gtest.h>

#include "effects/materials/effect_modifier_fade.h"
#include "effects/materials/material_switcher.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
#include "state_effect_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace GameEffects::testing {
namespace {

constexpr int kShader = SlotId(StateEffectSlotType::eShader);
const engine::PropertyId kAlpha("_Alpha");
const engine::PropertyId kDissolve("_DissolvePercent");

class Modifiers : public StateEffectFixture {
protected:
    StateEffectManager& states() { return creature->states; }
    // Asks Materials() again on each call, so a read reflects whichever material sits at index 0
    // at that moment. Material 1 is covered through the Shaders() string.
    float Body(engine::PropertyId id) const { return Materials()[0]->GetFloat(id); }
    // The slot outlives its effect: it is dereferenced here after an effect has ended too, and
    // just its State() turns null.
    bool ShaderSlotHolds() { return states().Slot(kShader)->State() != nullptr; }
};

TEST_F(Modifiers, AFadeInShowsTheBodyAndGivesItsShadersBackAfterItsTime) {
    states().EnableFadeIn(0.5f, false);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Fade, Custom/Character/CH_Fade");
    // The shader changes inside the call, but the ramp's first value arrives with the next frame.
    EXPECT_FLOAT_EQ(Body(kAlpha), 1);
    support::RunFrames(1);
    // One frame is 1/30 s, and 1/30 of a 0.5 s fade is 1/15.
    EXPECT_NEAR(Body(kAlpha), 1.0f / 15, 0.001f);
    Wait(0.4);
    // The first frame counts: (0.033 + 0.4) / 0.5 is 0.87. The tolerance is narrower than one
    // frame's step of 1/15.
    EXPECT_NEAR(Body(kAlpha), 0.87f, 0.04f);
    Wait(0.15);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
    EXPECT_FALSE(ShaderSlotHolds());
}

TEST_F(Modifiers, AFadeOutEndsNearlyInvisibleAndItsStopBringsTheShadersBack) {
    states().EnableFadeOut(0.75f, true);
    Wait(0.74);
    // At 0.74 of 0.75 s about 0.013 of the alpha is left; the bound leaves room for the clock
    // being a frame short.
    EXPECT_LT(Body(kAlpha), 0.05f);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Fade, Custom/Character/CH_Fade");
    Wait(0.1);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
    EXPECT_FALSE(ShaderSlotHolds());
}

TEST_F(Modifiers, AMaterialWithAnAlphaOfItsOwnKeepsItsShaderAndGetsItsAlphaBack) {
    // Held across the whole effect, so the reads below also show that the fade works on this same
    // material.
    const auto body = Materials()[0];
    body->SetShader(engine::Shader::Find("Custom/Character/CH_Fade"));
    body->SetFloat(kAlpha, 0.6f);
    states().EnableFadeOut(0.5f, true);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Fade, Custom/Character/CH_Fade");
    Wait(0.25);
    // The fade runs from 1 to 0 whatever alpha the material had: halfway is 0.5, where scaling its
    // own 0.6 would give 0.3.
    EXPECT_NEAR(body->GetFloat(kAlpha), 0.5f, 0.05f);
    Wait(0.4);
    // Restoring is per material: the first returns to the fade shader it came with, the second to
    // the standard one.
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Fade, Custom/Character/CH_Standard");
    EXPECT_FLOAT_EQ(body->GetFloat(kAlpha), 0.6f);
}

TEST_F(Modifiers, AModifierWithNoTimeTouchesNothingAndLeavesOnItsFirstUpdate) {
    states().EnableFadeIn(0, true);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
    // Even with no time the effect takes the slot, and it needs an update to leave, so this check
    // must precede the first frame.
    ASSERT_TRUE(ShaderSlotHolds());
    support::RunFrames(2);
    EXPECT_FALSE(ShaderSlotHolds());
}

TEST_F(Modifiers, TheOlderDissolveWritesAtMostAHundredthPastTheEnd) {
    states().EnableDissolve(0.5f);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Dissolve, Custom/Character/CH_Dissolve");
    EXPECT_FLOAT_EQ(Body(kDissolve), -0.01f);
    float last = Body(kDissolve);
    // Thirty frames are 1 s, twice the dissolve's time, so the loop normally leaves through the
    // break.
    for (int frame = 0; frame < 30; ++frame) {
        support::RunFrames(1);
        // Looks for the end before reading, so that a value from after the restore cannot enter
        // the maximum.
        if (!ShaderSlotHolds()) {
            break;
        }
        last = std::max(last, Body(kDissolve));
    }
    // The lower bound proves the dissolve was followed nearly to its end; the upper one mirrors
    // the start at -0.01.
    EXPECT_GT(last, 0.95f);
    EXPECT_LE(last, 1.01f);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
}

TEST_F(Modifiers, AReappearWarnsOfAMissingRendererAndFadesTheOthers) {
    // Must exist before the effect starts, because the warning is logged during the Enable call.
    support::LogCapture log;
    states().EnableReappear(0.5f, engine::Color(0, 1, 0, 1), 0.3f);
    EXPECT_EQ(log.Count("RendererArray index:1 is null in ReappearShaderlModifier!"), 1);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Reappear, Custom/Character/CH_Reappear");
    EXPECT_EQ(Materials()[0]->GetColor(engine::PropertyId("_EdgeColor")), engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(Body(engine::PropertyId("_EdgeWidth")), 0.3f);
    EXPECT_FLOAT_EQ(Body(kDissolve), 0);
    Wait(0.25);
    EXPECT_NEAR(Body(kDissolve), 0.5f, 0.05f);
    Wait(0.3);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
}

TEST_F(Modifiers, ARestartGoesOnFromTheElapsedTimeOnlyForTheEdgeDissolves) {
    states().EnableDissolve_Real(1, engine::Color(1, 1, 1, 1), 0.2f);
    Wait(0.5);
    states().RestartEffect(kShader, false);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Reappear, Custom/Character/CH_Reappear");
    support::RunFrames(1);
    // This dissolve runs downwards: about 0.53 s into 1 s leaves 0.47. Had the restart begun
    // again, the value would be near 0.97.
    EXPECT_NEAR(Body(kDissolve), 0.45f, 0.05f) << "dissolving on from where it was";

    states().EnableFadeIn(1, true);
    Wait(0.5);
    states().RestartEffect(kShader, false);
    support::RunFrames(1);
    // One frame into a 1 s fade. Going on from the elapsed time would give about 0.53 instead.
    EXPECT_NEAR(Body(kAlpha), 1.0f / 30, 0.01f) << "a fade starts over";
}

TEST_F(Modifiers, AnEffectFadeFadesEachMaterialFromNothingOrFromBlack) {
    const auto root = engine::Node::Create("Effect");
    const auto clear = engine::Node::Create("Clear", root)->AddComponent<engine::MeshRenderer>();
    const auto solid = engine::Node::Create("Solid", root)->AddComponent<engine::MeshRenderer>();
    const engine::Shared<engine::Shader> additive = engine::Shader::Find("Custom/Character/CH_Standard");
    // The colour's own alpha picks the starting point: 0 here means fading in from black, while
    // the 1 of the solid material means fading in from transparent.
    auto clear_material = engine::MakeShared<engine::Material>(additive);
    clear_material->SetColor(engine::PropertyId("_Color"), engine::Color(1, 1, 1, 0));
    clear->SetSharedMaterial(clear_material);
    auto solid_material = engine::MakeShared<engine::Material>(additive);
    solid_material->SetColor(engine::PropertyId("_Color"), engine::Color(0, 0, 1, 1));
    solid->SetSharedMaterial(solid_material);
    const auto plain = engine::Node::Create("Plain", root)->AddComponent<engine::MeshRenderer>();
    plain->SetSharedMaterial(
        engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Shadow/Caster")));

    const auto fade = root->AddComponent<EffectModifierFade>();
    EXPECT_FALSE(fade->Enabled()) << "it waits to be played";
    const engine::PropertyId mark("_Mark");
    engine::PropertyBlock later;
    // Marks the block before Play, so that a fade writing its own block to this renderer would
    // show as a lost mark.
    later.SetFloat(mark, 1);
    plain->SetProperties(later);
    fade->m_Duration = 1;
    fade->Play(1);
    Wait(0.5);
    const engine::PropertyId color("_Color");
    const engine::Color half_black = clear->Properties().GetColor(color);
    EXPECT_NEAR(half_black.r, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(half_black.a, 0.5f + (half_black.r - 0.5f)) << "from black (0, 0, 0, 1) to (1, 1, 1, 0)";
    const engine::Color half_clear = solid->Properties().GetColor(color);
    EXPECT_NEAR(half_clear.a, 0.5f, 0.05f);
    // Blue stays full because this fade moves the alpha alone.
    EXPECT_FLOAT_EQ(half_clear.b, 1);
    EXPECT_EQ(plain->Properties().GetFloat(mark), 1) << "a renderer with no colour to fade is left alone";
    Wait(0.6);
    EXPECT_FALSE(fade->Enabled());
}

TEST_F(Modifiers, AnEndlessFadeDisappearsOverItsTimeAndHidesItsRenderers) {
    const auto root = engine::Node::Create("Effect");
    const auto renderer = root->AddComponent<engine::MeshRenderer>();
    auto material =
        engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Character/CH_Standard"));
    material->SetColor(engine::PropertyId("_Color"), engine::Color(1, 1, 1, 1));
    renderer->SetSharedMaterial(material);
    const auto loop = root->AddComponent<EffectModifierFadeLoop>();
    // Play(0) begins in the shown phase, so the phases change at 0.5 (disappear), 2.5 (hide) and
    // 3.0 s (appear). The waits land at 0.55, 1.55, 2.6 and 3.15 s.
    loop->appearTime = 1;
    loop->disappearTime = 2;
    loop->showTime = 0.5f;
    loop->hideTime = 0.5f;
    loop->Play(0);
    Wait(0.55);
    ASSERT_EQ(loop->State(), EffectModifierFadeLoop::FadeState::DISAPPEAR);
    Wait(1);
    // 1.05 s into the 2 s disappearance leaves an alpha of about 0.475.
    EXPECT_NEAR(renderer->Properties().GetColor(engine::PropertyId("_Color")).a, 0.5f, 0.05f);
    EXPECT_TRUE(renderer->Enabled());
    Wait(1.05);
    EXPECT_EQ(loop->State(), EffectModifierFadeLoop::FadeState::HIDE);
    EXPECT_FALSE(renderer->Enabled());
    Wait(0.55);
    EXPECT_EQ(loop->State(), EffectModifierFadeLoop::FadeState::APPEAR);
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(Modifiers, AMaterialSwitcherGoesBackThroughTheSetsItShowed) {
    const auto node = engine::Node::Create("Part");
    const auto skin = node->AddComponent<engine::SkinnedRenderer>();
    const auto switcher = node->AddComponent<GameState::Effect::MaterialSwitcher>();
    switcher->mRenderer = skin;
    // Ids equal their indexes, which lets shows() index by id. The materials are blank but
    // distinct objects, and identity is what it compares.
    for (int id = 0; id < 4; ++id) {
        switcher->mMaterialGroup.push_back({.id = id, .materials = {engine::MakeShared<engine::Material>()}});
    }
    const auto shows = [&](int id) {
        return skin->SharedMaterial() == switcher->mMaterialGroup[id].materials[0];
    };

    switcher->Change(3);
    EXPECT_TRUE(shows(3));
    switcher->Restore();
    EXPECT_TRUE(shows(0));
    switcher->Change(3);
    EXPECT_TRUE(shows(3)) << "shown again";

    switcher->Change(2);
    switcher->Change(2);
    EXPECT_EQ(switcher->StackDepth(), 2u) << "the same id twice pushes once";
    switcher->Change(9);
    EXPECT_TRUE(shows(2)) << "an id beyond the sets shows nothing new";
    // More restores than there are entries: the surplus ones must do nothing and leave the
    // switcher on set 0.
    switcher->Restore();
    switcher->Restore();
    switcher->Restore();
    switcher->Restore();
    EXPECT_EQ(switcher->MaterialID(), 0);
    EXPECT_EQ(switcher->StackDepth(), 0u);
}

}  // namespace
}  // namespace GameEffects::testing
