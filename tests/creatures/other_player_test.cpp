/*
 * Checks what another player's creature carries over between uses and how it reacts to attribute
 * changes. One test follows a player through the entity pool: made, dirtied, freed and handed out
 * again. Another calls the attribute handlers with an old value while the record holds the new
 * one, and counts how often the camp is set. The rest cover wide hit points, the collider across a
 * revival, and the dust effect behind its display options.
 */
#include "creatures/players/other_player.h"

#include <gmock/gmock.h>

#include "creatures/monsters/monster.h"
#include "effects/states/state_effect_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "net/attributes/slot_constants.h"
#include "resources/keyed_pools/entity_pool.h"
#include "script/facades/option_interface.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using NetWorkUnit::enPropActor;
using NetWorkUnit::enPropCreature;

/// Counts the camps it is given.
class CampedPlayer : public OtherPlayer {
public:
    void SetCampValue(std::uint32_t value) override {
        // Counts calls, not changes: the same camp given twice counts as 2.
        ++camps;
        OtherPlayer::SetCampValue(value);
    }
    int camps = 0;
};

REGISTER_CLASS(CampedPlayer, OtherPlayer);

class OtherPlayers : public support::GameFixture {
protected:
    // The revival behaviour has no row: its command ends at its first step.
    OtherPlayers() { support::WriteTable("common_behavior_config", "[]"); }

    // The tests do not use this name: creating and freeing go through static functions that take
    // no pool, so the component just has to exist while they run.
    engine::Handle<PoolSystem::EntityPool> m_entities =
        engine::Node::Create("entities")->AddComponent<PoolSystem::EntityPool>();
};

TEST_F(OtherPlayers, APooledPlayerComesBackPlainForTheNextOne) {
    const auto first = ActorRecord(0);
    const engine::Handle<OtherPlayer> player = EntityManager::CreateOtherPlayer(*first).As<OtherPlayer>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->poolID(), 0);
    player->InitWithAttr(first);
    player->PlayAwakeCommand(true, 100, 0, 0, 0, 0);
    // Three swim bits and the awake command dirty the player. The two asserts below prove that the
    // state was really set, or the checks after the reuse would pass on a player that had never
    // changed.
    player->ShowSwimState(Avatar::kSwimSceneBit | Avatar::kInWaterBit | Avatar::kSmallBoatBit);
    ASSERT_TRUE(player->AwakeState());
    ASSERT_TRUE(player->IsSwimScene());

    PoolSystem::EntityPool::FreeEntity(player, 0);
    const auto second = ActorRecord(0);
    const engine::Handle<Creature> next = EntityManager::CreateOtherPlayer(*second);
    // The checks below go through the old handle, so they say something about reuse only if it is
    // the same object.
    ASSERT_EQ(next, player) << "the pool hands the same one out again";
    player->InitWithAttr(second);
    EXPECT_FALSE(player->AwakeState());
    EXPECT_FALSE(player->IsSwimScene());
    EXPECT_FALSE(player->IsSwimState());
    EXPECT_FALSE(player->IsBoat());
    // -1 means that no region has been reported yet.
    EXPECT_EQ(player->LastRegionIdx(), -1);
}

TEST_F(OtherPlayers, OnlyANewStandPointGuildTeamOrSocialMaskRecampsThatPlayer) {
    const auto player = MakeKind<CampedPlayer>(ActorRecord(0));
    const auto bystander = MakeKind<CampedPlayer>(ActorRecord(0));
    NetWorkUnit::actor_attr& record = *player->attribute();
    // The record already holds the new values, and the handler is told the old one. Team 4 from 3
    // sets the camp once and from 4 not at all; guild 9 behaves the same way. The last case
    // changes a key that has no bearing on the camp.
    record.set_teamId(4);
    record.set_guildId(9);
    struct Case {
        int key;
        std::uint32_t old_value;
        int camps;
    };
    for (const Case c : {Case{enPropActor::P_TEAM_ID, 3, 1}, Case{enPropActor::P_TEAM_ID, 4, 0},
                         Case{enPropActor::P_GUILD_ID, 9, 0}, Case{enPropActor::P_GUILD_ID, 1, 1},
                         Case{enPropActor::P_SOCIAL, 5, 1}, Case{enPropActor::P_PK_MOD, 5, 0}}) {
        player->camps = 0;
        player->UIntAttrChangeHandler(c.key, c.old_value);
        EXPECT_EQ(player->camps, c.camps) << c.key << " from " << c.old_value;
    }
    record.SetInt(enPropCreature::P_STAND_POINT, 2, false);
    player->camps = 0;
    player->IntAttrChangeHandler(enPropCreature::P_STAND_POINT, 1);
    // From 1 to 2 sets the camp, while from 2 to 2 changes nothing, so the count ends at 1.
    player->IntAttrChangeHandler(enPropCreature::P_STAND_POINT, 2);
    EXPECT_EQ(player->camps, 1);
    EXPECT_EQ(bystander->camps, 0);
}

TEST_F(OtherPlayers, ItsHitPointsKeepAllSixtyFourBits) {
    const auto record = ActorRecord(0);
    // Both values lie above 32 bits; cut down they would read 705,032,704 and 1,705,032,704.
    record->set_hp(5'000'000'000);
    record->set_maxHP(6'000'000'000);
    const auto player = MakeKind<OtherPlayer>(record);
    EXPECT_EQ(player->HP(), 5'000'000'000u);
    EXPECT_EQ(player->MAXHP(), 6'000'000'000u);
}

TEST_F(OtherPlayers, ARevivedPlayerCanBeSelectedAgain) {
    const auto player = MakeKind<OtherPlayer>(ActorRecord(0));
    player->InitComponents(2, false, false);
    const engine::Handle<engine::CapsuleCollider> collider = player->InitCharacterController();
    ASSERT_TRUE(collider);
    // Being unselectable switches the collider off. The revival has to switch it on again, or the
    // player could not be picked afterwards.
    player->SetSelectable(false);
    ASSERT_FALSE(collider->Enabled());
    EXPECT_TRUE(player->CommandRelive());
    EXPECT_TRUE(collider->Enabled());
}

TEST_F(OtherPlayers, OtherPlayersAndHumanMonstersWearTheDustOnlyWhenTheirOptionsSaySo) {
    struct Case {
        bool* option;
        // A plain function pointer is enough because the lambdas below capture nothing.
        engine::Handle<Creature> (*make)();
    };
    const Case kinds[] = {
        {&OptionInterface::OtherPlayer_Enable_Dust,
         [] { return engine::Handle<Creature>(MakeKind<OtherPlayer>(ActorRecord(0))); }},
        {&OptionInterface::HumanMonster_Enable_Dust,
         [] { return engine::Handle<Creature>(MakeKind<HumanMonster>(MonsterRecord(14, 1))); }},
    };
    for (const Case& kind : kinds) {
        for (const bool dust : {true, false}) {
            *kind.option = dust;
            // A new creature for each setting, made after the option is set, so that no effect is
            // left over from the round before.
            const engine::Handle<Creature> creature = kind.make();
            creature->InitComponents(2, false, false);
            creature->InitVisible();
            EXPECT_EQ(creature->stateEffect().IsEffestSlotRunning(OtherPlayer::kDustSlot), dust) << dust;
        }
        *kind.option = false;
    }
}

}  // namespace
}  // namespace GameLogic::testing_kinds
