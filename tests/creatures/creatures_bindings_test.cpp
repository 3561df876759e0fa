/*
 * Drives avatars, monsters, pets and traps from Lua and checks that each script write lands in the
 * native field and each native value reads back as the expected text. Most checks are table rows
 * for ExpectTexts: a statement to run first, which may be empty, then an expression, then the text
 * it must give. Several getters look into the attribute record that a creature was made from, so
 * the tests alter the record and expect the script to see it without touching the creature. Calls
 * that must fail are wrapped in pcall, followed by a check that the native state stayed as it was.
 */
#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "control/player/player_avatar_control.h"
#include "creatures/monsters/monster.h"
#include "creatures/objects/scene_trap.h"
#include "creatures/pets/pet.h"
#include "creatures/players/player_avatar.h"
#include "engine/assets/trees/template.h"
#include "engine/scene/node.h"
#include "kinds_fixture.h"
#include "scene/routes/path_infomation.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic::testing_kinds {
namespace {

class KindBindings : public support::GameFixture, public support::LuaSandbox {};

TEST_F(KindBindings, ScriptsReachTheKindsAndTheirOption) {
    const auto player_record = ActorRecord();
    // The value does not fit in 32 bits, so the first row below would print another number if the
    // binding narrowed it on its way to the script.
    player_record->set_hp(5'000'000'000);
    player_record->set_teamId(3);
    const auto player = MakeKind<PlayerAvatar>(player_record);
    const auto mate_record = ActorRecord(0);
    // The same team number as the player's record, which is what IsSameTeam has to find below.
    mate_record->set_teamId(3);
    const auto mate = MakeKind<Avatar>(mate_record);
    const auto npc = MakeKind<NPC>(MonsterRecord(2));
    SetGlobal("player", player);
    SetGlobal("mate", mate);
    SetGlobal("npc", npc);
    ExpectTexts(std::initializer_list<std::tuple<std::string, std::string, std::string>>{
        {"", "player.HP", "5000000000"},
        {"player.SwitchingWeapon = true", "player:CommandCondition()", "false"},
        {"", "EntityDefines.IsSameTeam(player, mate)", "true"},
        {"npc.mMonsterTitle = 7", "npc.mMonsterTitle", "7"},
        {"", "Monster.Monster_PoolID", "1"},
        {"player.AILockMode = 1", "player.AILockMode", "1"},
        {"", "player:StartAIModule(2, 'nowhere', false, '')", "2"},
        {"", "player:HasEnemyInRange(-1, 5, true)", "0"},
        {"OptionInterface.StateEffectFlashColor_PlayerInterval = 2",
         "OptionInterface.StateEffectFlashColor_PlayerInterval", "2"},
    });
    // Scripts reach this option under OptionInterface, but natively it is a static of
    // PlayerAvatar, so the write must arrive there.
    EXPECT_FLOAT_EQ(PlayerAvatar::StateEffectFlashColor_PlayerInterval, 2);
}

TEST_F(KindBindings, ScriptsReadATrapsPathAndMayEndIt) {
    // Stands in for the path configuration: whatever the reader is asked for, it answers a single
    // path under key 3, the number that RunPath is given below.
    ConfigData::CommonConfigModel::SetPathReader([](const std::string&, const std::string&) {
        const auto path = engine::MakeShared<SceneMap::PathInfomation>();
        path->id = 3;
        path->distance = 10;
        path->points = {{{0, 0, 0}, 0}, {{5, 0, 2}, 0.5f}, {{5, 0, 5}, 1}};
        return ConfigData::CommonConfigModel::Paths{{3, path}};
    });
    const auto trap = MakeKind<SceneTrap>(MonsterRecord(5, 1));
    // The first two arguments are in hundredths, so 100 and 200 become the start (1, 2), and the
    // fifth picks path 3. PathIndex then stands at 1.
    trap->RunPath(100, 200, 0, 0, 3, 0);
    SetGlobal("trap", trap);
    // Lua counts from 1, so points[2] is the middle point {5, 0, 2} with weight 0.5. Its position
    // reads as a point on the ground plane: y answers 2, the third coordinate, and not the 0 in
    // the middle.
    ExpectTexts(std::initializer_list<std::tuple<std::string, std::string, std::string>>{
        {"", "trap.PathID .. ' ' .. trap.PathIndex .. ' ' .. trap.PathStart.x .. ' ' .. trap.PathStart.y",
         "3 1 1 2"},
        {"", "tostring(trap.ThisCollider)", "nil"},
        {"", "trap.Path.id .. ' ' .. trap.Path.distance", "3 10"},
        {"", "#trap.Path.points .. ' ' .. trap.Path.points[2].weight", "3 0.5"},
        {"", "trap.Path.points[2].position.x .. ' ' .. trap.Path.points[2].position.y", "5 2"},
        {"trap.Path = nil", "tostring(trap.Path)", "nil"},
    });
    // Assigning nil in the script must clear the native handle, not merely hide the path from
    // scripts.
    EXPECT_FALSE(trap->Path);
}

TEST_F(KindBindings, AScriptRunsATrapAlongItsPathAndPlacesItWhereItHasMoved) {
    ConfigData::CommonConfigModel::SetPathReader([](const std::string&, const std::string&) {
        const auto path = engine::MakeShared<SceneMap::PathInfomation>();
        path->id = 3;
        path->distance = 10;
        // A straight path of length 10 along x, so that the distance moved can be read off the
        // trap's x coordinate.
        path->points = {{{0, 0, 0}, 0}, {{10, 0, 0}, 1}};
        return ConfigData::CommonConfigModel::Paths{{3, path}};
    });
    const auto trap = MakeKind<SceneTrap>(MonsterRecord(5, 1));
    SetGlobal("trap", trap);
    RunLua("trap:RunPath(100, 200, 0, 0, 3, 0)");
    EXPECT_EQ(trap->PathID, 3);
    EXPECT_EQ(trap->PathStart, engine::Vector2(1, 2));
    // PathMoved is written first because CaculateMoved places the trap from it; the check after
    // the call shows that the call leaves the value at 4.
    RunLua("trap.PathMoved = 4  trap:CaculateMoved()");
    EXPECT_FLOAT_EQ(trap->PathMoved, 4);
    // The start (1, 2) lies on the ground plane as x = 1, z = 2. Having moved 4 of 10 along x, the
    // trap stands at x = 1 + 4 = 5 with z still 2.
    EXPECT_NEAR(trap->GetPosition3D().x, 5, 1e-4f);
    EXPECT_NEAR(trap->GetPosition3D().z, 2, 1e-4f);
    // A plain Lua table with x and y is accepted where the native field is an engine::Vector2.
    RunLua("trap.PathIndex = 2  trap.PathStart = {x = 0, y = 0}  trap.PathID = 9");
    EXPECT_EQ(std::tuple(trap->PathIndex, trap->PathStart, trap->PathID),
              std::tuple(2, engine::Vector2(0, 0), 9));
}

TEST_F(KindBindings, OnlyAPlayerAvatarBecomesTheMainPlayerFromAScript) {
    const auto player = MakeKind<PlayerAvatar>(ActorRecord());
    const auto mate = MakeKind<Avatar>(ActorRecord(0));
    SetGlobal("player", player);
    SetGlobal("mate", mate);
    // An Avatar that is not a PlayerAvatar makes the call raise an error, which pcall turns into
    // false; the next check shows that no player was set on the way.
    EXPECT_FALSE(Eval<bool>("pcall(EntityInterface.SetPlayerAvatar, mate)"));
    EXPECT_FALSE(GameState::PlayerAvatarControl::HasPlayer());
    RunLua("EntityInterface.SetPlayerAvatar(player)");
    EXPECT_EQ(GameState::PlayerAvatarControl::PlayerAvatar(), engine::Handle<Creature>(player));
    // Passing nil is allowed, unlike passing the wrong kind, and leaves the game without a main
    // player.
    RunLua("EntityInterface.SetPlayerAvatar(nil)");
    EXPECT_FALSE(GameState::PlayerAvatarControl::HasPlayer());
}

TEST_F(KindBindings, AScriptHandsAPlayerALoadedDecorationButNotAMissingOne) {
    const auto mate = MakeKind<Avatar>(ActorRecord(0));
    const engine::Handle<engine::Node> root = engine::Node::CreateDormant("wisp");
    SetGlobal("mate", mate);
    // The script gets a template made from the dormant node, not the node itself, as the loaded
    // decoration.
    SetGlobal("wisp", engine::Template::Create(*root));
    // The first argument, 2, is the flow type that native code calls FlowType::Other, and 40 is
    // the model shown for it afterwards.
    RunLua("mate:OnFlowObjectLoaded(2, 40, wisp, 0)");
    EXPECT_EQ(mate->ShownFlowModel(Avatar::FlowType::Other), 40);
    // The method is taken out with a dot for pcall, so mate is passed by hand as self. The nil
    // decoration must raise before anything is stored: model 41 may not replace 40.
    EXPECT_FALSE(Eval<bool>("pcall(mate.OnFlowObjectLoaded, mate, 2, 41, nil, 0)"));
    EXPECT_EQ(mate->ShownFlowModel(Avatar::FlowType::Other), 40);
}

using Rows = std::initializer_list<std::tuple<std::string, std::string, std::string>>;

TEST_F(KindBindings, ScriptsSetAPlayersSwitchesAndReadItsRecordThroughIt) {
    const auto record = ActorRecord();
    // The record holds thousandths: 1500 reads as 1.500 in the first row below.
    record->set_attackSpeed(1500);
    record->set_mp(70);
    record->set_body(12);
    const auto player = MakeKind<PlayerAvatar>(record);
    SetGlobal("player", player);
    // 4000000000 is above the signed 32-bit range, so that row fails if the field is treated as
    // signed. The handle 9000000000 needs 64 bits and is built from text with Int64.
    ExpectTexts(Rows{
        {"", "string.format('%.3f', player.AttackSpeed) .. ' ' .. player.MP .. ' ' .. player.BodyID",
         "1.500 70 12"},
        {"", "player.IsNetworkStateBattle", "false"},
        {"player.ShowGotoMarker = false", "player.ShowGotoMarker", "false"},
        {"player.AIConfigID = 17", "player.AIConfigID", "17"},
        {"player.StopCheckEntityInRangeWhenAIRunning = false", "player.StopCheckEntityInRangeWhenAIRunning",
         "false"},
        {"player.CheckEntityInRangeTypo = 4000000000", "player.CheckEntityInRangeTypo", "4000000000"},
        {"player.LastAttackedTargetHandle = Int64('9000000000')", "player.LastAttackedTargetHandle",
         "9000000000"},
        {"player.AIUseAttackOnly = true", "player.AIUseAttackOnly", "true"},
        {"", "player.AwakeState", "false"},
    });
    EXPECT_FALSE(player->ShowGotoMarker);
    EXPECT_EQ(player->AIConfigID, 17);
    EXPECT_FALSE(player->StopCheckEntityInRangeWhenAIRunning);
    EXPECT_EQ(player->CheckEntityInRangeTypo, 4000000000U);
    EXPECT_EQ(player->LastAttackedTargetHandle, 9000000000);
    EXPECT_TRUE(player->AIUseAttackOnly());
    // Nothing tells the player about the change: the getter looks at the record when asked, so the
    // answer turns from the false of the row above to true.
    record->set_state(32);
    EXPECT_TRUE(Eval<bool>("player.IsNetworkStateBattle"));

    const auto pet = MonsterRecord(4, 3);
    SetGlobal("pet", pet);
    // petAttr belongs to the class and not to one player, so the script sets it on the
    // PlayerAvatar table, and native code must then hold the same record, not a copy.
    RunLua("PlayerAvatar.petAttr = pet");
    EXPECT_EQ(PlayerAvatar::petAttr(), pet);
    EXPECT_EQ(Eval<int>("PlayerAvatar.petAttr.id"), 3);
}

TEST_F(KindBindings, ScriptsSetANonPlayersFieldsAndReadItsRecordThroughIt) {
    const auto record = MonsterRecord(2);
    record->set_body(33);
    const auto npc = MakeKind<NPC>(record);
    const auto pet_record = MonsterRecord(21);
    // Thousandths here too, so the pet's AttackSpeed reads 0.5 in the last row.
    pet_record->set_attackSpeed(500);
    const auto pet = MakeKind<PlayerPet>(pet_record);
    SetGlobal("npc", npc);
    SetGlobal("pet", pet);
    ExpectTexts(Rows{
        {"", "npc.BodyID .. ' ' .. tostring(npc.IsNetworkStateBattle)", "33 false"},
        {"npc.mMonsterAttackType = 3", "npc.mMonsterAttackType", "3"},
        {"npc.mMonsterID = 900", "npc.mMonsterID", "900"},
        {"npc.mNpcActivedFunc = 'OnTalk'", "npc.mNpcActivedFunc", "OnTalk"},
        {"pet.AIConfigID = 8", "pet.AIConfigID .. ' ' .. pet.AttackSpeed", "8 0.5"},
    });
    // Read natively as well, since a script that reads back its own write would not notice a value
    // that stayed on the Lua side.
    EXPECT_EQ(std::tuple(npc->mMonsterAttackType, npc->mMonsterID, npc->mNpcActivedFunc),
              std::tuple(3, 900, std::string("OnTalk")));
    EXPECT_EQ(pet->AIConfigID, 8);
    // As for players, the state is read from the record on demand; the first row saw false before
    // this.
    record->set_state(32);
    EXPECT_TRUE(Eval<bool>("npc.IsNetworkStateBattle"));
}

TEST_F(KindBindings, ScriptsComparePlayersByTheirAvatarsAndSetWhoAttacksWhom) {
    const auto a_record = ActorRecord(0);
    const auto b_record = ActorRecord(0);
    const auto a = MakeKind<Avatar>(a_record);
    const auto b = MakeKind<Avatar>(b_record);
    SetGlobal("a", a);
    SetGlobal("b", b);
    a_record->set_guildId(4);
    b_record->set_guildId(4);
    // Server and stand point are set on one record alone, so the two avatars differ in both while
    // they share guild 4.
    a_record->set_serverid(2);
    a_record->set_standPoint(1);
    // This mask makes the name gray but not red, hence the joined text "truefalse" below.
    a_record->set_socialMask(128);
    ExpectTexts(Rows{
        {"", "EntityDefines.IsSameGuild(a, b)", "true"},
        {"", "EntityDefines.IsSameServer(a, b)", "false"},
        {"", "EntityDefines.IsSameStandPoint(a, b)", "false"},
        {"", "tostring(EntityDefines.IsGrayName(a)) .. tostring(EntityDefines.IsRedName(a))", "truefalse"},
        {"", "tostring(a.BeAttackeder)", "nil"},
    });
    RunLua("a:SetAttackeder(b)");
    // Native code answers the attacker as a plain pointer, the script as an object that compares
    // equal to b; both must mean the same avatar.
    EXPECT_EQ(a->BeAttackeder(), b.Get());
    EXPECT_TRUE(Eval<bool>("a.BeAttackeder == b"));
    // The aggressor learns whom it attacks; relieving the attacked side relieves it too.
    RunLua("a:RelieveAttack()  b:SetAggressor(a)");
    // The call went to b, yet the flag is read on a: naming a as b's aggressor changes both
    // creatures.
    EXPECT_TRUE(a->AttackMainPlayer());
    RunLua("b:RelieveAttack()");
    EXPECT_FALSE(a->AttackMainPlayer());
}

}  // namespace
}  // namespace GameLogic::testing_kinds
