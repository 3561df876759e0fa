/*
 * Checks how a pet's AI parameters are built from table rows and how the two pet kinds use their
 * record. Raw rows hold centimetres, milliseconds and percentages; applying one to a PetAIParams
 * copies the values, and the getters convert them to metres and seconds. A talent is applied on
 * top of a row. The pet tests then go from the record through InitAIProperty to the chosen row,
 * team and camp, and through the attribute handler to the weapon. The script tests cover setup,
 * revival and teleport.
 */
#include "creatures/pets/pet.h"

#include <gmock/gmock.h>

#include "config/models/pet_model.h"
#include "creatures/pets/pet_ai_params.h"
#include "engine/base/random.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/modules/combat_modules.h"
#include "kinds_fixture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using ConfigData::EntityDefines;
using testing::ElementsAre;
using testing::Optional;

/// Notes the weapons it is given.
class ArmedPet : public OtherPet {
public:
    // Notes the value as it arrives, zero and negative ones included, before the real change runs.
    void ChangeWeapon(std::int32_t new_value) override {
        weapons.push_back(new_value);
        OtherPet::ChangeWeapon(new_value);
    }
    std::vector<int> weapons;
};

REGISTER_CLASS(ArmedPet, OtherPet);

/// Row 0 is the fallback; row 3 follows between 1 and 4 m and dodges after 10 to 20 % of the aware time.
class Pets : public support::GameFixture {
protected:
    Pets() {
        // Its dodge_min_time of 0.5 s is the floor that the dodge delay test runs into.
        support::WriteTable("pet_common_config",
                            R"([{"id": 0, "follow_skill_radius": [1, 2], "dodge_min_time": 0.5}])");
        support::WriteTable("petaiconfig", R"([{"id": 0, "awareRange": 700},
            {"id": 3, "attack_habit": [4, 5], "talk": 8, "awareRange": 1500, "battleRange": 300,
             "battleRangeDelay": 2500, "ch2followRange": 900, "dodgeDelay": [10, 20], "callHelp": 40,
             "minFollowRadius": 100, "maxFollowRadius": 400}])");
        // Talent 1 has a talk of 0 and one dodge bound more than row 3, two edge cases of applying
        // a talent. Talent 2 sets nothing but the talk.
        support::WriteTable(
            "pettalentconfig",
            R"([{"id": 1, "talk": 0, "awareRange": 100, "callHelp": 5, "dodgeDelay": [1, 2, 3]},
                                {"id": 2, "talk": 6}])");
    }

    static PetAIParams FromRow(int id) {
        PetAIParams params;
        // The row is dereferenced unchecked, so the id must be one for which the model returns a
        // row.
        params.Apply(*ConfigData::PetModel::Instance().GetAIConfig(id, 0));
        return params;
    }
};

TEST_F(Pets, FreshParametersHaveTheirDefaultsAndARowGivesMetresAndSeconds) {
    const PetAIParams fresh;
    // The defaults already read as metres and seconds, without a row behind them.
    EXPECT_FLOAT_EQ(fresh.Get_awareRange(), 50);
    EXPECT_FLOAT_EQ(fresh.Get_battleRangeDelay(), 5);
    EXPECT_FLOAT_EQ(fresh.Get_ch2followRange(), 20);
    EXPECT_FLOAT_EQ(fresh.Get_dodgeDelay(2), 0) << "no dodge delay yet";
    EXPECT_EQ(fresh.Get_talk(1), "undefined");

    const PetAIParams params = FromRow(3);
    EXPECT_THAT(params.Get_attack_habit(), Optional(ElementsAre(4, 5)));
    EXPECT_EQ(params.talk, 8);
    // 1500 cm reads as 15 m, and the 2500 ms below as 2.5 s.
    EXPECT_FLOAT_EQ(params.Get_awareRange(), 15);
    EXPECT_FLOAT_EQ(params.Get_battleRange(), 3);
    EXPECT_FLOAT_EQ(params.Get_battleRangeDelay(), 2.5f);
    EXPECT_FLOAT_EQ(params.Get_ch2followRange(), 9);
    EXPECT_FLOAT_EQ(params.Get_minFollowRadius(), 1);
    EXPECT_FLOAT_EQ(params.Get_maxFollowRadius(), 4);
    // The parameters also keep a pointer to the very row they were filled from.
    EXPECT_EQ(params.mAIConfig, ConfigData::PetModel::Instance().GetAIConfig(3, 0));
}

TEST_F(Pets, TheDodgeDelayIsADrawnShareOfTheAwareTimeButNotBelowTheCommonMinimum) {
    PetAIParams params;
    struct Case {
        std::vector<std::int32_t> bounds;
        float aware_time, delay;
    };
    // Bounds one apart make the draw certain, as the upper one is not drawn. 50 % of 2 s is 1 s.
    // 10 % of 2 s is 0.2 s, raised to the common minimum of 0.5. With an aware time of 0.2 s that
    // minimum is itself cut to 0.2. A single bound is no range and gives 0.
    for (const Case& c :
         {Case{{50, 51}, 2, 1}, Case{{10, 11}, 2, 0.5f}, Case{{10, 11}, 0.2f, 0.2f}, Case{{30}, 2, 0}}) {
        params.dodgeDelay = c.bounds;
        EXPECT_FLOAT_EQ(params.Get_dodgeDelay(c.aware_time), c.delay)
            << c.bounds.size() << " " << c.aware_time;
    }
}

TEST_F(Pets, TheCallForHelpAndTheChancesCompareWithTheirPercentages) {
    PetAIParams params;
    // Without a row the threshold stands at 50 %, so 0.6 is over it and 0.4 under it.
    EXPECT_TRUE(params.Is_callHelp(0.6f));
    EXPECT_FALSE(params.Is_callHelp(0.4f));
    EXPECT_FALSE(params.Is_callHelp(0.5f)) << "equal is no call";
    params.dodgeRate = 0;
    params.ch2ptChance = 100;
    // Rates of 0 and 100 leave nothing to chance, so the loop cannot fail by bad luck. A
    // comparison wrong at one end would show up only in some draws, hence the repeats.
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_FALSE(params.Is_dodgeRate());
        EXPECT_TRUE(params.Is_ch2ptChance());
    }
}

TEST_F(Pets, ATalentRaisesTheValuesAndLeavesTheRowAsItWas) {
    PetAIParams params = FromRow(3);
    params.Apply(*ConfigData::PetModel::Instance().GetTalent(1));
    EXPECT_EQ(params.talk, 8) << "a talk of 0 keeps the talk";
    // Numbers add up in raw units: 1500 + 100 cm here, 40 + 5 % for the call for help. The dodge
    // bounds add pairwise, 10 + 1 and 20 + 2, and the talent's third bound finds no partner.
    EXPECT_EQ(params.awareRange, 1600);
    EXPECT_EQ(params.callHelp, 45);
    EXPECT_THAT(params.dodgeDelay, Optional(ElementsAre(11, 22))) << "only the elements both have";
    // The model returns the same row on each lookup, so a talent written into it would reach other
    // pets that use row 3.
    EXPECT_THAT(ConfigData::PetModel::Instance().GetAIConfig(3, 0)->dodgeDelay, ElementsAre(10, 20));
    params.Apply(*ConfigData::PetModel::Instance().GetTalent(2));
    // A talk other than 0 replaces the old one instead of adding to it: 6, not 14.
    EXPECT_EQ(params.talk, 6);

    PetAIParams without_delay;
    without_delay.Apply(*ConfigData::PetModel::Instance().GetTalent(1));
    // With no bounds to raise, the talent's own are not adopted and the delay stays unset.
    EXPECT_EQ(without_delay.dodgeDelay, std::nullopt);
}

TEST_F(Pets, AnAIModuleWithoutARowTakesTheDefaultHabit) {
    // The accessor returns a reference, so this replaces the shared default itself. It is set
    // before the module without a row is built.
    EntityModule::AIModule::DefaultSkillUseUseHabit() = std::vector<std::int32_t>{13, 2, 1};
    const EntityModule::AIModule plain(nullptr);
    EXPECT_THAT(plain.mAIConfig->Get_attack_habit(), Optional(ElementsAre(13, 2, 1)));
    EntityModule::AIModule module(ConfigData::PetModel::Instance().GetAIConfig(3, 0));
    EXPECT_THAT(module.mAIConfig->Get_attack_habit(), Optional(ElementsAre(4, 5)));
    module.SetAIConfig_select_skill_randomly(true);
    EXPECT_TRUE(module.mAIConfig->Get_selectSkillRandomly());
}

TEST_F(Pets, TheMainPlayersPetTakesItsRowOrRowZeroAndIsAlwaysFriendly) {
    const ConfigData::EntityDefineValues& values = EntityDefines::Values();
    struct Case {
        std::uint32_t row;
        float aware_range;
    };
    // Row 42 does not exist, so the pet falls back to row 0 and its 700 cm, read as 7 m.
    // AIConfigID still keeps the 42 that was asked for.
    for (const Case c : {Case{3, 15}, Case{42, 7}}) {
        auto record = MonsterRecord(21);
        record->set_npc_func(c.row);
        const auto pet = MakeKind<PlayerPet>(record);
        pet->InitAIProperty();
        EXPECT_EQ(pet->AIConfigID, static_cast<std::int32_t>(c.row));
        ASSERT_NE(pet->GetAIConfig(), nullptr);
        EXPECT_FLOAT_EQ(pet->GetAIConfig()->Get_awareRange(), c.aware_range) << c.row;
        EXPECT_EQ(pet->TeamID(), SceneObject::TeamPlayer);
        // Whatever camp is asked for, 0 included, the pet ends up friendly with the own flag
        // added.
        for (const std::uint32_t camp : {values.CampHostileValue, values.CampNeutralValue, 0u}) {
            pet->SetCampValue(camp);
            EXPECT_EQ(pet->CampValue(), values.CampPlayerFriendlyValue + values.CampPlayerOwnFlag);
            EXPECT_EQ(pet->Collider2DFlag(), 0u);
        }
        EXPECT_FALSE(pet->IsDead());
    }
}

TEST_F(Pets, AnotherPlayersPetIsNeutralAndWearsEveryNewWeapon) {
    auto record = MonsterRecord(4);
    record->set_npc_func(17);
    record->set_monster_weapon(5);
    const auto pet = MakeKind<ArmedPet>(record);
    pet->InitAIProperty();
    EXPECT_EQ(pet->TeamID(), SceneObject::TeamOthers);
    pet->SetCampValue(EntityDefines::Values().CampHostileValue);
    // The hostile camp asked for above is overruled.
    EXPECT_EQ(pet->CampValue(), EntityDefines::Values().CampNeutralValue);
    EXPECT_EQ(pet->Collider2DFlag(), 0u);

    // The handler compares the old value it is given with the weapon now in the record. 5 against
    // 5 passes nothing on, yet still returns true.
    EXPECT_TRUE(pet->IntAttrChangeHandler(54, 5)) << "the same weapon";
    record->set_monster_weapon(0);
    EXPECT_TRUE(pet->IntAttrChangeHandler(54, 5));
    record->set_monster_weapon(-2);
    pet->IntAttrChangeHandler(54, 0);
    // Two real changes, 5 to 0 and 0 to -2, each handed on as the record has it.
    EXPECT_THAT(pet->weapons, ElementsAre(0, -2));
}

class PetScripts : public Pets, public support::LuaSandbox {
protected:
    // Runs after the tables of Pets are written and adds the empty behaviour table for the revival
    // command.
    PetScripts() { support::WriteTable("common_behavior_config", "[]"); }
};

TEST_F(PetScripts, AScriptSetsAPetUpArmsItAndRevivesIt) {
    // The second argument ends up as mMonsterID once the properties are set up.
    auto record = MonsterRecord(4, 9);
    record->set_monster_weapon(5);
    const auto pet = MakeKind<ArmedPet>(record);
    SetGlobal("pet", engine::Handle<Pet>(pet));
    RunLua("pet:InitComponents(2, false, false) pet:InitProperty() pet:InitVisible()");
    EXPECT_EQ(pet->mMonsterID, 9);
    // One entry: the setup steps together put the weapon on once.
    EXPECT_THAT(pet->weapons, ElementsAre(5)) << "the record's weapon";

    // Setup leaves no command behind, so the one found after the revival comes from the revival.
    EXPECT_EQ(pet->RunningMainCommand(), nullptr);
    EXPECT_TRUE(Eval<bool>("pet:CommandRelive()"));
    EXPECT_NE(pet->RunningMainCommand(), nullptr) << "the revival behaviour runs";
}

TEST_F(PetScripts, AScriptRevivesTheMainPlayersPetAndTeleportsIt) {
    const auto pet = MakeKind<PlayerPet>(MonsterRecord(21));
    pet->InitComponents(2, false, false);
    SetGlobal("pet", engine::Handle<PlayerPet>(pet));
    EXPECT_EQ(pet->RunningMainCommand(), nullptr);
    EXPECT_TRUE(Eval<bool>("pet:CommandRelive()"));
    EXPECT_NE(pet->RunningMainCommand(), nullptr) << "the revival behaviour runs";

    // Checked first, so that the condition found afterwards is the teleport's doing.
    EXPECT_FALSE(pet->GetAbnormalCondition(eAbnormalConditions::eTeleported));
    EXPECT_TRUE(Eval<bool>("pet:CommandTeleport(12, 3, 0, 0, 0, false)"));
    EXPECT_TRUE(pet->GetAbnormalCondition(eAbnormalConditions::eTeleported));
}

}  // namespace
}  // namespace GameLogic::testing_kinds
