/*
 * Checks how an effect is made fit for the interface and how it is put back. The controller moves
 * an effect to the interface layer at depth zero and swaps its shaders by a table, the mark on the
 * effect's node remembers what was changed, and the checker finds effects below a figure and hands
 * them to the controller. The first two tests call the controller directly, the last goes through
 * the checker as frames run.
 */
#include "actor/uiview/ui_effect_controller.h"

#include <gmock/gmock.h>

#include "effects/particles/particle_system_controller.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace ActorSystem {
namespace {

constexpr const char* kStandard = "Custom/Character/CH_Standard";
constexpr const char* kFade = "Custom/Character/CH_Fade";
constexpr const char* kCaster = "Custom/Shadow/Caster";

class UIEffects : public support::GameFixture {
protected:
    // Rows 1 and 2 share a default key and differ in the replay key, which makes the order of rows
    // visible. Row 3 names a shader that does not exist. The table must be written before the
    // controller reads it.
    UIEffects() {
        support::WriteTable("uishaderreplayconfig", R"([
            {"id": 1, "defaultKey": "Custom/Character/CH_Standard", "replayKey": "Custom/Character/CH_Fade"},
            {"id": 2, "defaultKey": "Custom/Character/CH_Standard", "replayKey": "Custom/Shadow/Caster"},
            {"id": 3, "defaultKey": "Custom/Shadow/Caster", "replayKey": "No/Such/Shader"}])");
    }
};

TEST_F(UIEffects, AnEffectGoesToTheUiLayerAtDepthZeroAndItsMarkPutsTheLayersBack) {
    const auto effect = engine::Node::Create("Effect");
    effect->GetTransform().SetLocalPosition({1, 2, 3});
    effect->SetLayer(8);
    const auto child = engine::Node::Create("Sparks", effect);
    child->SetLayer(9);

    UIEffectController& controller = UIEffectController::Instance();
    // Null must be accepted and ignored; the calls after it work as usual.
    controller.CreateAction(nullptr);
    controller.CreateAction(effect);
    // Just z is flattened, from 3 to 0; x and y stay where they were.
    EXPECT_EQ(effect->GetTransform().LocalPosition(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(effect->Layer(), 20);
    EXPECT_EQ(child->Layer(), 20);

    const auto mark = effect->GetComponent<UIEffectMark>();
    ASSERT_TRUE(mark);
    // Layers 8 and 9 differ on purpose: the mark has to remember one for each node, since
    // restoring the root's layer everywhere would give the child 8.
    mark->ResetToDefaullt();
    EXPECT_EQ(effect->Layer(), 8);
    EXPECT_EQ(child->Layer(), 9);
    // The mark's removal takes effect by the next frame, so the handle is checked after one has
    // run.
    support::RunFrames(1);
    EXPECT_FALSE(mark) << "the mark goes once it has put things back";
}

TEST_F(UIEffects, ShadersAreSwappedByTheTableWhoseLaterRowWinsAndComeBackWithTheMark) {
    const UIEffectController& controller = UIEffectController::Instance();
    // Three rows leave one entry: row 2 overwrites row 1 under the same key, and row 3 is dropped.
    ASSERT_EQ(controller.shaderDic.size(), 1U) << "a row whose shader is nowhere is left out";
    EXPECT_EQ(controller.shaderDic.at(kStandard)->Name(), kCaster);

    const auto effect = engine::Node::Create("Effect");
    const auto body = engine::Node::Create("Body", effect)->AddComponent<engine::MeshRenderer>();
    body->SetSharedMaterial(engine::MakeShared<engine::Material>(engine::Shader::Find(kStandard)));
    const auto glow = engine::Node::Create("Glow", effect)->AddComponent<engine::MeshRenderer>();
    glow->SetSharedMaterial(engine::MakeShared<engine::Material>(engine::Shader::Find(kFade)));
    // Added by hand because ReplayEffectShader is called without CreateAction, which otherwise
    // provides the mark.
    const auto mark = effect->AddComponent<UIEffectMark>();

    const support::LogCapture log;
    controller.ReplayEffectShader(*effect, *mark);
    EXPECT_EQ(body->OwnMaterial()->GetShader()->Name(), kCaster);
    // The fade shader is a replay key in the table but no default key, so it is left as it is and
    // reported. ElementsAre also demands that the swapped body causes no warning.
    EXPECT_EQ(glow->OwnMaterial()->GetShader()->Name(), kFade);
    EXPECT_THAT(log.Warnings(),
                testing::ElementsAre(std::string("UI Effect Replay Warning,Want Replay Name:") + kFade));
    mark->ResetToDefaullt();
    EXPECT_EQ(body->OwnMaterial()->GetShader()->Name(), kStandard);
}

TEST_F(UIEffects, TheCheckerHandsEachControllerOverOnceAlsoUnderAnInactiveChild) {
    const auto holder = engine::Node::Create("Figure");
    holder->AddComponent<UIEffectChecker>();
    const auto hidden = engine::Node::Create("Hidden", holder);
    // An inactive parent hides the effect from searches that visit active nodes alone, so the
    // checker has to look further.
    hidden->SetActive(false);
    const auto effect = engine::Node::Create("Effect", hidden);
    effect->GetTransform().SetLocalPosition({0, 0, 5});
    effect->AddComponent<GameEffects::ParticleSystemLifeController>();
    support::RunFrames(1);
    EXPECT_EQ(effect->GetTransform().LocalPosition().z, 0);
    EXPECT_TRUE(effect->GetComponent<UIEffectMark>());
    // Moving z back to 5 makes a second handover visible: it would flatten z to 0 again within the
    // two frames and could add a second mark.
    effect->GetTransform().SetLocalPosition({0, 0, 5});
    support::RunFrames(2);
    EXPECT_EQ(effect->GetTransform().LocalPosition().z, 5) << "handed over once";
    EXPECT_EQ(effect->GetComponents<UIEffectMark>().size(), 1U);
}

}  // namespace
}  // namespace ActorSystem
