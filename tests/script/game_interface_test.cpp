#include "script/facades/game_interface.h"

#include <gmock/gmock.h>

#include "config/models/player_avatar_model.h"
#include "core/loop/msg_dispatcher.h"
#include "net/attributes/actor_attr.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "net/transport/net_pool_manager.h"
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
    GameHandlers() {
        NetWorkUnit::CreateLooperForTest();
        GameInterface::StartupApplicationNetwork();
    }

    support::LogCapture m_log;
};

TEST_F(GameHandlers, ApplyTheMainPlayersChangesOnceItHasARecord) {
    const std::string level_to_9 = "\x00\x07\x01\x07\x09\x00\x00\x00"s;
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
    GameInterface& facade = GameInterface::Instance();
    std::vector<std::string> heard;
    const auto listen = [&](std::int64_t handle, const std::string& name) {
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

    facade.LeaveGameState();
    EXPECT_TRUE(facade.EntityEventListeners.empty());
}

TEST_F(GameHandlers, ReadEveryMessageAndLoseOnlyOneThatIsCutShort) {
    const std::string messages[] = {
        "\x00\x01"s + std::string(16, '\0'),    "\x00\x05"s + std::string(8, '\0'),
        "\x00\x06"s + std::string(9, '\0'),     "\x00\x08"s + std::string(16, '\0'),
        "\x00\x09"s + std::string(24, '\0'),    "\x00\x0F"s + std::string(12, '\0'),
        "\x00\x19"s + std::string(10, '\0'),    "\x00\x1B"s + std::string(21, '\0'),
        "\x00\x23"s + std::string(20, '\0'),    "\x00\x28"s + std::string(11, '\0'),
        "\x14\x0A\x01"s + std::string(4, '\0'), "\x14\x0B"s + std::string(5, '\0'),
        "\x1A\x0C"s + std::string(24, '\0'),
    };
    for (const std::string& message : messages) {
        Receive(message);
        support::RunFrames();
        Receive(message.substr(0, message.size() - 2));
        support::RunFrames();
    }
    EXPECT_EQ(m_log.Count("read excess"), std::ssize(messages));
    EXPECT_EQ(m_log.Count("Unhandled"), 0);
}

TEST_F(GameHandlers, AskForTheObstaclesWhenAMapHasLoadedAndSendTheirRequests) {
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

    using GameCore::GlobalEventType;
    GameCore::MsgDispatcher::SendMessage(GlobalEventType::ARPG_MAPLOAD_FINISH, {3, false, "done"});
    EXPECT_ANY_THROW(GameCore::MsgDispatcher::SendMessage(GlobalEventType::ARPG_MAPLOAD_FINISH, {3}));
    GameInterface::Req_JumpToServer(7);
    GameInterface::Instance().QuitApplication();
    GameCore::MsgDispatcher::SendMessage(GlobalEventType::ARPG_MAPLOAD_FINISH, {3, true, ""});
    GameInterface::Req_TransferToServer();

    const std::pair<int, int> expected[] = {{20, 10}, {0, 27}, {0, 14}};
    for (const auto& [system, message] : expected) {
        const server::Request request = peer->Receive();
        EXPECT_EQ(request.system, system);
        EXPECT_EQ(request.message, message);
    }
}

}  // namespace
}  // namespace GameLogic
