/*
 * Checks how an NPC interprets the server record it is built on and which commands it accepts. The
 * fixture makes one npc and keeps a reference to its record, so a test writes server values there
 * and reads back what the npc derives from them. Other tests drive commands and look at the main
 * command left running. The last group repeats the setup, turn and death steps through Lua on the
 * same npc.
 */
#include <gmock/gmock.h>

#include "creatures/npcs/npc_base.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "kinds_fixture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

/// Counts what the base would start.
class CountingNPC : public NPC {
public:
    // Notes the call and then runs the real revival, so counting does not change what the npc
    // does.
    bool CommandRelive() override {
        ++relives;
        return NPC::CommandRelive();
    }
    int relives = 0;
};

REGISTER_CLASS(CountingNPC, NPC);

class NPCs : public support::GameFixture {
protected:
    // This body runs after the member initialisers below, so the npc already exists when the empty
    // table is written, and the table is in place before a test body starts.
    NPCs() { support::WriteTable("common_behavior_config", "[]"); }

    engine::Handle<CountingNPC> npc = MakeKind<CountingNPC>(MonsterRecord(2));
    // Has to stay below npc, which its initialiser dereferences. The reference does not keep the
    // record alive.
    NetWorkUnit::monster_attr& record = *npc->attribute();
};

TEST_F(NPCs, TheTitleSplitsIntoTitleAndAttackType) {
    record.set_title(0x35);
    npc->InitProperty();
    // 0x35 gives title 3, its high hex digit. The attack type is 0x34, the input less its lowest
    // bit, and not the low digit 5.
    EXPECT_EQ(npc->mMonsterTitle, 3);
    EXPECT_EQ(npc->mMonsterAttackType, 0x34);
}

TEST_F(NPCs, ItIsDeadOnlyWithAMaximum) {
    struct Case {
        std::uint64_t hp, max;
        bool dead;
    };
    // 0 of 0 is a record without hit points filled in, which must not count as a death. 0 of 10 is
    // dead, 5 of 10 alive.
    for (const Case c : {Case{0, 0, false}, Case{0, 10, true}, Case{5, 10, false}}) {
        record.set_hp(c.hp);
        record.set_maxHP(c.max);
        EXPECT_EQ(npc->IsDead(), c.dead) << c.hp << "/" << c.max;
    }
    // Above 4,294,967,295; a 32-bit step on the way would return 705,032,704.
    record.set_hp(5'000'000'000);
    EXPECT_EQ(npc->HP(), 5'000'000'000u) << "all 64 bits";
}

TEST_F(NPCs, ARecycledNPCForgetsTheRecordItGaveBack) {
    record.set_hp(5);
    record.set_maxHP(10);
    npc->OnRecycle();
    EXPECT_EQ(npc->attribute(), nullptr);
    EXPECT_EQ(npc->HP(), 0u);
    EXPECT_FALSE(npc->IsDead());
}

TEST_F(NPCs, HitPointsRisingFromZeroReliveOnce) {
    // The arguments are the new value, then the old. Only 0 to 5 is a revival: 5 to 10 starts
    // above zero, and 10 to 0 is a death.
    npc->OnHPChange(5, 0);
    npc->OnHPChange(10, 5);
    npc->OnHPChange(0, 10);
    EXPECT_EQ(npc->relives, 1);
}

TEST_F(NPCs, ItStandsWhereTheRecordSaysInCentimetres) {
    // The record's plane is x and y, the scene's is x and z: 1250 becomes x 12.5 and the record's
    // y of 300 becomes z 3.
    record.set_x(1250);
    record.set_y(300);
    record.set_moveSpeed(250);
    npc->Relocate();
    EXPECT_FLOAT_EQ(npc->GetPosition3D().x, 12.5f);
    EXPECT_FLOAT_EQ(npc->GetPosition3D().z, 3);
    EXPECT_FLOAT_EQ(npc->MoveSpeed(), 2.5f);
}

TEST_F(NPCs, AServerTurnRunsATurnThatALaterTurnStops) {
    npc->InitComponents(2, false, false);
    npc->EnterServerAIState(static_cast<int>(eServerAIStateType::asTurnRound), 0, 90);
    EXPECT_FLOAT_EQ(npc->TargetDir(), 90);
    ASSERT_NE(npc->RunningMainCommand(), nullptr);
    EXPECT_EQ(npc->RunningMainCommand()->CommandTag(), eCommandTag::eTurn);
    // The record keeps server states as bits: entering this one sets bit 9, value 512, and leaving
    // it brings the field back to 0.
    EXPECT_EQ(record.entity_ai_state(), 1 << 9);

    npc->ChangeDir(30, true);
    EXPECT_EQ(npc->RunningMainCommand(), nullptr);
    npc->LeaveServerAIState(static_cast<int>(eServerAIStateType::asTurnRound));
    EXPECT_EQ(record.entity_ai_state(), 0);
}

TEST_F(NPCs, ADyingNPCKeepsItsDeathAndIsNeverWalked) {
    npc->InitComponents(2, false, false);
    npc->CommandDead(0, false, 0);
    npc->RunCommand(AnyCommand::Create());
    EXPECT_FALSE(npc->CommandTurn(45)) << "a turn would stop the death first";
    ASSERT_NE(npc->RunningMainCommand(), nullptr);
    EXPECT_EQ(npc->RunningMainCommand()->CommandType(), eCommandType::eDeadCommand) << "the turn was refused";
    // A walk throws, where the refused turn above merely returns false.
    EXPECT_THROW(npc->CommandWalk({1, 0, 1}, 1), engine::Error);
}

class NPCScripts : public NPCs, public support::LuaSandbox {
protected:
    NPCScripts() { SetGlobal("npc", engine::Handle<NPC>(npc)); }
};

TEST_F(NPCScripts, AScriptSetsAnNPCUpFromItsRecordAndTurnsItButNotWhileItDies) {
    record.set_title(0x35);
    EXPECT_FALSE(npc->SupportCameraAction());
    RunLua("npc:InitComponents(2, false, false) npc:InitProperty() npc:InitVisible()");
    EXPECT_EQ(npc->mMonsterTitle, 3);
    EXPECT_TRUE(npc->SupportCameraAction());

    EXPECT_TRUE(Eval<bool>("npc:CommandTurn(45)"));
    EXPECT_FLOAT_EQ(npc->TargetDir(), 45);
    ASSERT_NE(npc->RunningMainCommand(), nullptr);
    EXPECT_EQ(npc->RunningMainCommand()->CommandTag(), eCommandTag::eTurn);

    npc->CommandDead(0, false, 0);
    EXPECT_FALSE(Eval<bool>("npc:CommandTurn(90)")) << "a turn would stop the death";
    // The refused turn must not touch the direction either, so the 45 from the accepted turn
    // remains.
    EXPECT_FLOAT_EQ(npc->TargetDir(), 45);
}

TEST_F(NPCs, AnNPCIsNeutral) {
    npc->InitAIProperty();
    EXPECT_EQ(npc->CampValue(), ConfigData::EntityDefines::Values().CampNeutralValue);
    EXPECT_EQ(npc->mSelectEffectType, 3);
}

}  // namespace
}  // namespace GameLogic::testing_kinds
