/*
 * Feeds server answers to a pet's skill use into PetInterface, directly and from Lua, and checks
 * what the pet does with them. The pet is found by its handle through the fixture's manager, and
 * the skill's row in the table decides whether an accepted answer makes it play the skill.
 * AnsweredPet notes those commands, while the script's own form of the answer is seen in the state
 * of the attack module.
 */
#include <gmock/gmock.h>

#include "engine/scene/types/type.h"
#include "entity/modules/combat_modules.h"
#include "script/facades/pet_interface.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes the server skills it is told to play.
class AnsweredPet : public testing_world::WorldCreature {
public:
    // Each command is kept as its skill, level and target handle in one string, so "2 0 0" below
    // means skill 2 at level 0 with target 0.
    bool CommandServerSkill(int skillID, int skillLevel, std::int64_t targetHandle, float, float, float,
                            int) override {
        played.push_back(std::to_string(skillID) + " " + std::to_string(skillLevel) + " " +
                         std::to_string(targetHandle));
        return true;
    }
    std::vector<std::string> played;
};

REGISTER_CLASS(AnsweredPet, testing_world::WorldCreature);

class PetSkillAnswer : public testing_world::WorldFixture, public support::LuaSandbox {};

TEST_F(PetSkillAnswer, AnAcceptedSkillThatTriggersABehaviourIsPlayedAsTheServersAndNothingElseIs) {
    support::WriteTable(
        "skillconfig", R"([{"id": 1, "triggeredSkillBehavior": 0}, {"id": 2, "triggeredSkillBehavior": 4}])");
    const auto pet = engine::Node::Create("pet")->AddComponent<AnsweredPet>();
    pet->SetHandle(50);
    // The answers carry only the handle, so the pet must be entered in the manager under the same
    // number that it was given itself.
    manager->AddEntity(50, pet);

    // The first argument is the result, where 0 means accepted, the second the skill and the last
    // the pet's handle. Skill 9 in the next call is accepted but has no row in the table.
    PetInterface::Handle_PetUseSkill(3, 2, 0, 50);
    PetInterface::Handle_PetUseSkill(0, 9, 0, 50);
    EXPECT_THAT(pet->played, IsEmpty()) << "refused, or a skill without a row";
    PetInterface::Handle_PetUseSkill(0, 1, 0, 50);
    EXPECT_THAT(pet->played, IsEmpty()) << "a plain skill only ends its use";
    PetInterface::Handle_PetUseSkill(0, 2, 0, 50);
    EXPECT_THAT(pet->played, ElementsAre("2 0 0"));
    EXPECT_NO_THROW(PetInterface::Handle_PetUseSkill(0, 2, 0, 51)) << "no creature has the handle";
}

TEST_F(PetSkillAnswer, TheScriptsFormEndsTheSkillsUseOnAResultOf1AndResetsTheNormalAttacks) {
    support::WriteTable("skillconfig", R"([{"id": 1}])");
    const auto pet = engine::Node::Create("pet")->AddComponent<AnsweredPet>();
    pet->SetHandle(50);
    manager->AddEntity(50, pet);
    pet->SetupSkillUsage(1, 1, 0, true, 0);
    pet->InitNormalAttack({1});
    EntityModule::AttackModule& attacks = *pet->AttackModuleOf();

    for (const char* answer :
         {"PetInterface.Recv_PetUseSkill(0, 1, 0, 50)", "PetInterface.Recv_PetUseSkill(2, 1, 0, 50)",
          "PetInterface.Recv_PetUseSkill(1, 1, 0, 51)"}) {
        // The 2 is set anew for each answer, so an answer that resets the combo shows at once. The
        // three fail in turn by a result of 0, a result of 2 and a handle that nobody has.
        attacks.mNextAttack = 2;
        RunLua(answer);
        EXPECT_EQ(attacks.mNextAttack, 2) << answer;
    }
    // In this form a result of 1 ends the use, unlike Handle_PetUseSkill, where 0 is the accepting
    // answer.
    RunLua("PetInterface.Recv_PetUseSkill(1, 1, 0, 50)");
    EXPECT_EQ(attacks.mNextAttack, 0) << "ended at time 0: the combo starts over";
    EXPECT_THAT(pet->played, IsEmpty());
}

TEST_F(PetSkillAnswer, AScriptHandsOnTheServersAcceptanceOfABehavioursSkill) {
    support::WriteTable("skillconfig", R"([{"id": 2, "triggeredSkillBehavior": 4}])");
    const auto pet = engine::Node::Create("pet")->AddComponent<AnsweredPet>();
    pet->SetHandle(50);
    manager->AddEntity(50, pet);
    RunLua("PetInterface.Handle_PetUseSkill(3, 2, 0, 50)");
    EXPECT_THAT(pet->played, IsEmpty());
    RunLua("PetInterface.Handle_PetUseSkill(0, 2, 0, 50)");
    EXPECT_THAT(pet->played, ElementsAre("2 0 0"));
}

}  // namespace
}  // namespace GameLogic
