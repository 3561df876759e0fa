/*
 * Checks how the mode chosen by the main player decides the camp of the other players. The fixture
 * builds creatures whose records carry a team, guild, server, stand point and social mask, and
 * binds the main player if the type asks for one. Tests switch the mode through PKModeControl and
 * look at two results: the camp stored on a creature, and the camp that GetCampType works out when
 * asked. The two agree while a mode can assign camps; where it cannot, the stored camp stays as it
 * was and GetCampType answers foe.
 */
#include "control/camps/pk_mode_control.h"

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "control/player/player_avatar_control.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/game_fixture.h"

namespace GameState {
namespace {

using ConfigData::eEntityType;
using ConfigData::EntityDefines;

// Each camp is a single bit. The top bit does not fit a signed 32-bit integer, so camps stay
// unsigned.
constexpr std::uint32_t kFriendly = 0x80000000u;
constexpr std::uint32_t kFoe = 0x40000000u;
constexpr std::uint32_t kNeutral = 0x20000000u;
constexpr std::int64_t kMainPlayer = 900;

/// Who a player is, as the rules see it.
struct Player {
    // Zero in the team or guild means that the player has none, so two zeros do not match. Zero in
    // the server or stand point is a value like others, and two zeros do match.
    std::uint32_t team = 0;
    std::uint32_t guild = 0;
    std::int32_t server = 0;
    std::int32_t stand_point = 0;
    // Read in the good and evil mode: a player with bit 7 or bit 8 set is a foe there, and one
    // with no bit set is neutral.
    std::uint32_t social = 0;
};

class PKModes : public support::GameFixture {
protected:
    PKModes() { manager = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>(); }

    // Monsters get an actor_attr record here too, which lets a test give them a team and lets
    // Record work on what Add returns.
    engine::Handle<GameLogic::Creature> Add(std::int64_t handle, eEntityType type, const Player& player) {
        const auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        record->set_teamId(player.team);
        record->set_guildId(player.guild);
        record->set_serverid(player.server);
        record->set_standPoint(player.stand_point);
        record->set_socialMask(player.social);
        const engine::Handle<GameLogic::Creature> creature =
            engine::Node::Create("player")->AddComponent<GameLogic::Creature>();
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        // The main player is bound in two steps around AddEntity: his record goes to the model
        // before he enters the manager, and he becomes the player avatar once he is in it.
        if (type == eEntityType::TYPE_MAIN_PLAYER) {
            ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
        }
        manager->AddEntity(handle, creature);
        if (type == eEntityType::TYPE_MAIN_PLAYER) {
            GameState::PlayerAvatarControl::SetPlayerAvatar(creature);
        }
        return creature;
    }

    // Hands out the creature's live record, so a change made through it is seen by the next camp
    // calculation. The cast throws if the record is of another class.
    NetWorkUnit::actor_attr& Record(const engine::Handle<GameLogic::Creature>& creature) {
        return dynamic_cast<NetWorkUnit::actor_attr&>(*creature->EntityAttr());
    }

    engine::Handle<GameLogic::EntityManager> manager;
};

TEST_F(PKModes, EachModeGivesTheOtherPlayersTheCampOfItsRule) {
    // Each of the others matches the main player in chosen fields only: the team mate in the team,
    // the guild mate in guild and server, the stranger in the stand point. The monster shares the
    // team, yet no mode may touch its camp.
    Add(kMainPlayer, eEntityType::TYPE_MAIN_PLAYER, {.team = 5, .guild = 7, .server = 1, .stand_point = 2});
    const auto team_mate = Add(1, eEntityType::TYPE_OTHER_PLAYER, {.team = 5, .guild = 8, .server = 3});
    const auto guild_mate =
        Add(2, eEntityType::TYPE_OTHER_PLAYER, {.guild = 7, .server = 1, .social = 1u << 7});
    const auto stranger = Add(3, eEntityType::TYPE_OTHER_PLAYER, {.stand_point = 2, .social = 1u << 8});
    const auto monster = Add(4, eEntityType::TYPE_MONSTER, {.team = 5});
    monster->SetCampValue(kNeutral);

    struct Case {
        ePKMode mode;
        std::uint32_t team_mate, guild_mate, stranger;
    };
    // In guild mode the team mate is neutral although his guild is 8 and not 7, since a shared
    // team counts there as well. In server mode he is a foe, as 3 differs from 1, while the guild
    // mate on server 1 is neutral.
    const Case cases[] = {
        {ePKMode::fpPeaceful, kFriendly, kFriendly, kFriendly},
        {ePKMode::fpTeam, kNeutral, kFoe, kFoe},
        {ePKMode::fpGuild, kNeutral, kNeutral, kFoe},
        {ePKMode::fpGoodEvil, kNeutral, kFoe, kFoe},
        {ePKMode::fpPK, kFoe, kFoe, kFoe},
        {ePKMode::fpServer, kFoe, kNeutral, kFoe},
        {ePKMode::fpStandPoint, kFoe, kFoe, kNeutral},
    };
    for (const Case& each : cases) {
        const int mode = static_cast<int>(each.mode);
        // The returned camp is friendly in every mode, even in the one that makes all other
        // players foes.
        EXPECT_EQ(PKModeControl::MainPlayerChangePkMode(mode), kFriendly) << mode;
        EXPECT_EQ(team_mate->CampValue(), each.team_mate) << mode;
        EXPECT_EQ(guild_mate->CampValue(), each.guild_mate) << mode;
        EXPECT_EQ(stranger->CampValue(), each.stranger) << mode;
        EXPECT_EQ(PKModeControl::GetCampType(*team_mate), each.team_mate) << mode;
        EXPECT_EQ(PKModeControl::GetCampType(*stranger), each.stranger) << mode;
    }
    // Checked after all modes have run, so a change by any of them that lasted would show.
    EXPECT_EQ(monster->CampValue(), kNeutral);
}

TEST_F(PKModes, WithoutAGroupOfTheirOwnPlayersShareNoTeamOrGuildButServerAndStandPointZero) {
    Add(kMainPlayer, eEntityType::TYPE_MAIN_PLAYER, {});
    const auto other = Add(1, eEntityType::TYPE_OTHER_PLAYER, {});
    // Both players have zero in every field, so the outcome depends only on whether the mode takes
    // zero as a value or as none.
    for (const auto& [mode, camp] :
         {std::pair{ePKMode::fpTeam, kFoe}, std::pair{ePKMode::fpGuild, kFoe},
          std::pair{ePKMode::fpServer, kNeutral}, std::pair{ePKMode::fpStandPoint, kNeutral}}) {
        PKModeControl::MainPlayerChangePkMode(static_cast<int>(mode));
        EXPECT_EQ(other->CampValue(), camp) << static_cast<int>(mode);
    }
}

TEST_F(PKModes, AStrangerWhoJoinsTheTeamTurnsFromFoeToNeutralInGuildMode) {
    // SelectEffectType tells enemies from others by this relation between the two camps, so it is
    // declared before the creatures are compared.
    EntityDefines::DefineEntityEnemyCamp(kFriendly, kFoe);
    const auto main = Add(kMainPlayer, eEntityType::TYPE_MAIN_PLAYER, {.team = 5, .guild = 7});
    const auto stranger = Add(1, eEntityType::TYPE_OTHER_PLAYER, {.guild = 9});
    // The main player is player-friendly in every mode.
    main->SetCampValue(kFriendly);
    PKModeControl::MainPlayerChangePkMode(static_cast<int>(ePKMode::fpGuild));
    EXPECT_EQ(stranger->CampValue(), kFoe);
    // As the main player sees it: an enemy.
    EXPECT_EQ(stranger->SelectEffectType(), 1);

    // The other player's team changes, and it asks for its camp again.
    Record(stranger).set_teamId(5);
    // The mode is still guild mode. The guilds 9 and 7 differ, but the team is now 5 on both
    // sides, which is enough for neutral.
    stranger->SetCampValue(PKModeControl::GetCampType(*stranger));
    EXPECT_EQ(stranger->CampValue(), kNeutral);
    EXPECT_EQ(stranger->SelectEffectType(), 3);
}

TEST_F(PKModes, WithoutAMainPlayerOnlyTheModesThatNeedNoneAssignCamps) {
    const auto other = Add(1, eEntityType::TYPE_OTHER_PLAYER, {.team = 5, .social = 1u << 7});
    // Neutral is none of the values that the fallback gives, so a camp that was overwritten with
    // foe would be noticed.
    other->SetCampValue(kNeutral);
    for (const ePKMode mode : {ePKMode::fpTeam, ePKMode::fpGuild, ePKMode::fpServer, ePKMode::fpStandPoint}) {
        PKModeControl::MainPlayerChangePkMode(static_cast<int>(mode));
        EXPECT_EQ(other->CampValue(), kNeutral) << static_cast<int>(mode);
        EXPECT_EQ(PKModeControl::GetCampType(*other), kFoe) << static_cast<int>(mode);
    }
    // This mode looks at the other player's own social mask, here bit 7, and the peaceful mode at
    // nothing, so both work without a main player.
    PKModeControl::MainPlayerChangePkMode(static_cast<int>(ePKMode::fpGoodEvil));
    EXPECT_EQ(other->CampValue(), kFoe);
    PKModeControl::MainPlayerChangePkMode(static_cast<int>(ePKMode::fpPeaceful));
    EXPECT_EQ(other->CampValue(), kFriendly);
}

TEST_F(PKModes, AModeOutOfRangeIsStoredAndChangesNoCamp) {
    Add(kMainPlayer, eEntityType::TYPE_MAIN_PLAYER, {});
    const auto other = Add(1, eEntityType::TYPE_OTHER_PLAYER, {});
    // Makes the other player friendly first, so that friendly below means untouched while the foe
    // from GetCampType is plainly a fresh answer.
    PKModeControl::MainPlayerChangePkMode(static_cast<int>(ePKMode::fpPeaceful));
    // One value above the range and one below it. Both are kept as they are and not clamped, and
    // the main player's own camp stays friendly.
    for (const int mode : {7, -1}) {
        EXPECT_EQ(PKModeControl::MainPlayerChangePkMode(mode), kFriendly);
        EXPECT_EQ(PKModeControl::MainPlayerPKMode(), mode);
        EXPECT_EQ(other->CampValue(), kFriendly);
        EXPECT_EQ(PKModeControl::GetCampType(*other), kFoe);
    }
}

}  // namespace
}  // namespace GameState
