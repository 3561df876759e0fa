#include <gmock/gmock.h>

#include "creatures/monsters/monster.h"
#include "creatures/pets/pet.h"
#include "kinds_fixture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic::testing_kinds {
namespace {

class CreatureGetters : public support::GameFixture, public support::LuaSandbox {};

TEST_F(CreatureGetters, AKindGetterAnswersTheCreatureOfThatKindOrOfOneDerivedFromIt) {
    const auto human = MakeKind<HumanMonster>(MonsterRecord(14));
    const auto pet = MakeKind<PlayerPet>(MonsterRecord(21));
    SetGlobal("human", human->objectLookupID());
    SetGlobal("pet", pet->objectLookupID());
    SetGlobal("humanObject", engine::Handle<Creature>(human));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetMonster(human) == humanObject"))
        << "a human monster is a monster";
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetHumanMonster(human) == humanObject"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetMonster(pet) == nil"));
    EXPECT_TRUE(
        Eval<bool>("EntityInterface.GetPlayerPet(pet) ~= nil and EntityInterface.GetOtherPet(pet) == nil"));
    EXPECT_TRUE(Eval<bool>("EntityInterface.GetOtherPlayer(4242) == nil")) << "an id without a creature";
}

}  // namespace
}  // namespace GameLogic::testing_kinds
