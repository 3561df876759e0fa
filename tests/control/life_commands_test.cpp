/*
 * These tests follow the commands that carry a creature through birth, hits, knock-ups, awakening
 * and death. Running a command starts a behaviour tree and fills the shared variables of its
 * runner, and later frames update the command until the main layer reports -1, meaning that
 * nothing runs there. Values handed to the tree are therefore checked straight after the command
 * is run, while endings are checked after frames have passed. The behaviours are plain waits,
 * short where a test needs the end and long where the command must still be running. The last
 * fixture adds an actor whose body arrives late, to show how a death waits for it.
 */
#include "control/commands/life_commands.h"

#include <gmock/gmock.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_shared_variables.h"
#include "actor/actor_fixture.h"
#include "control/ai/ai_control.h"
#include "control/commands/awake_command.h"
#include "control/commands/dead_command.h"
#include "control/commands/reaction_commands.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "skills/commands/player_skill_commands.h"
#include "support/engine/frames.h"
#include "support/engine/nav_builder.h"
#include "support/game/action_trees.h"
#include "support/game/game_fixture.h"
#include "support/game/received_packet.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using namespace std::string_literals;
using ActionSystem::ActionSharedVariables;

/// A creature that notes the animations it plays and the births it completes.
class LivingCreature : public Creature {
public:
    // Notes the id without calling the base class, so a test can tell exactly which animations a
    // command asked for.
    void RunAnimator(int animationID, bool /*bLeaveState*/, float /*PlaySpeed*/) override {
        played.push_back(animationID);
    }
    void OnCommanBornComplete() override { ++births; }

    std::vector<int> played;
    int births = 0;
};

REGISTER_CLASS(LivingCreature, Creature);

/// Behaviours 1 and 20 wait 9 s, 2 and 10 wait 0.1 s; skill behaviour 1 waits 9 s.
class LifeCommands : public support::GameFixture {
protected:
    LifeCommands() {
        engine::Node::Create("#GameModeManager")->AddComponent<CommandPool>();
        manager = engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
        for (const auto& [name, seconds] : {std::pair{"short", "0.1"}, std::pair{"long", "9"}}) {
            // Both floats of the wait get the same number. The s suffix makes the first piece a
            // std::string, without which the pieces could not be joined with +.
            const std::string wait = R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": )"s +
                                     seconds + R"(}, {"float": )" + seconds + "}]}}";
            ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
                ActionSystem::ActionDataSource::FromBytes(support::ActionTreeFile(wait), name));
        }
        support::WriteTable("common_behavior_config", R"([{"id": 1, "behavior": "long"},
            {"id": 2, "behavior": "short"}, {"id": 10, "behavior": "short"}, {"id": 20, "behavior": "long"}])");
        support::WriteTable("skill_behavior_config", R"([{"id": 1, "behavior": "long"}])");
        // Comes last because making a creature adds it to the entity manager and starts behaviour
        // 2, so the manager, trees and tables must exist by then.
        victim = Make(2, {2, 0, 0});
    }

    // The handle goes to three places, the attribute record, the creature and the manager, and
    // they must agree for lookups by handle to find this creature. The record is filled before it
    // is attached.
    engine::Handle<LivingCreature> Make(std::int64_t handle, engine::Vector3 position,
                                        ConfigData::eEntityType type = ConfigData::eEntityType::TYPE_NPC) {
        const engine::Handle<LivingCreature> creature =
            engine::Node::Create("creature")->AddComponent<LivingCreature>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition(position);
        creature->InitialBehaviorTree(2);
        manager->AddEntity(handle, creature);
        return creature;
    }

    // Dereferences the current runner unchecked, so call it after a command has started a tree on
    // the main action manager.
    ActionSystem::ActionRunner& Runner(const Creature& creature) const {
        return *creature.MainActionManager()->CurrentActionRunner();
    }

    // Gives -1 when no main command is running.
    int MainType() const { return victim->RunningMainCommandType(); }

    engine::Handle<EntityManager> manager;
    engine::Handle<LivingCreature> victim;
};

TEST_F(LifeCommands, ABirthWithoutItsRowEndsAtTheNextFrameAndLeavesTheCreatureSelectable) {
    // Switched off first, so that the check below proves the ending birth switches it back on.
    victim->SetIsSelectable(false);
    const engine::Shared<BornCommand> born = BornCommand::Create();
    // Behaviour 99 has no row in the table. The delay of 0.5 does not hold the command back
    // either, since one frame is enough to end it.
    born->Init(*victim, 99, static_cast<int>(eCommandPriority::eBorn), 0.5f, 0);
    victim->RunCommand(born);
    support::RunFrames(1);
    EXPECT_EQ(MainType(), -1);
    EXPECT_TRUE(victim->IsSelectable());
    EXPECT_EQ(victim->births, 1);
}

TEST_F(LifeCommands, ABirthPlaysItsBehaviourAfterItsDelayAndOneReplacedUnstartedStillShowsTheCreature) {
    const engine::Shared<BornCommand> born = BornCommand::Create();
    born->Init(*victim, 2, static_cast<int>(eCommandPriority::eBorn), 0.5f, 0);
    victim->RunCommand(born);
    // The delay reaches the tree's wait variable while the command is being run, before any frame.
    EXPECT_EQ(Runner(*victim).GetSharedVariable<float>(static_cast<int>(ActionSharedVariables::F_WAIT)),
              0.5f);
    support::RunFrames(1);
    EXPECT_EQ(MainType(), static_cast<int>(eCommandType::eBornCommand));
    EXPECT_TRUE(support::RunUntil([this] { return MainType() == -1; }));
    EXPECT_EQ(victim->births, 1);

    // Hides the creature, then replaces the birth before a frame has updated it. The renderer must
    // come back on and the birth must still count as completed, or a creature whose birth was
    // interrupted would stay invisible.
    victim->SetRendererEnable(false, true, true, false);
    const engine::Shared<BornCommand> replaced = BornCommand::Create();
    replaced->Init(*victim, 2, 0, 0, 0);
    victim->RunCommand(replaced);
    victim->CommandCollection(1);
    EXPECT_TRUE(victim->GetRendererEnable());
    EXPECT_EQ(victim->births, 2);
    EXPECT_EQ(MainType(), static_cast<int>(eCommandType::eCollectCommand));
}

// Adds a walkable floor of 40 by 40 m and a killer at the origin. The victim stands at x = 2, so
// away from the killer means along +x.
class KnockBack : public LifeCommands {
protected:
    KnockBack() {
        support::AddNavSurface(support::NavGeometry().Floor({-20, -20}, {20, 20}).Bake());
        killer = Make(1, {0, 0, 0});
    }

    /// Killed by skill action 1 with death list (1, 300, kick type).
    void Kill(int kickType, std::int64_t by = 1) {
        const engine::Shared<DeadCommand> dead = DeadCommand::Create();
        dead->Init(*victim, 20, static_cast<int>(eCommandPriority::eDead), 1, 1, 300, kickType, false, 0, by);
        victim->RunCommand(dead);
    }

    // The flag tells the death's tree whether the body is to be moved.
    bool Moves() const {
        return Runner(*victim).GetSharedVariable<bool>(static_cast<int>(ActionSharedVariables::B_ISMOVE));
    }

    engine::Handle<LivingCreature> killer;
};

TEST_F(KnockBack, ASkillKillThrowsTheBodyAwayFromTheKillerByItsWeight) {
    victim->BodySpeedWeight = 40;
    Kill(1);
    ASSERT_TRUE(Moves());
    const engine::Vector3 to =
        Runner(*victim).GetSharedVariable<engine::Vector3>(static_cast<int>(ActionSharedVariables::V_MOVETO));
    // The throw is 3.8 - 2 = 1.8 m, which agrees with 300 cm scaled by (100 - 40) / 100.
    EXPECT_NEAR(to.x, 3.8f, 0.01f);
    EXPECT_NEAR(to.z, 0, 0.01f);
    EXPECT_EQ(Runner(*victim).GetSharedVariable<std::int32_t>(
                  static_cast<int>(ActionSharedVariables::N_BEHAVIORID)),
              20);
    EXPECT_EQ(MainType(), static_cast<int>(eCommandType::eDeadCommand));
}

TEST_F(KnockBack, AlongTheKillersFacingHeavyBodiesAndVanishedKillersStayPut) {
    // Turns the killer from +z to +x. Without the turn the throw would run along z and x would
    // remain 2.
    killer->ThisTransform().SetRotation(engine::Quaternion(engine::Vector3(0, glm::radians(90.0f), 0)));
    victim->BodySpeedWeight = 40;
    Kill(0);
    ASSERT_TRUE(Moves());
    EXPECT_NEAR(Runner(*victim)
                    .GetSharedVariable<engine::Vector3>(static_cast<int>(ActionSharedVariables::V_MOVETO))
                    .x,
                3.8f, 0.01f);

    // At a weight of 100 nothing is left of the throw distance, so the body is not moved at all.
    victim->BodySpeedWeight = 100;
    Kill(1);
    EXPECT_FALSE(Moves());

    victim->BodySpeedWeight = 40;
    // No entity has handle 77, so there is no position to throw the body away from. The death
    // itself is still started, which the read of the runner depends on.
    Kill(1, 77);
    EXPECT_FALSE(Moves());
}

TEST_F(LifeCommands, APlainDeathWaitsOutTheRemovalDelayAndAMissingRowFailsAtOnce) {
    // The removal delay of 2.5 is handed to the tree as its wait, and the death is still running
    // one frame later.
    victim->DoNormalCommandDead(0, false, false, 2.5f, 0);
    EXPECT_EQ(Runner(*victim).GetSharedVariable<float>(static_cast<int>(ActionSharedVariables::F_WAIT)),
              2.5f);
    support::RunFrames(1);
    EXPECT_EQ(MainType(), static_cast<int>(eCommandType::eDeadCommand));

    // Behaviour 99 has no row, so this death has no tree to play and is over within a frame
    // instead of holding the main layer.
    victim->mDisappearBehavior = 99;
    victim->DoNormalCommandDead(0, true, false, 0, 0);
    support::RunFrames(1);
    EXPECT_EQ(MainType(), -1);
}

TEST_F(LifeCommands, AHitDuringAHitReactionReplaysItsAnimationAndOtherCommandsOnlyHearOfIt) {
    victim->CommandHitReact(false);
    EXPECT_EQ(MainType(), static_cast<int>(eCommandType::eHitReactCommand));
    EXPECT_EQ(victim->CurrentMainCommand()->CommandTag(), eCommandTag::eHitReact);
    victim->CommandHitReact(false);
    // One entry after two hits: the first hit starts the command without going through the
    // animator call, and the second, arriving while it runs, plays animation 1040 again.
    EXPECT_THAT(victim->played, testing::ElementsAre(1040));
    EXPECT_TRUE(support::RunUntil([this] { return MainType() == -1; }));

    victim->CommandCollection(1);
    // The gathering keeps the main layer. A hit does not replace a running command of another
    // kind.
    victim->CommandHitReact(false);
    EXPECT_EQ(MainType(), static_cast<int>(eCommandType::eCollectCommand));
}

TEST_F(LifeCommands, AKnockUpFromTheServerPlaysOnARuntimeManagerAndAnUnknownActionFails) {
    // The looper and the control's startup both come before the first packet is received.
    NetWorkUnit::CreateLooperForTest();
    GameState::AIControl::Instance().StartupApplication();
    // Action 5 is the one row, which makes 6 unknown below. Behaviour 1 waits 9 s in both
    // behaviour tables, so the reaction is still running when it is checked.
    support::WriteTable("skillaction", R"([{"id": 5, "flowBehavior": 1, "kickFlyTime": 400}])");
    // Builds a body of 26 bytes: two leading bytes, eight zeros, the handle in eight bytes, the
    // action in four and four more zeros. Numbers go lowest byte first, so action 5 becomes 05 00
    // 00 00.
    const auto flowable = [](std::int64_t handle, std::int32_t action) {
        std::string body = "\x1A\x0C"s + std::string(8, '\0');
        for (int i = 0; i < 8; ++i) {
            body += static_cast<char>((handle >> (8 * i)) & 0xFF);
        }
        for (int i = 0; i < 4; ++i) {
            body += static_cast<char>((action >> (8 * i)) & 0xFF);
        }
        return body + std::string(4, '\0');
    };
    support::Receive(flowable(2, 5));
    support::RunFrames(1);
    ASSERT_EQ(MainType(), static_cast<int>(eCommandType::eFlowReactCommand));
    // The main manager keeps what it had: nothing.
    EXPECT_EQ(victim->MainActionManager()->CurrentActionStatus(), ActionSystem::ActionStatus::Inactive);

    // Sent while the first reaction is still running. The unknown action ends with an empty main
    // layer, so the earlier reaction does not carry on either.
    support::Receive(flowable(2, 6));
    support::RunFrames(2);
    EXPECT_EQ(MainType(), -1);
    // No creature has handle 77, so the packet must leave the victim idle.
    support::Receive(flowable(77, 5));
    support::RunFrames(2);
    EXPECT_EQ(MainType(), -1);
}

TEST_F(LifeCommands, AnAvatarIsChangingUntilItsAwakeCommandEndsAndTheMainPlayerNeedsItsEntrySkill) {
    constexpr int kChanging = static_cast<int>(eAbnormalConditions::eChanging);
    for (const auto type :
         {ConfigData::eEntityType::TYPE_OTHER_PLAYER, ConfigData::eEntityType::TYPE_MAIN_PLAYER}) {
        // Adding the type to 10 gives the two avatars different handles in the shared manager.
        const engine::Handle<LivingCreature> avatar = Make(10 + static_cast<int>(type), {}, type);
        const engine::Shared<AwakeCommand> awake = AwakeCommand::Create();
        awake->Init(*avatar, true, 1, 2, 3, 4, 5);
        avatar->RunCommand(awake);
        // The condition is set as soon as the command is run, before the first frame, and must be
        // gone once the command ends. Otherwise the avatar would count as changing for good.
        EXPECT_TRUE(avatar->GetAbnormalCondition(kChanging));
        ASSERT_EQ(avatar->RunningMainCommandType(), static_cast<int>(eCommandType::eAwakeCommand));
        // The other player is done once its body is there; the main player has no entry skill to play.
        support::RunFrames(1);
        EXPECT_EQ(avatar->RunningMainCommandType(), -1) << static_cast<int>(type);
        EXPECT_FALSE(avatar->GetAbnormalCondition(kChanging));
    }
}

TEST_F(LifeCommands, AnAwakeCommandStoppedWhileItsEntrySkillEndsReleasesTheSkillOnce) {
    NetWorkUnit::CreateLooperForTest();
    // A channel whose tree is missing: its first update tells of the channel, then fails.
    support::WriteTable("skillaction", R"([{"id": 3, "resultType": 26}])");
    // Skill 103 leads to action 3 and to behaviour 77, which has no row, so the skill fails after
    // it has announced its channel.
    support::WriteTable("skillconfig", R"([{"id": 103, "name": "Rise", "mActionId": 3,
        "mActionvalue": [[0, 2000]], "behaviorid": 77}])");
    const engine::Handle<LivingCreature> player = Make(30, {}, ConfigData::eEntityType::TYPE_MAIN_PLAYER);
    // Slot 5 is the awake entry.
    const engine::Values entry{5, 103, 1, 0, 0, 1, 0, 0, 0};
    player->InitWithNetSkillList(engine::Values{engine::Value(entry)}, SkillInitFlag::eInital);
    // The listener stops the main command from inside the entry skill's own update. The stop and
    // the failure that follows both lead to the skill's release, which must happen once.
    GameCore::MsgDispatcher::AddEventListener(
        GameCore::GlobalEventType::EVT_PLAYER_USESKILL_CHANNEL,
        [&player](const engine::Values&) { player->StopCommand(kMainCommandLayer, nullptr); });
    const engine::Shared<AwakeCommand> awake = AwakeCommand::Create();
    awake->Init(*player, true, 1, 2, 3, 4, 5);
    player->RunCommand(awake);
    support::RunFrames(2);
    EXPECT_EQ(player->RunningMainCommandType(), -1);
    EXPECT_FALSE(player->GetAbnormalCondition(static_cast<int>(eAbnormalConditions::eChanging)));
    // Pooled twice, one object would serve two commands.
    const engine::Shared<PlayerSkillCommand> first = PlayerSkillCommand::Create();
    const engine::Shared<PlayerSkillCommand> second = PlayerSkillCommand::Create();
    EXPECT_NE(first.get(), second.get());
}

/// A player whose body is loading from a bundle that arrives only when the test delivers it. Behaviour 2
/// waits 0.1 s, its death behaviour 20 waits 9 s.
class DyingAvatars : public ActorSystem::ActorFixture {
protected:
    // Late arrival keeps the body loading until the test delivers its bundle. The creature is
    // added to the actor's own node, and its record and actor are set before the behaviour tree is
    // initialised.
    DyingAvatars() : ActorFixture(support::Arrival::Late) {
        engine::Node::Create("#GameModeManager")->AddComponent<CommandPool>();
        for (const auto& [name, seconds] : {std::pair{"short", "0.1"}, std::pair{"long", "9"}}) {
            const std::string wait = R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": )"s +
                                     seconds + R"(}, {"float": )" + seconds + "}]}}";
            ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
                ActionSystem::ActionDataSource::FromBytes(support::ActionTreeFile(wait), name));
        }
        support::WriteTable("common_behavior_config", R"([{"id": 2, "behavior": "short"},
            {"id": 20, "behavior": "long"}])");
        const engine::Handle<ActorSystem::Actor> actor = MakeActor();
        avatar = actor->GetNode().AddComponent<LivingCreature>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_OTHER_PLAYER));
        avatar->SetEntityAttr(record);
        avatar->SetActor(actor);
        avatar->InitialBehaviorTree(2);
        avatar->mDeadBehavior = 20;
    }

    ActionSystem::ActionStatus Status() const { return avatar->MainActionManager()->CurrentActionStatus(); }

    engine::Handle<LivingCreature> avatar;
};

TEST_F(DyingAvatars, ADeathWaitsForTheBodyOverAFinishedTreeThenPlays) {
    avatar->CommandCollection(2);
    ASSERT_TRUE(support::RunUntil([this] { return avatar->RunningMainCommandType() == -1; }));
    // The finished tree leaves Success behind in the action manager. A death that took this status
    // for its own would end at once.
    ASSERT_EQ(Status(), ActionSystem::ActionStatus::Success);
    avatar->actor()->LoadMainAsset(100, false);
    ASSERT_TRUE(avatar->actor()->IsLoadingBody());

    avatar->CommandDead(0, false, 0);
    // Several frames pass while the body is missing, giving the waiting death repeated chances to
    // misread the old status.
    support::RunFrames(3);
    EXPECT_EQ(avatar->RunningMainCommandType(), static_cast<int>(eCommandType::eDeadCommand))
        << "the finished tree of the gathering is not the death's";
    Deliver("body_a.ab");
    EXPECT_FALSE(avatar->actor()->IsLoadingBody());
    // Running shows that the death's own tree has replaced the finished one, now that the body is
    // there.
    EXPECT_EQ(Status(), ActionSystem::ActionStatus::Running);
    EXPECT_EQ(avatar->RunningMainCommandType(), static_cast<int>(eCommandType::eDeadCommand));
}

}  // namespace
}  // namespace GameLogic
