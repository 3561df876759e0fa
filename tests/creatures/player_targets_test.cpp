/*
 * Checks how the main player finds, takes, keeps and drops its targets, and how camps decide who
 * counts as an enemy. A shared fixture fills the monster tables, places a player avatar and
 * registers it in an entity manager; the tests add creatures to that same manager, where the
 * player's searches find them. Two pieces of state run through the tests, the current target and
 * the preferred target, and a search may change one, both or neither. The last tests drive the
 * same targeting from Lua, first through global facades and then on the player object itself.
 */
#include <gmock/gmock.h>

#include "config/models/scene_region_model.h"
#include "control/player/player_avatar_control.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/other_player.h"
#include "creatures/players/player_avatar.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "net/attributes/slot_constants.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using ConfigData::EntityDefines;

// Camps are bit flags: 1 and 2 share no bit, so a search that takes the player's own camp as its
// flag finds none of the enemy monsters.
constexpr std::uint32_t kPlayerCamp = 1;
constexpr std::uint32_t kEnemyCamp = 2;
/// Monster rows: 1 is a plain monster, 2 a boss.
constexpr int kPlain = 1;
constexpr int kBoss = 2;

/// A main player at the origin facing +z, with monsters of the enemy camp around it.
class PlayerTargets : public support::GameFixture {
protected:
    // The tables are written before any creature is made. The handle 900 goes on the record, on
    // the avatar and into the manager as the key, and the creatures of the tests use small handles
    // that stay clear of it.
    PlayerTargets() {
        support::WriteTable("monsterconfig", R"([{"id": 1, "monsterType": 1}, {"id": 2, "monsterType": 2}])");
        support::WriteTable("common_behavior_config", "[]");
        support::WriteTable("monstertype", R"([{"id": 1, "selectable": true, "type": 1},
                                               {"id": 2, "selectable": true, "type": 2}])");
        EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kEnemyCamp);
        auto record = ActorRecord();
        record->set_handle(900);
        player = MakeKind<PlayerAvatar>(record);
        player->SetHandle(900);
        player->InitActorEasyCollider2D();
        player->SetCampValue(kPlayerCamp);
        // In metres. A negative search radius is added to this range, so -2 searches 8 m. The
        // deselect range below is shorter, so a monster 8 m away can be noticed and still be too
        // far to stay preferred.
        player->AverageAwareRange = 10;
        player->AutoSelectEnemyRange = 10;
        player->AutoDeselectEnemyRange = 6;
        manager->AddEntity(900, player);
    }

    // The record is filled before the monster is made from it. Position and camp follow
    // InitProperty, so a test starts from kEnemyCamp whatever the set-up chose; a test that needs
    // another camp sets it on the returned handle. Registration comes last, when the monster is
    // complete.
    engine::Handle<Monster> AddMonster(std::int64_t handle, engine::Vector3 position, int row = kPlain,
                                       int stand_point = 0) {
        // The row doubles as the id that the range searches answer with, so two monsters of one
        // row can be told apart by their handles but not by that answer.
        auto record = MonsterRecord(1, row);
        record->set_handle(handle);
        record->set_hp(100);
        record->set_maxHP(100);
        record->set_standPoint(stand_point);
        const auto monster = MakeKind<Monster>(record);
        monster->SetHandle(handle);
        monster->InitProperty();
        monster->ThisTransform().SetPosition(position);
        monster->SetCampValue(kEnemyCamp);
        manager->AddEntity(handle, monster);
        return monster;
    }

    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<PlayerAvatar> player;
};

// Handles equal distances here, so the picks read as metres. The order of registration is 3, 7, 5,
// and neither result follows it. Sort 2 walks outwards through 3, 5, 7 and wraps to 3; sort 1 goes
// to and fro between the two nearest and does not reach 7.
TEST_F(PlayerTargets, TheNextEnemyCyclesBySwitchPriorityOrAlternatesWithTheCurrentFirst) {
    AddMonster(3, {0, 0, 3});
    AddMonster(7, {0, 0, 7});
    AddMonster(5, {0, 0, 5});
    struct Case {
        int sort;
        std::vector<std::int64_t> picks;
    };
    for (const Case& c : {Case{2, {3, 5, 7, 3}}, Case{1, {3, 5, 3, 5}}}) {
        // The first case ends on 3. Without this reset the second would start with 3 as its
        // current target and not from none.
        player->SetCurrentTarget(std::int64_t{0}, false);
        std::vector<std::int64_t> picks;
        for (std::size_t i = 0; i < c.picks.size(); ++i) {
            EXPECT_TRUE(player->TargetNextEnemy(10, c.sort));
            picks.push_back(player->CurrentTargetHandle());
        }
        EXPECT_EQ(picks, c.picks) << "sort " << c.sort;
        // Cycling moves both targets together and leaves the AI locked on the pick.
        EXPECT_EQ(player->GetPreferredTarget(), player->CurrentTarget());
        EXPECT_EQ(player->AILockMode(), static_cast<int>(eAILockMode::LOCK));
    }
}

TEST_F(PlayerTargets, PresenceGoesByTheRegistrysOrderAndAShortRadiusCountsFromTheAwareRange) {
    // The entity ids are the rows: the far monster is 1, the near one 2.
    AddMonster(1, {0, 0, 8.5f}, kPlain);
    const auto near = AddMonster(2, {0, 0, 2}, kBoss);
    const auto flag = static_cast<std::int32_t>(kEnemyCamp);
    EXPECT_EQ(player->HasEnemyInRange(flag, -1, true), 1) << "within 10 - 1 m, the first registered";
    EXPECT_EQ(player->HasEnemyInRange(flag, -2, true), 2) << "within 8 m only the near one";
    EXPECT_EQ(player->HasEnemyInRange(flag, 2, true), 0) << "strictly closer";
    // A radius of 9 covers both monsters, so the 0 comes from the flag alone: 1 & 2 is 0.
    EXPECT_EQ(player->HasEnemyInRange(static_cast<std::int32_t>(kPlayerCamp), 9, true), 0) << "no shared bit";
    EXPECT_EQ(player->HasSpecifiedEntityInRange(flag, {2}, 9, true), 2);
    near->SetIsSelectable(false);
    // With the last argument true an unselectable creature is passed over; with false, as in the
    // next check, it counts again.
    EXPECT_EQ(player->HasEnemyInRange(flag, -2, true), 0);
    EXPECT_EQ(player->HasEnemyInRange(flag, -2, false), 2);
}

// The limit is AutoDeselectEnemyRange, 6 m, and it is inclusive. While a preferred target holds,
// SelectRandomTarget answers 0 and picks nothing, so a 0 does not mean that nobody is near.
TEST_F(PlayerTargets, APreferredTargetStaysUpToTheDeselectRangeAndBlocksARandomPick) {
    const auto monster = AddMonster(3, {0, 0, 6});
    player->SetPreferredTarget(monster.Get());
    EXPECT_EQ(player->GetPreferredTarget(), monster.Get()) << "exactly at the range";
    EXPECT_EQ(player->SelectRandomTarget(false, 0), 0);
    EXPECT_EQ(player->CurrentTarget(), nullptr) << "nothing changed";

    monster->ThisTransform().SetPosition({0, 0, 6.01f});
    EXPECT_EQ(player->GetPreferredTarget(), nullptr);
    // Back within range, yet not taken up again: asking for the preferred target while it was too
    // far has a lasting effect, so the getter is more than a plain read.
    monster->ThisTransform().SetPosition({0, 0, 1});
    EXPECT_EQ(player->GetPreferredTarget(), nullptr) << "dropped for good";
}

TEST_F(PlayerTargets, ARandomPickTargetsTheNearestAndAnswersTheBoss) {
    // The default search looks for hostile camps.
    for (const auto& monster : {AddMonster(3, {0, 0, 2}, kPlain), AddMonster(4, {0, 0, 6}, kBoss)}) {
        // Replaces the kEnemyCamp that AddMonster has set.
        monster->SetCampValue(EntityDefines::Values().CampHostileValue);
    }
    // The answer and the new target are different creatures: the boss at 6 m is returned, the
    // plain monster at 2 m is targeted. A caller that wants the target must ask for it separately.
    EXPECT_EQ(player->SelectRandomTarget(false, 0), 4);
    EXPECT_EQ(player->CurrentTargetHandle(), 3);
}

TEST_F(PlayerTargets, ARandomChangePassesOverThePreferredTargetAndMakesTheNewOnePreferred) {
    const auto ahead = AddMonster(3, {0, 0, 2});
    const auto beside = AddMonster(4, {3, 0, 0});
    for (const auto& monster : {ahead, beside}) {
        monster->SetCampValue(EntityDefines::Values().CampHostileValue);
    }
    player->SetPreferredTarget(ahead.Get());
    // Handle 3 is nearer, 2 m against 3 m, so distance alone would have chosen it. Being preferred
    // is what rules it out, and the pick then takes over that role, which lets the second change
    // below go back to 3.
    EXPECT_EQ(player->ChangeTargetRandomly(false, 0, 0, 0), 4) << "not the preferred one ahead";
    EXPECT_EQ(player->GetPreferredTarget(), beside.Get());
    EXPECT_TRUE(ahead->IsSelectable()) << "selectable again afterwards";
    EXPECT_EQ(player->ChangeTargetRandomly(false, 0, 0, 0), 3) << "now the one ahead, in the rectangle";
}

TEST_F(PlayerTargets, AChangeOfTargetForgetsTheLastAttackedCreatureUnlessItIsTheNewTarget) {
    const auto first = AddMonster(3, {0, 0, 2});
    const auto second = AddMonster(4, {0, 0, 3});
    player->LastAttackedTargetHandle = 3;
    player->SetCurrentTarget(first, false);
    EXPECT_EQ(player->LastAttackedTargetHandle, 3);
    player->SetCurrentTarget(second, false);
    EXPECT_EQ(player->LastAttackedTargetHandle, 0);

    player->LastAttackedTargetHandle = 4;
    second->SetIsSelectable(false);
    // Makes the first monster current again, so that the refused change on the next line has
    // another target to leave in place. Had the second still been current, a refusal would look
    // the same as a success.
    player->SetCurrentTarget(first, false);
    player->SetCurrentTarget(second, false);
    EXPECT_EQ(player->CurrentTarget(), first.Get()) << "an unselectable creature is not taken";
    player->ClearTargetAll();
    EXPECT_EQ(player->CurrentTarget(), nullptr);
    EXPECT_EQ(player->LastAttackedTargetHandle, 0);
}

/// Region 3 east of x = 10, none elsewhere.
class EastRegion : public ConfigData::IAreaRegion {
public:
    bool Fill(std::span<const engine::Vector2> /*polygon*/, int /*index*/) override { return true; }
    // The bound is inclusive: 10 already belongs to region 3. The y coordinate plays no part.
    int GetRegionIdx(int x, int /*y*/) const override { return x >= 10 ? 3 : -1; }
};

// The rival stands 2 m from the player both times, at x = 11 and then at x = 7, so distance cannot
// explain the change. The region id 3 links the table row to what EastRegion answers, and the
// player itself, at x = 9, is outside it.
TEST_F(PlayerTargets, AnEnemyPlayerInASafeAreaIsNeitherAnEnemyNorAttacked) {
    support::WriteTable("sceneareaconfig", R"([{"id": 3, "attributes": [1]}])");
    ConfigData::SceneRegionModel::Instance().InitAreaRegion(engine::MakeShared<EastRegion>());
    auto record = ActorRecord(0);
    record->set_handle(5);
    record->set_hp(100);
    record->set_maxHP(100);
    const auto rival = MakeKind<OtherPlayer>(record);
    rival->SetHandle(5);
    rival->SetCampValue(kEnemyCamp);
    manager->AddEntity(5, rival);
    player->ThisTransform().SetPosition({9, 0, 0});

    rival->ThisTransform().SetPosition({11, 0, 0});
    EXPECT_FALSE(player->IsEnemy(*rival));
    EXPECT_TRUE(player->IsFriendly(*rival));
    EXPECT_FALSE(player->AwareEnemyInRange());
    EXPECT_EQ(player->CurrentTarget(), nullptr);

    rival->ThisTransform().SetPosition({7, 0, 0});
    EXPECT_TRUE(player->IsEnemy(*rival));
    EXPECT_TRUE(player->AwareEnemyInRange());
    EXPECT_EQ(player->CurrentTarget(), rival.Get());
}

// InitMonsterCamp compares stand points: 2 against 2 gives the neutral camp, 3 against 2 the
// hostile one. The type's camp applies when player and monster both have 0.
TEST_F(PlayerTargets, MonstersOfThePlayersStandPointAreNeutralAndOthersHostile) {
    const ConfigData::EntityDefineValues& camps = EntityDefines::Values();
    player->attribute()->set_standPoint(2);
    const auto same = AddMonster(3, {0, 0, 2}, kPlain, 2);
    const auto other = AddMonster(4, {0, 0, 2}, kPlain, 3);
    player->InitMonsterCamp();
    EXPECT_EQ(same->CampValue(), camps.CampNeutralValue);
    EXPECT_EQ(other->CampValue(), camps.CampHostileValue);

    player->attribute()->set_standPoint(0);
    const auto plain = AddMonster(5, {0, 0, 2}, kPlain, 0);
    plain->SetCampValue(kEnemyCamp);
    player->InitMonsterCamp();
    EXPECT_EQ(plain->CampValue(), plain->GetCampValueByMonsterType()) << "no stand point: the type's camp";
    // The player's stand point is now 0 and this monster's is still 2, so the former neutral turns
    // hostile.
    EXPECT_EQ(same->CampValue(), camps.CampHostileValue);
}

// The handlers receive the old value, while the record must already hold the new one. With 3 on
// the record, a call with 3 is no change and a call with 0 is.
TEST_F(PlayerTargets, OnlyAChangedTeamOrStandPointRecampsThePlayerAndAStandPointTheMonstersToo) {
    const ConfigData::EntityDefineValues& camps = EntityDefines::Values();
    // Whatever its PK mode, the main player itself is of the friendly camp.
    const std::uint32_t recamped = camps.CampPlayerFriendlyValue;
    NetWorkUnit::actor_attr& record = *player->attribute();
    record.set_teamId(3);
    player->UIntAttrChangeHandler(NetWorkUnit::enPropActor::P_TEAM_ID, 3);
    EXPECT_EQ(player->CampValue(), kPlayerCamp) << "the same team";
    player->UIntAttrChangeHandler(NetWorkUnit::enPropActor::P_TEAM_ID, 0);
    EXPECT_EQ(player->CampValue(), recamped);
    EXPECT_EQ(player->Collider2DFlag(), recamped | (1U << 20)) << "and the bit of the main player";

    // Puts the starting camp back, so that a recamp by the stand point shows.
    player->SetCampValue(kPlayerCamp);
    const auto ally = AddMonster(3, {0, 0, 2}, kPlain, 2);
    record.set_standPoint(2);
    player->IntAttrChangeHandler(NetWorkUnit::enPropCreature::P_STAND_POINT, 2);
    EXPECT_EQ(player->CampValue(), kPlayerCamp) << "the same stand point";
    EXPECT_EQ(ally->CampValue(), kEnemyCamp);
    player->IntAttrChangeHandler(NetWorkUnit::enPropCreature::P_STAND_POINT, 0);
    EXPECT_EQ(player->CampValue(), recamped);
    EXPECT_EQ(ally->CampValue(), camps.CampNeutralValue);
}

class PlayerTargetScripts : public PlayerTargets, public support::LuaSandbox {};

// Without a main player the targeting facade just answers false, while the two AI facades log an
// error. The exact match of the log shows that the first adds no entry.
TEST_F(PlayerTargetScripts, TheFacadesReachTheMainPlayersTargetingAndAIOrSayThatThereIsNone) {
    AddMonster(3, {0, 0, 3});
    AddMonster(5, {0, 0, 5});
    const support::LogCapture log;
    EXPECT_FALSE(Eval<bool>("GameInterface.PlayerTargetNextEnemy(10)"));
    RunLua("EntityInterface.PlayerAvatar_StopAIModule() EntityInterface.PlayerAvatar_StartNormalAttack()");
    EXPECT_THAT(log.Errors(), testing::ElementsAre("PlayerAvatar_StopAIModule o = null",
                                                   "PlayerAvatar_StartNormalAttack o = null"));

    // The facades reach the player through this control, not through the entity manager, where it
    // has been registered all along.
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    EXPECT_TRUE(Eval<bool>("GameInterface.PlayerTargetNextEnemy(10)"));
    EXPECT_EQ(player->CurrentTargetHandle(), 3);
    EXPECT_TRUE(Eval<bool>("GameInterface.PlayerTargetNextEnemyEx(10, 2)"));
    EXPECT_EQ(player->CurrentTargetHandle(), 5);
    // The control is static and outlives the test, so the avatar is taken out again.
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
}

TEST_F(PlayerTargetScripts, ScriptsPickChangeSetAndClearThePlayersTargets) {
    const auto ahead = AddMonster(3, {0, 0, 2}, kPlain);
    const auto beside = AddMonster(4, {3, 0, 0}, kBoss);
    for (const auto& monster : {ahead, beside}) {
        monster->SetCampValue(EntityDefines::Values().CampHostileValue);
    }
    SetGlobal("player", player);
    // The nearest, answering the boss among those found.
    EXPECT_EQ(Eval<std::int64_t>("player:SelectRandomTarget(false, 0)"), 4);
    EXPECT_EQ(player->CurrentTargetHandle(), 3);
    RunLua("player:ClearTargetAll()");
    EXPECT_EQ(player->CurrentTarget(), nullptr);
    EXPECT_EQ(player->GetPreferredTarget(), nullptr);

    // Sets the current and the preferred target in one call, by handle.
    RunLua("player:SetTargetAll(3, false)");
    EXPECT_EQ(player->CurrentTargetHandle(), 3);
    EXPECT_EQ(player->GetPreferredTarget(), ahead.Get());
    EXPECT_EQ(Eval<std::int64_t>("player:ChangeTargetRandomly(false, 0, 0, 0)"), 4)
        << "not the preferred one";
    EXPECT_EQ(player->GetPreferredTarget(), beside.Get());

    const auto flag = static_cast<std::int32_t>(EntityDefines::Values().CampHostileValue);
    SetGlobal("flag", flag);
    // The id of the creature of a listed row: the boss's record has the id of its row.
    EXPECT_EQ(Eval<int>("player:HasSpecifiedEntityInRange(flag, {2}, 9, true)"), kBoss);
    // No monster of row 7 exists, and none found is 0.
    EXPECT_EQ(Eval<int>("player:HasSpecifiedEntityInRange(flag, {7}, 9, true)"), 0);
}

TEST_F(PlayerTargetScripts, AScriptFindsTheCreatureInARectangleAheadAndMayMakeItTheTarget) {
    const auto ahead = AddMonster(3, {0, 0, 2});
    const auto beside = AddMonster(4, {3, 0, 0});
    for (const auto& monster : {ahead, beside}) {
        monster->SetCampValue(EntityDefines::Values().CampHostileValue);
    }
    SetGlobal("player", player);
    SetGlobal("flag", static_cast<std::int32_t>(EntityDefines::Values().CampHostileValue));
    SetGlobal("ahead", engine::Handle<Creature>(ahead));
    // The monster ahead is 2 m away along +z, so a length of 1 misses it and 4 reaches it. The one
    // beside, at x = 3, is outside a width of 2 either way.
    EXPECT_TRUE(Eval<bool>("player:DetectSceneObjectInRect(flag, 2, 1, false, false) == nil")) << "too short";
    EXPECT_TRUE(Eval<bool>("player:DetectSceneObjectInRect(flag, 2, 4, false, false) == ahead"));
    EXPECT_EQ(player->CurrentTarget(), nullptr);
    // The last argument decides whether the creature found becomes the target; with false, above,
    // the search left the target empty.
    RunLua("player:DetectSceneObjectInRect(flag, 2, 4, false, true)");
    EXPECT_EQ(player->CurrentTarget(), ahead.Get());
}

}  // namespace
}  // namespace GameLogic::testing_kinds
