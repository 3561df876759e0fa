/*
 * Drives the main player's AI machines and checks when he walks, casts, stops and reports to the
 * scripts. Machine 0 carries out one requested skill, the held attack repeats the normal attack,
 * and machine 2, the hook, looks for enemies and drops by itself. The fixture builds a player
 * whose casts are recorded and keep his main command layer busy for a set time, and a Lua table
 * that collects his entity events. Tests place enemies at measured distances, start a machine and
 * step the clock. A separate test covers the tick intervals that scripts can change.
 */
#include <gmock/gmock.h>

#include "control/ai/ai_state_manager.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/ai/pet/ai_pet_states.h"
#include "control/ai/player/ai_hook_states.h"
#include "control/ai/player/ai_player_states.h"
#include "control/commands/movement_command_kinds.h"
#include "control/player/player_avatar_control.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_interface.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command_pool.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/modules/combat_modules.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "script/facades/option_interface.h"
#include "skills/skill_control.h"
#include "skills/skill_interface.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/nav_builder.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameState::AI {
namespace {

using GameLogic::Creature;
using GameLogic::PlayerAvatar;
using testing::ElementsAre;

constexpr std::int64_t kPlayer = 900;
constexpr std::uint32_t kPlayerCamp = 1;
constexpr std::uint32_t kEnemyCamp = 2;
/// A harmful skill that prefers a target within 3 m, one within 0.5 m, the normal attack within 3 m, and a
/// heal.
constexpr int kLunge = 202;
constexpr int kJab = 203;
constexpr int kAttack = 301;
constexpr int kHeal = 401;

/// One cast that the player asked for: the skill, the game time and how far the target stood.
struct Cast {
    int skill;
    float time;
    // Is -1 if the player had no target at that moment, since a real distance cannot be negative.
    float distance;
};

/// The main player, casting by a command that keeps the main layer busy for `cast_seconds`.
class CastingPlayer : public PlayerAvatar {
public:
    // Records the cast and then occupies the main layer without any effect of the skill. The
    // distance is measured to the current target and not to the handle passed in, so a test has to
    // compare it with the target the player holds.
    bool CommandSkill(int skillID, int /*skillLevel*/, bool /*isChainSkill*/, std::int64_t /*targetHandle*/,
                      float /*targetX*/, float /*targetZ*/) override {
        const Creature* target = CurrentTarget();
        casts.push_back({skillID, engine::Time::Now(), target ? Distance2D(*target) : -1});
        // The end is fixed when the cast begins and captured by value. A test that changes
        // cast_seconds later affects only the casts that follow, not the one under way.
        const float end = engine::Time::Now() + cast_seconds;
        // The command has finished once the function returns true; until then IsRunningMainCommand
        // holds and the AI has to wait.
        CommandAny(
            1, static_cast<int>(GameLogic::eCommandPriority::eCastSkill),
            [end](GameLogic::AnyCommand&) { return engine::Time::Now() >= end; }, nullptr, nullptr);
        return true;
    }

    std::vector<Cast> casts;
    float cast_seconds = 0.3f;
};
REGISTER_CLASS(CastingPlayer, PlayerAvatar);

// Stays alive with full hit points whatever is cast at it, so a fight goes on until the test or
// the AI ends it.
class Enemy : public Creature {
public:
    bool IsDead() const override { return false; }
    std::uint64_t HP() const override { return 100; }
    std::uint64_t MAXHP() const override { return 100; }
};
REGISTER_CLASS(Enemy, Creature);

class PlayerAI : public support::GameFixture, public support::LuaSandbox {
protected:
    // Tables come first, then services, then the player. His skills, normal attack and skill types
    // are all in place before InitAIState sets up the machines that choose among them.
    PlayerAI() {
        // Distances are hundredths of a metre: action 1 reaches 3 m and action 2 reaches 0.5 m.
        // The jab is the only skill on action 2.
        support::WriteTable("skillaction", R"([{"id": 1, "distance": 300}, {"id": 2, "distance": 50}])");
        support::WriteTable("skillconfig", R"([
            {"id": 202, "name": "Lunge", "cooldownTime": [1000], "needTarget": 1, "mActionId": 1,
             "AITags": [1]},
            {"id": 203, "name": "Jab", "cooldownTime": [1000], "needTarget": 1, "mActionId": 2, "AITags": [1]},
            {"id": 301, "name": "Hit", "cooldownTime": [500], "needTarget": 1, "mActionId": 1,
             "AITags": [1]},
            {"id": 401, "name": "Mend", "cooldownTime": [1000], "needTarget": 0, "mActionId": 1}])");
        support::WriteTable("entityscriptoptions",
                            R"([{"id": 20, "events": [false, false, false, false, false, false, false, false,
                                 false, false, false, false, true]}])");
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kEnemyCamp);
        support::AddNavSurface(support::NavGeometry().Floor({-30, -30}, {30, 30}).Bake());
        engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::CommandPool>();
        GameLogic::MovementCommandKinds::Install();
        PlayerAvatarControl::Install();

        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kPlayer);
        record->set_type(20);
        record->set_hp(100);
        record->set_maxHP(100);
        record->set_attackSpeed(1000);
        player = engine::Node::Create("player")->AddComponent<CastingPlayer>();
        player->SetHandle(kPlayer);
        player->InitWithAttr(record);
        player->InitialBehaviorTree(2);
        player->InitActorEasyCollider2D();
        player->SetMoveSpeed(5);
        player->SetCampValue(kPlayerCamp);
        // Wide enough for the enemy at 9 m that the hook has to find without a target given to it.
        player->AverageAwareRange = 10;
        manager->AddEntity(kPlayer, player);
        PlayerAvatarControl::SetPlayerAvatar(player);
        for (const int id : {kLunge, kJab, kAttack, kHeal}) {
            GameLogic::SkillInterface::UpdateEntitySkill(*player, {2, id, 1, 0, 0, 1, 0, 0, 0});
        }
        player->InitNormalAttack({kAttack});
        // Marks the skill as help by hand, which the hook's harm state is later expected to
        // refuse.
        player->FindUsableSkill(kHeal)->type = GameLogic::SkillUsage::eHelpful;
        player->InitAIState();
        // From here on the Lua table hears the player's entity events, and Heard reads them back.
        player->SetLuaTable(events);
        // Out of the common cool-down that the clock's start counts as.
        support::RunFor(1.5);
    }

    // The handle is the key in the entity manager, while entity_id is the id that preferred
    // targets are matched by; several enemies could share the latter.
    engine::Handle<Enemy> AddEnemy(std::int64_t handle, engine::Vector3 position, int entity_id = 0) {
        const auto enemy = engine::Node::Create("enemy")->AddComponent<Enemy>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(1);
        record->set_id(entity_id);
        enemy->SetHandle(handle);
        enemy->SetEntityAttr(record);
        enemy->ThisTransform().SetPosition(position);
        enemy->SetCampValue(kEnemyCamp);
        manager->AddEntity(handle, enemy);
        return enemy;
    }

    AIStateManagerBehavior& AI() const { return *player->AIState(); }

    // Returns the events since the last call and forgets them, so each check covers only what
    // happened in between. An event reads as its id and two arguments with a blank before each; a
    // missing argument is empty, so event 9 without arguments is a 9 followed by two blanks.
    std::string Heard() {
        SetGlobal("t", events);
        std::string text = Eval<std::string>("table.concat(t.heard, ', ')");
        RunLua("t.heard = {}");
        return text;
    }

    engine::Handle<GameCore::Looper> looper = NetWorkUnit::CreateLooperForTest();
    engine::Handle<GameLogic::EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    engine::Handle<CastingPlayer> player;
    // Eval belongs to the Lua sandbox, a base class, so the sandbox is ready before this member is
    // initialised.
    lua::Table events = Eval<lua::Table>(R"({heard = {},
        OnEntityEvent = function(self, id, a, b) self.heard[#self.heard + 1] = id .. " " .. (a or "") .. " " .. (b or "") end})");
};

TEST_F(PlayerAI, AnOutOfRangeSkillChasesCastsOnceInRangeAndLeavesMachineZeroSelected) {
    const auto enemy = AddEnemy(31, {10, 0, 0});
    player->SetCurrentTarget(enemy, false);
    // The result is the cool-down of a cast that took place, so 0 says that the request was handed
    // to the chase.
    const float cooldown =
        SkillControl::PlayerUseSkill(*player, kLunge, 1, -1, *manager, 0, 31, true, -1, -1);
    EXPECT_EQ(cooldown, 0) << "not cast yet";
    EXPECT_EQ(player->CurrentAIState(), "seek_and_chase");

    ASSERT_TRUE(support::RunUntil([&] { return !AI().Enabled(); }));
    ASSERT_EQ(player->casts.size(), 1u);
    EXPECT_EQ(player->casts[0].skill, kLunge);
    // The reach is 3 m plus 0.5 m for the enemy's skill radius. The lower bound leaves 1 m for
    // what he walks between two checks of the range.
    EXPECT_LE(player->casts[0].distance, 3.5f);
    EXPECT_GT(player->casts[0].distance, 2.5f) << "it stopped walking once in range";
    EXPECT_EQ(AI().CurrentAIManagerIndex, 0) << "machine 0 stays selected";
    EXPECT_FALSE(player->IsRunningMoveCommand());
    // Another second shows that the finished machine does not cast again.
    support::RunFor(1);
    EXPECT_EQ(player->casts.size(), 1u);
    EXPECT_EQ(Heard(), "") << "leaving the last state is no stop";
}

TEST_F(PlayerAI, ADashRunsItsCommandThenCastsInRangeAndEndsTheMachine) {
    const auto enemy = AddEnemy(31, {2, 0, 0});
    player->SetCurrentTarget(enemy, false);
    // Without a dash skill the dash gives up at once.
    ASSERT_TRUE(player->StartAI("dart", 0));
    EXPECT_EQ(player->CurrentAIState(), "end");
    EXPECT_TRUE(player->casts.empty());
    // The end state is entered at once, but the machine switches itself off only as frames pass.
    support::RunFrames(2);
    ASSERT_FALSE(AI().Enabled());

    // The dash and the skill that follows it wait in separate slots, so both can be set before the
    // machine starts.
    player->SetUsableSkill(player->FindUsableSkill(kLunge));
    player->SetUsableDartSkill(player->FindUsableSkill(kJab));
    player->cast_seconds = 0.5f;
    ASSERT_TRUE(player->StartAI("dart", 0));
    // No frame has run since StartAI, so the dash is cast on entering the state.
    ASSERT_EQ(player->casts.size(), 1u);
    EXPECT_EQ(player->casts[0].skill, kJab);
    EXPECT_FALSE(player->SkillModuleOf()->UsableDartSkill()) << "taken for the dash";
    // After 0.3 s of a cast of 0.5 s the dash still holds the main layer.
    support::RunFor(0.3);
    EXPECT_EQ(player->CurrentAIState(), "dart") << "waits for the dash to end";

    ASSERT_TRUE(support::RunUntil([&] { return !AI().Enabled(); }));
    ASSERT_EQ(player->casts.size(), 2u);
    EXPECT_EQ(player->casts[1].skill, kLunge) << "in range after the dash: the cast, then the end";
    // The second cast may not come before the 0.5 s of the dash are over.
    EXPECT_GE(player->casts[1].time, player->casts[0].time + 0.5f);
    EXPECT_EQ(AI().CurrentAIManagerIndex, 0);
    EXPECT_EQ(Heard(), "");
}

TEST_F(PlayerAI, AHeldAttackRepeatsAtTheCommonCoolDownAndItsReleaseStopsAfterTheRunningAttack) {
    AddEnemy(31, {2, 0, 0});
    // The result 1 says that the attack machine was started. With the hook running the same call
    // gives 2, as only the mode changes then.
    EXPECT_EQ(player->StartNormalAttack(), 1);
    EXPECT_TRUE(player->AIUseAttackOnly());
    EXPECT_EQ(player->casts.size(), 1u) << "the first attack goes at once";
    support::RunFor(3);
    ASSERT_GE(player->casts.size(), 3u);
    for (std::size_t i = 1; i < player->casts.size(); ++i) {
        const float gap = player->casts[i].time - player->casts[i - 1].time;
        // The upper bound allows 0.2 s on top of the cool-down, because the machine notices its
        // end only at its next tick.
        EXPECT_GE(gap, player->CommonCD()) << i;
        EXPECT_LT(gap, player->CommonCD() + 0.2f) << i;
    }
    EXPECT_EQ(Heard(), "");

    // Released while an attack runs: the machine stops and says so once; the attack is not cut short.
    const std::size_t count = player->casts.size();
    // Waiting for one more attack puts the release at the start of a cast of 0.5 s, so the machine
    // has time to stop while that attack still runs.
    player->cast_seconds = 0.5f;
    ASSERT_TRUE(support::RunUntil([&] { return player->casts.size() > count; }));
    player->StopNormalAttack();
    EXPECT_FALSE(player->AIUseAttackOnly());
    EXPECT_TRUE(AI().HasAIRunning());
    ASSERT_TRUE(support::RunUntil([&] { return !AI().HasAIRunning(); }));
    // The time is taken before waiting for the command. The two comparisons below then show the
    // order: the machine stopped first, and the attack ran its full length afterwards.
    const float stopped = engine::Time::Now();
    ASSERT_TRUE(support::RunUntil([&] { return !player->IsRunningMainCommand(); }));
    EXPECT_GE(engine::Time::Now(), player->casts.back().time + player->cast_seconds);
    EXPECT_LT(stopped, player->casts.back().time + player->cast_seconds);
    support::RunFor(2);
    // Exactly the attack that was running at the release is added, and none in the 2 s after it.
    EXPECT_EQ(player->casts.size(), count + 1);
    EXPECT_EQ(Heard(), "0 4 1");
}

TEST_F(PlayerAI, TheHookAloneTellsOfNoEnemyEverySecondTickAndReadsIdle) {
    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    // Ticks of 0.2 s: no enemy at the first, a notice at the second, and so on.
    support::RunFor(1.25, 0.01);
    EXPECT_EQ(Heard(), "9  , 9  , 9  ");
    // Starts at a value that no running machine has, so the 2 below must have been written by the
    // call.
    int index = -1;
    EXPECT_EQ(player->GetAIExectureState(index), GameLogic::eAIExectureState::eIdle);
    EXPECT_EQ(index, 2);

    player->StopAIModule();
    EXPECT_FALSE(AI().HasAIRunning());
    EXPECT_EQ(Heard(), "") << "a stop by the scripts is not reported";
}

TEST_F(PlayerAI, TheHookPrefersThePreferredIdAndFightsWithTheAttackInAttackOnlyMode) {
    // The enemy that is not preferred stands much nearer, at 2 m against 9 m, so a choice by
    // distance would pick the wrong one. The preferred id 8 is the entity id and not the handle
    // 32.
    AddEnemy(31, {2, 0, 0}, 7);
    const auto preferred = AddEnemy(32, {9, 0, 0}, 8);
    player->SetPreferedTargetID({8});
    ASSERT_EQ(player->StartAIModule(2, "idle", true, std::nullopt), 0);
    // The target is already chosen when StartAIModule returns; no frame has run yet.
    EXPECT_EQ(player->CurrentTarget(), preferred.Get());

    // Pressed while the hook runs: only the mode changes, and the hook's chase takes the attack.
    EXPECT_EQ(player->StartNormalAttack(), 2);
    EXPECT_TRUE(player->AIUseAttackOnly());
    ASSERT_TRUE(support::RunUntil([&] { return !player->casts.empty(); }));
    EXPECT_EQ(player->casts[0].skill, kAttack);
    EXPECT_LE(player->casts[0].distance, 3.5f);
    EXPECT_EQ(AI().CurrentAIManagerIndex, 2);
}

TEST_F(PlayerAI, TheHooksChaseStandsStillWhileTheTwoBodiesTouchAndWalksOtherwise) {
    // The jab reaches 0.5 m, 1 m with the enemy's skill radius. At 1.3 m the enemy's skill radius and the
    // player's body (1 m without a capsule) still overlap: out of reach, yet too close to walk.
    ASSERT_FLOAT_EQ(player->CollisionRadius(), 1);
    const auto enemy = AddEnemy(31, {1.3f, 0, 0});
    // Queuing the jab makes the hook chase with it. With a skill that reaches 3 m the enemy at 1.3
    // m would simply be in range.
    player->SetScheduledSkill(player->FindUsableSkill(kJab));
    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    support::RunFor(1);
    EXPECT_EQ(player->CurrentAIState(), "seek_and_chase");
    ASSERT_TRUE(player->UsableSkill());
    EXPECT_EQ(player->UsableSkill()->ID, kJab);
    EXPECT_FALSE(player->IsRunningMoveCommand());
    EXPECT_NEAR(player->Distance2D(*enemy), 1.3f, 0.01f);
    EXPECT_TRUE(player->casts.empty());

    // Farther off it walks up, and stops as soon as the bodies touch: within 1.5 m, less than a tick's walk
    // (0.2 m at 2 m/s) short of that.
    player->SetMoveSpeed(2);
    enemy->ThisTransform().SetPosition({3, 0, 0});
    ASSERT_TRUE(support::RunUntil([&] { return player->IsRunningMoveCommand(); }));
    ASSERT_TRUE(support::RunUntil([&] { return !player->IsRunningMoveCommand(); }));
    EXPECT_LT(player->Distance2D(*enemy), 1.5f);
    EXPECT_GT(player->Distance2D(*enemy), 1.25f);
    support::RunFor(0.5);
    // He stopped between 1.25 and 1.5 m, still outside the jab's 1 m, so there is nothing to cast.
    EXPECT_TRUE(player->casts.empty());
}

TEST_F(PlayerAI, ASkillMayFollowANormalAttackAtOnceButAnAttackWaitsForTheCommonCoolDown) {
    // CheckCommonCD answers true while the common cool-down blocks the skill, so false means that
    // it may be used.
    EXPECT_FALSE(player->CheckCommonCD(kLunge)) << "out of the cool-down";
    // No cast takes place in this test. The last skill and the start of its cool-down are set by
    // hand, and both are needed: one says what came before, the other makes the cool-down run.
    player->LastUsedSkillID = kAttack;
    player->OnSkillUse_START(kAttack, engine::Time::Real(), true);
    EXPECT_TRUE(player->LastSkillIsAttack());
    EXPECT_FALSE(player->CheckCommonCD(kLunge)) << "a skill right after the normal attack";
    EXPECT_TRUE(player->CheckCommonCD(kAttack));
    player->LastUsedSkillID = kLunge;
    EXPECT_FALSE(player->LastSkillIsAttack());
    EXPECT_TRUE(player->CheckCommonCD(kAttack)) << "a normal attack after a skill";
    // The exception holds only for a skill after the normal attack; one skill after another has to
    // wait.
    EXPECT_TRUE(player->CheckCommonCD(kJab));
}

TEST_F(PlayerAI, ScriptsHoldAndReleaseTheAttackAndSwitchTheMachinesOff) {
    AddEnemy(31, {2, 0, 0});
    // Passed as a PlayerAvatar, the class whose methods the scripts call, and not as the test's
    // own subclass.
    SetGlobal("player", engine::Handle<PlayerAvatar>(player));
    EXPECT_EQ(Eval<int>("player:StartNormalAttack()"), 1);
    EXPECT_TRUE(player->AIUseAttackOnly());
    RunLua("player:StopNormalAttack()");
    EXPECT_FALSE(player->AIUseAttackOnly());
    EXPECT_EQ(player->StartNormalAttack(), 1);
    RunLua("EntityInterface.PlayerAvatar_StopNormalAttack()");
    EXPECT_FALSE(player->AIUseAttackOnly()) << "the main player's, by the facade";

    RunLua("EntityInterface.PlayerAvatar_StartAIModule(2, 'idle', false, nil)");
    EXPECT_EQ(AI().CurrentAIManagerIndex, 2);
    RunLua("player:StopAIModule()");
    // A stop leaves no machine selected. This differs from machine 0 coming to its own end, after
    // which its index stays.
    EXPECT_EQ(AI().CurrentAIManagerIndex, -1);
}

TEST_F(PlayerAI, ScriptsAskWhetherTheLastSkillWasTheAttackAndWhetherTheCommonCoolDownHolds) {
    SetGlobal("player", engine::Handle<PlayerAvatar>(player));
    SetGlobal("lunge", kLunge);
    SetGlobal("attack", kAttack);
    EXPECT_FALSE(Eval<bool>("player:CheckCommonCD(lunge)")) << "out of the cool-down";
    player->LastUsedSkillID = kAttack;
    // Starts the common cool-down without a cast, so that the answers below come while it is
    // running.
    player->OnSkillUse_START(kAttack, engine::Time::Real(), true);
    EXPECT_TRUE(Eval<bool>("player:LastSkillIsAttack()"));
    EXPECT_FALSE(Eval<bool>("player:CheckCommonCD(lunge)")) << "a skill right after the normal attack";
    EXPECT_TRUE(Eval<bool>("player:CheckCommonCD(attack)"));
    player->LastUsedSkillID = kLunge;
    EXPECT_FALSE(Eval<bool>("player:LastSkillIsAttack()"));
}

TEST_F(PlayerAI, SwitchingMachinesByScript) {
    support::LogCapture log;
    // The results are 2 for a state that the machine lacks, 1 for a machine that does not exist,
    // and 0 for success. With a fallback state the call succeeds, but the missing state is logged
    // all the same, which makes two log entries.
    EXPECT_EQ(player->StartAIModule(0, "nowhere", false, std::nullopt), 2);
    EXPECT_EQ(player->StartAIModule(0, "nowhere", false, "end"), 0);
    EXPECT_EQ(player->StartAIModule(7, "idle", false, std::nullopt), 1) << "no such machine";
    EXPECT_EQ(log.Count("Unable to find state nowhere"), 2);

    // The break option lets the attack replace the hook.
    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    GameLogic::OptionInterface::PlayerAI_BreakAI_OnNormalAttack = true;
    // Without the option this press would give 2 and leave the hook running.
    EXPECT_EQ(player->StartNormalAttack(), 1);
    // Twice: the machine is not restarted, its count is set again.
    AI().CurrentAIManager->mExecutionCount = 0;
    EXPECT_EQ(player->StartNormalAttack(), 1);
    EXPECT_EQ(AI().CurrentAIManager->mExecutionCount, 1);
    // The option is static and would otherwise stay on for the tests that run later in the same
    // process.
    GameLogic::OptionInterface::PlayerAI_BreakAI_OnNormalAttack = false;
}

TEST_F(PlayerAI, AQueuedSkillLivesThreeSecondsAndTheUseSkillEndCastsIt) {
    player->SetScheduledSkill(player->FindUsableSkill(kLunge));
    support::RunFor(1);
    ASSERT_TRUE(player->ScheduledSkill());
    EXPECT_EQ(player->ScheduledSkill()->ID, kLunge);
    // Together with the second above this makes 3.5 s, past the life of 3 s.
    support::RunFor(2.5);
    EXPECT_FALSE(player->ScheduledSkill());
    EXPECT_EQ(player->mScheduledSkill, -1);

    // Queued while machine 0 comes to its end: it goes back to chasing and casts the queued skill.
    const auto enemy = AddEnemy(31, {2, 0, 0});
    player->SetCurrentTarget(enemy, false);
    player->SetScheduledSkill(player->FindUsableSkill(kLunge));
    // Starts directly in the end state, so the cast can only come from the queued skill being
    // noticed there. At 2 m the enemy is already within the lunge's reach.
    ASSERT_TRUE(player->StartAI("end", 0));
    ASSERT_TRUE(support::RunUntil([&] { return !AI().Enabled(); }));
    ASSERT_EQ(player->casts.size(), 1u);
    EXPECT_EQ(player->casts[0].skill, kLunge);
    EXPECT_EQ(player->mScheduledSkill, -1);
}

TEST_F(PlayerAI, TheHooksHarmRefusesAHelpfulSkillWithAnError) {
    support::LogCapture log;
    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    player->SetUsableSkill(player->FindUsableSkill(kHeal));
    EXPECT_FALSE(AI().ChangeState("harm", {}));
    EXPECT_THAT(log.Errors(), ElementsAre("using wrong type of skill 401 expect Harm got 2"));
    // The refused skill is also taken out of its slot, and the machine remains in the state it was
    // in.
    EXPECT_FALSE(player->UsableSkill());
    EXPECT_EQ(player->CurrentAIState(), "idle");
}

TEST_F(PlayerAI, TheHookGoesForALootableDropWithinItsRadiusButLeavesOneWithinReachToThePickup) {
    support::WriteTable("dropobject_outfit_config", R"([{"id": 5, "effectID": [1]}])");
    // The item id 300 on the drop's record leads to this row, and its dropOutfit 5 to the row
    // above.
    support::WriteTable("itemlookup", R"([{"id": 300, "dropOutfit": 5, "color": 1}])");
    const auto drops =
        engine::Node::Create("#DropObjectInterface")->AddComponent<GameLogic::DropObjectInterface>();
    drops->StartupApplication();
    // The collector reaches 0.5 m and the search goes out to 10 m. A drop at 0.3 m is therefore
    // left to the pickup, while one at 4 m is worth a walk.
    GameLogic::DropObjectInterface::Create_DropObjectCollector(kPlayer, 0.5f, 10);
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    record->set_type(22);
    record->set_handle(51);
    record->set_drop_item_id(300);
    record->set_drop_count(1);
    const auto drop = engine::Node::Create("drop")->AddComponent<GameLogic::DropObject>();
    drop->InitWithAttr(record);
    drop->SetHandle(51);
    manager->AddEntity(51, drop);
    drop->InitVisible();
    drop->SetIsSelectable(true);
    drop->InitAIProperty();
    drop->InitCampOfType();
    drop->ThisTransform().SetPosition({0.3f, 0, 0});

    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    support::RunFor(0.5);
    EXPECT_EQ(player->CurrentAIState(), "idle");
    EXPECT_FALSE(player->IsRunningMoveCommand());

    drop->ThisTransform().SetPosition({4, 0, 0});
    // Throws away what was heard while the hook stood idle, so that the check below covers only
    // the way to the drop.
    Heard();
    ASSERT_TRUE(support::RunUntil([&] { return player->CurrentAIState() == "pickup"; }));
    EXPECT_TRUE(player->IsRunningMoveCommand());
    EXPECT_EQ(Heard(), "") << "no notice of no enemy on the way";
}

TEST_F(PlayerAI, TheHookWalksToADropAndLooksElsewhereASecondAfterArriving) {
    // An ordinary creature stands in for the drop. Its camp is neutral, so the hook does not fight
    // it, and as nothing ever collects it, the state can only end by its timeout.
    const auto drop = AddEnemy(41, {3, 0, 0});
    drop->SetCampValue(ConfigData::EntityDefines::Values().CampNeutralValue);
    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    auto& pickup = dynamic_cast<AIStateHookSeekAndCollect&>(*AI().CurrentAIManager->FindState("pickup"));
    // The drop is set by hand because the test enters the pickup state directly and skips the
    // search that would find one.
    pickup.SetDrop(drop);
    ASSERT_TRUE(AI().ChangeState("pickup", {}));
    EXPECT_TRUE(player->IsRunningMoveCommand());
    ASSERT_TRUE(support::RunUntil([&] { return player->Distance2D(*drop) < 0.1f; }));
    const float arrived = engine::Time::Now();
    ASSERT_TRUE(support::RunUntil([&] { return player->CurrentAIState() != "pickup"; }));
    EXPECT_EQ(player->CurrentAIState(), "idle");
    // The stay is measured from coming within 0.1 m. The upper bound leaves 0.7 s for the last
    // steps and for the tick that notices the timeout.
    EXPECT_GT(engine::Time::Now() - arrived, GameLogic::DropObjectInterface::CollectAITimeout);
    EXPECT_LT(engine::Time::Now() - arrived, GameLogic::DropObjectInterface::CollectAITimeout + 0.7f);
}

TEST_F(PlayerAI, ADeferredWalkWaitsForTheAIAndStartingTheAIForgetsIt) {
    const GameLogic::TailCommand walk(GameLogic::eCommandType::eWalkCommand, {4, 0, 0});
    ASSERT_EQ(player->StartAIModule(2, "idle", false, std::nullopt), 0);
    player->SetTailCommand(walk);
    support::RunFrames(3);
    EXPECT_TRUE(player->TailCommandOf()) << "kept while a machine runs";
    player->StopAIModule();
    support::RunFrames(1);
    // With no machine running, one frame is enough to turn the deferred command into a real walk.
    EXPECT_FALSE(player->TailCommandOf());
    EXPECT_TRUE(player->IsRunningMoveCommand());

    // Ends the first walk before the command is deferred again, so the second half begins with him
    // standing.
    player->StopMove(true, true);
    player->SetTailCommand(walk);
    // Starting a machine drops the deferred walk at once, whereas a command deferred while a
    // machine runs is kept.
    ASSERT_TRUE(player->StartAI("idle", 2));
    EXPECT_FALSE(player->TailCommandOf());
}

// The scripts read and set the tick intervals of the player's and the pets' AI states.
TEST(AITickIntervals, ScriptsReadAndSetEachStatesInterval) {
    support::LuaSandbox sandbox;
    // Pairs each name that the scripts use with the C++ variable behind it, so the loop can check
    // that both sides see the same value.
    const std::pair<const char*, float*> fields[] = {
        {"AIStatePlayerBase_TICK_INTERVAL", &AIStatePlayerBase::TICK_INTERVAL},
        {"AIStatePlayerBase_SKILL_TICK_INTERVAL", &AIStatePlayerBase::SKILL_TICK_INTERVAL},
        {"AIStatePetBase_TICK_INTERVAL", &AIStatePetBase::TICK_INTERVAL},
        {"AIStatePetBase_SKILL_TICK_INTERVAL", &AIStatePetBase::SKILL_TICK_INTERVAL},
        {"AIStatePetBase_FOLLOW_TICK_INTERVAL", &AIStatePetBase::FOLLOW_TICK_INTERVAL},
    };
    for (const auto& [name, field] : fields) {
        const std::string path = std::string("OptionInterface.") + name;
        // The intervals are static and shared with the other tests, so the old value is written
        // back at the end of each round, again by script.
        const float before = *field;
        EXPECT_FLOAT_EQ(sandbox.Eval<float>(path), before) << name;
        // 0.75 has an exact binary form, so it passes through the script without rounding.
        sandbox.RunLua(path + " = 0.75");
        EXPECT_FLOAT_EQ(*field, 0.75F) << name;
        sandbox.RunLua(path + " = " + std::to_string(before));
        EXPECT_FLOAT_EQ(*field, before) << name;
    }
}

}  // namespace
}  // namespace GameState::AI
