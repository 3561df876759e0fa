// The game server's messages along the client's own route: each packet waits in the receive queue as the
// connection leaves it there, and the network service hands it in a frame to the scripts' codec, which reads
// it by the sample's schema and gives its announcements to the entity manager, or else to the native handler
// that a service of the game registered for it. The entity manager spawns real creature kinds from the
// sample's tables on the sample's walk grid, and the map manager is there to take obstacles. Whatever the
// server sends, the client goes on. Each input starts with the main player entering the world and ends with
// every entity taken back, as when the player leaves it.
//
// Input: one byte that sets how many messages arrive in one frame, then messages: a byte that picks one of
// the ids that the client handles (past their number, two more bytes give the ids), a length byte and the
// body.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/modes/game_utility_control.h"
#include "chat/service/chat_interface.h"
#include "control/ai/ai_control.h"
#include "control/move_control.h"
#include "core/io/raw_file.h"
#include "core/loop/manager_root.h"
#include "creatures/drops/drop_object_interface.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "fuzz/native_messages.h"
#include "net/attributes/actor_attr.h"
#include "net/net_work_service.h"
#include "net/schema/announcements.h"
#include "net/schema/protocol_parser.h"
#include "net/schema/schema_source.h"
#include "net/transport/net_packet.h"
#include "net/transport/net_pool_manager.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/map_manager.h"
#include "script/facades/game_interface.h"
#include "server/body.h"
#include "skills/buffer_control.h"
#include "skills/skill_control.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/chat_views.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace {

/// The main player, as the sample's login announces it.
constexpr std::uint32_t kPlayerId = 1;
constexpr std::int64_t kPlayerHandle = 1000;
constexpr int kPlayerLevel = 30;

/// At most this many frames for the messages of one input to be dispatched.
constexpr int kMaxFrames = 64;
constexpr int kMaxMessagesPerFrame = 4;

/// The ids of the messages of the list.
template <class... Messages>
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, sizeof...(Messages)> IdsOf(
    fuzz::MessageList<Messages...> /*list*/) {
    return {std::pair{Messages::kSystem, Messages::kMessage}...};
}

constexpr auto kNativeIds = IdsOf(fuzz::NativeMessages{});

/// The sample's announcements of creatures, players and drops, and its login answers.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 6> kSchemaIds = {
    {{0, 2}, {0, 3}, {0, 4}, {15, 2}, {2, 1}, {2, 2}}};

/// The scripts take what the schema reads, and leave the creatures to the entity manager.
constexpr std::string_view kReceiver = R"(
  function OnRecvPacket(...)
    for i = 1, select("#", ...) do tostring(select(i, ...)) end
  end)";

/// The sample's field: a 20 by 20 walk grid, flat up to x 10 and then 0.2 higher for every cell.
void LoadTheField() {
    constexpr int kSize = 20;
    constexpr int kFlat = 10;
    constexpr float kRise = 0.2f;
    AStarPathFinder::ASNodeInfoList list{.unitLength = 1, .numCol = kSize, .numRow = kSize, .walkableNum = 0};
    for (int x = 0; x < kSize; ++x) {
        for (int z = 0; z < kSize; ++z) {
            list.nodeArray.push_back(
                {.x = x, .y = kRise * static_cast<float>(std::max(0, x - kFlat)), .z = z, .areaID = 1});
        }
    }
    ConfigData::RawFile file;
    file.StartWrite(kSize * kSize * 64);
    list.Write(file);
    const engine::ByteView written = file.Package();
    const engine::Bytes bytes(written.begin(), written.end());
    AStarPathFinder::GridMap::Instance().initAStar(&bytes);
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

class Client {
public:
    Client() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
        NetWorkUnit::CreateLooperForTest();
        const std::filesystem::path sample = TOLVANE_SAMPLE_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(sample / "game/config.ab/rawdata")) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".table.json")) {
                support::WriteTable(name.substr(0, name.size() - std::string_view(".table.json").size()),
                                    ReadText(entry.path()));
            }
        }
        m_folders.WriteData(
            "protocols.bytes",
            engine::AsText(NetWorkUnit::PackSchema(
                ReadText(sample / "game/config.ab/protocol/protocols.schema.json"), "schema")));
        support::WriteChatSettings(support::SettingsBytes(
            {{.channel = 0, .recv = {0}}, {.channel = 1, .recv = {1}}, {.channel = 4, .recv = {4}}}, 50, 2));
        m_lua.RunLua(kReceiver);
        NetWorkUnit::NetWorkProtocolParser::Instance().Init();
        NetWorkUnit::NetWorkProtocolParser::Instance().Load("protocols.bytes");

        const auto pools = engine::Node::Create("#Pools");
        pools->AddComponent<PoolSystem::EntityPool>();
        pools->AddComponent<PoolSystem::ContainerObjectPoolManager>();
        m_entities = engine::Node::Create("#EntityManager")->AddComponent<GameLogic::EntityManager>();
        NetWorkUnit::SetEntityHost(m_entities);
        m_entities->StartupApplication();
        SceneMap::MapManager::Create();
        LoadTheField();
        m_chat = engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::ChatInterface>();
        m_chat->StartupApplication();
        m_chat->InitialzeChannels();
        m_drops = engine::Node::Create("#Drops")->AddComponent<GameLogic::DropObjectInterface>();
        m_drops->StartupApplication();
        GameState::GameUtilityControl::Init();
        GameLogic::GameInterface::Instance().StartupApplication();
        GameState::SkillControl::Instance().StartupApplication();
        GameLogic::BufferControl::Instance().StartupApplication();
        GameState::AIControl::Instance().StartupApplication();
        GameState::MoveControl::Instance().StartupApplication();
    }

    /// As when the player enters the world: the main player stands on the field, registered.
    void Enter() {
        m_player = support::MakeMainPlayer(kPlayerId, kPlayerLevel, "me");
        m_player.record->set_handle(kPlayerHandle);
        m_player.creature->SetHandle(kPlayerHandle);
        m_entities->AddEntity(kPlayerHandle, m_player.creature);
    }

    /// Frames until every queued message has been dispatched.
    void Dispatch() {
        for (int frame = 0;
             frame < kMaxFrames && NetWorkUnit::NetPoolManager::Instance().RecvPacketSize() > 0; ++frame) {
            support::RunFrames(1);
        }
    }

    /// As when the player leaves the world.
    void Leave() {
        m_entities->KillAllEntities();
        if (m_player.creature) {
            engine::Destroy(engine::Handle<engine::Node>(&m_player.creature->GetNode()));
        }
        m_player = {};
        support::RunFrames(2);
        m_lua.Lua().Collect();
    }

private:
    support::GameFolders m_folders;
    support::LuaSandbox m_lua;
    engine::Handle<GameLogic::EntityManager> m_entities;
    engine::Handle<GameLogic::ChatInterface> m_chat;
    engine::Handle<GameLogic::DropObjectInterface> m_drops;
    support::MainPlayer m_player;
};

Client& TheClient() {
    static Client client;
    return client;
}

/// Reads the input from its front, and gives zeros past its end.
class Cursor {
public:
    explicit Cursor(engine::ByteView bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_offset >= m_bytes.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : m_bytes[m_offset++]; }
    std::string Text(std::size_t count) {
        count = std::min(count, m_bytes.size() - m_offset);
        std::string text(reinterpret_cast<const char*>(m_bytes.data()) + m_offset, count);
        m_offset += count;
        return text;
    }

private:
    engine::ByteView m_bytes;
    std::size_t m_offset = 0;
};

std::pair<std::uint8_t, std::uint8_t> IdsFrom(Cursor& input) {
    const std::size_t pick = input.Byte();
    if (pick < kNativeIds.size()) {
        return kNativeIds[pick];
    }
    if (pick < kNativeIds.size() + kSchemaIds.size()) {
        return kSchemaIds[pick - kNativeIds.size()];
    }
    const std::uint8_t system = input.Byte();
    return {system, input.Byte()};
}

void Queue(std::pair<std::uint8_t, std::uint8_t> ids, const std::string& body) {
    const std::string frame = server::Body(ids.first, ids.second).Raw(body).Frame();
    auto packet = std::make_unique<NetWorkUnit::NetPacket>();
    packet->UnPacket(engine::AsBytes(frame));
    NetWorkUnit::NetPoolManager::Instance().AddRecvPacket(std::move(packet));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Client& client = TheClient();
    client.Enter();
    Cursor input(engine::ByteView(data, size));
    const int per_frame = 1 + input.Byte() % kMaxMessagesPerFrame;
    int queued = 0;
    while (!input.AtEnd()) {
        const auto ids = IdsFrom(input);
        const std::uint8_t length = input.Byte();
        Queue(ids, input.Text(length));
        if (++queued % per_frame == 0) {
            client.Dispatch();
        }
    }
    client.Dispatch();
    client.Leave();
    return 0;
}
