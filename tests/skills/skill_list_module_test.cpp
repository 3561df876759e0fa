/*
 * Calls the script module CS as game scripts do and checks that its skill lists reach the creature
 * they are meant for. The fixture registers one main player and gives scripts its lookup id as the
 * global id. One test covers the conversion of Lua tables to native arrays, the other the list
 * calls, including ids that belong to no creature.
 */
#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

// CreateHUD does nothing here, so the tests run without a HUD for the player.
class ListedPlayer : public Creature {
public:
    void CreateHUD() override {}
};

REGISTER_CLASS(ListedPlayer, Creature);

/// The skill lists of the module "CS", with skill 101 and a main player.
class SkillListModule : public support::GameFixture, public support::LuaSandbox {
protected:
    // The members manager and player are declared below but are initialised before this body runs,
    // so both can be used here.
    SkillListModule() {
        support::WriteTable("skillconfig", R"([{"id": 101, "cooldownTime": [1000]}])");
        support::WriteTable("skilllookup", "[]");
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kMainPlayer);
        player->SetHandle(kMainPlayer);
        player->SetEntityAttr(record);
        manager->AddEntity(kMainPlayer, player);
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
        // The creature calls find their target by this lookup id, not by the handle 900.
        SetGlobal("id", player->objectLookupID());
    }

    static constexpr std::int64_t kMainPlayer = 900;
    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<ListedPlayer> player = engine::Node::Create("player")->AddComponent<ListedPlayer>();
};

TEST_F(SkillListModule, ATableBecomesANativeArrayOfNumbersTextsNestedArraysAndBoxedIntegers) {
    // Eight values go in and eight come out: those without a native form keep their place as null,
    // so the positions after them do not shift.
    RunLua(
        "list = CS.TableToObjectArray({true, 2.5, 'x', {1, {2}}, Int64(-5), UInt64(6), print, "
        "EntityManager.Instance})");
    EXPECT_EQ(Eval<int>("#list"), 8);
    EXPECT_EQ(Eval<std::string>("tostring(list[1]) .. ' ' .. list[2] .. ' ' .. list[3]"), "true 2.5 x");
    EXPECT_EQ(Eval<int>("list[4][2][1]"), 2);
    EXPECT_EQ(Eval<std::string>("tostring(list[5]) .. ' ' .. tostring(list[6])"), "-5 6");
    EXPECT_TRUE(Eval<bool>("list[7] == nil and list[8] == nil")) << "a function or a native object is null";
    EXPECT_NE(ErrorOf("CS.TableToObjectArray()"), "");
    // Following such a table would never end, so it has to be refused with an error.
    EXPECT_NE(ErrorOf("local t = {} t[1] = t CS.TableToObjectArray(t)"), "") << "a table that holds itself";
}

TEST_F(SkillListModule, TheSkillListsReachTheSkillFacadeOrLogAnIdWithoutACreature) {
    RunLua("CS.GameInterface_InitWithNetSkillList(0, {{2, 101, 1, 0, 0, 1, 0, 0, 0}})");
    EXPECT_TRUE(player->FindUsableSkill(101)) << "the main player's list";
    // Takes the skill away again, so that finding it below can only come from the creature's own
    // list.
    player->RemoveSkillUsage(101);
    RunLua("CS.GameInterface_Creature_InitWithNetSkillList(id, 0, {{2, 101, 1, 0, 0, 1, 0, 0, 0}})");
    EXPECT_TRUE(player->FindUsableSkill(101)) << "a creature's list";
    // Nothing is compared afterwards; these two calls only have to run with valid arguments.
    RunLua(
        "CS.GameInterface_Creature_UpdateEntitySkill(id, {2, 101, 1, 0, 0, 1, 0, 0, 0})  "
        "CS.GameInterface_Creature_UpdateWithNetSkillList({{2, 101, 1, 0, 0, 1, 0, 0, 0}})");

    // Capturing starts after the calls that succeed. An unknown id such as 4242 is logged and the
    // script goes on, whereas a flag of the wrong type raises a script error.
    const support::LogCapture log;
    RunLua(
        "CS.GameInterface_Creature_InitWithNetSkillList(4242, 0, {})  "
        "CS.GameInterface_Creature_UpdateEntitySkill(4242, {})");
    EXPECT_EQ(log.Count("GameInterface_Creature_InitWithNetSkillList creature is Null 4242"), 1);
    EXPECT_EQ(log.Count("GameInterface_Creature_UpdateEntitySkill unable to find creature 4242"), 1);
    EXPECT_NE(ErrorOf("CS.GameInterface_InitWithNetSkillList('x', {})"), "")
        << "the refresh flag is a number";
}

}  // namespace
}  // namespace GameLogic
