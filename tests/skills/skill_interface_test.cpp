/*
 * Drives the skill facade from C++ and from Lua and checks what it leaves on the main player, in
 * the preload queue and in the callback slots. Tests that need a main player register one with
 * MakeMainPlayer; a skill list then gives that player its skills and queues one effect entry for
 * each. With a game mode manager present, a routine takes one entry off the queue each second;
 * without it, the test drains the queue by hand. Queue, routine and callbacks are static members,
 * so the tests read them directly. Scripts reach the same code through two tables, SkillInterface
 * and GameInterface, which share calls but keep separate callbacks.
 */
#include "skills/skill_interface.h"

#include <gmock/gmock.h>

#include "app/modes/game_mode_manager.h"
#include "config/models/player_avatar_model.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "skills/commands/cast_skill_command.h"
#include "skills/skill_control.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

// The attribute record, the creature and its entry in the entity manager all carry this one
// handle.
constexpr std::int64_t kMainPlayer = 900;

/// A main player whose AI runs machine `index`, or none for -1.
class FacadePlayer : public Creature {
public:
    // The component is added on the first call and kept, so later calls only change its index and
    // whether it runs. A negative index disables it, which stands for a player without a machine.
    void RunMachine(int index) {
        if (!mAIState) {
            mAIState = GetNode().AddComponent<GameState::AI::AIStateManagerBehavior>();
        }
        mAIState->CurrentAIManagerIndex = index;
        mAIState->SetEnabled(index >= 0);
    }
};
REGISTER_CLASS(FacadePlayer, Creature);

/// A main player, and skills 101 and 102.
class SkillFacade : public support::GameFixture, public support::LuaSandbox {
protected:
    // Both tables are in place before a test can ask for a skill. The two skills differ only in id
    // and cooldown.
    SkillFacade() {
        support::WriteTable("skillconfig", R"([{"id": 101, "cooldownTime": [1000]},
                                               {"id": 102, "cooldownTime": [2000]}])");
        support::WriteTable("skilllookup", "[]");
    }

    // Kept out of the constructor because one test needs the facade without a main player. The
    // same record goes to the creature and to PlayerAvatarModel, and the creature has its handle
    // and record before the entity manager receives it.
    void MakeMainPlayer() {
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(kMainPlayer);
        player = engine::Node::Create("player")->AddComponent<FacadePlayer>();
        player->SetHandle(kMainPlayer);
        player->SetEntityAttr(record);
        manager->AddEntity(kMainPlayer, player);
        ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    }

    // The two rows differ only in their second number, the skill id. The first number decides the
    // slot type: ScriptsReachBothFacades passes 5 there and finds SkillUsage::eAwakeEnter.
    static engine::Values List() {
        return {engine::Values{2, 101, 1, 0, 0, 1, 0, 0, 0}, engine::Values{2, 102, 1, 0, 0, 1, 0, 0, 0}};
    }

    // Copies the preload queue in its order, as skill id and flag. True marks effects to be
    // loaded, false effects to be unloaded. Being a copy, a result stays as it was when later
    // calls change the queue.
    static std::vector<std::pair<int, bool>> Pending() {
        std::vector<std::pair<int, bool>> pending;
        for (const SkillInterface::SkillEffectFlag& entry : SkillInterface::s_SkillEffectPreload()) {
            pending.emplace_back(entry.id, entry.flag);
        }
        return pending;
    }

    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<FacadePlayer> player;
};

// Each call has its own answer for a missing player: null for a usage, -1 for a press, false for a
// schedule, and an untouched queue for a list.
TEST_F(SkillFacade, WithoutAMainPlayerThePlayerCallsDoNothing) {
    SkillInterface::InitWithNetSkillList(List(), SkillInitFlag::eInital);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(SkillInterface::UpdateSkill({2, 101, 1, 0, 0, 1, 0, 0, 0}), nullptr);
    EXPECT_EQ(SkillInterface::PlayerUseSkillSlot(101, true), -1);
    EXPECT_FALSE(SkillInterface::PlayerScheduleUseSkillSlot(101));
    // There is no result to compare; the call only has to return when no player exists.
    SkillInterface::UpdatePlayerCD(101, -1, true);
}

// No game mode manager exists here, so no routine takes entries and the queue changes only through
// the calls below.
TEST_F(SkillFacade, ASkillListTwiceLeavesOnePreloadEntryASkill) {
    MakeMainPlayer();
    SkillInterface::InitWithNetSkillList(List(), SkillInitFlag::eInital);
    // The second list names skills that are queued already, and each must keep its single entry.
    SkillInterface::InitWithNetSkillList(List(), SkillInitFlag::eRefresh);
    EXPECT_THAT(Pending(), testing::ElementsAre(std::pair{101, true}, std::pair{102, true}));
    ASSERT_TRUE(player->FindUsableSkill(102));

    EXPECT_TRUE(SkillInterface::PreloadNext());
    EXPECT_THAT(Pending(), testing::ElementsAre(std::pair{102, true}));
    // 101 has just been taken off and 102 still waits. Unloading turns the waiting entry of 102 to
    // false in place and appends a new one for 101, hence the order 102, 101.
    SkillInterface::UnPreloadSkill(*player);
    EXPECT_THAT(Pending(), testing::ElementsAre(std::pair{102, false}, std::pair{101, false}));
    EXPECT_TRUE(SkillInterface::PreloadNext());
    EXPECT_TRUE(SkillInterface::PreloadNext());
    // PreloadNext reports whether it took an entry: true for each of the two, then false on the
    // empty queue.
    EXPECT_FALSE(SkillInterface::PreloadNext());
}

TEST_F(SkillFacade, TheEffectsArePreloadedOneSkillASecondOnTheGameModeManager) {
    MakeMainPlayer();
    engine::Node::Create("#GameModeManager")->AddComponent<GameState::GameModeManager>();
    // The routine takes its first entry as it starts, so 101 is gone when this call returns and
    // only 102 waits.
    SkillInterface::InitWithNetSkillList(List(), SkillInitFlag::eInital);
    EXPECT_THAT(Pending(), testing::ElementsAre(std::pair{102, true})) << "the first at once";
    EXPECT_TRUE(SkillInterface::sSkillPreloadCoroutine.IsRunning());
    // At 0.9 s the second entry must still wait; the next 0.2 s carry the time past the one second
    // step.
    support::RunFor(0.9);
    EXPECT_EQ(Pending().size(), 1u);
    support::RunFor(0.2);
    EXPECT_TRUE(Pending().empty());
    // The routine needs one more step to find the queue empty; only then does it end and its
    // handle become null.
    support::RunFor(1.1);
    EXPECT_FALSE(SkillInterface::sSkillPreloadCoroutine) << "ended with nothing left";

    // Queues both skills again and takes 101 at once. Cleaning up then ends the routine with 102
    // left, and two more seconds must not change that.
    SkillInterface::InitWithNetSkillList(List(), SkillInitFlag::eInital);
    SkillInterface::CleanupSkill();
    EXPECT_FALSE(SkillInterface::sSkillPreloadCoroutine);
    support::RunFor(2);
    EXPECT_THAT(Pending(), testing::ElementsAre(std::pair{102, true})) << "the pending entries stay";
    // The waiting entry of 102 keeps its place and 101 is added behind it. The new routine takes
    // 102 at once, which leaves 101.
    SkillInterface::PreloadSkill(*player);
    EXPECT_THAT(Pending(), testing::ElementsAre(std::pair{101, true}))
        << "a new routine takes the oldest first";
}

TEST_F(SkillFacade, EitherFacadeStopsARunningCastOfThePlayerOrOfACreatureAndEndsThePreloading) {
    MakeMainPlayer();
    player->InitComponents(2, false, false);
    SetGlobal("player", engine::Handle<SceneObject>(player));
    // Every pass starts a cast of its own, because the call before it has stopped the last one.
    // The ASSERT that the cast is running makes sure that the null afterwards comes from the
    // script's call.
    for (const char* call :
         {"SkillInterface.StopPlayerSkill(101)", "GameInterface.StopPlayerSkill(101)",
          "SkillInterface.StopCreatureSkill(player, 101)", "GameInterface.StopCreatureSkill(player, 101)"}) {
        const engine::Shared<CastSkillBase> cast = CastSkillCommand::CreatePlayerSkillCommad(101, true);
        cast->Init(*player, 101, 2, 0, 0, 0, 0);
        player->RunCommand(cast);
        ASSERT_EQ(player->RunningSkillCommand(), cast.get()) << call;
        RunLua(call);
        EXPECT_EQ(player->RunningSkillCommand(), nullptr) << call;
    }

    // The preloading routine runs only with this component present, so it is created before the
    // lists below are handed over.
    engine::Node::Create("#GameModeManager")->AddComponent<GameState::GameModeManager>();
    for (const char* call : {"SkillInterface.CleanupSkill()", "GameInterface.CleanupSkill()"}) {
        // The cleanup of the previous pass ended the routine, so each pass hands the list over
        // again to start a new one.
        SkillInterface::InitWithNetSkillList(List(), SkillInitFlag::eInital);
        ASSERT_TRUE(SkillInterface::sSkillPreloadCoroutine.IsRunning()) << call;
        RunLua(call);
        EXPECT_FALSE(SkillInterface::sSkillPreloadCoroutine) << call;
    }
}

TEST_F(SkillFacade, APressIsHandedToTheMachinesThatTakeIt) {
    MakeMainPlayer();
    SkillInterface::UpdateSkill({2, 101, 1, 0, 0, 1, 0, 0, 0});
    // 1 for handed to the AI, 0 for cast at once, -1 for neither.
    struct Case {
        int machine;
        bool break_ai;
        int skill_facade;
        int game_facade;
    };
    // Without a machine, or with break_ai set, both calls cast at once. Machines 0 and 2 take the
    // press from either call, while machine 1 takes it only from GamePlayerUseSkillSlot. That
    // makes {1, false, 0, 1} the one row where the two results differ.
    for (const Case& each : {Case{-1, false, 0, 0}, Case{0, false, 1, 1}, Case{1, false, 0, 1},
                             Case{2, false, 1, 1}, Case{0, true, 0, 0}, Case{2, true, 0, 0}}) {
        player->RunMachine(each.machine);
        // A press that casts starts the cooldown, and the next press would then give -1. The last
        // use time is therefore put back before each of the two calls.
        player->FindUsableSkill(101)->SetLastUseTime(0);
        EXPECT_EQ(SkillInterface::PlayerUseSkillSlot(101, each.break_ai), each.skill_facade)
            << each.machine << " " << each.break_ai;
        player->FindUsableSkill(101)->SetLastUseTime(0);
        EXPECT_EQ(SkillInterface::GamePlayerUseSkillSlot(101, each.break_ai), each.game_facade)
            << each.machine << " " << each.break_ai;
    }
    // The last row cast the skill and nothing has put its use time back since, so the press is
    // refused.
    EXPECT_EQ(SkillInterface::PlayerUseSkillSlot(101, true), -1) << "cooling down after the last cast";
    EXPECT_EQ(SkillInterface::PlayerUseSkillSlot(102, false), -1) << "a skill the player does not have";
}

TEST_F(SkillFacade, ThePlayersOwnCallsReachItsUsages) {
    MakeMainPlayer();
    // The returned usage is the very object the player keeps, not a copy of it.
    EXPECT_EQ(SkillInterface::UpdateSkill({2, 101, 1, 0, 0, 1, 0, 0, 0}), player->FindUsableSkill(101));
    EXPECT_EQ(SkillInterface::PlayerUseSkillSlot(999, true), -1) << "a skill the player does not have";
    SkillInterface::PlayerSetSkillUserOrder({101}, 0);
    EXPECT_THAT(*player->SkillModuleOf()->UseSkillInOrder, testing::ElementsAre(101));
    SkillInterface::SetNormalAttack({101});
    EXPECT_THAT(player->AttackModuleOf()->mNormalAttackIDList, testing::ElementsAre(101));
}

TEST_F(SkillFacade, ScriptsReachBothFacades) {
    MakeMainPlayer();
    player->InitComponents(2, false, false);
    SetGlobal("player", engine::Handle<SceneObject>(player));
    EXPECT_TRUE(Eval<bool>("SkillInterface.UpdateEntitySkill(player, {5, 101, 1, 0, 0, 1, 0, 0, 0}) ~= nil"));
    // The row has the same shape as the one above, yet this table's call gives nil and the player
    // does not gain skill 102.
    EXPECT_TRUE(Eval<bool>("GameInterface.UpdateEntitySkill(player, {5, 102, 1, 0, 0, 1, 0, 0, 0}) == nil"));
    EXPECT_EQ(player->FindUsableSkill(101)->slotType, SkillUsage::eAwakeEnter);
    EXPECT_FALSE(player->FindUsableSkill(102));

    // The script function stores its argument in the global heard, so the call from C++ below can
    // be checked by reading that global back.
    RunLua("SkillInterface.SetPlayerUserSkillRequest(function(id) heard = id end)");
    ASSERT_TRUE(SkillInterface::s_callbacks.PlayerUserSkillRequestCallback.IsAlive());
    SkillInterface::s_callbacks.PlayerUserSkillRequestCallback(101);
    EXPECT_EQ(Eval<int>("heard"), 101);
    EXPECT_FALSE(SkillInterface::s_gameInterfaceCallbacks.PlayerUserSkillRequestCallback.IsAlive())
        << "a slot of its own";
    // Passing nil empties the slot, so IsAlive tells whether there is a function to call.
    RunLua("SkillInterface.SetPlayerUserSkillRequest(nil)");
    EXPECT_FALSE(SkillInterface::s_callbacks.PlayerUserSkillRequestCallback.IsAlive());
}

TEST_F(SkillFacade, ScriptsSetTheMainPlayersSkillsThroughEitherFacade) {
    MakeMainPlayer();
    player->InitComponents(2, false, false);
    SetGlobal("player", engine::Handle<SceneObject>(player));
    // Each facade on a skill of its own, so that a call that reached the other one shows.
    for (const auto& [facade, id] : {std::pair{"SkillInterface", 101}, {"GameInterface", 102}}) {
        // F stands for the facade under test, so the same script lines run against both tables.
        RunLua(std::string("F = ") + facade);
        SetGlobal("id", id);
        EXPECT_TRUE(Eval<bool>("F.UpdateSkill({2, id, 1, 0, 0, 1, 0, 0, 0}, true) ~= nil")) << facade;
        const engine::Shared<SkillUsage> usage = player->FindUsableSkill(id);
        ASSERT_TRUE(usage) << facade;
        EntityModule::SkillModule& skills = *player->SkillModuleOf();

        RunLua("F.SetNormalAttack({id})");
        EXPECT_THAT(player->AttackModuleOf()->mNormalAttackIDList, testing::ElementsAre(id)) << facade;
        // 7 is in no skill table, yet it is expected in the list: the order is stored as given,
        // without looking the ids up.
        RunLua("F.PlayerSetSkillUserOrder({id, 7}, 1)");
        EXPECT_EQ(skills.UseSkillInOrder, (std::vector<std::int32_t>{id, 7})) << facade;
        EXPECT_EQ(skills.UseSkillInOrderIndex, 1) << facade;
        RunLua("F.PlayerSetSkillUserOrderIndex(0)");
        EXPECT_EQ(skills.UseSkillInOrderIndex, 0) << facade;
        RunLua("F.UpdatePlayerCD(id, 50, true)");
        EXPECT_FLOAT_EQ(skills.mLastSkillUseTime, 50) << facade;
        // Writes 60 where the call before wrote 50, so this check cannot pass on the value left by
        // UpdatePlayerCD.
        RunLua("F.UpdateCreatureCD(player, id, 60, true)");
        EXPECT_FLOAT_EQ(skills.mLastSkillUseTime, 60) << facade;
        EXPECT_TRUE(Eval<bool>("F.PlayerScheduleUseSkillSlot(id)")) << facade;
        EXPECT_FALSE(Eval<bool>("F.PlayerScheduleUseSkillSlot(999)"))
            << facade << ": a skill it does not have";
    }
}

// Needs no main player, since the callbacks are called directly through the slots.
TEST_F(SkillFacade, EachFacadeKeepsItsOwnTypedCallbacks) {
    for (const auto& [facade, slots] : {std::pair{"SkillInterface", &SkillInterface::s_callbacks},
                                        {"GameInterface", &SkillInterface::s_gameInterfaceCallbacks}}) {
        // Each pass starts with an empty heard. The function note joins the arguments of one call
        // with spaces and appends the text, so a call with 101 and 2 adds "101 2". Each setter
        // receives the function wrapped in the callback type of its own slot.
        RunLua(std::string("F = ") + facade + R"(
            heard = {}
            local function note(...)
                local shown = {}
                for i, value in ipairs({...}) do shown[i] = tostring(value) end
                heard[#heard + 1] = table.concat(shown, ' ')
            end
            F.SetPlayerUserSkillRequest(F.PlayerUserSkillRequest(note))
            F.SetPlayerUserSkillResponse(F.PlayerUserSkillResponse(note))
            F.SetEntityUserSkillRequest(F.EntityUserSkillRequest(note))
            F.SetEntityUserSkillResponse(F.EntityUserSkillResponse(note)))");
        slots->PlayerUserSkillRequestCallback(101);
        slots->PlayerUserSkillResponseCallback(101, 2);
        // 9000000000 does not fit in 32 bits, so the text read back shows that the entity's handle
        // reaches Lua in full.
        slots->EntityUserSkillRequestCallback(9000000000, 102);
        slots->EntityUserSkillResponseCallback(42, 102, 200);
        EXPECT_EQ(Eval<std::string>("table.concat(heard, ', ')"), "101, 101 2, 9000000000 102, 42 102 200")
            << facade;
        RunLua("F.SetEntityUserSkillResponse(nil)");
        EXPECT_FALSE(slots->EntityUserSkillResponseCallback.IsAlive()) << facade;
    }
}

TEST_F(SkillFacade, ScriptsHandTheServersListAndSteerThePreloading) {
    MakeMainPlayer();
    engine::Node::Create("#GameModeManager")->AddComponent<GameState::GameModeManager>();
    SetGlobal("player", engine::Handle<SceneObject>(player));
    RunLua(
        "SkillInterface.UpdateWithNetSkillList({{2, 101, 1, 0, 0, 1, 0, 0, 0}, {2, 102, 1, 0, 0, 1, 0, 0, "
        "0}})");
    EXPECT_TRUE(player->FindUsableSkill(101) && player->FindUsableSkill(102));
    EXPECT_TRUE(SkillInterface::sSkillPreloadCoroutine.IsRunning());
    // Stopping ends the routine but keeps the queue, so entries remain for the following calls to
    // turn round.
    RunLua("SkillInterface.StopPreload()");
    EXPECT_FALSE(SkillInterface::sSkillPreloadCoroutine);
    const std::vector<std::pair<int, bool>> waiting = Pending();
    ASSERT_FALSE(waiting.empty());
    RunLua("SkillInterface.UnPreloadSkill(player)");
    for (const auto& [id, flag] : Pending()) {
        EXPECT_FALSE(flag) << id << " is to be unloaded";
    }
    // Turns every waiting entry back to loading and starts a routine again, although StopPreload
    // had ended the earlier one.
    RunLua("SkillInterface.PreloadSkill(player)");
    EXPECT_TRUE(SkillInterface::sSkillPreloadCoroutine.IsRunning());
    for (const auto& [id, flag] : Pending()) {
        EXPECT_TRUE(flag) << id << " is to be loaded";
    }
}

TEST_F(SkillFacade, ScriptsListTheKindsWhoseDamageFloatsAndDescribeABuff) {
    support::WriteTable("buffconfig",
                        R"([{"id": 7, "desc": "{0} for {1:F1} s", "descParam": [[[5, 2.5]]]}])");
    // The list belongs to SkillControl and not to the fixture, so the test notes it first and
    // checks at the end that it is unchanged.
    const std::vector<int> before = GameState::SkillControl::ShowDamgeTypeList();
    EXPECT_TRUE(Eval<bool>("UIHelper.AddUIShowDamgeType(77)"));
    EXPECT_THAT(GameState::SkillControl::ShowDamgeTypeList(), testing::Contains(77));
    EXPECT_TRUE(Eval<bool>("UIHelper.RemoveUIShowDamgeType(77)"));
    EXPECT_FALSE(Eval<bool>("UIHelper.RemoveUIShowDamgeType(77)")) << "no longer listed";
    EXPECT_EQ(GameState::SkillControl::ShowDamgeTypeList(), before);

    // {0} takes 5 and {1:F1} takes 2.5 with one decimal. The buff has a single set of parameters,
    // so asking with 2 below gives an empty text.
    EXPECT_EQ(Eval<std::string>("GameInterface.GetBuffDesc(7, 1, 1)"), "5 for 2.5 s");
    EXPECT_EQ(Eval<std::string>("GameInterface.GetBuffDesc(7, 2, 1)"), "");
}

}  // namespace
}  // namespace GameLogic
