/*
 * Checks the shared lists of pets in battle: one list of all of them and one for each position
 * type. Pets are mostly registered and removed through the Lua name PetInterface, while the
 * results are read through the C++ class BattlePets, so both must work on the same static state.
 * The lists are changed independently of each other, so a pet can be gone from one and still stand
 * in another.
 */
#include "creatures/pets/battle_pets.h"

#include <gmock/gmock.h>

#include "creatures/pets/pet.h"
#include "creatures/players/actor_formation.h"
#include "engine/scene/node.h"
#include "kinds_fixture.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BattlePetsTest : public support::GameFixture, public support::LuaSandbox {
protected:
    // The pets' machines read the common pet row when they start.
    BattlePetsTest() {
        support::WriteTable("pet_common_config", R"([{"id": 0, "follow_skill_radius": [1, 2]}])");
    }

    engine::Handle<PlayerPet> pet = MakeKind<PlayerPet>(MonsterRecord(21));
};

TEST_F(BattlePetsTest, APetIsFiledUnderItsPositionTypeOrUnderTheFirst) {
    SetGlobal("pet", pet);
    // 7 is out of range, so the pet goes to list 0. The next call files the same pet under 2, and
    // the battle list then holds it twice.
    RunLua("PetInterface.RegisterBattlePlayerPet(pet, 7, false)");
    EXPECT_THAT(BattlePets::mBattlePlayerPet(), ElementsAre(pet));
    EXPECT_THAT(BattlePets::mBattlePetOfAttackType(0), ElementsAre(pet)) << "7 is no position type";
    RunLua("PetInterface.RegisterBattlePlayerPet(pet, 2, true)");
    EXPECT_EQ(pet->FormationID, 2) << "the place of its formation";
    EXPECT_THAT(BattlePets::mBattlePetOfAttackType(2), ElementsAre(pet));

    // Takes one of the two entries off the battle list but does not map 7 to list 0 as registering
    // did, so the pet stays there. Removing it with 2 clears the other entry and list 2.
    RunLua("PetInterface.UnRegisterBattlePlayerPet(pet, 7)");
    EXPECT_THAT(BattlePets::mBattlePlayerPet(), ElementsAre(pet)) << "one of its two entries went";
    EXPECT_THAT(BattlePets::mBattlePetOfAttackType(0), ElementsAre(pet)) << "only the battle list is touched";
    RunLua("PetInterface.UnRegisterBattlePlayerPet(pet, 2)");
    EXPECT_THAT(BattlePets::mBattlePlayerPet(), IsEmpty());
    EXPECT_THAT(BattlePets::mBattlePetOfAttackType(2), IsEmpty());

    RunLua("PetInterface.RegisterBattlePlayerPet(pet, 1, true) PetInterface.ClearBattlePlayerPets()");
    EXPECT_THAT(BattlePets::mBattlePlayerPet(), IsEmpty());
    EXPECT_THAT(BattlePets::mBattlePetOfAttackType(1), ElementsAre(pet)) << "the position lists keep theirs";
    // Registers the pet again because the battle list has just been cleared. The empty formation
    // that follows names no place for it, so its FormationID falls back to 0.
    BattlePets::RegisterBattlePlayerPet(pet, 1, true);
    BattlePets::FormationChanged({});
    EXPECT_EQ(pet->FormationID, 0);
}

TEST_F(BattlePetsTest, TheGroupsAIStartsOnEveryPetThatStillLives) {
    const auto gone = MakeKind<PlayerPet>(MonsterRecord(21));
    // The pet that will be destroyed is registered first, so the start meets the dead entry before
    // the living one and has to carry on past it.
    BattlePets::RegisterBattlePlayerPet(gone, 0, false);
    BattlePets::RegisterBattlePlayerPet(pet, 0, false);
    engine::DestroyNow(engine::Handle<engine::Node>(gone->GetNode()));
    const support::LogCapture log;
    RunLua("PetInterface.StartAI('follow', 0)");
    // One message for two entries: the dead pet is logged and skipped, the living one causes none.
    EXPECT_EQ(log.Count("PlayerPet = null StartAI 0"), 1);
    EXPECT_TRUE(BattlePets::IsStartAIAsGroup);
    EXPECT_TRUE(Eval<bool>("PetInterface.IsStartAIAsGroup"));
    SetGlobal("pet", pet);
    // Makes sure that a script can pass empty tables to both calls without an error; no result is
    // checked.
    RunLua("PetInterface.UpdateFormation(pet, {}) PetInterface.SetupFormationPos({}, {}, {}, {})");
}

}  // namespace
}  // namespace GameLogic::testing_kinds
