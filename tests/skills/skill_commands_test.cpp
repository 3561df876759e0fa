/*
 * Follows skill casts from the command that starts them to the request on the wire, the values
 * given to the action tree and the moment they end. The player casts through its client path;
 * other creatures are driven by server messages or by the server call behind them. Either way the
 * cast becomes the creature's main command, which advances as frames run and shares variables with
 * the current action runner. Tests that look at requests first connect to a loopback server. Trees
 * of 0.1 s and 9 s make it visible whether a cast ended with its tree or by its own clock.
 */
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_shared_variables.h"
#include "config/models/player_avatar_model.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/message_io.h"
#include "net/messages/skill_messages.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "scene/loading/scene_default.h"
#include "server/connection.h"
#include "skills/commands/player_skill_commands.h"
#include "skills/skill_control.h"
#include "skills/skill_interface.h"
#include "support/engine/frames.h"
#include "support/engine/nav_builder.h"
#include "support/game/action_trees.h"
#include "support/game/game_fixture.h"
#include "support/game/loopback_server.h"
#include "support/game/received_packet.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using ActionSystem::ActionSharedVariables;
using namespace std::string_literals;

/// Casts what it is told through the client's own path, as the player and its pet do.
class Caster : public Creature {
public:
    // These overrides do nothing, so a creature needs no head display and is not taken away in the
    // middle of a test.
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
    bool IsDead() const override { return dead; }
    // Hands all arguments on unchanged and adds a last value of 0, so the tests go through the
    // real client path and not a recorded stub.
    bool CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                      float targetX, float targetZ) override {
        return CommandClientSkill(skillID, skillLevel, isChainSkill, targetHandle, targetX, targetZ, 0);
    }

    // Notes the value as it arrived and then lets Creature handle it, so that watching the damage
    // does not switch off the normal reaction.
    void OnRecvDamage(std::int32_t damage) override {
        damages.push_back(damage);
        Creature::OnRecvDamage(damage);
    }

    bool dead = false;
    std::vector<std::int32_t> damages;
};
REGISTER_CLASS(Caster, Creature);

constexpr std::int64_t kPlayer = 900;
constexpr std::uint32_t kPlayerCamp = 0x80000000u;
constexpr std::uint32_t kEnemyCamp = 0x10000000u;

using Bytes = support::WireBytes;

/// The body of a skill request from where the player stands, written out field by field: no points, no
/// move, and at most the one creature that the hit test found.
std::string UseSkillBody(std::uint16_t skill, std::int64_t target, std::uint16_t direction,
                         std::optional<std::int64_t> hit = std::nullopt) {
    // The last count and the handle after it belong together: with a hit the body ends in 1 and
    // eight bytes, without one it ends in 0. That makes 38 or 30 bytes. The order and the widths
    // must match what the client writes, as the tests compare whole bodies.
    Bytes bytes;
    bytes.Put<std::uint16_t>(skill)
        .Put<std::int64_t>(target)
        .Put<std::int32_t>(0)
        .Put<std::int32_t>(0)
        .Put<std::int32_t>(0)
        .Put<std::int32_t>(0)
        .Put<std::uint16_t>(direction)
        .Put<std::uint8_t>(0)
        .Put<std::uint8_t>(hit ? 1 : 0);
    if (hit) {
        bytes.Put<std::int64_t>(*hit);
    }
    return bytes.Text();
}

/// Skill behaviour 1 waits 9 s, 2 waits 0.1 s. Skill 301 is a harmful fan of 5 m and 90 degrees that holds
/// its caster 0.8 s; 302 charges 1 s a stage toward 303 and 304; 305 and 306 are plain casts; 310's
/// behaviour is missing; 311 leaps 5 m ahead through terrain.
class SkillCommands : public support::GameFixture {
protected:
    // The pool must exist before anything is cast, because commands are taken from it and go back
    // to it.
    SkillCommands() {
        engine::Node::Create("#GameModeManager")->AddComponent<CommandPool>();
        for (const auto& [name, seconds] : {std::pair{"short", "0.1"}, std::pair{"long", "9"}}) {
            // The seconds are spliced in as text, hence the string pairs. Both number fields of
            // the wait get the same value, so its length is fixed.
            const std::string wait = R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": )"s +
                                     seconds + R"(}, {"float": )" + seconds + "}]}}";
            ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
                ActionSystem::ActionDataSource::FromBytes(support::ActionTreeFile(wait), name));
        }
        support::WriteTable("skill_behavior_config", R"([{"id": 1, "behavior": "long"},
            {"id": 2, "behavior": "short"}])");
        support::WriteTable("skillaction", R"([{"id": 1, "rangeCenter": 1, "rangeType": 3,
            "RangeParam": [500, 90]}, {"id": 2, "resultType": 5}, {"id": 3, "resultType": 26}])");
        // Times are milliseconds and distances centimetres. Skill 307 names its successor and the
        // delay, 301 after 300 ms, and 309 its channel time of 2000 ms. Skill 310 refers to
        // behaviour 99, which has no row. The long behaviour goes to casts that must end by
        // something other than their tree.
        support::WriteTable("skillconfig", R"([
            {"id": 301, "name": "Fan", "AITags": [1], "mActionId": 1, "behaviorid": 2, "behaviorTime": 800},
            {"id": 302, "name": "Charge", "AITags": [1], "mActionId": 1, "behaviorid": 1, "spellTime": [1000],
             "spellSkill": [303, 304]},
            {"id": 303, "name": "A", "AITags": [1], "mActionId": 1, "behaviorid": 1},
            {"id": 304, "name": "B", "AITags": [1], "mActionId": 1, "behaviorid": 1},
            {"id": 305, "name": "Strike", "behaviorid": 2},
            {"id": 306, "name": "Slam", "behaviorid": 1},
            {"id": 307, "name": "Feint", "AITags": [1], "mActionId": 2, "mActionvalue": [[301, 300]],
             "behaviorid": 2},
            {"id": 308, "name": "Seek", "AITags": [1], "needTarget": 1, "mActionId": 1, "behaviorid": 2},
            {"id": 309, "name": "Beam", "AITags": [1], "mActionId": 3, "mActionvalue": [[0, 2000]],
             "behaviorid": 1},
            {"id": 310, "name": "Lost", "behaviorid": 99},
            {"id": 311, "name": "Leap", "moveDis": 500, "movePass": 2, "behaviorid": 2}])");
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kEnemyCamp);
        SkillControl().StartupApplication();

        // The main player is recognised by the handle in this model, so the record is set before
        // the creature with the same handle is added.
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kPlayer);
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
        player = Add(kPlayer, {0, 0, 0}, ConfigData::eEntityType::TYPE_MAIN_PLAYER);
        // An angle of 90 degrees looks along +x. Creatures placed at a positive x are therefore
        // ahead of the player, and those at a negative x behind it.
        player->SetDir(90);
        player->SetTargetDir(90);
        // Add puts each creature in the enemy camp, so the player's camp has to be set after it.
        // In the other order the player would end up among its own enemies.
        player->SetCampValue(kPlayerCamp);
        player->InitActorEasyCollider2D();
        // Skills 305, 306, 310 and 311 are not given to the player. Where it casts 305 or 311, the
        // tests pass true for the chain argument.
        for (const int id : {301, 302, 303, 304, 307, 308, 309}) {
            SkillInterface::UpdateEntitySkill(*player, {2, id, 1, 0, 0, 1, 0, 0, 0});
        }
    }

    static GameState::SkillControl& SkillControl() { return GameState::SkillControl::Instance(); }

    // Builds a creature with its handle, record, type and camp in place, and registers it last, so
    // that it is complete once messages can find it by handle. The type is written to both the
    // record and the creature, and the two must agree.
    engine::Handle<Caster> Add(std::int64_t handle, engine::Vector3 position,
                               ConfigData::eEntityType type = ConfigData::eEntityType::TYPE_MONSTER) {
        const auto creature =
            engine::Node::Create("creature " + std::to_string(handle))->AddComponent<Caster>();
        creature->SetHandle(handle);
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        creature->SetEntityAttr(record);
        creature->SetObjectType(static_cast<int>(type));
        creature->ThisTransform().SetPosition(position);
        creature->SetCampValue(kEnemyCamp);
        creature->InitialBehaviorTree(2);
        manager->AddEntity(handle, creature);
        return creature;
    }

    // The peer points into the server member and stays valid as long as that does. Before this
    // call it is null, so NextRequest and HasRequest may not be used in a test that has not
    // connected.
    void Connect() {
        server.emplace();
        peer = &server->Peer();
    }

    /// The fields of the next request, once it has arrived.
    std::string NextRequest() {
        // One frame is run first so that the game can send. The wait is then bounded at five
        // seconds and ends in the word "nothing", so a request that never comes shows as a failed
        // comparison and not as a hang.
        support::RunFrames(1);
        if (!peer->HasInput(std::chrono::seconds(5))) {
            return "nothing";
        }
        const server::Request request = peer->Receive();
        return std::to_string(request.system) + "/" + std::to_string(request.message) + " " +
               request.fields.Rest();
    }

    // Waits 50 ms before answering, which gives an unwanted request time to arrive. It runs no
    // frame, so it covers what the game has sent up to now.
    bool HasRequest() const { return peer->HasInput(std::chrono::milliseconds(50)); }

    // Needs a tree that has been bound to the creature. The runner can still be read after the
    // command itself has gone, which some tests rely on for the final values.
    static ActionSystem::ActionRunner& Runner(const Creature& creature) {
        return *creature.MainActionManager()->CurrentActionRunner();
    }
    template <class T>
    static T Variable(const Creature& creature, ActionSharedVariables key) {
        return Runner(creature).GetSharedVariable<T>(static_cast<int>(key));
    }

    engine::Handle<GameCore::Looper> looper = NetWorkUnit::CreateLooperForTest();
    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<Caster> player;
    std::optional<support::ConnectedServer> server;
    server::Connection* peer = nullptr;
};

TEST_F(SkillCommands, AServerCastMovesOnlyToAPointAndIsReadyAtOnce) {
    const auto monster = Add(10, {1, 0, 1});
    const struct {
        std::int32_t x, z;
        bool moves;
    } cases[] = {{0, 0, false}, {1250, 0, true}};
    // The wire gives points in hundredths of a metre: 1250 becomes 12.5 in the move variable. The
    // pair (0, 0) stands for no point and must not start a rush to the origin.
    for (const auto& each : cases) {
        Messages::EntityCastSkill cast;
        cast.handle = 10;
        cast.skill_id = 306;
        cast.field3 = 1;
        cast.field4 = 45;
        cast.field5 = 2;
        cast.field6 = each.x;
        cast.field7 = each.z;
        support::Receive(support::BodyOf(cast));
        support::RunFrames(2);
        // The command is current, as the next check shows, but no longer counts as running. This
        // is what lets the second round replace the first cast, although its tree waits 9 s.
        ASSERT_EQ(monster->RunningMainCommandType(), -1)
            << "ready for the next command from its first update";
        const Command* main = monster->CurrentMainCommand();
        ASSERT_TRUE(main);
        EXPECT_EQ(main->CommandType(), eCommandType::eCastSkillCommand);
        EXPECT_EQ(monster->Dir(), 45);
        EXPECT_EQ(Variable<bool>(*monster, ActionSharedVariables::B_ISRUSH), each.moves) << each.x;
        if (each.moves) {
            EXPECT_EQ(Variable<engine::Vector3>(*monster, ActionSharedVariables::V_MOVETO).x, 12.5f);
        }
        EXPECT_TRUE(monster->CanOverrideCommand(0));
    }
}

TEST_F(SkillCommands, AServerCastWhoseTreeEndsEndsWithIt) {
    const auto monster = Add(10, {1, 0, 1});
    // The -1 pair means no point, and a singing time of 0 makes this a plain cast rather than a
    // charge. The tree of 305 lasts 0.1 s, and the command goes with it.
    ASSERT_TRUE(monster->CommandServerSkill(305, 1, 0, -1, -1, 0, 0));
    support::RunFrames(1);
    ASSERT_TRUE(monster->CurrentMainCommand());
    EXPECT_TRUE(support::RunUntil([&] { return monster->CurrentMainCommand() == nullptr; }));
    EXPECT_FALSE(monster->CommandServerSkill(999, 1, 0, -1, -1, 0, 0)) << "a skill without a row";
}

TEST_F(SkillCommands, AFanCastSendsOneRequestWithTheLivingCreatureAheadAndHoldsForItsBehaviourTime) {
    Connect();
    // The fan reaches 5 m and 45 degrees to either side of +x. Creature 31 is ahead and alive; 32
    // stands behind, and 33 is nearer than 31 but dead. Just one handle may appear in the request.
    Add(31, {3, 0, 0});
    Add(32, {-3, 0, 0});
    Add(33, {2, 0, 0})->dead = true;
    const float start = engine::Time::Unscaled();
    ASSERT_TRUE(player->CommandSkill(301, 1, false, 0, -1, -1));
    const std::string expected = UseSkillBody(301, 0, 90, 31);
    EXPECT_EQ(NextRequest(), "5/2 " + expected);
    EXPECT_FALSE(HasRequest()) << "exactly one request";

    // The tree ends after 0.1 s; the cast holds the player until 0.8 s of unscaled time have passed.
    engine::Time::SetScale(0.5f);
    // At half speed the 0.1 s tree is over after about 0.2 s of real time, so at 0.5 s nothing but
    // the hold can keep the command. Measured in scaled time the hold of 0.8 s would last 1.6 s
    // and miss the upper bound below.
    ASSERT_TRUE(support::RunUntil([&] { return engine::Time::Unscaled() - start > 0.5f; }));
    ASSERT_TRUE(player->CurrentMainCommand());
    EXPECT_EQ(player->RunningMainCommandType(), static_cast<int>(eCommandType::ePlayerSkillCommand));
    // While the hold lasts, a walk may not break in.
    EXPECT_FALSE(player->CanOverrideCommand(static_cast<int>(eCommandPriority::eWalk)));
    ASSERT_TRUE(support::RunUntil([&] { return player->CurrentMainCommand() == nullptr; }));
    EXPECT_GT(engine::Time::Unscaled() - start, 0.8f);
    EXPECT_LT(engine::Time::Unscaled() - start, 0.9f);
}

TEST_F(SkillCommands, DamageReachesItsTargetAndGivesTheUntargetedPlayerItsAttacker) {
    const auto monster = Add(10, {3, 0, 0});
    // The sign carries the meaning: a positive value heals, a negative one hurts.
    const auto send = [](std::int64_t source, std::int64_t target, std::int32_t value) {
        Messages::SkillDamage damage;
        damage.field1 = source;
        damage.field2 = target;
        damage.damage = value;
        support::Receive(support::BodyOf(damage));
        support::RunFrames(1);
    };
    send(10, kPlayer, 5);
    EXPECT_TRUE(player->damages.empty()) << "a heal is no damage";
    EXPECT_FALSE(player->CurrentTarget());

    GameState::SkillControl::RemoveShowDamgeType(static_cast<int>(ConfigData::eEntityType::TYPE_MONSTER));
    // The smallest 32-bit number has no positive counterpart of the same width. It must reach the
    // creature unchanged, and does so even though the type of creature it hits was just taken out
    // of the damage display.
    send(kPlayer, 10, std::numeric_limits<std::int32_t>::min());
    EXPECT_THAT(monster->damages, testing::ElementsAre(std::numeric_limits<std::int32_t>::min()))
        << "shown or not, the target hears of it";
    // The player has no target yet, so the source of the damage becomes its target. The heal from
    // the same monster above did not do this.
    send(10, kPlayer, -50);
    EXPECT_THAT(player->damages, testing::ElementsAre(-50));
    EXPECT_EQ(player->CurrentTarget(), monster.Get());
    send(99, kPlayer, -50);
    EXPECT_EQ(player->CurrentTarget(), monster.Get()) << "an unknown source changes nothing";
}

TEST_F(SkillCommands, ARefusalStopsThePlayersRunningCastAndAnAcceptanceLetsItRun) {
    using GameState::SkillControl;
    // No server is connected here: the cast runs on the client at once, and the server's answer,
    // given directly below, decides whether it may go on.
    ASSERT_TRUE(player->CommandSkill(301, 1, false, 0, -1, -1));
    support::RunFrames(1);
    ASSERT_TRUE(player->RunningSkillCommand());

    SkillControl::Instance().Recv_IsPlayerCastSkillOK({301, SkillControl::usErrMainActionTarget});
    EXPECT_TRUE(player->RunningSkillCommand()) << "result 12 is an acceptance";

    // A refusal both ends the running cast and sets the offset of the common cool-down to the
    // constant kept for refusals.
    SkillControl::Instance().Recv_IsPlayerCastSkillOK({301, SkillControl::usErrCd});
    EXPECT_FALSE(player->RunningSkillCommand());
    EXPECT_EQ(player->SkillModuleOf()->CommonCDOffset, SkillControl::kRefusedCommonCDOffset);
}

TEST_F(SkillCommands, ASingAboutTheMainPlayerOrItsPetDrivesNeither) {
    const auto pet = Add(11, {1, 0, 0}, ConfigData::eEntityType::TYPE_PLAYER_PET);
    const auto monster = Add(12, {2, 0, 0});
    // The same message goes out for the player, its pet and a monster. The client drives the first
    // two itself, so a server message about them must not start a command.
    for (const std::int64_t handle : {kPlayer, std::int64_t{11}, std::int64_t{12}}) {
        Messages::EntityStartSing sing;
        sing.handle = handle;
        sing.skill_id = 305;
        sing.field3 = 1;
        // A singing time of 1500 ms turns the message into a charge, hence the PlayerSkillCharged
        // expected for the monster.
        sing.field4 = 1500;
        support::Receive(support::BodyOf(sing));
    }
    support::RunFrames(2);
    EXPECT_EQ(player->CurrentMainCommand(), nullptr);
    EXPECT_EQ(pet->CurrentMainCommand(), nullptr);
    EXPECT_TRUE(dynamic_cast<const PlayerSkillCharged*>(monster->CurrentMainCommand()))
        << "anyone else sings";
}

TEST_F(SkillCommands, ACastThatNeedsATargetPicksTheNearestAroundTurnsToItAndHitsFromThere) {
    Connect();
    // Creature 41 is straight ahead at 4 m, 42 behind the player's shoulder at 2 m. The nearer one
    // wins, although it is outside the current facing.
    Add(41, {4, 0, 0});
    Add(42, {0, 0, -2});
    ASSERT_TRUE(player->CommandSkill(308, 1, false, 0, -1, -1));
    // The player turns to 180 degrees before the hit test. From there 42 is in the middle of the
    // fan, while 41 is 90 degrees off and outside its 45, so the request holds 42 both as target
    // and as hit.
    const std::string expected = UseSkillBody(308, 42, 180, 42);
    EXPECT_EQ(NextRequest(), "5/2 " + expected);
    EXPECT_EQ(player->CurrentTarget()->Handle(), 42) << "the pick becomes the player's target";
}

TEST_F(SkillCommands, AChannelIsBrokenOffHalfASecondAfterItsTime) {
    const float start = engine::Time::Unscaled();
    ASSERT_TRUE(player->CommandSkill(309, 1, false, 0, -1, -1));
    support::RunFrames(1);
    ASSERT_TRUE(player->CurrentMainCommand());
    EXPECT_TRUE(player->CurrentMainCommand()->IsChannelCommand());
    // The tree lasts 9 s and so cannot be what ends the command. The limit is the channel time of
    // 2 s and half a second more, 2.5 s.
    ASSERT_TRUE(support::RunUntil([&] { return player->CurrentMainCommand() == nullptr; }));
    const float elapsed = engine::Time::Unscaled() - start;
    EXPECT_GT(elapsed, 2.5f);
    EXPECT_LT(elapsed, 2.6f);
    // The command is gone by now, but its runner still shows that the tree was told to break off.
    EXPECT_TRUE(Variable<bool>(*player, ActionSharedVariables::B_BREAK_CHANNEL));
}

TEST_F(SkillCommands, AMountedPlayersCastWaitsForTheDismountThenSendsOnceWithItsPriority) {
    Connect();
    constexpr int kMount = 52;
    // A value other than 0 in this attribute makes the player count as mounted; setting it to 0
    // below is the dismount.
    player->EntityAttr()->SetUInt(kMount, 7, false);
    // The cast is accepted at once but held back: it becomes the main command with the priority -1
    // and sends nothing until the player is on foot.
    ASSERT_TRUE(player->CommandSkill(301, 1, false, 0, -1, -1));
    support::RunFrames(3);
    const Command* waiting = player->CurrentMainCommand();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->GetPriority(), -1) << "anything may replace it while it waits";
    EXPECT_FALSE(HasRequest());

    player->EntityAttr()->SetUInt(kMount, 0, false);
    // The six characters are the message numbers, a space and the skill id with its low byte
    // first: 301 is 256 + 45, and 45 is the character '-'. In the chain test 307 is 256 + 51,
    // which gives '3'.
    EXPECT_EQ(NextRequest().substr(0, 6), "5/2 -\x1"s);
    // The waiting command goes on as the same object and takes its real priority only now, with
    // the dismount.
    EXPECT_EQ(player->CurrentMainCommand(), waiting);
    EXPECT_EQ(waiting->GetPriority(), static_cast<int>(eCommandPriority::eRunningSkill));
    support::RunFrames(3);
    EXPECT_FALSE(HasRequest()) << "sent once";
}

TEST_F(SkillCommands, AChainedSkillReplacesItsCastOnTimeAndTheOldCommandIsPooledOnce) {
    Connect();
    const float start = engine::Time::Unscaled();
    ASSERT_TRUE(player->CommandSkill(307, 1, false, 0, -1, -1));
    EXPECT_EQ(NextRequest().substr(0, 6), "5/2 3\x1"s);
    const Command* first = player->CurrentMainCommand();
    // The change of object marks the moment of the chain. The old cast has to outlive its 0.1 s
    // tree until the 300 ms of the chain are up, or there would be a gap without a main command.
    ASSERT_TRUE(support::RunUntil([&] { return player->CurrentMainCommand() != first; }));
    EXPECT_GT(engine::Time::Unscaled() - start, 0.3f) << "its tree ended at 0.1 s, the chain waits";
    const auto* chained = dynamic_cast<const CastSkillBase*>(player->CurrentMainCommand());
    ASSERT_TRUE(chained);
    EXPECT_EQ(chained->SkillID(), 301);
    EXPECT_EQ(NextRequest().substr(0, 6), "5/2 -\x1"s);
    support::RunFrames(2);
    const auto& pools = CommandPool::Instance()->CommandPools();
    // The replaced command must come back to the pool one time. If it were returned twice, two
    // later casts would be handed the same object.
    EXPECT_EQ(pools[static_cast<int>(eCommandType::ePlayerSkillCommand)].size(), 1u);
}

TEST_F(SkillCommands, AChargeAnnouncesItselfThenReleasesItsSecondStageAfterThreeStagesOfRealTime) {
    Connect();
    Add(31, {3, 0, 0});
    // At a fifth of the speed, three stages of scaled time would take 15 s. The checks at 2.1 s
    // and 3 s hold just if the stages are counted in real time.
    engine::Time::SetScale(0.2f);
    const float start = engine::Time::Unscaled();
    // The stage counter is static and keeps its value between casts, so the test remembers where
    // it stood and compares the difference.
    const int stages = CastSkillBase::ChargeIndex;
    ASSERT_TRUE(player->CommandSkill(302, 1, false, 0, -1, -1));
    // The announcement carries no hit, though creature 31 stands in the fan: the hit test belongs
    // to the release.
    const std::string announcement = UseSkillBody(302, 0, 90);
    EXPECT_EQ(NextRequest(), "5/2 " + announcement);

    ASSERT_TRUE(support::RunUntil([&] { return engine::Time::Unscaled() - start > 2.1f; }));
    const auto* charge = dynamic_cast<const PlayerSkillCharged*>(player->CurrentMainCommand());
    ASSERT_TRUE(charge);
    EXPECT_TRUE(charge->IsCharging());
    // After 2.1 s two stages of 1 s have passed. The command object is still the charge, but its
    // skill id is now that of the stage it has reached.
    EXPECT_EQ(charge->SkillID(), 303) << "the second stage binds its own tree";
    EXPECT_EQ(CastSkillBase::ChargeIndex, stages + 2);
    EXPECT_FALSE(HasRequest());

    ASSERT_TRUE(support::RunUntil([&] { return !charge->IsCharging(); }));
    EXPECT_GT(engine::Time::Unscaled() - start, 3.0f);
    // The release names the stage's skill, 303, not the charging skill 302, and now includes the
    // creature that the fan finds.
    const std::string release = UseSkillBody(303, 0, 90, 31);
    EXPECT_EQ(NextRequest(), "5/2 " + release);
    EXPECT_TRUE(Variable<bool>(*player, ActionSharedVariables::B_END_CHARGE));
}

TEST_F(SkillCommands, AServerChargeEndsOnTheServersCastWithoutAMovePointAndTheNextCastIsItsOwn) {
    const auto monster = Add(10, {1, 0, 1});
    Messages::EntityStartSing sing;
    sing.handle = 10;
    sing.skill_id = 305;
    sing.field3 = 1;
    sing.field4 = 1500;
    support::Receive(support::BodyOf(sing));
    support::RunFrames(2);
    const auto* charge = dynamic_cast<const PlayerSkillCharged*>(monster->CurrentMainCommand());
    ASSERT_TRUE(charge);
    EXPECT_FALSE(charge->IsClient());
    EXPECT_TRUE(charge->IsCharging());

    Messages::EntityCastSkill cast;
    cast.handle = 10;
    cast.skill_id = 305;
    cast.field5 = 3;
    support::Receive(support::BodyOf(cast));
    support::RunFrames(1);
    ASSERT_EQ(monster->CurrentMainCommand(), charge) << "the release does not replace the charge";
    EXPECT_FALSE(charge->IsCharging());
    EXPECT_TRUE(Variable<bool>(*monster, ActionSharedVariables::B_END_CHARGE));
    EXPECT_FALSE(Variable<bool>(*monster, ActionSharedVariables::B_ISMOVE)) << "no point, no move";

    // The charge is over and the skill is another one, so this cast is no release. It takes a new
    // command and a new runner, in which the end flag of the old tree must not show.
    cast.skill_id = 306;
    support::Receive(support::BodyOf(cast));
    support::RunFrames(1);
    const auto* next = dynamic_cast<const CastSkillBase*>(monster->CurrentMainCommand());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->CommandType(), eCommandType::eCastSkillCommand);
    EXPECT_EQ(next->SkillID(), 306);
    EXPECT_EQ(Runner(*monster).GetSharedVariable<bool>(static_cast<int>(ActionSharedVariables::B_END_CHARGE)),
              false)
        << "its own tree, bound afresh";
}

TEST_F(SkillCommands, AServerChargeReleasedWithAPointMovesThere) {
    const auto monster = Add(10, {1, 0, 1});
    // The sixth argument is the singing time in seconds: 1.5 starts a charge, and 0 in the next
    // call makes it the cast that releases it. The frame between them lets the charge begin.
    ASSERT_TRUE(monster->CommandServerSkill(306, 1, 0, -1, -1, 1.5f, 0));
    support::RunFrames(1);
    // Points are given in metres here, unlike in the message. The move variables are set within
    // the call itself, as no frame runs before they are read.
    ASSERT_TRUE(monster->CommandServerSkill(306, 1, 0, 12.5f, 0, 0, 0));
    EXPECT_TRUE(Variable<bool>(*monster, ActionSharedVariables::B_ISMOVE));
    EXPECT_EQ(Variable<engine::Vector3>(*monster, ActionSharedVariables::V_MOVETO).x, 12.5f);
}

TEST_F(SkillCommands, ASingStopOfTheSkillReleasesAServerCharge) {
    const auto monster = Add(10, {1, 0, 1});
    ASSERT_TRUE(monster->CommandServerSkill(306, 1, 0, -1, -1, 1.5f, 0));
    support::RunFrames(1);
    const auto* charge = dynamic_cast<const PlayerSkillCharged*>(monster->CurrentMainCommand());
    ASSERT_TRUE(charge);
    // The check at the head of the loop runs before each stop: the first time it confirms the
    // charge, the second time it shows that kind 2 left it alone. Kind 0 then ends it after the
    // loop.
    for (const int kind : {2, 0}) {
        EXPECT_TRUE(charge->IsCharging()) << "a stop of kind 2 changes nothing";
        Messages::EntityStopSing stop;
        stop.handle = 10;
        stop.skill_id = 306;
        stop.field3 = static_cast<std::uint8_t>(kind);
        support::Receive(support::BodyOf(stop));
        support::RunFrames(1);
    }
    EXPECT_FALSE(charge->IsCharging());
    // A stop sets the break flag, whereas a release by a cast sets the end flag.
    EXPECT_TRUE(Variable<bool>(*monster, ActionSharedVariables::B_BREAK_CHARGE));
}

TEST_F(SkillCommands, AChargeWithoutItsBehaviourEndsAtItsNextUpdate) {
    const auto monster = Add(10, {1, 0, 1});
    // The missing behaviour does not fail the call. The command is taken on, finds no tree to run
    // and is gone once frames have passed, so the creature does not hang in a charge that cannot
    // end.
    ASSERT_TRUE(monster->CommandServerSkill(310, 1, 0, -1, -1, 1.5f, 0));
    ASSERT_TRUE(dynamic_cast<const PlayerSkillCharged*>(monster->CurrentMainCommand()));
    support::RunFrames(2);
    EXPECT_EQ(monster->CurrentMainCommand(), nullptr);
}

TEST_F(SkillCommands, AChargeReplacedMidChargeComesBackFromThePoolChargingNothing) {
    const auto monster = Add(10, {1, 0, 1});
    ASSERT_TRUE(monster->CommandServerSkill(306, 1, 0, -1, -1, 1.5f, 0));
    support::RunFrames(1);
    const auto* first = dynamic_cast<const PlayerSkillCharged*>(monster->CurrentMainCommand());
    ASSERT_TRUE(first);
    // The charge has to be under way when it is stopped; otherwise there would be no leftover
    // state for the pooled object to carry into its next use.
    ASSERT_TRUE(first->IsCharging());
    monster->StopMainCommand();

    // A sing start and a cast of the same frame: the cast is no release of a charge that has not begun.
    ASSERT_TRUE(monster->CommandServerSkill(306, 1, 0, -1, -1, 1.5f, 0));
    const auto* reused = dynamic_cast<const PlayerSkillCharged*>(monster->CurrentMainCommand());
    // The same address proves that the object came back from the pool, which gives the next two
    // checks their meaning: its charging flag and stage skill must have been reset.
    ASSERT_EQ(reused, first) << "the pooled command is reused";
    EXPECT_FALSE(reused->IsCharging());
    EXPECT_EQ(reused->CurrentChargeSkillID(), -1);
    // No frame has run since the new charge was ordered, so it has not begun. The cast therefore
    // replaces it with a plain command for skill 305.
    ASSERT_TRUE(monster->CommandServerSkill(305, 1, 0, -1, -1, 0, 0));
    const auto* cast = dynamic_cast<const CastSkillBase*>(monster->CurrentMainCommand());
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->CommandType(), eCommandType::eCastSkillCommand);
    EXPECT_EQ(cast->SkillID(), 305);
}

// Through terrain a leap ends at the first wall in its way. Where the ground there cannot be walked, it steps
// back toward its start a metre at a time, as often as the distance to the wall allows, and else stays put.
TEST_F(SkillCommands, ATerrainLeapStopsAtAWallAndStepsBackAMetreAtATimeToGroundItCanWalk) {
    Connect();
    const engine::Handle<engine::Node> wall = engine::Node::Create("wall");
    wall->SetLayer(SceneMap::SceneDefault::LAYER_WALL);
    wall->GetTransform().SetPosition({4, 0, 0});
    // The box is 0.2 m thick around x = 4, so its near face is at 3.9, short of the 5 m that the
    // leap would cover.
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 4, 10});
    const struct {
        float ground_ends_at;
        std::optional<float> lands_at;
    } cases[] = {{20, 3.9f}, {1.5f, 0.9f}, {0.3f, std::nullopt}};
    for (const auto& each : cases) {
        const engine::Handle<engine::Node> ground = support::AddNavSurface(
            support::NavGeometry().Floor({-20, -20}, {each.ground_ends_at, 20}).Bake());
        ASSERT_TRUE(player->CommandSkill(311, 1, true, 0, -1, -1));
        support::RunFrames(1);
        const auto* leap = dynamic_cast<const CastSkillBase*>(player->CurrentMainCommand());
        ASSERT_TRUE(leap);
        EXPECT_EQ(leap->IsMoving(), each.lands_at.has_value()) << each.ground_ends_at;
        if (each.lands_at) {
            EXPECT_NEAR(leap->MovePosition().x, *each.lands_at, 0.01f) << each.ground_ends_at;
            EXPECT_NEAR(leap->MovePosition().y, 0, 0.01f);
        }
        player->StopMainCommand();
        // The surface has to go before the next round adds a shorter one, or the longer floor
        // would still offer ground beyond the new edge.
        engine::DestroyNow(ground);
    }
}

// The charge bar belongs to the main player: only its charges fill it, and every charge empties it as it
// goes.
TEST_F(SkillCommands, OnlyTheMainPlayersChargeFillsTheChargeBarAndEveryChargeEmptiesItAsItGoes) {
    Connect();
    std::vector<std::string> bar;
    GameCore::MsgDispatcher::AddEventListener(
        GameCore::GlobalEventType::UIEVT_SET_ENERGY_TIME,
        [&bar](const engine::Values& args) { bar.push_back(args.empty() ? "" : args[0].ToString()); });
    // Skill 302 has a stage time of 1000 ms, which the bar is told as 1 second.
    ASSERT_TRUE(player->CommandSkill(302, 1, false, 0, -1, -1));
    support::RunFrames(1);
    EXPECT_THAT(bar, testing::ElementsAre("1")) << "a second a stage";
    // Stopping the charge halfway empties the bar just as a finished one would, so it cannot stay
    // filled for a charge that is gone.
    player->StopMainCommand();
    EXPECT_THAT(bar, testing::ElementsAre("1", "0"));

    bar.clear();
    const auto monster = Add(10, {1, 0, 1});
    ASSERT_TRUE(monster->CommandServerSkill(306, 1, 0, -1, -1, 1.5f, 0));
    support::RunFrames(1);
    EXPECT_THAT(bar, testing::IsEmpty());
    // The monster's charge never filled the bar, but the clearing goes out regardless of whose
    // charge ends, so one "0" arrives.
    monster->StopMainCommand();
    EXPECT_THAT(bar, testing::ElementsAre("0"));
}

// The skill bar hears of a cast's end however it goes: ended by its tree or replaced.
TEST_F(SkillCommands, APlayerCastTellsOfTheEndOfItsTimeWhenItGoes) {
    Connect();
    std::vector<std::string> ends;
    GameCore::MsgDispatcher::AddEventListener(
        GameCore::GlobalEventType::EVT_PLAYER_USESKILL_TIME_END, [&ends](const engine::Values& args) {
            ends.push_back(args.at(0).ToString() + " " + args.at(1).ToString());
        });
    // The cast runs its full course here, through the short tree and the 0.8 s hold. The event
    // must come once, when the command goes, and not when the tree ends.
    ASSERT_TRUE(player->CommandSkill(301, 1, false, 0, -1, -1));
    support::RunFrames(1);
    EXPECT_THAT(ends, testing::IsEmpty());
    ASSERT_TRUE(support::RunUntil([&] { return player->CurrentMainCommand() == nullptr; }));
    EXPECT_THAT(ends, testing::ElementsAre("301 0"));

    ASSERT_TRUE(player->CommandSkill(305, 1, true, 0, -1, -1));
    support::RunFrames(1);
    // Stopping the command after one frame takes the other way out. The event carries the id of
    // the skill that ended, and the first one is not repeated.
    player->StopMainCommand();
    EXPECT_THAT(ends, testing::ElementsAre("301 0", "305 0"));
}

}  // namespace
}  // namespace GameLogic
