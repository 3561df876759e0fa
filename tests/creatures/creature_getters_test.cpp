/*
 * Checks what scripts get when they handle creatures by kind: the EntityInterface getters answer a
 * creature for its lookup id if the kind fits and nil otherwise, and InitAIProperty gives each
 * kind its camp and team. The tests build creatures from records with MakeKind and put them, or
 * their ids, into the script sandbox as globals. They then evaluate Lua expressions or run Lua
 * statements and read the native objects back, so both sides of the binding have to agree.
 */
#include <gmock/gmock.h>

#include "creatures/monsters/monster.h"
#include "creatures/npcs/npc_base.h"
#include "creatures/objects/collectable_creature.h"
#include "creatures/objects/map_object.h"
#include "creatures/pets/pet.h"
#include "entity/defines/entity_defines.h"
#include "kinds_fixture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

class CreatureGetters : public support::GameFixture, public support::LuaSandbox {};

TEST_F(CreatureGetters, AKindGetterAnswersTheCreatureOfThatKindOrOfOneDerivedFromIt) {
    const auto human = MakeKind<HumanMonster>(MonsterRecord(14));
    const auto pet = MakeKind<PlayerPet>(MonsterRecord(21));
    SetGlobal("human", human->objectLookupID());
    SetGlobal("pet", pet->objectLookupID());
    // The object goes in beside its id, so that the comparisons below prove the getter answers
    // this very creature and not just something other than nil.
    SetGlobal("humanObject", engine::Handle<Creature>(human));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetMonster(human) == humanObject"))
        << "a human monster is a monster";
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetHumanMonster(human) == humanObject"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetMonster(pet) == nil"));
    EXPECT_TRUE(
        Eval<bool>("EntityInterface.GetPlayerPet(pet) ~= nil and EntityInterface.GetOtherPet(pet) == nil"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetOtherPlayer(4242) == nil")) << "an id without a creature";
}

TEST_F(CreatureGetters, TheCollectableGettersAnswerOnlyTheirKind) {
    const auto plant = MakeKind<CollectableCreature>(MonsterRecord(12));
    const auto chest = MakeKind<MapObject>(MonsterRecord(9));
    SetGlobal("plant", plant->objectLookupID());
    SetGlobal("chest", chest->objectLookupID());
    SetGlobal("plantObject", engine::Handle<Creature>(plant));
    SetGlobal("chestObject", engine::Handle<Creature>(chest));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetCollectableCreature(plant) == plantObject"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetCollectableCreature(chest) == nil"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetCollectableMapObject(chest) == chestObject"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetCollectableMapObject(plant) == nil"));
}

TEST_F(CreatureGetters, AScriptGivesEachKindTheCampAndTeamOfItsKind) {
    support::WriteTable("pet_common_config", "[]");
    // Rows 5 and 6 match the two npc_func values that the pet's record takes further down; the
    // test expects each back as AIConfigID.
    support::WriteTable("petaiconfig", R"([{"id": 0}, {"id": 5}, {"id": 6}])");
    const ConfigData::EntityDefineValues& values = ConfigData::EntityDefines::Values();
    const auto npc = MakeKind<NPC>(MonsterRecord(2));
    const auto chest = MakeKind<MapObject>(MonsterRecord(9));
    const auto summon = MakeKind<Summon>(MonsterRecord(1));
    const auto other_pet = MakeKind<OtherPet>(MonsterRecord(4));
    const auto pet_record = MonsterRecord(21);
    pet_record->set_npc_func(5);
    const auto pet = MakeKind<PlayerPet>(pet_record);
    struct Case {
        const char* kind;
        engine::Handle<Creature> creature;
        std::uint32_t camp;
        // A negative team means that InitAIProperty must leave the team it finds.
        int team;
    };
    const Case cases[] = {
        {"NPC", npc, values.CampNeutralValue, -1},
        {"MapObject", chest, values.CampNeutralValue, -1},
        {"Summon", summon, values.CampNeutralValue, ConfigData::EntityDefines::TeamNone},
        {"OtherPet", other_pet, values.CampNeutralValue, ConfigData::EntityDefines::TeamOthers},
        {"PlayerPet", pet, values.CampPlayerFriendlyValue, ConfigData::EntityDefines::TeamPlayer},
    };
    for (const Case& each : cases) {
        // A marker team set before the call: the NPC's row says -1, so 7 must survive, while the
        // PlayerPet must end up with TeamPlayer.
        each.creature->SetTeamID(7);
        SetGlobal("creature", each.creature);
        // Called with a dot and the creature as argument, so the function comes from the table of
        // the kind named in the row rather than being looked up through the object.
        RunLua(std::string(each.kind) + ".InitAIProperty(creature)");
        EXPECT_EQ(each.creature->CampValue(), each.camp) << each.kind;
        EXPECT_EQ(each.creature->TeamID(), each.team < 0 ? 7 : each.team) << each.kind;
    }
    EXPECT_EQ(pet->AIConfigID, 5);
    // The pet keeps reading the record it was made from, so a change after construction reaches it
    // at the next SetupAIParams: AIConfigID goes from 5 to 6.
    pet_record->set_npc_func(6);
    SetGlobal("pet", pet);
    RunLua("pet:SetupAIParams()");
    EXPECT_EQ(pet->AIConfigID, 6);
    // Another player's pet is neutral whatever it is given.
    SetGlobal("other_pet", other_pet);
    RunLua("other_pet:SetCampValue(EntityDefines.CampHostileValue)");
    EXPECT_EQ(other_pet->CampValue(), values.CampNeutralValue);
}

}  // namespace
}  // namespace GameLogic::testing_kinds
