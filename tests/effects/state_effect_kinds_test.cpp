/*
 * Runs one buff row at a time through the creature's StateEffectManager and checks what each kind
 * of look does: scale, shader, replaced and forced animations, material sets, icon and played
 * effects. A test fills in a row, starts it under handle 1 and, where it checks the undoing, ends
 * the same handle and lets time pass, because a look leaves its slot in a later step and not
 * inside EndBuff. Results are read from the model's transform, its materials, the slots or the
 * creature's call list. Reading the call list also empties it, so an expectation covers just the
 * calls since the previous read.
 */
#include <gtest/gtest.h>

#include "config/models/common_config_model.h"
#include "effects/states/state_effect_play_effect.h"
#include "effects/states/state_effect_shader.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "state_effect_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"

namespace GameEffects::testing {
namespace {

constexpr int kShader = SlotId(StateEffectSlotType::eShader);
constexpr int kScaler = SlotId(StateEffectSlotType::eScaler);
constexpr int kReplace = SlotId(StateEffectSlotType::eReplaceAnimation);
constexpr int kRun = SlotId(StateEffectSlotType::eRunAnimation);
constexpr int kAny = SlotId(StateEffectSlotType::eAnyEffect);

class StateKinds : public StateEffectFixture {
protected:
    StateEffectManager& states() { return creature->states; }
    // The third argument lets the row replace a look that already runs, so a test can call this
    // repeatedly. The handle is what EndBuff later uses to find the looks.
    void Start(const ConfigData::buffconfig& row, std::int64_t handle = 1) {
        states().StartBuff(handle, &row, true, -1, 3, 0);
    }
    float Scale() const { return model->GetTransform().LocalScale().x; }
};

TEST_F(StateKinds, AScaleBuffGrowsHoldsWhileItLastsAndShrinksAtItsEnd) {
    ConfigData::buffconfig row = Buff(1);
    // The row gives the scale in percent, so 150 aims at 1.5. Growth takes about half a second: at
    // 0.25 s half of the extra 0.5 is there, which gives 1.25, and 0.04 leaves room for the frame
    // step.
    row.scale = 150;
    Start(row);
    Wait(0.25);
    EXPECT_NEAR(Scale(), 1.25f, 0.04f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1.5f);
    Wait(4.5);
    EXPECT_FLOAT_EQ(Scale(), 1.5f) << "held until the buff ends";
    EXPECT_TRUE(states().IsEffestSlotRunning(kScaler));

    states().EndBuff(1);
    Wait(0.25);
    EXPECT_NEAR(Scale(), 1.25f, 0.04f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(states().Slot(kScaler)->State());
}

TEST_F(StateKinds, AScaleBuffEndedWhileGrowingShrinksFromWhereItCameWithoutAJump) {
    ConfigData::buffconfig row = Buff(1);
    row.scale = 200;
    Start(row);
    // 0.2 s of the 0.5 s growth towards 2 gives 1 + 1 * 0.4 = 1.4.
    Wait(0.2);
    const float grown = Scale();
    ASSERT_NEAR(grown, 1.4f, 0.04f);
    states().EndBuff(1);
    support::RunFrames(1);
    // The shrink has to begin at the 1.4 reached so far. Beginning at the target of 2 would break
    // the first check, and snapping straight back to 1 would break the second, whose limit is
    // about 1.3.
    EXPECT_LE(Scale(), grown);
    EXPECT_GT(Scale(), grown - 0.1f);
    Wait(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(StateKinds, AShaderBuffPutsItsRowOnEveryBodyMaterialAndGivesTheEarlierShaderBack) {
    const ConfigData::shaderconfig* ghost = ConfigData::CommonConfigModel::GetShader("ghost");
    // Records an earlier shader before the buff starts, so that the end has something other than
    // none to give back.
    creature->InitRuntimeShader(ghost);
    ConfigData::buffconfig row = Buff(1);
    row.shader = "stone";
    Start(row);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Dissolve, Custom/Character/CH_Dissolve");
    for (const auto& material : Materials()) {
        EXPECT_EQ(material->GetColor(engine::PropertyId("_Color")), engine::Color(1, 0, 0, 1));
        EXPECT_FLOAT_EQ(material->GetFloat(engine::PropertyId("_DissolvePercent")), 0.5f);
    }
    ASSERT_TRUE(creature->RuntimeShader());
    EXPECT_EQ(creature->RuntimeShader()->id, "stone") << "new parts get it too";
    EXPECT_FALSE(creature->alpha) << "the row allows no fades";

    // The restart comes while stone is already in place. If it took stone for the earlier shader,
    // the end of the buff would give back stone instead of ghost.
    states().RestartEffect(kShader, false);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Dissolve, Custom/Character/CH_Dissolve");
    EXPECT_EQ(creature->RuntimeShader()->id, "stone") << "a restart keeps the row";

    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
    EXPECT_EQ(creature->RuntimeShader(), ghost) << "a later body change shows the shader from before";
    EXPECT_TRUE(creature->alpha);
}

TEST_F(StateKinds, AShaderThatIsNotRegisteredLeavesTheModelAsItIs) {
    support::LogCapture log;
    ConfigData::buffconfig row = Buff(1);
    // This row exists but names a shader that is not registered, so the start gets as far as the
    // lookup, logs once and keeps the materials.
    row.shader = "lost";
    Start(row);
    EXPECT_EQ(log.Count("unable to find shader Custom/NoSuchShader"), 1);
    EXPECT_EQ(Shaders(), "Custom/Character/CH_Standard, Custom/Character/CH_Standard");
}

TEST_F(StateKinds, ReplacedAnimationsLastUntilTheBuffEnds) {
    ConfigData::buffconfig row = Buff(1);
    // The list is read in pairs of old and new animation: 0 by 40, 1 by 41. The trailing 5 is not
    // replaced, yet the end still names it when undoing.
    row.replaceanim = {0, 40, 1, 41, 5};
    Start(row);
    EXPECT_EQ(creature->Calls(), "replace 0 by 40, replace 1 by 41") << "the odd entry has no pair";
    Wait(1);
    EXPECT_TRUE(states().IsEffestSlotRunning(kReplace));
    EXPECT_EQ(creature->Calls(), "");

    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(), "unreplace 0, unreplace 1, unreplace 5, run 0");

    // After the undoing, the creature goes back to animation 1 when it is moving and to 0 when it
    // stands.
    creature->moving = true;
    Start(row);
    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(),
              "replace 0 by 40, replace 1 by 41, unreplace 0, unreplace 1, unreplace 5, run 1");
}

TEST_F(StateKinds, AForcedAnimationHoldsUntilTheBuffEndsAndPlaysItsExitAnimation) {
    creature->pose = 2;
    ConfigData::buffconfig row = Buff(1);
    // The entries are the forced animation 30, the pose 4 held with it and the exit animation 31.
    // The pose from before, 2, comes back at the end.
    row.runanim = {30, 4, 31};
    Start(row);
    EXPECT_EQ(creature->Calls(), "pose 4, run 30");
    Wait(1);
    EXPECT_TRUE(states().IsEffestSlotRunning(kRun));

    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(), "pose 2, run 31 leaving");

    Start(row);
    // The creature no longer plays the forced 30, so the end skips exit animation 31, which would
    // cut off the newer one, and just returns the pose.
    creature->animation = 12;
    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(), "pose 4, run 30, pose 2 triggered") << "another animation has taken over";

    row.runanim = {30, 4};
    Start(row);
    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(), "") << "a short list does nothing";
}

TEST_F(StateKinds, MaterialSetsAndTheIconAreUndoneOnceForEachStart) {
    ConfigData::buffconfig row = Buff(1);
    // Two sets need two restores, one for each. The row counts icons from one and the creature
    // from zero, so 1 shows icon 0.
    row.changeMat = {3, 4};
    row.overheadIcon = 1;
    Start(row);
    EXPECT_EQ(creature->Calls(), "material 3, material 4, icon 0");
    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(), "restore material, restore material, no icon 0");
}

TEST_F(StateKinds, AnEffectOnAMissingHangPointSitsOnTheCreatureWithItsMark) {
    ConfigData::buffconfig row = Buff(1);
    row.anyeff_id = kLooping;
    // No node has this name, so the effect falls back to the model's own transform as its parent.
    row.anyeff_HP = "HP_NOWHERE";
    row.set_effect_guid = "fx";
    Start(row);
    auto* state = dynamic_cast<StateEffectPlayEffect*>(states().Slot(kAny)->State());
    ASSERT_TRUE(state);
    const auto effect = state->mEffectPtr.Object();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &model->GetTransform());
    // The mark joins 12, the row's guid and an index of 0, the same three parts by which
    // FindEffectByGUID finds the effect below.
    EXPECT_EQ(effect->userID, "12fx0") << "the layer index counts only for a ballistics path";
    engine::Handle<EffectObjectBase> found;
    EXPECT_TRUE(manager->FindEffectByGUID(12, "fx", 0, found));
}

TEST_F(StateKinds, AnEffectThatCannotPlayStillHoldsItsSlotUntilTheBuffEnds) {
    ConfigData::buffconfig row = Buff(1);
    row.headeff = kNoBundle;
    Start(row);
    const StateEffectSlot& slot = *states().Slot(SlotId(StateEffectSlotType::eHeadEffect));
    ASSERT_TRUE(slot.State());
    // The look and its slot answer differently: the look reports that nothing plays, while the
    // slot counts as running until its buff ends.
    EXPECT_FALSE(slot.State()->IsRunning());
    EXPECT_TRUE(slot.IsRunning());
    // Masks a slot whose look has no playing effect; the slot must still empty normally
    // afterwards.
    states().SetMaskState({slot.SlotID()}, -1);
    states().EndBuff(1);
    support::RunFrames(1);
    EXPECT_FALSE(slot.State());
}

}  // namespace
}  // namespace GameEffects::testing
