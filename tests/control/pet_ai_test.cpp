/*
 * Runs a pet through its AI states on a real entity manager, navigation floor and command pool,
 * and checks the state it reaches, the target it holds and the skills it asks for. The fixture
 * writes the config tables, creates the player and the pet, and then moves the clock past the
 * common cool-down. Tests steer the pet mainly through the player: where he stands, whether his
 * record says that he fights, and whom he attacked last. They start a state with StartAI and step
 * frames until a condition holds. Casts are only recorded, so a teleport moves nobody and a heal
 * cures nobody.
 */
#include <gmock/gmock.h>

#include "control/ai/ai_defines.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/ai/ai_team.h"
#include "control/ai/pet/ai_pet_state_manager.h"
#include "control/commands/movement_command_kinds.h"
#include "control/player/player_avatar_control.h"
#include "creatures/pets/pet.h"
#include "creatures/pets/pet_ai_params.h"
#include "creatures/players/player_avatar.h"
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
#include "skills/skill_interface.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/nav_builder.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameState::AI {
namespace {

using GameLogic::Creature;

// The entity manager keys creatures by handle, so the prey that a test adds must use other numbers
// than these two; the tests take 31 and 32.
constexpr std::int64_t kPlayer = 900;
constexpr std::int64_t kPet = 901;
// These ids match the rows of the skillconfig table below. The fixture teaches the pet the
// teleport and the bite; the salve is added only by the heal test.
constexpr int kTeleport = 501;
constexpr int kBite = 502;
constexpr int kSalve = 503;
/// The player's record state while it fights.
constexpr std::uint32_t kBattleState = 0x20;

/// A cast the pet asked for: the skill, its target and its point.
struct Cast {
    int skill;
    std::int64_t target;
    float x, z;
};

// Replaces the execution of a skill with a list of requests, so a test can check what the AI
// decided without any effect of the skill itself.
class CastingPet : public GameLogic::PlayerPet {
public:
    bool IsDead() const override { return false; }
    bool CommandSkill(int skillID, int /*skillLevel*/, bool /*isChainSkill*/, std::int64_t targetHandle,
                      float targetX, float targetZ) override {
        casts.push_back({skillID, targetHandle, targetX, targetZ});
        // Reported as accepted although nothing runs. The pet stays where it is, so the teleport
        // tests check the requested point and not the pet's position.
        return true;
    }
    std::vector<Cast> casts;
};
REGISTER_CLASS(CastingPet, GameLogic::PlayerPet);

// An enemy that cannot die. AddPrey sets no hit points on its record, so the fixed answer of
// IsDead keeps a missing value from deciding whether it is a target.
class Prey : public Creature {
public:
    bool IsDead() const override { return false; }
};
REGISTER_CLASS(Prey, Creature);

/// Teleports when the player stands 3 to 8 m away, follows within 2 m, and bites within 3 m.
class PetAI : public support::GameFixture {
protected:
    // The order is tables, then services, then the player, then the pet. The player is already
    // bound as the main player when the pet's AI is set up, and the pet's AI comes after its
    // skills and its normal attack.
    PetAI() {
        // Distances in the tables are hundredths of a metre: the follow_skill_radius of 300 to 800
        // is the teleport's 3 to 8 m. The heal_hp_rate is a fraction, so 20 of 100 hit points, or
        // 0.2, lies below its 0.5.
        support::WriteTable("pet_common_config",
                            R"([{"id": 0, "follow_skill_radius": [300, 800], "idle_to_losttarget": 100,
                                  "retarget_player_radius": 200, "heal_hp_rate": 0.5,
                                  "heal_hp_interval": 500}])");
        // A minFollowRadius of 200 is the 2 m at which a following pet stops. With ch2ptChance at
        // 0 the pet does not take over the player's own target unless a test raises the chance.
        support::WriteTable("petaiconfig", R"([{"id": 0, "awareRange": 1000, "minFollowRadius": 200,
            "maxFollowRadius": 400, "ch2followRange": 2000, "ch2ptChance": 0}])");
        support::WriteTable("skillaction", R"([{"id": 1, "distance": 300}])");
        // The three skills share action 1 and so its reach of 300, which is 3 m. Blink needs no
        // target and is checked by its point; Bite and Salve need one and are checked by the
        // target's handle.
        support::WriteTable("skillconfig", R"([
            {"id": 501, "name": "Blink", "cooldownTime": [1000], "needTarget": 0, "mActionId": 1,
             "AITags": [20]},
            {"id": 502, "name": "Bite", "cooldownTime": [1000], "needTarget": 1, "mActionId": 1,
             "AITags": [1]},
            {"id": 503, "name": "Salve", "cooldownTime": [1000], "needTarget": 1, "mActionId": 1,
             "AITags": [10]}])");
        const ConfigData::EntityDefineValues& camps = ConfigData::EntityDefines::Values();
        // Makes the camp that AddPrey gives its creatures an enemy of the player's camp.
        ConfigData::EntityDefines::DefineEntityEnemyCamp(camps.CampPlayerFriendlyValue,
                                                         camps.CampHostileValue);
        // A flat floor of 60 by 60 m around the origin, which leaves room on every side of the
        // farthest prey, at 12 m.
        support::AddNavSurface(support::NavGeometry().Floor({-30, -30}, {30, 30}).Bake());
        engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::CommandPool>();
        GameLogic::MovementCommandKinds::Install();
        PlayerAvatarControl::Install();

        auto player_record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        player_record->set_handle(kPlayer);
        player_record->set_type(20);
        // Only the current hit points are set. The heal test adds the maximum, since a rate needs
        // both numbers.
        player_record->set_hp(100);
        player = engine::Node::Create("player")->AddComponent<GameLogic::PlayerAvatar>();
        player->SetHandle(kPlayer);
        player->InitWithAttr(player_record);
        player->SetCampValue(camps.CampPlayerFriendlyValue);
        manager->AddEntity(kPlayer, player);
        PlayerAvatarControl::SetPlayerAvatar(player);

        auto pet_record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        pet_record->set_handle(kPet);
        pet_record->set_type(21);
        pet_record->set_hp(100);
        pet_record->set_maxHP(100);
        pet = engine::Node::Create("pet")->AddComponent<CastingPet>();
        pet->SetHandle(kPet);
        pet->InitWithAttr(pet_record);
        pet->InitialBehaviorTree(2);
        pet->InitActorEasyCollider2D();
        // At 5 m/s the walk from 9 m to within 2 m of the player takes about 1.4 s.
        pet->SetMoveSpeed(5);
        manager->AddEntity(kPet, pet);
        for (const int id : {kTeleport, kBite}) {
            GameLogic::SkillInterface::UpdateEntitySkill(*pet, {2, id, 1, 0, 0, 1, 0, 0, 0});
        }
        pet->InitNormalAttack({kBite});
        // Comes last, when the skills, the normal attack and the entry in the entity manager are
        // in place. It leaves the battle machine, number 1, selected.
        pet->InitAIProperty();
        // Out of the common cool-down that the clock's start counts as.
        support::RunFor(1.5);
    }

    // The record, position and camp are set before the creature enters the entity manager, so it
    // is complete when others can first find it. The returned handle lets a test compare it with
    // the pet's target.
    engine::Handle<Prey> AddPrey(std::int64_t handle, engine::Vector3 position) {
        const auto prey = engine::Node::Create("prey")->AddComponent<Prey>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(1);
        prey->SetHandle(handle);
        prey->SetEntityAttr(record);
        prey->ThisTransform().SetPosition(position);
        prey->SetCampValue(ConfigData::EntityDefines::Values().CampHostileValue);
        manager->AddEntity(handle, prey);
        return prey;
    }

    // Members are initialised before the constructor's body runs, so the looper and the entity
    // manager exist when the body adds the player and the pet.
    engine::Handle<GameCore::Looper> looper = NetWorkUnit::CreateLooperForTest();
    engine::Handle<GameLogic::EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    engine::Handle<GameLogic::PlayerAvatar> player;
    engine::Handle<CastingPet> pet;
};

// Asking for machine 0 by number switches away from the battle machine, and the index is still 0
// once the pet is idle.
TEST_F(PetAI, AFollowingPetTeleportsToThePlayerWithinTheRangesAndWalksBeyondThem) {
    EXPECT_EQ(pet->AIState()->CurrentAIManagerIndex, 1) << "the battle machine is selected";
    // The distance from the pet at the origin is the root of 26, about 5.1 m, well inside the
    // teleport's 3 to 8 m.
    player->ThisTransform().SetPosition({5, 0, 1});
    ASSERT_TRUE(pet->StartAI("follow", 0));
    ASSERT_TRUE(support::RunUntil([&] { return !pet->casts.empty(); }));
    EXPECT_EQ(pet->casts[0].skill, kTeleport);
    EXPECT_FLOAT_EQ(pet->casts[0].x, 5);
    EXPECT_FLOAT_EQ(pet->casts[0].z, 1);
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "idle"; }));
    EXPECT_EQ(pet->AIState()->CurrentAIManagerIndex, 0) << "back through the follow machine";

    // Cleared so that the check for no casts below speaks of the second part alone.
    pet->casts.clear();
    // The recorded teleport did not move the pet, so the player is now about 9 m away, past the 8
    // m edge, and walking is the only way left.
    player->ThisTransform().SetPosition({9, 0, 0});
    ASSERT_TRUE(support::RunUntil([&] { return pet->IsRunningMoveCommand(); }));
    EXPECT_EQ(pet->CurrentAIState(), "follow");
    EXPECT_TRUE(pet->casts.empty()) << "too far for a teleport";
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "idle"; }));
    EXPECT_LE(pet->Distance2D(*player), 2.1f);
}

// At 3 m the prey is well inside the awareRange of 1000, or 10 m, so the quiet first second shows
// that the player's peace holds the pet back and not the distance.
TEST_F(PetAI, AMildPetIgnoresEnemiesUntilThePlayerFightsThenBitesHisTarget) {
    AddPrey(31, {3, 0, 0});
    // The -1 names no machine, so the one selected at set-up, the battle machine, goes on.
    ASSERT_TRUE(pet->StartAI("idle", -1));
    support::RunFor(1);
    EXPECT_EQ(pet->CurrentAIState(), "idle");
    EXPECT_EQ(pet->CurrentTarget(), nullptr);
    EXPECT_TRUE(pet->casts.empty());

    player->attribute()->set_state(kBattleState);
    // The record's state says that the player fights and this handle says whom. He has no current
    // target here, so the pet's choice can only come from the handle.
    player->LastAttackedTargetHandle = 31;
    ASSERT_TRUE(support::RunUntil([&] { return !pet->casts.empty(); }));
    EXPECT_EQ(pet->casts[0].skill, kBite);
    EXPECT_EQ(pet->casts[0].target, 31);

    // Once the player stops fighting the pet lets go of its target.
    player->attribute()->set_state(0);
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "idle"; }));
    EXPECT_EQ(pet->CurrentTarget(), nullptr);
}

TEST_F(PetAI, AChasingPetStepsAwayFromAnEnemyTooCloseThenChasesAgain) {
    // A keep-away distance of 3 m after half a second.
    auto& battle = dynamic_cast<AIPetStateManager&>(*pet->AIState()->Manager(1));
    // The machine holds the square of the distance, so 3 m is 9, while the config below holds the
    // same 3 m as 300. Change both together.
    battle.battleRange = 9;
    battle.battleRangeDelay = 0.5f;
    pet->AIModuleOf()->mAIConfig->battleRange = 300;
    // At 1 m the prey is within the bite's reach and also inside the keep-away distance, so the
    // pet can bite first and has a reason to step back once the half second is over.
    const auto prey = AddPrey(31, {1, 0, 0});
    player->attribute()->set_state(kBattleState);
    player->LastAttackedTargetHandle = 31;
    ASSERT_TRUE(pet->StartAI("idle", -1));

    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "away"; }));
    EXPECT_FALSE(pet->casts.empty()) << "it fought first";
    EXPECT_EQ(pet->CurrentTarget(), prey.Get());
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() != "away"; }));
    EXPECT_GT(pet->Distance2D(*prey), 3.5f) << "about 3 m away from the enemy";
    EXPECT_EQ(pet->CurrentAIState(), "chase");
}

// The player's target stands at 4 m and the other prey 1 m beside it. The pet is expected to take
// the second, so that the two fight different enemies, and one frame is enough for the choice.
TEST_F(PetAI, APetThatLostItsTargetTakesAnotherEnemyNearThePlayersTargetAndWaitsForItsTeam) {
    const auto players_target = AddPrey(31, {4, 0, 0});
    const auto beside = AddPrey(32, {5, 0, 0});
    player->SetCurrentTarget(players_target, false);
    ASSERT_TRUE(pet->StartAI("lost_target", -1));
    support::RunFrames(1);
    EXPECT_EQ(pet->CurrentAIState(), "chase");
    EXPECT_EQ(pet->CurrentTarget(), beside.Get()) << "another enemy near the player's target comes first";

    // Nothing to take: without a team the pet keeps looking, with one it rests.
    player->SetCurrentTarget(engine::Handle<Creature>(), false);
    // Both prey are still there and near. With no target of the player and no fight of his, the
    // pet takes neither.
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "idle"; }));
    ASSERT_TRUE(pet->StartAI("lost_target", -1));
    // A team left over under this id would let the pet rest at once and spoil the next check, so
    // the test stops here if there is one.
    ASSERT_EQ(AITeam::GetTeam(pet->TeamID()), nullptr);
    support::RunFrames(3);
    EXPECT_EQ(pet->CurrentAIState(), "lost_target");
    AITeam::Register(pet->TeamID(), pet);
    support::RunFrames(1);
    EXPECT_EQ(pet->CurrentAIState(), "idle");
    // Teams are reached through static calls and not through the fixture, so the test takes out
    // what it registered.
    AITeam::UnRegister(pet->TeamID(), pet);
}

TEST_F(PetAI, AnIdlePetHealsAHurtTeammateInReachAndRestsOnceItsHealIsSpent) {
    GameLogic::SkillInterface::UpdateEntitySkill(*pet, {2, kSalve, 1, 0, 0, 1, 0, 0, 0});
    // The salve was learned after the fixture's set-up, so the skill module is initialised again
    // to take it in; HasHealSkill is checked below before the test relies on it.
    pet->SkillModuleOf()->Initialize();
    // Marks the salve as help by hand, so that the AI uses it on a teammate and not on an enemy.
    pet->FindUsableSkill(kSalve)->type = GameLogic::SkillUsage::eHelpful;
    ASSERT_GE(pet->SkillModuleOf()->HasHealSkill, 1);
    player->attribute()->set_maxHP(100);
    // At 2 m the player is within the salve's 3 m and nearer than the teleport's lower edge, so
    // the pet has no cause to teleport to him.
    player->ThisTransform().SetPosition({2, 0, 0});
    AITeam::Register(pet->TeamID(), player);
    AITeam::Register(pet->TeamID(), pet);
    ASSERT_TRUE(pet->StartAI("idle", -1));
    support::RunFor(1);
    EXPECT_TRUE(pet->casts.empty()) << "nobody is hurt";

    player->attribute()->set_hp(20);
    ASSERT_TRUE(support::RunUntil([&] { return !pet->casts.empty(); }));
    EXPECT_EQ(pet->casts[0].skill, kSalve);
    EXPECT_EQ(pet->casts[0].target, kPlayer);
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "idle"; }));
    // The recorded cast heals nobody and the player stays at 20 of 100. The pet therefore rests
    // because its heal is spent and not because nobody is hurt.
    EXPECT_EQ(pet->casts.size(), 1u);
    AITeam::UnRegister(pet->TeamID(), player);
    AITeam::UnRegister(pet->TeamID(), pet);
}

TEST_F(PetAI, AChasingPetTakesOverThePlayersOwnTargetOnlyByItsChance) {
    // Without a delay only the chance decides, so the two halves of the test differ in one value.
    pet->AIModuleOf()->mAIConfig->ch2ptDelay = 0;
    pet->AIModuleOf()->mAIConfig->ch2ptChance = 0;
    // Both prey stand about 10 m off, far beyond the bite. At 5 m/s the 0.6 s below cover 3 m, so
    // the pet is still chasing when the chance is raised.
    const auto attacked = AddPrey(31, {10, 0, 0});
    const auto chosen = AddPrey(32, {10, 0, 2});
    player->SetCurrentTarget(chosen, false);
    player->attribute()->set_state(kBattleState);
    player->LastAttackedTargetHandle = 31;
    ASSERT_TRUE(pet->StartAI("idle", -1));
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "chase"; }));
    support::RunFor(0.6);
    EXPECT_EQ(pet->CurrentTarget(), attacked.Get()) << "never, at a chance of 0";

    pet->AIModuleOf()->mAIConfig->ch2ptChance = 100;
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentTarget() == chosen.Get(); }));
    EXPECT_EQ(pet->CurrentAIState(), "chase");
}

TEST_F(PetAI, AChasingPetThatFallsTooFarBehindThePlayerLetsGoAndTeleportsBackToHim) {
    auto& battle = dynamic_cast<AIPetStateManager&>(*pet->AIState()->Manager(1));
    // This limit lies just above the teleport's lower edge of 3 m, so a pet that lets go here is
    // already far enough from the player to teleport back.
    battle.ch2followRange = 3.5f;
    // To bite, the pet would have to come within about 3 m of the prey, some 9 m from the player.
    // It passes the limit of 3.5 long before that.
    AddPrey(31, {12, 0, 0});
    player->attribute()->set_state(kBattleState);
    player->LastAttackedTargetHandle = 31;
    ASSERT_TRUE(pet->StartAI("idle", -1));
    ASSERT_TRUE(support::RunUntil([&] { return pet->CurrentAIState() == "escape_follow"; }));
    EXPECT_EQ(pet->CurrentTarget(), nullptr);
    EXPECT_TRUE(pet->casts.empty()) << "no bite from that far";
    ASSERT_TRUE(support::RunUntil([&] { return !pet->casts.empty(); }));
    EXPECT_EQ(pet->casts[0].skill, kTeleport);
    // The player was never moved, so the teleport's point is the origin.
    EXPECT_FLOAT_EQ(pet->casts[0].x, 0);
    EXPECT_FLOAT_EQ(pet->casts[0].z, 0);
}

TEST_F(PetAI, APanickingPetSaysItCannotAndRestsAtTheNextFrame) {
    support::LogCapture log;
    ASSERT_TRUE(pet->StartAI("panic", -1));
    EXPECT_EQ(log.Count(">> not implemented"), 1);
    EXPECT_EQ(pet->CurrentAIState(), "panic");
    support::RunFrames(1);
    EXPECT_EQ(pet->CurrentAIState(), "idle");
    // Still one: the notice is written when the state is entered and not again at its tick.
    EXPECT_EQ(log.Count(">> not implemented"), 1);
}

// Binding the main player again sets up every other creature's AI once more.
TEST_F(PetAI, ThePetsAISetUpAgainKeepsItsTwoMachinesAndGoesOnInItsState) {
    ASSERT_TRUE(pet->StartAI("idle", -1));
    PlayerAvatarControl::SetPlayerAvatar(player);
    // A second set-up that appended its machines would leave four here, and the indices 0 and 1
    // would then point at the old pair.
    ASSERT_EQ(pet->AIState()->AIStateManagerList.size(), 2u);
    EXPECT_EQ(pet->AIState()->CurrentAIManagerIndex, 1);
    EXPECT_EQ(pet->CurrentAIState(), "idle");
}

}  // namespace
}  // namespace GameState::AI
