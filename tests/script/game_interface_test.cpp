/*
 * Feeds raw message bodies to the game's network handlers and checks what GameInterface and the
 * entity listeners make of them. A body starts with a system byte and a message byte, then the
 * fields; Receive hands it over, and frames have to run before the result shows. Requests going
 * the other way are read from a real local connection, on which LatencyCheck follows the timeout
 * check from a request to its reply or to the report of a silent server.
 */
#include "script/facades/game_interface.h"

#include <gmock/gmock.h>

#include "app/modes/game_mode_manager.h"
#include "config/models/player_avatar_model.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "net/transport/net_pool_manager.h"
#include "net/transport/net_tcp.h"
#include "scene/loading/map_manager.h"
#include "server/connection.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/received_packet.h"

namespace GameLogic {
namespace {

using namespace std::string_literals;

using support::Receive;

class GameHandlers : public support::GameFixture {
protected:
    // StartupApplication is left to the tests that need it: one of them counts on a message that
    // nothing handles until it is called.
    GameHandlers() {
        NetWorkUnit::CreateLooperForTest();
        GameInterface::StartupApplicationNetwork();
        SceneMap::MapManager::Create();
    }

    /// It takes the messages of the entities other than the main player.
    static void StartEntityManager() {
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>()->StartupApplication();
    }

    support::LogCapture m_log;
};

TEST_F(GameHandlers, ApplyTheMainPlayersChangesOnceItHasARecord) {
    // System 0, message 7, one change, attribute 7, then 9 as four little-endian bytes. The s
    // suffix keeps the zero bytes; a plain literal would end at the first and give an empty
    // string.
    const std::string level_to_9 = "\x00\x07\x01\x07\x09\x00\x00\x00"s;
    // No record is set yet, so this first change has nowhere to go; the check of the log at the
    // end shows that it raises no error.
    Receive(level_to_9);
    support::RunFrames();

    const auto record = engine::MakeShared<NetWorkUnit::actor_attr>();
    record->SetTypeLookup(
        std::make_shared<NetWorkUnit::TypeLookup>(NetWorkUnit::TypeLookup{{7, NetWorkUnit::eDataType::Int}}));
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    Receive(level_to_9);
    support::RunFrames();
    EXPECT_EQ(record->level(), 9);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(GameHandlers, AListenerRecordHearsItsEntitysChangesUntilRemovedOrTheGameIsLeft) {
    StartEntityManager();
    GameInterface& facade = GameInterface::Instance();
    std::vector<std::string> heard;
    const auto listen = [&](std::int64_t handle, const std::string& name) {
        // The callback copies name, which is gone by the time a change arrives, but refers to
        // heard, so the listeners must be cleared before this test returns.
        facade.AddEntityEventListener(handle, 1,
                                      [&heard, name](int index, std::int32_t value, std::int32_t previous) {
                                          heard.push_back(name + ":" + std::to_string(index) + "=" +
                                                          std::to_string(value) + "<-" +
                                                          std::to_string(previous));
                                      },
                                      {}, {}, {});
        facade.EntityEventListeners.at(handle)->SetTypeLookup(std::make_shared<NetWorkUnit::TypeLookup>(
            NetWorkUnit::TypeLookup{{7, NetWorkUnit::eDataType::Int}}));
    };
    // Handle 42, one change: attribute 7 becomes 9.
    const std::string level_of_42_to_9 = "\x00\x06\x2A\0\0\0\0\0\0\0\x01\x07\x09\0\0\0"s;
    listen(42, "first");
    // The second listener for 42 is refused with a log line and the first stays, as heard shows
    // below.
    listen(42, "second");
    EXPECT_EQ(m_log.Count("AddEntityEventListener already listenered call remove first"), 1);
    listen(43, "other");
    Receive(level_of_42_to_9);
    support::RunFrames();
    EXPECT_THAT(heard, testing::ElementsAre("first:7=9<-9")) << "a first value is its own previous one";

    facade.RemoveEntityEventListener(42);
    Receive(level_of_42_to_9);
    support::RunFrames();
    EXPECT_EQ(heard.size(), 1u);

    // Handle 43 is still registered at this point, so the empty map shows that leaving drops the
    // listeners that nobody removed.
    facade.LeaveGameState();
    EXPECT_TRUE(facade.EntityEventListeners.empty());
}

TEST_F(GameHandlers, ReadEveryMessageAndLoseOnlyOneThatIsCutShort) {
    StartEntityManager();
    // The sizes have to fit what the handlers read. With two or more bytes to spare, the cut copy
    // would still be read whole and the count below would fall short.
    const std::string messages[] = {
        "\x00\x01"s + std::string(16, '\0'), "\x00\x06"s + std::string(9, '\0'),
        "\x00\x08"s + std::string(16, '\0'), "\x00\x09"s + std::string(24, '\0'),
        "\x00\x0F"s + std::string(12, '\0'), "\x00\x19"s + std::string(10, '\0'),
        "\x00\x1B"s + std::string(21, '\0'), "\x00\x23"s + std::string(20, '\0'),
        "\x00\x28"s + std::string(11, '\0'), "\x00\x31"s + std::string(4, '\0'),
    };
    for (const std::string& message : messages) {
        Receive(message);
        support::RunFrames();
        // A whole message logs nothing and its cut copy logs one read excess, so ten pairs give
        // ten. A failure that spoiled the next message would push the count higher.
        Receive(message.substr(0, message.size() - 2));
        support::RunFrames();
    }
    EXPECT_EQ(m_log.Count("read excess"), std::ssize(messages));
    EXPECT_EQ(m_log.Count("Unhandled"), 0);
}

TEST_F(GameHandlers, TheStartUpAlsoTakesThePetSkillAnswers) {
    const std::string refused = "\x22\x0F\x03"s + std::string(14, '\0');
    Receive(refused);
    support::RunFrames();
    // With the network alone started, nothing takes message 15 of system 34. The count runs on
    // through the test, so the same 1 after the second Receive means that one was handled.
    EXPECT_EQ(m_log.Count("Unhandled"), 1);
    GameInterface::Instance().StartupApplication();
    Receive(refused);
    support::RunFrames();
    EXPECT_EQ(m_log.Count("Unhandled"), 1);
    GameInterface::Instance().QuitApplication();
}

TEST_F(GameHandlers, SendTheirRequests) {
    GameInterface::Instance().StartupApplication();
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    const server::Listener listener;
    network.Connect("127.0.0.1", listener.Port());
    const auto peer = listener.Accept(std::chrono::seconds(30));
    ASSERT_TRUE(peer);
    peer->Handshake(77);
    ASSERT_TRUE(support::RunUntil([&] {
        return network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eCommunication;
    }));

    GameInterface::Req_ObstacleChange();
    GameInterface::Req_JumpToServer(7);
    GameInterface::Req_TransferToServer();

    // System and message of each request, in the order of the calls above, since the peer reads
    // them as they were sent.
    const std::pair<int, int> expected[] = {{20, 10}, {0, 27}, {0, 14}};
    for (const auto& [system, message] : expected) {
        const server::Request request = peer->Receive();
        EXPECT_EQ(request.system, system);
        EXPECT_EQ(request.message, message);
    }
}

class LatencyCheck : public GameHandlers {
protected:
    LatencyCheck() {
        GameInterface::Instance().StartupApplication();
        // In the game state the game-mode manager ticks the check every frame.
        engine::Node::Create("#GameModeManager")
            ->AddComponent<GameState::GameModeManager>()
            ->EnterGameState();
        NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
        network.SetOnSocketTimeoutDelegate([this](std::uint32_t, std::uint32_t, float, float real_timeout) {
            m_timeouts.push_back(real_timeout);
        });
        GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::EVT_PING_CHANGE,
                                                  [this](const engine::Values&) { ++m_ping_changes; });
        network.Connect("127.0.0.1", m_listener.Port());
        m_peer = m_listener.Accept(std::chrono::seconds(30));
        m_peer->Handshake(77);
        // EXPECT, because the fatal ASSERT macros return from the function and do not compile in a
        // constructor.
        EXPECT_TRUE(support::RunUntil([&] {
            return network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eCommunication;
        }));
    }

    /// The latency requests that have reached the server, with the time that each carries.
    std::vector<std::uint32_t> Requests() const {
        std::vector<std::uint32_t> times;
        // Reads until nothing has come for 200 ms, so a call takes at least that long in real time
        // and a later call gives just the newer requests.
        while (m_peer->HasInput(std::chrono::milliseconds(200))) {
            server::Request request = m_peer->Receive();
            EXPECT_EQ(std::pair(int{request.system}, int{request.message}), std::pair(0, 7));
            times.push_back(request.fields.Get<std::uint32_t>());
        }
        return times;
    }

    // Puts a latency answer in as if the server had sent it: message 49, then the echoed time as
    // four bytes in the host's order.
    static void Reply(std::uint32_t echoed) {
        std::string body = "\x00\x31"s;
        body.append(reinterpret_cast<const char*>(&echoed), sizeof echoed);
        Receive(body);
    }

    const server::Listener m_listener;
    std::unique_ptr<server::Connection> m_peer;
    std::vector<float> m_timeouts;
    int m_ping_changes = 0;
};

TEST_F(LatencyCheck, AReplyGivesThePingAndTheLatencyInWholeSeconds) {
    engine::Time::SetSimulatedWallClock(1'700'000'000'000);
    GameInterface::StartTimeoutCheck(6);
    ASSERT_TRUE(support::RunUntil([] { return GameInterface::WaitingForResponse; }));
    const std::vector<std::uint32_t> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    // The clock is set in milliseconds and the request carries seconds: 1,700,000,000 at the
    // start, and six more when the first tick comes.
    EXPECT_NEAR(sent[0], 1'700'000'006, 1);
    EXPECT_TRUE(GameInterface::WaitingForResponse);

    support::RunFor(0.25, 0.01);
    // The wall clock now reads half a second past the sent time, so an echo of two seconds earlier
    // is 2.5 s old and counts as 2. The ping still reads 250, as it follows the frames run since
    // the request and not this clock.
    engine::Time::SetSimulatedWallClock(std::int64_t{sent[0]} * 1000 + 500);
    Reply(sent[0] - 2);
    support::RunFrames(1, 0);
    EXPECT_NEAR(GameInterface::PingTime, 250, 1);
    EXPECT_EQ(GameInterface::ClientLatency, 2u);
    EXPECT_EQ(NetWorkUnit::NetTCP::S_LATENCY, 2u);
    EXPECT_FALSE(GameInterface::WaitingForResponse);
    EXPECT_EQ(m_ping_changes, 1);

    // A server clock ahead of ours gives a wrapped latency, kept as it is.
    Reply(sent[0] + 5);
    support::RunFrames(1, 0);
    // 0 minus 5 in 32 bits is 0xFFFFFFFB; the lower bound leaves room for the clock to move a
    // little.
    EXPECT_GT(GameInterface::ClientLatency, 0xFFFF0000u);
}

TEST_F(LatencyCheck, AServerThatSendsOtherPacketsIsAskedAgainAndNeverTimedOut) {
    GameInterface::StartTimeoutCheck(6);
    const std::string removal_of_nobody = "\x00\x05"s + std::string(8, '\0');
    // Twenty rounds of 3 s make 60 s, and a tick each 6 s asks once: 10 requests. No latency reply
    // comes; the other packets alone keep the server from counting as silent.
    for (int second = 0; second < 60; second += 3) {
        Receive(removal_of_nobody);
        support::RunFor(3);
    }
    EXPECT_EQ(Requests().size(), 10u);
    EXPECT_THAT(m_timeouts, testing::IsEmpty());
}

TEST_F(LatencyCheck, ASilentServerIsReportedOnEveryTickOnceRequestAndLastPacketAreOld) {
    GameInterface::StartTimeoutCheck(6);
    // Ticks at 6, 12, 18 and 24 s send the four requests. At 60 s the last of them is about 36 s
    // old and a report goes out, and 66, 72 and 78 s bring more.
    support::RunFor(80);
    // Requests go out while the last packet is younger than 30 s; then, once the last request is older than
    // that too, only reports, each six seconds, with the age of the last request.
    EXPECT_EQ(Requests().size(), 4u);
    ASSERT_GE(m_timeouts.size(), 3u);
    EXPECT_GT(m_timeouts[0], GameInterface::LatencyTimeout);
    EXPECT_NEAR(m_timeouts[1] - m_timeouts[0], 6, 0.1);
    EXPECT_TRUE(GameInterface::EnableTimoutCheck) << "the check goes on";

    GameInterface::StopTimeoutCheck();
    const std::size_t reported = m_timeouts.size();
    support::RunFor(12);
    EXPECT_EQ(m_timeouts.size(), reported);
    EXPECT_FALSE(GameInterface::WaitingForResponse);
}

TEST_F(LatencyCheck, AShorterIntervalShortensTheTickAndADisconnectionEndsTheCheck) {
    GameInterface::StartTimeoutCheck(2);
    // Ticks at 2, 4 and 6 s give three requests; the extra 0.1 s lets the third one happen.
    support::RunFor(6.1);
    Reply(0);
    support::RunFrames(1, 0);
    EXPECT_EQ(Requests().size(), 3u);

    NetWorkUnit::NetworkManager::Instance().Disconnect();
    support::RunFor(2.1);
    EXPECT_FALSE(GameInterface::EnableTimoutCheck);
    EXPECT_THAT(m_timeouts, testing::IsEmpty());
}

TEST_F(LatencyCheck, EnteringOrLeavingTheGameStateForgetsTheOutstandingRequest) {
    for (const auto change : {&GameInterface::EnterGameState, &GameInterface::LeaveGameState}) {
        // Set by hand, so that no request has to go out first.
        GameInterface::WaitingForResponse = true;
        (GameInterface::Instance().*change)();
        EXPECT_FALSE(GameInterface::WaitingForResponse);
    }
}

}  // namespace
}  // namespace GameLogic
