#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "control/player/player_avatar_control.h"
#include "creatures/monsters/monster.h"
#include "creatures/objects/scene_trap.h"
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
    player_record->set_hp(5'000'000'000);
    player_record->set_teamId(3);
    const auto player = MakeKind<PlayerAvatar>(player_record);
    const auto mate_record = ActorRecord(0);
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
    EXPECT_FLOAT_EQ(PlayerAvatar::StateEffectFlashColor_PlayerInterval, 2);
}

TEST_F(KindBindings, ScriptsReadATrapsPathAndMayEndIt) {
    ConfigData::CommonConfigModel::SetPathReader([](const std::string&, const std::string&) {
        const auto path = engine::MakeShared<SceneMap::PathInfomation>();
        path->id = 3;
        path->distance = 10;
        path->points = {{{0, 0, 0}, 0}, {{5, 0, 2}, 0.5f}, {{5, 0, 5}, 1}};
        return ConfigData::CommonConfigModel::Paths{{3, path}};
    });
    const auto trap = MakeKind<SceneTrap>(MonsterRecord(5, 1));
    trap->RunPath(100, 200, 0, 0, 3, 0);
    SetGlobal("trap", trap);
    ExpectTexts(std::initializer_list<std::tuple<std::string, std::string, std::string>>{
        {"", "trap.Path.id .. ' ' .. trap.Path.distance", "3 10"},
        {"", "#trap.Path.points .. ' ' .. trap.Path.points[2].weight", "3 0.5"},
        {"", "trap.Path.points[2].position.x .. ' ' .. trap.Path.points[2].position.y", "5 2"},
        {"trap.Path = nil", "tostring(trap.Path)", "nil"},
    });
    EXPECT_FALSE(trap->Path);
}

TEST_F(KindBindings, OnlyAPlayerAvatarBecomesTheMainPlayerFromAScript) {
    const auto player = MakeKind<PlayerAvatar>(ActorRecord());
    const auto mate = MakeKind<Avatar>(ActorRecord(0));
    SetGlobal("player", player);
    SetGlobal("mate", mate);
    EXPECT_FALSE(Eval<bool>("pcall(EntityInterface.SetPlayerAvatar, mate)"));
    EXPECT_FALSE(GameState::PlayerAvatarControl::HasPlayer());
    RunLua("EntityInterface.SetPlayerAvatar(player)");
    EXPECT_EQ(GameState::PlayerAvatarControl::PlayerAvatar(), engine::Handle<Creature>(player));
    RunLua("EntityInterface.SetPlayerAvatar(nil)");
    EXPECT_FALSE(GameState::PlayerAvatarControl::HasPlayer());
}

TEST_F(KindBindings, AScriptHandsAPlayerALoadedDecorationButNotAMissingOne) {
    const auto mate = MakeKind<Avatar>(ActorRecord(0));
    const engine::Handle<engine::Node> root = engine::Node::CreateDormant("wisp");
    SetGlobal("mate", mate);
    SetGlobal("wisp", engine::Template::Create(*root));
    RunLua("mate:OnFlowObjectLoaded(2, 40, wisp, 0)");
    EXPECT_EQ(mate->ShownFlowModel(Avatar::FlowType::Other), 40);
    EXPECT_FALSE(Eval<bool>("pcall(mate.OnFlowObjectLoaded, mate, 2, 41, nil, 0)"));
    EXPECT_EQ(mate->ShownFlowModel(Avatar::FlowType::Other), 40);
}

}  // namespace
}  // namespace GameLogic::testing_kinds
