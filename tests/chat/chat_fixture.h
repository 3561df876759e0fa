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

namespace GameLogic::testing_chat {

/// Little-endian bytes of a data file.
class FileBytes {
public:
    FileBytes& Int(std::int32_t value) { return Raw(&value, sizeof value); }
    FileBytes& Float(float value) { return Raw(&value, sizeof value); }
    /// A 16-bit count, the bytes and a zero; the empty text is the count alone.
    FileBytes& Text16(std::string_view text) {
        const auto count = static_cast<std::uint16_t>(text.size());
        Raw(&count, sizeof count);
        if (count > 0) {
            m_bytes += text;
            m_bytes += '\0';
        }
        return *this;
    }
    /// A count in groups of seven bits, then the bytes.
    FileBytes& Text7(std::string_view text) {
        for (std::size_t rest = text.size();; rest >>= 7) {
            m_bytes += static_cast<char>((rest & 0x7F) | (rest > 0x7F ? 0x80 : 0));
            if (rest <= 0x7F) {
                break;
            }
        }
        m_bytes += text;
        return *this;
    }
    FileBytes& Color(float r, float g, float b, float a) { return Float(r).Float(g).Float(b).Float(a); }
    const std::string& Bytes() const { return m_bytes; }

private:
    FileBytes& Raw(const void* data, std::size_t count) {
        m_bytes.append(static_cast<const char*>(data), count);
        return *this;
    }
    std::string m_bytes;
};

struct ChannelRow {
    int channel = 0;
    int level = 0;
    int cdtime = 0;
    std::vector<int> recv;
    int maxBuf = 25;
};

inline void ChannelRowBytes(FileBytes& file, const ChannelRow& row) {
    file.Int(row.channel).Int(row.level).Int(0).Int(0).Int(row.cdtime).Int(static_cast<int>(row.recv.size()));
    for (const int channel : row.recv) {
        file.Int(channel);
    }
    file.Text16("").Color(1, 1, 1, 1).Color(1, 1, 1, 1).Text16("{0}").Color(1, 0, 0, 1).Color(0, 0, 0, 1);
    file.Text16("icon").Int(row.maxBuf);
}

inline std::string SettingsBytes(const std::vector<ChannelRow>& rows, int max_input, int max_emot) {
    FileBytes file;
    file.Int(1).Int(7).Int(70).Int(0).Int(static_cast<int>(rows.size()));
    for (const ChannelRow& row : rows) {
        ChannelRowBytes(file, row);
    }
    file.Int(max_input).Int(max_emot);
    return file.Bytes();
}

/// Keeps what it is handed.
class RecordingHandler final : public ChatHandlerBase {
public:
    void regEvent() override {}
    void unregEvent() override {}
    void OnRecvSystemMessage(const engine::Shared<SystemMessage>& message,
                             const std::string& /*name*/) override {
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
        ChatInterface::UnRegisterChatMessageHandlers(victim);
    }

    engine::Handle<ChatHandlerBase> victim;
    int calls = 0;
};

constexpr std::uint32_t kPlayerId = 777;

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
        if (ConfigData::RawDataConfig::s_RootPath.empty()) {
            ConfigData::RawDataConfig::s_RootPath = GameCore::GamePath::WritablePath();
        }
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
        ChatInterface::RegisterChatMessageHandlers(handler);
        ChatInterface::RegisterSystemMessageHandlers(handler);
        ChatInterface::InitSysShowPos({4, 5}, {1, 1}, {0x20, 0x20});
        SetPlayer(kPlayerId, 40);
    }

    static void WriteSettings(const std::string& bytes) {
        const std::string path =
            ConfigData::DataLoader::DiskPath(ConfigData::RawDataConfig::s_RootPath, ChatSettings::cDataPath);
        engine::CreateFolder(engine::Path(path).parent_path());
        engine::ReplaceFile(path, std::string_view(bytes));
    }

    void SetPlayer(std::uint32_t id, int level) {
        record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_id(static_cast<int>(id));
        record->set_level(level);
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
        player = engine::Node::Create("player")->AddComponent<Creature>();
        player->SetEntityAttr(record);
        player->SetEntityName("me");
        GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    }

    /// From the server, handled in the frames that follow.
    void FromServer(const auto& message) { m_peer->Send(server::Body(message)); }

    template <class Condition>
    void WaitFor(Condition condition) {
        ASSERT_TRUE(support::RunUntil(condition, 0));
    }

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
