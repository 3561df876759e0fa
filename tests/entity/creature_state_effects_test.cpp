/*
 * Follows the shader on a creature's hair through buffs, fades, part changes and culling. The
 * constructor puts the hair on CH_Standard, effects started through stateEffect() or the cull
 * switch move it to CH_Fade, and their end must bring back the shader the part had before. Parts
 * load over frames, so Settle has to run before a new hair's material is read or set. The last
 * test leaves shaders aside and drives a MaterialSwitcher below the creature.
 */
#include <gtest/gtest.h>

#include "actor/actor_fixture.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "effects/materials/material_switcher.h"
#include "effects/states/state_effect_manager.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using ActorSystem::eBodyParts;

constexpr int kShaderSlot = GameEffects::SlotId(GameEffects::StateEffectSlotType::eShader);

/// A creature wearing body 100 and hair 5, whose hair is on the character shader.
class CreatureStateEffects : public ActorSystem::ActorFixture {
protected:
    CreatureStateEffects() {
        ShaderHelper::Initialize();
        for (const char* name : {"Custom/Character/CH_Standard", "Custom/Character/CH_Fade"}) {
            ShaderManager::AddShader(engine::Shader::Find(name));
        }
        // Maps the id ghost to CH_Fade, so a buff row naming ghost can be recognised by the shader
        // on the hair.
        support::WriteTable("shaderconfig", R"([{"id": "ghost", "name": "Custom/Character/CH_Fade"}])");
        const engine::Handle<ActorSystem::Actor> actor = MakeActor();
        creature = actor->GetNode().AddComponent<Creature>();
        creature->SetActor(actor);
        creature->ChangeBody(100);
        creature->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
        Settle();
        // Set only after Settle, because the material belongs to the loaded hair.
        Hair().SetShader(engine::Shader::Find("Custom/Character/CH_Standard"));
    }

    // Looked up afresh on each call: a reference kept across a part change would not follow the
    // new hair.
    engine::Material& Hair() const {
        const ActorSystem::AttachmentSlot& hair =
            engine::Require(creature->actor()->ModelBuilder()->GetAttachment(eBodyParts::HP_HAIR));
        return *hair.attachmentBehavior()->RendererArray.at(0)->OwnMaterial();
    }
    std::string HairShader() const { return Hair().GetShader()->Name(); }

    engine::Handle<Creature> creature;
};

TEST_F(CreatureStateEffects, ABodyChangeAfterAShaderBuffHasEndedShowsTheShaderFromBefore) {
    ConfigData::buffconfig row;
    row.id = 1;
    row.hasStateEffect = true;
    row.shader = "ghost";
    // Checked first, since without the table entry the buff would have no shader to show.
    ASSERT_NE(ConfigData::CommonConfigModel::GetShader("ghost"), nullptr);
    creature->stateEffect().StartBuff(1, &row, true, -1, 0, 0);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Fade");

    creature->stateEffect().EndBuff(1);
    support::RunFrames(2);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Standard");
    // Sends the part-changed notice by hand. This path reapplies the shader of a running effect,
    // so an ended buff that still held its shader would show it again here.
    creature->OnAttachmentChanged(static_cast<int>(eBodyParts::HP_HAIR), false);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Standard") << "the ended buff's shader does not come back";
}

TEST_F(CreatureStateEffects, APartChangedDuringAShaderBuffGetsItsOwnShaderBackAtTheEnd) {
    ConfigData::buffconfig row;
    row.id = 1;
    row.hasStateEffect = true;
    row.shader = "ghost";
    creature->stateEffect().StartBuff(1, &row, true, -1, 0, 0);
    // Taking the hair off and putting it on again gives a newly loaded part in the middle of the
    // buff.
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 0);
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
    Settle();
    const std::string loaded = HairShader();
    // If the hair loaded with the fade shader already, the checks that follow could not tell the
    // buff's shader from its own.
    ASSERT_NE(loaded, "Custom/Character/CH_Fade");
    creature->OnAttachmentChanged(static_cast<int>(eBodyParts::HP_HAIR), false);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Fade");

    creature->stateEffect().EndBuff(1);
    support::RunFrames(2);
    // The expected shader is the one the new part loaded with, not the CH_Standard remembered from
    // the hair it replaced.
    EXPECT_EQ(HairShader(), loaded);
}

TEST_F(CreatureStateEffects, APartChangeRestartsTheShaderSlotOnTheNewParts) {
    creature->stateEffect().EnableFadeOut(2, true);
    ASSERT_EQ(HairShader(), "Custom/Character/CH_Fade");
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 6);
    Settle();
    // Puts the new hair on the standard shader, so the fade seen below can only come from the
    // notice that follows.
    Hair().SetShader(engine::Shader::Find("Custom/Character/CH_Standard"));
    creature->OnAttachmentChanged(static_cast<int>(eBodyParts::HP_HAIR), false);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Fade");
    // The slot must be running again and not merely have left its shader behind.
    EXPECT_TRUE(creature->stateEffect().IsEffestSlotRunning(kShaderSlot));
}

TEST_F(CreatureStateEffects, TheCullSwitchFadesTheModelAndTheCreatureStepsItsLooks) {
    creature->SetUnCull(false, false);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Fade");
    // The test never steps the effect itself; running frames is enough because the creature does
    // it. The fade is over within 0.85 s.
    support::RunFor(0.85);
    EXPECT_FALSE(creature->stateEffect().Slot(kShaderSlot)->State()) << "stepped by the creature, and over";
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Standard");

    creature->SetUnCull(true, false);
    EXPECT_EQ(HairShader(), "Custom/Character/CH_Fade");
    // Read before any frame runs, so this is the alpha the fade starts with.
    EXPECT_FLOAT_EQ(Hair().GetFloat(ShaderHelper::_Alpha), 1);
}

TEST_F(CreatureStateEffects, AMaterialSwitchReachesEverySwitcherUnderTheCreature) {
    const auto part = engine::Node::Create("Part", engine::Handle<engine::Node>(&creature->GetNode()));
    const auto skin = part->AddComponent<engine::SkinnedRenderer>();
    const auto switcher = part->AddComponent<GameState::Effect::MaterialSwitcher>();
    switcher->mRenderer = skin;
    const auto red = engine::MakeShared<engine::Material>();
    switcher->mMaterialGroup = {{.id = 0, .materials = {}}, {.id = 1, .materials = {red}}};
    creature->SwitchMaterial(1);
    EXPECT_EQ(skin->SharedMaterial(), red);
    creature->RestoreMaterial();
    // Group 0 has no materials, so the restore is checked by the switcher's id and not by the
    // renderer.
    EXPECT_EQ(switcher->MaterialID(), 0);
}

}  // namespace
}  // namespace GameLogic
