/*
 * Sets up a running chat service for tests, with known channels, a main player, a network peer and
 * a handler that records what it receives. The constructor writes the settings, starts the
 * service, registers the recording handler and then makes the player. Tests send messages through
 * the peer or call the service, run frames until a condition holds, and look at the handler's
 * lists or at the service's buffers.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chat/records/chat_context.h"
#include "chat/service/chat_handler_base.h"
#include "chat/service/chat_interface.h"
#include "chat/settings/chat_settings.h"
#include "config/table/raw_data_collection.h"
#include "control/player/player_avatar_control.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "engine/io/files.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/chat_messages.h"
#include "net/net_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/game/chat_views.h"

namespace GameLogic::testing_chat {

using support::ChannelRow;
using support::FileBytes;
using support::SettingsBytes;

/// Keeps what it is handed.
class RecordingHandler final : public ChatHandlerBase {
public:
    // Both hooks stay empty because the fixture registers this handler itself, so tests decide
    // what it hears.
    void regEvent() override {}
    void unregEvent() override {}
    void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                             const std::string& /*name*/) override {
        // Keeps the shared record and not a copy, so a test can compare identity and sees later
        // changes to it.
        notices.push_back(message);
    }
    void OnRecvChatMessage(const engine::Shared<ChatStruct>& message, const std::string& /*name*/) override {
        messages.push_back(message);
    }

    std::vector<engine::Shared<SystemMessage>> notices;
    std::vector<engine::Shared<ChatStruct>> messages;
};

/// Takes its victim out of the chat handlers when a message comes.
class UnregisteringHandler final : public ChatHandlerBase {
public:
    void regEvent() override {}
    void unregEvent() override {}
    void OnRecvSystemMessage(const engine::Shared<SystemMessage>& /*message*/,
                             const std::string& /*name*/) override {}
    void OnRecvChatMessage(const engine::Shared<ChatStruct>& /*message*/,
                           const std::string& /*name*/) override {
        ++calls;
        // The removal happens in the middle of a delivery, so the service's handler list changes
        // while it is in use. The victim has to be set by the test, and it may be this handler or
        // another one.
        ChatInterface::UnRegisterChatMessageHandlers(victim);
    }

    engine::Handle<ChatHandlerBase> victim;
    int calls = 0;
};

constexpr std::uint32_t kPlayerId = 777;

// Only id and name vary; the other fields are fixed, so tests can expect server 3, level 50, job 2
// and icon 4.
inline Messages::ChatPlayerInfoStruct Sender(std::int32_t id, std::string name = "someone") {
    return {
        .ActorID = id, .ServerID = 3, .ActorName = std::move(name), .ActorLevel = 50, .Job = 2, .Icon = 4};
}

/// The chat service with channels 0 (system), 1 (world, 5 s cool-down, 25 kept), 4 (private), 6 (map, level
/// 30) and 10 (customer service); input of 50 units and 2 emoticons; a main player of level 40 named "me";
/// and the network of start-up with a server to talk to.
class ChatFixture : public NetWorkUnit::NetFixture {
protected:
    ChatFixture() {
        // The settings are written before the service starts, so start-up and channel set-up find
        // these rows and not others.
        WriteSettings(SettingsBytes({{.channel = 0, .recv = {0}},
                                     {.channel = 1, .cdtime = 5, .recv = {1}},
                                     {.channel = 4, .recv = {4}, .maxBuf = 50},
                                     {.channel = 6, .level = 30, .recv = {6}},
                                     {.channel = 10, .recv = {10}}},
                                    50, 2));
        service = engine::Node::Create("#GameModeManager")->AddComponent<ChatInterface>();
        service->StartupApplication();
        service->InitialzeChannels();
        handler = engine::Node::Create("ChatWindow")->AddComponent<RecordingHandler>();
        // Chat messages and system messages have separate registrations, and the recorder needs
        // both to fill its two lists.
        ChatInterface::RegisterChatMessageHandlers(handler);
        ChatInterface::RegisterSystemMessageHandlers(handler);
        // The three lists run in parallel: types 4 and 5 each get the value 1 and the position
        // mask 0x20. Tests that need other positions call this again.
        ChatInterface::InitSysShowPos({4, 5}, {1, 1}, {0x20, 0x20});
        SetPlayer(kPlayerId, 40);
    }

    static void WriteSettings(const std::string& bytes) { support::WriteChatSettings(bytes); }

    // May be called again to change id or level. Record and creature are replaced together, so
    // they describe the same player.
    void SetPlayer(std::uint32_t id, int level) {
        const support::MainPlayer made = support::MakeMainPlayer(id, level, "me");
        record = made.record;
        player = made.creature;
    }

    /// From the server, handled in the frames that follow.
    void FromServer(const auto& message) { m_peer->Send(server::Body(message)); }

    template <class Condition>
    void WaitFor(Condition condition) {
        // A failed assertion returns from this helper only. The calling test carries on, so its
        // later checks may fail as well.
        ASSERT_TRUE(support::RunUntil(condition, 0));
    }

    // Lists the ids in buffer order, so a test can tell by index which message a window has
    // reached.
    std::vector<std::uint32_t> Ids(int channel) {
        std::vector<std::uint32_t> ids;
        for (const auto& message : service->GetPublicChatMessageList(channel).Items()) {
            ids.push_back(message->id);
        }
        return ids;
    }

    engine::Handle<ChatInterface> service;
    engine::Handle<RecordingHandler> handler;
    engine::Shared<NetWorkUnit::actor_attr> record;
    engine::Handle<Creature> player;
};

}  // namespace GameLogic::testing_chat
