/*
 * Runs small action trees written as JSON and checks what leaves them: a game message, a window
 * load, a packet, a script event or a value in a shared variable. A test registers its tree under
 * a name, starts it through a manager, steps frames and then looks at the receiving end. Some
 * receivers are process-wide, such as the message dispatcher and the main player hook, so a test
 * that installs a callback there takes it out again before it ends.
 */
#include <chrono>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/runtime/action_shared_variables.h"
#include "actions/runtime/main_player.h"
#include "camera/story/story_system.h"
#include "core/loop/msg_dispatcher.h"
#include "creature_nodes_fixture.h"
#include "engine/scene/node.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "server/connection.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum ActionStatus;

constexpr int kEvent = 900;

using MessageNodes = CreatureNodes;

// A message not marked for completion goes out when the sequence reaches it, and a stopped run
// sends it only with must_send. One marked for completion waits until the run is over, whether it
// finished or was stopped. The whole list is compared, so a second send in one run would fail too.
TEST_F(MessageNodes, AGameMessageIsSentOnceInARunWhereItsFlagsSay) {
    const struct {
        bool on_complete_only;
        bool must_send;
        bool stopped;
        std::vector<std::string> heard;
    } cases[] = {
        {false, false, false, {"running 7"}}, {false, false, true, {}},
        {false, true, false, {"running 7"}},  {false, true, true, {"stopped 7"}},
        {true, false, false, {"ended 7"}},    {true, false, true, {"stopped 7"}},
    };
    for (const auto& c : cases) {
        const std::string tree = fmt::format("{}{}", c.on_complete_only, c.must_send);
        // The message comes after a wait of a tenth of a second.
        AddRoots(
            {{tree, support::ActionNode("Sequence", fmt::format(R"("children": [
            {{"kind": "WaitMs", "slots": ["local"], "locals": [{{"slot": 0, "int": 100}}]}},
            {{"kind": "SendGameMessage", "data": [{{"int": {}}}, {{"int": 7}}, {{"bool": {}}}, {{"bool": {}}}]}}])",
                                                                kEvent, c.on_complete_only, c.must_send))}});
        const auto manager = Play(tree);
        bool stopping = false;
        std::vector<std::string> heard;
        // The stopping flag is tested first because it marks sends made inside DisableAction
        // itself. Otherwise the runner's state decides: a send while it is enabled is "running",
        // one after it has been switched off is "ended".
        const GameCore::MsgDispatcher::EventHandler listener = [&](const engine::Values& args) {
            const char* when = stopping                                      ? "stopped"
                               : manager->CurrentActionRunner()->IsEnabled() ? "running"
                                                                             : "ended";
            heard.push_back(fmt::format("{} {}", when, args.at(0).ToString()));
        };
        GameCore::MsgDispatcher::AddEventListener(kEvent, listener);
        if (c.stopped) {
            // One frame is too short for the wait to pass, so the sequence has not reached the
            // message node when the run is stopped.
            support::RunFrames(1, kStep);
            stopping = true;
            manager->DisableAction();
            stopping = false;
        } else {
            EXPECT_GT(FramesToFinish(manager), 0);
        }
        // The listener refers to this iteration's locals, so it has to leave the dispatcher before
        // they go out of scope.
        GameCore::MsgDispatcher::RemoveEventListener(kEvent, listener);
        EXPECT_EQ(heard, c.heard) << tree << (c.stopped ? " stopped" : " reached");
    }
}

TEST_F(MessageNodes, AUIMessageForTheCompletionOnlyOpensItsWindowWhenTheRunnerCompletes) {
    // The first flag holds the message back until completion. The idle node after it keeps the
    // sequence running, so that DisableAction is what ends it.
    AddNode("banner", "Sequence", R"("children": [
        {"kind": "SendUIMessage", "data": [{"bool": true}, {"bool": false}, {"string": "UIBossBorn_Drake"},
         {"bool": true}, {"bool": false}, {"vector4": [0.2, 1.5, 0.3, 0.5]}, {"float": 1}], "slots": ["#N1"]},
        {"kind": "Idle"}])");
    const auto manager = Play("banner");
    manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::N_N1), 3);
    // The test has no such bundle, so the failed load in the log is the sign that the window was
    // asked for. The logged path has the window's name in lower case.
    const auto loads = [&] { return m_log.Count("no file found ui/windows/bossborn/uibossborn_drake.ab"); };
    support::RunFrames(5);
    EXPECT_EQ(loads(), 0);
    manager->DisableAction();
    support::RunFrames(5);
    EXPECT_EQ(loads(), 1);
}

TEST_F(MessageNodes, AServerMessageGoesOutBareWithTheLowBytesOfItsIds) {
    NetWorkUnit::CreateLooperForTest();
    // The listener must already have its port when the client connects, and the handshake can
    // follow only once the peer has been accepted.
    const server::Listener listener;
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    network.Connect("127.0.0.1", listener.Port());
    const std::unique_ptr<server::Connection> peer = listener.Accept(std::chrono::seconds(30));
    ASSERT_TRUE(peer);
    peer->Handshake(77);
    ASSERT_TRUE(support::RunUntil([&] {
        return network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eCommunication;
    }));

    // 258 is 0x0102, so its low byte 2 goes out as the system id, while 5 fits in a byte and stays
    // 5.
    AddNode("tell", "SendServerMessage", R"("data": [{"int": 258}, {"int": 5}, {"bool": true}])");
    const auto manager = Play("tell");
    EXPECT_EQ(FramesToFinish(manager, 1), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    support::RunFrames(1);
    const server::Request request = peer->Receive();
    EXPECT_EQ(request.system, 2);
    EXPECT_EQ(request.message, 5);
    EXPECT_THAT(request.fields.Rest(), IsEmpty());
}

// Losing the message does not fail the node, so a tree goes on without a server. ElementsAre also
// demands that this is the only warning.
TEST_F(MessageNodes, WithoutAConnectionAServerMessageIsDroppedWithAWarning) {
    AddNode("tell", "SendServerMessage", R"("data": [{"int": 1}, {"int": 5}, {"bool": true}])");
    const auto manager = Play("tell");
    EXPECT_EQ(FramesToFinish(manager, 1), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Success);
    EXPECT_THAT(m_log.Warnings(), ElementsAre("server message (1, 5) is dropped: there is no connection"));
}

// The hit is told as event 1 and the kick as event 2. With both flags set there are two separate
// calls, the hit first, and the comparison depends on that order.
TEST_F(MessageNodes, ACommandHitTellsTheMainCommandOfTheHitTheKickOrBoth) {
    const struct {
        bool hit;
        bool kick;
        std::vector<std::string> calls;
    } cases[] = {
        {true, false, {"event 1 0"}},
        {false, true, {"event 2 0"}},
        {true, true, {"event 1 0", "event 2 0"}},
    };
    for (const auto& c : cases) {
        const std::string tree = fmt::format("hit {} {}", c.hit, c.kick);
        AddNode(tree, "OnCommandHit",
                fmt::format(R"("data": [{{"bool": {}}}, {{"bool": {}}}])", c.hit, c.kick));
        const auto creature = MakeCreature();
        const auto manager = PlayOn(creature, tree);
        EXPECT_EQ(FramesToFinish(manager, 1), 1);
        EXPECT_EQ(creature->calls, c.calls) << tree;
    }
}

// The node does not send to the creature it runs on but goes through the main player hook. The
// trees run on fresh creatures, while the event lands in the script of another one.
TEST_F(MessageNodes, AnAIManagerEventReachesTheMainPlayersScriptAndNothingWithoutAPlayer) {
    // The script options bind only the last callback, the one for AI manager events.
    support::WriteTable(
        "entityscriptoptions",
        fmt::format(R"([{{"id": {}, "events": [false, false, false, false, false, false, false, false, false,
            false, false, false, false, false, false, true]}}])",
                    static_cast<int>(MakeCreature()->EntityType())));
    support::LuaSandbox lua;
    const auto script = lua.Eval<engine::lua::Table>(
        R"({heard = {}, OnAIManagerEvent = function(self, flag) self.heard[#self.heard + 1] = tostring(flag) end})");
    const auto player = MakeCreature();
    // The creature and the global name share one Lua table, so what the callback appends to heard
    // can be read back through the global.
    player->SetLuaTable(script);
    lua.SetGlobal("player", script);
    const auto heard = [&] { return lua.Eval<std::string>("table.concat(player.heard, ', ')"); };

    AddNode("ai", "OnAIManagerEvent", R"("data": [{"bool": true}])");
    EXPECT_EQ(FramesToFinish(PlayOn(MakeCreature(), "ai"), 1), 1);
    EXPECT_EQ(heard(), "");

    // The hook is static and its lambda holds a copy of the player pointer. It is cleared right
    // after the run so that later tests start without a main player.
    ActionMainPlayer::s_player = [player] { return engine::Handle<GameLogic::Creature>(player); };
    EXPECT_EQ(FramesToFinish(PlayOn(MakeCreature(), "ai"), 1), 1);
    ActionMainPlayer::s_player = nullptr;
    EXPECT_EQ(heard(), "true");
}

TEST_F(MessageNodes, AFindWritesTheActiveObjectOfTheNameOrNone) {
    const engine::Handle<engine::Node> lamp = engine::Node::Create("lamp", engine::Node::Create("street"));
    constexpr int kFound = static_cast<int>(ActionSharedVariables::G_STORE_VALUE0);
    AddNode("find", "Find", R"("slots": ["#NAME0", "#STORE_VALUE0"])");
    const struct {
        const char* name;
        engine::Handle<engine::Node> found;
    } cases[] = {{"street/lamp", lamp}, {"lamp", lamp}, {"nowhere", nullptr}};
    for (const auto& c : cases) {
        const auto manager = AddManager();
        manager->SetRootAction("find");
        manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::S_NAME0), std::string(c.name));
        // The result slot starts out holding the lamp, so the case "nowhere" passes only if the
        // node overwrites it with null.
        manager->SetSharedVariable(kFound, GameObjectRef(lamp));
        manager->EnableAction();
        EXPECT_EQ(FramesToFinish(manager, 1), 1);
        EXPECT_EQ(manager->CurrentActionRunner()->GetSharedVariable<GameObjectRef>(kFound), c.found)
            << c.name;
    }
}

TEST_F(MessageNodes, ATagLookupAppendsEveryActiveObjectOfTheTagToTheListItIsGiven) {
    const engine::Handle<engine::Node> street = engine::Node::Create("street");
    const engine::Handle<engine::Node> first = engine::Node::Create("first", street);
    const engine::Handle<engine::Node> second = engine::Node::Create("second", street);
    const engine::Handle<engine::Node> dark = engine::Node::Create("dark", street);
    for (const auto& lamp : {first, second, dark}) {
        lamp->SetTag("lamp");
    }
    // This node carries the tag as well, but while inactive it must not turn up in the result.
    dark->SetActive(false);
    constexpr int kList = static_cast<int>(ActionSharedVariables::G_STORE_VALUE0);
    AddNode("lamps", "FindGameObjectsWithTag", R"("slots": ["#TAG0", "#STORE_VALUE0"])");
    // The list starts with one entry, street, and both runs are handed the same list. Each run
    // appends the two active lamps without clearing the list or skipping duplicates, which makes 1
    // + 2 + 2 = 5 entries.
    const GameObjectList list = engine::MakeShared<std::vector<GameObjectRef>>(1, street);
    for (int run = 0; run < 2; ++run) {
        const auto manager = AddManager();
        manager->SetRootAction("lamps");
        manager->SetSharedVariable(static_cast<int>(ActionSharedVariables::S_TAG0), std::string("lamp"));
        manager->SetSharedVariable(kList, list);
        manager->EnableAction();
        EXPECT_EQ(FramesToFinish(manager, 1), 1);
    }
    EXPECT_THAT(*list, ElementsAre(street, first, second, first, second));

    // With no list in the slot the node has nowhere to append, and it still succeeds.
    const auto without_list = AddManager();
    without_list->SetRootAction("lamps");
    without_list->SetSharedVariable(static_cast<int>(ActionSharedVariables::S_TAG0), std::string("lamp"));
    without_list->EnableAction();
    EXPECT_EQ(FramesToFinish(without_list, 1), 1);
    EXPECT_EQ(without_list->CurrentActionStatus(), ActionStatus::Success);
}

TEST_F(MessageNodes, ATrainWithoutAMapFailsAndGivesTheTravelScreenBack) {
    AddNode("travel", "Sequence",
            R"("children": [{"kind": "JumpOpen", "data": [{"bool": true}, {"bool": true}]},
        {"kind": "OnTrain", "slots": ["local", "local", "#TRAIN_ID0", "#TRAIN_STATION_ID0"]}])");
    const auto manager = Play("travel");
    GameLogic::StorySystem& story = GameLogic::StorySystem::Instance();
    // The first frame opens the travel screen and leaves the sequence unfinished. The next one
    // brings the train's failure, which has to take the screen down again or it would stay up.
    support::RunFrames(1);
    EXPECT_TRUE(story.mIsShowJumpBlockUI);
    EXPECT_EQ(FramesToFinish(manager, 1), 1);
    EXPECT_EQ(manager->CurrentActionStatus(), Failure);
    EXPECT_FALSE(story.mIsShowJumpBlockUI);
    EXPECT_THAT(m_log.Errors(), Contains("No Configure TrainServerCenter "))
        << "the overlay's bundle is missing too";
}

}  // namespace
}  // namespace ActionSystem::testing
