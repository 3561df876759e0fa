/*
 * Drives the Lua-facing GameInterface calls against a small world of creatures and checks what the
 * scripts get back. The fixture joins a world, which holds the entities, to a Lua sandbox, and
 * AddPlayer puts a main player into both the entity manager and the static avatar slot. Tests
 * place creatures at chosen x positions, run a script and read its globals through Eval. Handles
 * are compared as text through tostring, because they reach Lua as Int64 objects rather than plain
 * numbers.
 */
#include <gmock/gmock.h>

#include "config/models/pet_model.h"
#include "control/player/player_avatar_control.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/modules/combat_modules.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;
using GameState::PlayerAvatarControl;

/// A main player whose AI wakes within 5 m.
class WakingPlayer : public testing_world::WorldCreature {
public:
    // Reads the AI configuration at the moment of the call, so a test writes its config tables
    // first.
    void GiveAI() {
        mAIModule =
            std::make_unique<EntityModule::AIModule>(ConfigData::PetModel::Instance().GetAIConfig(1, 1));
    }
};

REGISTER_CLASS(WakingPlayer, testing_world::WorldCreature);

/// The game facade's calls on the player's target and the entities near it.
class GameEntityCalls : public testing_world::WorldFixture, public support::LuaSandbox {
protected:
    // The avatar slot is static and would otherwise carry this test's player into the next one.
    ~GameEntityCalls() override { PlayerAvatarControl::SetPlayerAvatar(nullptr); }

    // Entity and record carry the same handle and the player is registered twice: with the
    // manager, where searches around other creatures find it, and as the avatar, from which the
    // Player_ calls start.
    engine::Handle<WakingPlayer> AddPlayer() {
        const auto player = engine::Node::Create("player")->AddComponent<WakingPlayer>();
        player->SetHandle(kMainPlayer);
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(kMainPlayer);
        record->set_type(static_cast<int>(eEntityType::TYPE_MAIN_PLAYER));
        player->SetEntityAttr(record);
        player->SetCollider2DFlag(kMask);
        manager->AddEntity(kMainPlayer, player);
        PlayerAvatarControl::SetPlayerAvatar(player);
        return player;
    }
};

TEST_F(GameEntityCalls, WithoutAPlayerTheSearchesAnswerNothingAndADistanceOfZero) {
    Add(7, eEntityType::TYPE_MONSTER, {1, 0, 0});
    RunLua("handle, distance = GameInterface.Player_FindClosestEntityHandle(2, 100)");
    EXPECT_EQ(Eval<std::string>("tostring(handle) .. ' ' .. distance"), "0 0");
    EXPECT_EQ(Eval<int>("GameInterface.GetPlayerLockedHandle()"), 0);
    EXPECT_FALSE(Eval<bool>("GameInterface.CheckAutoAwakeRange()"));

    // The same world now has a player at the origin, one metre from the monster, so the searches
    // that gave zeros above have a place to start.
    AddPlayer();
    RunLua("found, distance = GameInterface.Player_FindClosestEntity(2, 100)");
    EXPECT_TRUE(Eval<bool>("found ~= nil"));
    EXPECT_FLOAT_EQ(Eval<float>("distance"), 1) << "squared";
    EXPECT_EQ(Eval<std::string>("tostring(GameInterface.Player_FindClosestEntityHandle(2, 100))"), "7");
    // The search leaves out the entity it starts from; otherwise monster 7 would find itself at
    // distance 0.
    EXPECT_EQ(
        Eval<std::string>("tostring(GameInterface.EntityManager_FindClosestEntityHandle(Int64(7), 2, 100))"),
        "900")
        << "around the monster, the player is the closest";
    RunLua("GameInterface.SetPlayerLockedHandle(Int64(7), false)");
    EXPECT_EQ(Eval<std::string>("tostring(GameInterface.GetPlayerLockedHandle())"), "7");
}

// The searches by entity type skip the nearer creatures of other types, and answer the squared distance.
TEST_F(GameEntityCalls, TheSearchesByTypeFindTheClosestOfThatTypeWithinTheLimit) {
    AddPlayer();
    Add(7, eEntityType::TYPE_MONSTER, {1, 0, 0});
    Add(8, eEntityType::TYPE_NPC, {3, 0, 0});
    SetGlobal("npc", static_cast<int>(eEntityType::TYPE_NPC));
    // The limit is held against the squared distance too: the NPC stands 2 m from monster 7, so
    // its 4 passes a limit of 100 but not one of 3. Comparing with nil inside the list keeps holes
    // out of it, and the closing loop is needed because table.concat refuses booleans.
    RunLua(R"(
        local G = GameInterface
        local found, distance = G.Player_FindClosestEntityByType(npc, 100)
        local handle, handle_distance = G.Player_FindClosestEntityHandleByType(npc, 100)
        local beside, beside_distance = G.EntityManager_FindClosestEntityByType(Int64(7), npc, 100)
        results = {found ~= nil, distance, tostring(handle), handle_distance, beside ~= nil, beside_distance,
                   tostring(G.EntityManager_FindClosestEntityHandleByType(Int64(7), npc, 100)),
                   tostring(G.EntityManager_FindClosestEntityHandleByType(Int64(7), npc, 3)),
                   G.EntityManager_FindClosestEntityByType(Int64(7), npc, 3) == nil,
                   G.EntityManager_FindClosestEntity(Int64(8), 2, 100) ~= nil}
        for i, value in ipairs(results) do results[i] = tostring(value) end)");
    EXPECT_EQ(Eval<std::string>("table.concat(results, ' ')"), "true 9 8 9 true 4 8 0 true true");
}

TEST_F(GameEntityCalls, TheAIWakesForATargetWithinItsRangeInCentimetres) {
    support::WriteTable("petaiconfig", R"([{"id": 1, "autoAwakeRange": 500}])");
    support::WriteTable("pet_common_config", R"([{"id": 0, "follow_skill_radius": [1, 2]}])");
    const auto player = AddPlayer();
    player->GiveAI();
    const auto wolf = Add(7, eEntityType::TYPE_MONSTER);
    // The qualified call picks Creature's own SetCurrentTarget, whatever a derived class declares
    // under that name.
    player->Creature::SetCurrentTarget(engine::Handle<Creature>(wolf), false);
    // The configured 500 stands for 5 m, so the two positions lie 10 cm to either side of the
    // limit.
    for (const auto& [x, wakes] : {std::pair{4.9f, true}, std::pair{5.1f, false}}) {
        wolf->ThisTransform().SetPosition({x, 0, 0});
        EXPECT_EQ(Eval<bool>("GameInterface.CheckAutoAwakeRange()"), wakes) << x;
    }
}

TEST_F(GameEntityCalls, ANewNameGoesToTheRecordAndTheEntityAndAnObjectTellsItsCreaturesHandle) {
    const auto wolf = Add(7, eEntityType::TYPE_MONSTER);
    // No entity has handle 8, so the second call must pass without effect or script error.
    RunLua(
        "GameInterface.ChangeMainPlayerName(Int64(7), 'Ayla')  GameInterface.ChangeMainPlayerName(Int64(8), "
        "'x')");
    EXPECT_EQ(wolf->EntityName(), "Ayla");
    EXPECT_EQ(wolf->EntityAttr()->name(), "Ayla");
    SetGlobal("wolf", engine::Handle<engine::Node>(wolf->GetNode()));
    SetGlobal("bare", engine::Node::Create("bare"));
    EXPECT_EQ(Eval<std::string>("tostring(GameInterface.GetSceneObjectHandleFromGameObject(wolf))"), "7");
    EXPECT_EQ(Eval<std::string>("tostring(GameInterface.GetSceneObjectHandleFromGameObject(bare))"), "0");
    // An unknown handle gives -1 here, whereas the handle lookups answer 0.
    EXPECT_EQ(Eval<int>("GameInterface.GetHumanMonsterVocationID(Int64(99))"), -1);
}

}  // namespace
}  // namespace GameLogic
