/*
 * Checks what keeps, delays or starts effects on behalf of others: holders that file effects under
 * names, the queue that spreads template requests over frames, the checker that changes the pool's
 * culling pace, the script functions and widgets, and the preload list. The tests play real rows
 * through the fixture's manager, let simulated frames or seconds pass, and then ask the manager
 * whether a handle is still live. Handles are the common currency, since an effect object may be
 * gone by the time its end is checked. Script tests send Lua text through a sandbox and compare
 * the numbers or nil that come back.
 */
#include <limits>

#include <gmock/gmock.h>

#include "actor/model/actor.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/players/player_avatar.h"
#include "effect_fixture.h"
#include "effects/holders/game_effect_holder.h"
#include "effects/holders/game_effect_pool_state_checker.h"
#include "effects/holders/game_effect_queue_manager.h"
#include "effects/preload/preload_effect_asset_loader.h"
#include "effects/script/effect_interface.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/pooled_asset.h"
#include "resources/pools/prefab_pool.h"
#include "resources/pools/spawn_pool.h"
#include "resources/spawning/asset_pool_loader.h"
#include "state_effect_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/vectors.h"
#include "ui/script/window_lua.h"
#include "ui/slots/render_order.h"
#include "ui/slots/skill_slots.h"

namespace GameEffects::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using Kind = eParticleLifeEndEvent;

class Holders : public EffectFixture {
protected:
    // Keeps the order of filing, so the tests can compare with ElementsAre.
    std::vector<int> HandlesOf(const GameEffectHolder& filed) const {
        std::vector<int> handles;
        for (const EffectGUID& entry : filed.Holding()) {
            handles.push_back(entry.handle);
        }
        return handles;
    }

    // Base classes are built before members, so the manager is already running when this component
    // is added.
    engine::Handle<GameEffectHolder> holder = engine::Node::Create("owner")->AddComponent<GameEffectHolder>();
};

TEST_F(Holders, AHolderEndsItsEffectsWhenDestroyedAndForgetsWhatTheManagerEnds) {
    ASSERT_TRUE(holder->Registered());
    const int first = Play(kLooping, Kind::eNone)->Handle();
    const int second = Play(kLooping, Kind::eNone)->Handle();
    const int third = Play(kLooping, Kind::eNone)->Handle();
    holder->AddEffect(first, "aura");
    holder->AddEffect(second, "aura");
    holder->AddEffect(third, "trail");

    // Ended through the manager, which tells the registered holder; the middle entry goes and the
    // other two keep their order.
    manager->StopEffect(second);
    EXPECT_THAT(HandlesOf(*holder), ElementsAre(first, third));

    holder->UnRegister(true);
    EXPECT_FALSE(IsLive(first));
    EXPECT_FALSE(IsLive(third));
    EXPECT_THAT(holder->Holding(), IsEmpty());
    EXPECT_FALSE(holder->Registered());
    // A second call, now with nothing held and no registration, has to pass without harm.
    holder->UnRegister(true);
    // An unregistered holder still accepts entries, but nobody tells it when they end. The dead
    // handle therefore stays filed until it is removed by name.
    const int unheard = Play(kLooping, Kind::eNone)->Handle();
    holder->AddEffect(unheard, "aura");
    manager->StopEffect(unheard);
    EXPECT_THAT(HandlesOf(*holder), ElementsAre(unheard)) << "an unregistered holder is not told";
    holder->RemoveEffect("aura");
    EXPECT_THAT(holder->Holding(), IsEmpty()) << "removed by name";

    const auto other = engine::Node::Create("other")->AddComponent<GameEffectHolder>();
    const int filed = Play(kLooping, Kind::eNone)->Handle();
    other->AddEffect(filed, "aura");
    // DestroyNow acts within the call, so the effect can be checked without running a frame.
    engine::DestroyNow(&other->GetNode());
    EXPECT_FALSE(IsLive(filed)) << "destroying a holder ends what it holds";
}

TEST_F(Holders, ANameFindsItsFirstLiveEffectAndPutsItToSleepNowOrLater) {
    const auto gone = Play(kLooping, Kind::eNone);
    const auto first = Play(kLooping, Kind::eNone);
    const auto second = Play(kLooping, Kind::eNone);
    holder->AddEffect(gone->Handle(), "aura");
    holder->AddEffect(first->Handle(), "aura");
    holder->AddEffect(second->Handle(), "aura");
    // The holder is not told of an effect that ends by itself.
    manager->RemoveGameEffectHolder(holder);
    manager->StopEffect(gone->Handle());
    manager->AddGameEffectHolder(holder);

    // The entries are now gone, first and second under one name, with gone already ended. The
    // lookup has to walk past the dead entry to reach first.
    engine::Handle<EffectObjectBase> found;
    ASSERT_TRUE(holder->GetEffect("aura", found, false));
    EXPECT_EQ(found, first) << "an ended entry is skipped";
    EXPECT_FALSE(holder->GetEffect("none", found, false));
    // The variable still held first from the call before, so this shows that a miss clears the
    // result.
    EXPECT_FALSE(found);

    // A delay of 0 acts at once: first is put to sleep and its entry is taken out, which leaves
    // gone and second of the three.
    holder->DeleteEffect("aura", 0);
    EXPECT_EQ(holder->Holding().size(), 2U) << "the skipped entry stays, the found one goes";
    EXPECT_FALSE(ControllerOf(first)->awake);

    // The next live effect under the name is second, since first has been taken out. At 1.9 s it
    // is still awake, and at 2.1 s the delay of 2 has passed.
    holder->DeleteEffect("aura", 2);
    support::RunFor(1.9);
    EXPECT_TRUE(ControllerOf(second)->awake);
    support::RunFor(0.2);
    EXPECT_FALSE(ControllerOf(second)->awake);
    EXPECT_EQ(holder->Holding().size(), 2U) << "a later deletion leaves the entry";
}

TEST(EffectQueue, RequestsAreSentTwoAFrameFromTheNextFrameOn) {
    const auto queue = GameEffectQueueManager::Create();
    ASSERT_EQ(queue, GameEffectQueueManager::Create());
    EXPECT_EQ(queue->GetNode().Name(), "GameEffectQueueManager");
    for (int i = 0; i < 5; ++i) {
        queue->LoadEffect(LoadEffectInfo{});
    }
    // The braces make a list with one element, the count 5. Parentheses would make five zeros
    // instead.
    std::vector<std::size_t> queued{queue->Queued()};
    for (int frame = 0; frame < 4; ++frame) {
        support::RunFrames(1);
        queued.push_back(queue->Queued());
    }
    // Five wait at first, then two leave in each frame: 5, 3, 1, and the last one alone. The
    // fourth frame shows that an empty queue stays at 0.
    EXPECT_THAT(queued, ElementsAre(5, 3, 1, 0, 0));
    EXPECT_FALSE(queue->IsDraining());
}

class EffectQueueRequests : public EffectFixture {
protected:
    /// An effect object with its handle, not started.
    engine::Handle<EffectObject> Allocate() {
        // The check is an EXPECT because a function that returns a value cannot use ASSERT; on
        // failure the caller gets an empty handle.
        engine::Handle<EffectObject> effect;
        EXPECT_TRUE(manager->AllocEffectObject(kLooping, true, effect));
        return effect;
    }

    void Queue(const engine::Handle<EffectObject>& effect, bool delaySpawn) {
        queue->LoadEffect(effect, delaySpawn, manager->PoolName(), *effect_row, true,
                          GameEffectMgr::Priority::eMid);
    }

    // Lists the templates in use. One that has gone back to its pool does not appear, and the
    // first test below relies on that.
    static std::vector<engine::Handle<PoolSystem::PooledAsset>> Showing() {
        return engine::Node::FindAllComponents<PoolSystem::PooledAsset>();
    }

    engine::Handle<GameEffectQueueManager> queue = GameEffectQueueManager::Create();
    // Points into the manager's own table, so it must not be used once the manager has dropped its
    // rows. The fixture has loaded the tables before this member is set.
    const EffectInfo* effect_row = manager->EffectInfoDict().Get(kLooping);
};

TEST_F(EffectQueueRequests, BringTheirTemplatesOnTheNextFrameAndAnEndedEffectsGoesBack) {
    const auto shown = Allocate();
    const auto ended = Allocate();
    const auto later = Allocate();
    Queue(shown, false);
    Queue(ended, false);
    Queue(later, true);
    // Ended while its request is still waiting, so the queue has to cope with an effect that is
    // gone when the template comes.
    manager->StopEffect(ended->Handle());
    EXPECT_FALSE(shown->ParSysCtrl()) << "nothing is requested inside the call";

    support::RunFrames(1);
    ASSERT_TRUE(shown->ParSysCtrl());
    EXPECT_TRUE(ControllerOf(shown)->awake);
    ASSERT_EQ(Showing().size(), 1U) << "the ended effect's template is back in its pool";
    EXPECT_EQ(Showing().front()->GetTransform().Parent(),
              engine::Handle<engine::Transform>(shown->GetTransform()));

    // With two requests sent a frame, shown and ended fill the first frame and later has to wait
    // for the second. The extra frame makes sure that its request was handled, so a missing
    // controller can only mean the delay.
    support::RunFrames(2);
    EXPECT_FALSE(later->ParSysCtrl()) << "a delayed spawn waits for its start";
    // Stands for the moment the effect starts: the handler does the spawn that was held back, and
    // the controller is there when the call returns.
    later->startHandler.CallIfSet();
    ASSERT_TRUE(later->ParSysCtrl());
    EXPECT_TRUE(ControllerOf(later)->awake);

    const auto templates = Loaders::AssetPoolLoader::GetPrefabPoolByName(manager->PoolName(), "looping.ab");
    // The limit is set to the number of instances already made, so the pool may not make another
    // one for the next request.
    templates->limitInstances = true;
    templates->limitAmount = templates->totalCount();
    const auto refused = Allocate();
    // Taken before the frame runs, because the refusal ends the effect.
    const int refused_handle = refused->Handle();
    Queue(refused, false);
    support::RunFrames(1);
    EXPECT_FALSE(IsLive(refused_handle)) << "its template pool is at its limit";
}

class PoolCulling : public EffectFixture {
protected:
    // The checker is a member and exists before this body runs, so its pace is set ahead of the
    // first frame. 45 differs from the 180 used in battle, which lets the tests tell the two paces
    // apart.
    PoolCulling() {
        checker->nomalCullTime = 45;
        support::RunFrames(1);
    }

    static int CullDelay() {
        return PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::Effects)
            ->CullDelayTimeForPrefabPool();
    }

    // The first value is the player's states now and the second the states before, both as bit
    // sets. The checker reacts to a change of the battle bit between them.
    static void StateChange(engine::Values states) {
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PLAYER_STATE_CHANGE, states);
    }

    engine::Handle<GameEffectPoolStateChecker> checker =
        engine::Node::Create("checker")->AddComponent<GameEffectPoolStateChecker>();
};

TEST_F(PoolCulling, BattleCullsTheEffectPoolOftenAndItsEndOrThePlayersRestoresThePace) {
    constexpr std::uint32_t kBattle = 32;
    // From 1 to 33: the battle bit appears while another state stays, so battle begins.
    StateChange({kBattle | 1U, 1U});
    EXPECT_EQ(CullDelay(), 180);
    EXPECT_FALSE(checker->InNormal());
    // From 36 to 32: only the other state ends. The battle bit is in both values, so the pace
    // stays.
    StateChange({kBattle, kBattle | 4U});
    EXPECT_EQ(CullDelay(), 180) << "still in battle";
    // A message without values must be tolerated; the one after it, from 32 to 0, ends the battle.
    StateChange({});
    StateChange({0U, kBattle});
    EXPECT_EQ(CullDelay(), 45);

    // Back into battle, so that the player's destruction has something to undo without any further
    // state change.
    StateChange({kBattle, 0U});
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PLAYER_DESTORYED);
    EXPECT_EQ(CullDelay(), 45);

    // A script may send the event with numbers that no state has: they are read by their low bits.
    StateChange({-1.0, 0U});
    EXPECT_EQ(CullDelay(), 180) << "-1 has every bit set";
    // 1e300 is a multiple of a very high power of two, so its low 32 bits are 0, and the NaN must
    // count as having no battle bit either. From nothing to nothing is no change, and the pace
    // stays at 180. A direct cast of such doubles to an integer is undefined in C++.
    StateChange({1e300, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(CullDelay(), 180);
    // The huge number again gives 0, while -1 gives a set battle bit for the states before, so
    // this reads as the end of a battle.
    StateChange({-1e300, -1.0});
    EXPECT_EQ(CullDelay(), 45);

    checker->poolName = "#Nowhere";
    checker->TestOften();
    EXPECT_TRUE(checker->InNormal()) << "no pool of that name: nothing changes";
}

// Bases are built in this order and destroyed in reverse, so the sandbox lives only while the
// fixture's manager does.
class EffectScripts : public EffectFixture, public support::LuaSandbox {};

TEST_F(EffectScripts, ScriptsPlayInTheWorldAndStopByMark) {
    const int handle =
        Eval<int>("EffectInterface.PlayEffect_World(1, {x = 1, y = 2, z = 3}, {x = 0, y = 90, z = 0}, 0)");
    // Handles of played effects are above 0. A missing row such as 404 gives 0, and an empty mark
    // gives -1, so a script can tell the cases apart.
    ASSERT_GT(handle, 0);
    engine::Handle<EffectObjectBase> effect;
    ASSERT_TRUE(manager->FindEffect(handle, effect));
    EXPECT_EQ(effect->GetTransform().Position(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(effect->GetTransform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(
        Eval<int>("EffectInterface.PlayEffect_World(404, {x = 1, y = 2, z = 3}, {x = 0, y = 0, z = 0}, 0)"),
        0);

    const auto window = engine::Node::Create("window");
    SetGlobal("window", engine::Handle<engine::Transform>(window->GetTransform()));
    EXPECT_EQ(Eval<int>("EffectInterface.PlayEffect_UIEXByMark('', 1, window, 'UI', 3)"), -1);
    const int marked = Eval<int>("EffectInterface.PlayEffect_UIEXByMark('intro', 1, window, 'UI', 3)");
    ASSERT_GT(marked, 0);
    // A nil list must end nothing, and in the list after it an unknown mark must not keep the next
    // one from being handled.
    RunLua("EffectInterface.StopEffectByMarkList(nil)");
    EXPECT_TRUE(IsLive(marked));
    RunLua("EffectInterface.StopEffectByMarkList({'other', 'intro'})");
    EXPECT_FALSE(IsLive(marked));

    // The later value for a layer replaces the earlier one, and a layer that was never set reads
    // as 0.
    RunLua("EffectInterface.SetDowloadEffectOfLayer(5, 12) EffectInterface.SetDowloadEffectOfLayer(5, 13)");
    EXPECT_EQ(Framework::EffectInterface::GetDowloadEffectOfLayer(5), 13);
    EXPECT_EQ(Framework::EffectInterface::GetDowloadEffectOfLayer(6), 0);
}

TEST_F(EffectScripts, ScriptsPlayOnTheGroundAndInWindowsAndEndWhatTheyPlayed) {
    // Reports an unknown handle and returns an empty result, as a lambda with a return value
    // cannot use ASSERT. Callers check the result before they use it.
    const auto effect_of = [this](int handle) {
        engine::Handle<EffectObjectBase> effect;
        EXPECT_TRUE(manager->FindEffect(handle, effect)) << handle;
        return effect;
    };
    // No ground here: the height is 0.
    const auto ground =
        effect_of(Eval<int>("EffectInterface.PlayEffect_WorldXZ(1, 4, 5, {x = 0, y = 0, z = 0}, 0)"));
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->GetTransform().Position(), engine::Vector3(4, 0, 5));

    const auto window = engine::Node::Create("window");
    // A scale other than 1 shows which space is used. The 2 given to PlayEffect_UI has to arrive
    // as the local scale, whatever the window's own 4.
    window->GetTransform().SetLocalScale(engine::Vector3(4));
    const engine::Handle<engine::Transform> frame(window->GetTransform());
    SetGlobal("window", frame);
    const auto in_window = effect_of(Eval<int>("EffectInterface.PlayEffect_UI(1, window, 2, 0, false)"));
    ASSERT_TRUE(in_window);
    EXPECT_EQ(in_window->GetTransform().Parent(), frame);
    EXPECT_EQ(in_window->GetTransform().LocalScale(), engine::Vector3(2));
    const auto sorted = effect_of(Eval<int>("EffectInterface.PlayEffect_UIEX(1, window, 'UI', 3)"));
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->GetTransform().Parent(), frame);
    // Keeping a world scale of 1 under a window of scale 4 would give a local scale of 0.25.
    EXPECT_EQ(sorted->GetTransform().LocalScale(), engine::Vector3(1)) << "not what keeping its place gave";
    const int marked = Eval<int>("EffectInterface.PlayEffect_UIByMark('tip', 1, window, 1, 0, false)");
    ASSERT_TRUE(effect_of(marked));
    RunLua("EffectInterface.StopEffectByMark('other')");
    EXPECT_TRUE(IsLive(marked));
    RunLua("EffectInterface.StopEffectByMark('tip')");
    EXPECT_FALSE(IsLive(marked));

    const auto player = engine::Node::Create("player")->AddComponent<GameLogic::PlayerAvatar>();
    player->ThisTransform().SetPosition({0, 5, 1});
    SetGlobal("player", player);
    const auto at_player =
        effect_of(Eval<int>("EffectInterface.PlayEffect_Player_Position(player, 1, 0, true)"));
    ASSERT_TRUE(at_player);
    EXPECT_EQ(at_player->GetTransform().Position(), engine::Vector3(0, 5, 1));
    const int following = Eval<int>("EffectInterface.PlayEffect_Player_Follow(player, 1, 0, true)");
    ASSERT_TRUE(effect_of(following));
    player->ThisTransform().SetPosition({2, 0, 3});
    // The follower is moved by frames and not by the player's own setter, so time has to pass
    // before its place is compared.
    support::RunFrames(2);
    support::ExpectNear(effect_of(following)->GetTransform().Position(), engine::Vector3(2, 0, 3));

    const int ground_handle = ground->Handle();
    // The handles are collected while the effects are live, for use after they have ended. The
    // marked effect is left out because it was stopped above.
    const std::vector<int> others = {in_window->Handle(), sorted->Handle(), at_player->Handle(), following};
    SetGlobal("ground", ground_handle);
    RunLua("EffectInterface.SleepEffect(ground, false)");
    // Sleeping only starts the controller's fade of 0.5 s, and the effect is destroyed after that.
    // One second covers it.
    support::RunFor(1);
    EXPECT_FALSE(IsLive(ground_handle));
    for (const int handle : others) {
        ASSERT_TRUE(IsLive(handle)) << handle;
    }
    RunLua("EffectInterface.StopAllEffect()");
    for (const int handle : others) {
        EXPECT_FALSE(IsLive(handle)) << handle;
    }
}

// The widgets lie below the effects and reach them through the manager's player and its objects' mark.
TEST_F(EffectScripts, WidgetsPlayEffectsAndKnowAnEffectsNode) {
    const auto slot = engine::Node::Create("slot")->AddComponent<CSGUI::CSUISkillSlot>();
    slot->GetTransform().SetPosition(engine::Vector3(5, 0, 0));
    slot->PlayEffect(kLooping);
    ASSERT_EQ(slot->GetTransform().ChildCount(), 1);
    const engine::Handle<EffectObject> shown =
        slot->GetTransform().Child(0)->GetNode().GetComponent<EffectObject>();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->GetNode().ActiveSelf());
    EXPECT_EQ(shown->GetTransform().Position(), engine::Vector3(5, 0, 0)) << "it keeps its local place";
    // No row has this id, so the slot must keep the one child it has.
    slot->PlayEffect(404);
    EXPECT_EQ(slot->GetTransform().ChildCount(), 1) << "no row, nothing played";

    shown->GetNode().AddComponent<CSGUI::SortOrderedRenderAgent>();
    EXPECT_EQ(CSGUI::SortOrderedRenderAgent::CurUIEffectObj, engine::Handle<engine::Node>(shown->GetNode()));
    const auto plain = engine::Node::Create("plain");
    // Marking it as UI does not help: a node without an effect object must not replace the effect
    // node remembered before.
    plain->AddComponent<CSGUI::SortOrderedRenderAgent>()->isUI = true;
    EXPECT_EQ(CSGUI::SortOrderedRenderAgent::CurUIEffectObj, engine::Handle<engine::Node>(shown->GetNode()));

    const auto window = engine::Node::Create("window")->AddComponent<CSGUI::CSGUIWindowLua>();
    window->TransformPrefabArray = {shown->GetTransform(), plain->GetTransform()};
    SetGlobal("window", window);
    // Indexes count from 0 here: 0 is the effect, 1 a node without an effect object, and 7 lies
    // past the two entries. The last two both have to give nil.
    EXPECT_TRUE(Eval<bool>("window:GetPrefabEffectObjectBase(0) ~= nil"));
    EXPECT_TRUE(Eval<bool>(
        "window:GetPrefabEffectObjectBase(1) == nil and window:GetPrefabEffectObjectBase(7) == nil"));
}

TEST_F(EffectScripts, ScriptsPlayOnACreatureAtItUnderItOrFollowingIt) {
    const auto who = engine::Node::Create("creature")->AddComponent<GameLogic::Creature>();
    engine::Transform& body = who->ThisTransform();
    body.SetPosition({4, 0, 2});
    // Turned away from the default, or comparing the forward vectors below would pass for an
    // effect that ignores the creature's rotation.
    body.SetRotation(engine::FromEuler({0, 90, 0}));
    SetGlobal("who", who);
    const auto effect_of = [this](int handle) {
        engine::Handle<EffectObjectBase> effect;
        EXPECT_TRUE(manager->FindEffect(handle, effect)) << handle;
        return effect;
    };
    // The parent of effects that are placed in the world and hang on nothing.
    const engine::Handle<engine::Transform> root = &GameEffectMgr::Root();

    // The flag reaches the scripts as a global, so the same calls run once with a pooled template
    // and once with a cloned one.
    for (const bool pooled : {true, false}) {
        SCOPED_TRACE(pooled ? "pooled" : "cloned");
        SetGlobal("pooled", pooled);
        const auto at =
            effect_of(Eval<int>("EffectInterface.PlayEffect_Creature_Position(who, 1, 0, pooled)"));
        ASSERT_TRUE(at);
        EXPECT_EQ(at->GetTransform().Position(), engine::Vector3(4, 0, 2));
        EXPECT_EQ(at->GetTransform().Parent(), root);

        // The last argument decides whether the effect is left behind: false keeps it a child of
        // the creature, while true in the next call takes over place and facing but puts it under
        // the root.
        const auto under = effect_of(
            Eval<int>("EffectInterface.PlayEffect_Creature_Transform(who, 1, 0, pooled, 'nohere', false)"));
        ASSERT_TRUE(under);
        EXPECT_EQ(under->GetTransform().Parent(), engine::Handle<engine::Transform>(&body))
            << "a missing hang point falls back on the creature";
        support::ExpectNear(under->GetTransform().Position(), engine::Vector3(4, 0, 2));
        support::ExpectNear(under->GetTransform().Forward(), body.Forward());

        const auto left = effect_of(
            Eval<int>("EffectInterface.PlayEffect_Creature_Transform(who, 1, 0, pooled, '', true)"));
        ASSERT_TRUE(left);
        EXPECT_EQ(left->GetTransform().Parent(), root);
        support::ExpectNear(left->GetTransform().Position(), engine::Vector3(4, 0, 2));
        support::ExpectNear(left->GetTransform().Forward(), body.Forward());
    }

    const auto follower = effect_of(Eval<int>("EffectInterface.PlayEffect_Creature_Follow(who, 1, 0, true)"));
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->GetTransform().Parent(), root) << "it follows without being a child";
    // All three coordinates change, so a follower that copies only part of the position is
    // noticed.
    body.SetPosition({-3, 1, 7});
    support::RunFrames(2);
    support::ExpectNear(follower->GetTransform().Position(), engine::Vector3(-3, 1, 7));

    EXPECT_EQ(Eval<int>("EffectInterface.PlayEffect_Creature_Follow(who, 404, 0, true)"), 0);
    EXPECT_EQ(Eval<int>("EffectInterface.PlayEffect_Creature_Position(nil, 1, 0, true)"), 0);

    const auto player = engine::Node::Create("player")->AddComponent<GameLogic::PlayerAvatar>();
    player->ThisTransform().SetPosition({0, 5, 1});
    SetGlobal("player", player);
    const auto on_player =
        effect_of(Eval<int>("EffectInterface.PlayEffect_Player_Transform(player, 1, 0, true, '', false)"));
    ASSERT_TRUE(on_player);
    EXPECT_EQ(on_player->GetTransform().Parent(),
              engine::Handle<engine::Transform>(&player->ThisTransform()));
}

class EffectScriptsOnAModel : public StateEffectFixture {};

TEST_F(EffectScriptsOnAModel, AnEffectHangsOnTheNamedPointOfTheCreaturesModel) {
    const auto who = engine::Node::Create("creature")->AddComponent<GameLogic::Creature>();
    // The model supplies the attachment points, so it has to be set before the effect asks for one
    // by name.
    who->SetActor(model);
    const engine::Handle<engine::Transform> head = model->GetAttachmentPoint("HP_HEAD", false);
    ASSERT_TRUE(head);
    // Calls the script function straight from C++, with the same arguments that a script would
    // pass.
    const int handle =
        Framework::EffectInterface::PlayEffect_Creature_Transform(who, kLooping, 0, true, "HP_HEAD", false);
    engine::Handle<EffectObjectBase> effect;
    ASSERT_TRUE(manager->FindEffect(handle, effect));
    EXPECT_EQ(effect->GetTransform().Parent(), head);
    support::ExpectNear(effect->GetTransform().Position(), head->Position());
}

TEST_F(EffectScripts, APreloadListKeepsWhatStaysLoadsWhatIsNewAndReleasesTheRest) {
    auto& loader = GameLogic::PreloadEffectAssetLoader::Instance();
    const auto pool = PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::Effects);
    RunLua("SceneInterface.PreloadEffectAssetList({1, 2})");
    Settle();
    EXPECT_THAT(loader.Preloaded(),
                ElementsAre(Pair(1, ElementsAre("looping.ab")), Pair(2, ElementsAre("timed.ab"))));
    const auto timed = pool->GetPrefabPool("timed.ab");
    ASSERT_TRUE(timed);
    // The count before the second list. Were the template loaded again, it would rise.
    const int spawned = timed->totalCount();

    // Against the first list, 1 is dropped, 2 stays, 4 is new and 404 has no row.
    RunLua("SceneInterface.PreloadEffectAssetList({2, 4, 404})");
    Settle();
    support::RunFrames(2);
    EXPECT_FALSE(pool->GetPrefabPool("looping.ab"));
    EXPECT_EQ(timed->totalCount(), spawned) << "a kept template is not loaded again";
    EXPECT_TRUE(pool->GetPrefabPool("cold.ab"));
    // Only what the latest list newly loaded is recorded: 2 was kept and is not repeated, and 404
    // leaves no entry.
    EXPECT_THAT(loader.Preloaded(), ElementsAre(Pair(4, ElementsAre("cold.ab"))));

    loader.LeaveGameState();
    support::RunFrames(2);
    EXPECT_FALSE(pool->GetPrefabPool("cold.ab"));
    EXPECT_THAT(loader.Preloaded(), IsEmpty());
}

}  // namespace
}  // namespace GameEffects::testing
