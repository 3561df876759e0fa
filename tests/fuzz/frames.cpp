// The game server's byte stream: frames cut however the bytes arrive, each offered to the script codec by the
// message schema and else read by the native codecs, announcements and attribute changes included. The frames
// of each chunk reach the codecs as the main thread gets them: in one batch, loaded in turn into one packet.
//
// Input: one byte that sets the size of the chunks the stream arrives in, and by being odd that an entity
// manager is there to take announcements, then the stream itself.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/loop/manager_root.h"
#include "engine/base/log.h"
#include "fuzz/native_messages.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/message_io.h"
#include "net/net_work_service.h"
#include "net/schema/announcements.h"
#include "net/schema/protocol_parser.h"
#include "net/schema/schema_source.h"
#include "net/transport/frame_batch.h"
#include "net/transport/frame_parser.h"
#include "net/transport/net_packet.h"
#include "net/transport/net_pool_manager.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace {

using namespace NetWorkUnit;

// Every type, condition and kind of announcement that the schema knows. Structures that loop or nest widely
// are left out: the decoder's bound on them holds, but makes each such input take a good part of a second.
constexpr std::string_view kSchema = R"({
  "variables": [{"id": 50, "name": "stat", "fields": [{"type": "Int"}, {"type": "Float"}]}],
  "structs": {"recv": [
    {"id": 1, "name": "item", "fields": [{"name": "id", "type": "Int"}, {"type": "Short"}, {"type": "String"}]},
    {"id": 2, "name": "self", "fields": [{"type": "UChar"}, {"type": "Struct", "struct": "self"}]},
    {"id": 3, "name": "empty"},
    {"id": 10001, "name": "one", "fields": [{"type": "Int"}, {"type": "UChar"}, {"type": "String"}]},
    {"id": 10003, "name": "two", "fields": [{"type": "UInt64"}, {"type": "Array", "of": "UShort", "count": 3}]}]},
  "attributes": {"recv": [{"id": 1, "name": "actor", "fields": [{"type": "Int", "slot": 0},
    {"type": "String", "slot": -301}]}]},
  "lookups": {"monster": [{"id": 7, "type": "Int"}, {"id": 9, "type": "Int64"}, {"id": 11, "type": "Float"}],
              "actor": [{"id": 8, "type": "UInt64"}, {"id": 7, "type": "Int"}, {"id": 12, "type": "String"}],
              "dropitem": [{"id": 7, "type": "UChar"}]},
  "systems": [
    {"id": 3, "recv": [
      {"id": 1, "fields": [{"type": "Int64"}, {"type": "UChar", "count": 1}, {"type": "Array", "struct": "item"},
                           {"type": "String"}, {"type": "Int"}, {"type": "Bool"}]},
      {"id": 2, "fields": [{"type": "Int"}, {"type": "Char", "when": "compare"},
                           {"type": "Int", "when": "switch", "args": [-1, 1, 3]}]},
      {"id": 3, "fields": [{"type": "Int", "when": "compare"}, {"type": "UChar", "when": "greater", "args": [0]},
                           {"type": "UChar", "when": "less", "args": [9]}, {"type": "UChar", "when": "notIn", "args": [4]},
                           {"type": "UChar", "when": "in", "args": [5, 6]}, {"type": "UChar", "when": "equal", "args": [5]}]},
      {"id": 4, "fields": [{"type": "UShort", "count": 1}, {"type": "Array", "of": "Int"},
                           {"type": "Array", "struct": "stat", "count": 2}, {"type": "Array", "of": "String"}]},
      {"id": 5, "fields": [{"type": "Struct", "struct": "self"}]},
      {"id": 8, "fields": [{"type": "UInt"}, {"type": "UInt64"}, {"type": "Float"}, {"type": "Short"},
                           {"type": "UShort"}, {"type": "Char"}, {"type": "None"}, {"type": "Int64"}]}]},
    {"id": 15, "recv": [{"id": 2, "name": "dropitem", "fields": [{"type": "UChar", "slot": -3},
                                                                 {"type": "String", "slot": -2}]}]},
    {"id": 0, "recv": [
      {"id": 2, "name": "monster", "fields": [{"type": "UChar", "slot": -3},
        {"type": "Int64", "slot": -5, "when": "in", "testSlot": -3, "args": [1, 4]},
        {"type": "Float", "slot": 11}, {"type": "None", "end": true}]},
      {"id": 3, "name": "actor", "fields": [{"type": "Int64"}, {"type": "UShort"}, {"type": "None"},
        {"type": "String"}, {"type": "UChar", "slot": 7}, {"type": "UInt64", "slot": 8}]},
      {"id": 4, "name": "actor", "fields": [{"type": "Int64", "slot": -1}, {"type": "String", "slot": 12},
        {"type": "None", "end": true}]},
      {"id": 52, "name": "monster", "fields": [{"type": "Int64", "slot": -1}, {"type": "None", "end": true}]}]}]})";

/// The scripts look at every value they are given, as real ones would.
constexpr std::string_view kReceiver = R"(
  local function touch(value, depth)
    if type(value) == "table" and depth < 40 then
      for k, v in pairs(value) do touch(k, depth + 1) touch(v, depth + 1) end
    else
      tostring(value)
    end
  end
  function OnRecvPacket(...)
    for i = 1, select("#", ...) do touch(select(i, ...), 0) end
  end)";

/// Reads the packet as the one of these messages that has its ids, and applies attribute changes.
template <class... Received>
void ReadAnyOf(NetPacket& packet, NetWorkUnit::actor_attr& record, fuzz::MessageList<Received...> /*list*/) {
    const auto read = [&]<class M>(std::type_identity<M>) {
        if (packet.SysId != M::kSystem || packet.MsgId != M::kMessage) {
            return false;
        }
        const M message = ReadMessage<M>(packet);
        if constexpr (requires { message.changes; }) {
            record.OnAttributeChanged(message.changes);
        }
        return true;
    };
    (read(std::type_identity<Received>{}) || ...);
}

/// The messages that native code reads itself.
void ReadNatively(NetPacket& packet, NetWorkUnit::actor_attr& record) {
    ReadAnyOf(packet, record, fuzz::NativeMessages{});
}

/// Stands in for the entity manager, which takes some announcements from the scripts.
struct EntityHost final : engine::Object, IEntityHost {
    std::optional<std::int64_t> MainPlayerHandle() const override { return 42; }
    bool CanEntityCreate(const engine::Shared<actor_attr>& record) override {
        return record->handle() % 2 == 0;
    }
    void SpawnAndAddCreature(const engine::Shared<monster_attr>& record, int) override {
        (void)record->guid();
    }
};

class Client {
public:
    Client() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
        CreateLooperForTest();
        support::WriteTable("entityscriptoptions",
                            R"([{"id": 4, "createEntityInLua": true}, {"id": 1}, {"id": 22}])");
        m_folders.WriteData("protocols.bytes", engine::AsText(PackSchema(kSchema, "schema")));
        m_lua.RunLua(kReceiver);
        m_codec.Init();
        m_codec.Load("protocols.bytes");
        m_record->SetTypeLookup(std::make_shared<TypeLookup>(TypeLookup{
            {7, eDataType::Int}, {8, eDataType::UInt64}, {9, eDataType::Float}, {151, eDataType::Int64}}));
    }

    void SetHostPresent(bool present) { SetEntityHost(present ? &m_host : nullptr); }

    /// As the network service does: every waiting message in turn, loaded into the one packet.
    void DispatchWaiting() {
        while (NetPoolManager::Instance().GetRecvPacket(m_packet)) {
            engine::Guarded([&] {
                bool is_expensive = false;
                if (!m_codec.Parse(m_packet, is_expensive)) {
                    ReadNatively(m_packet, *m_record);
                }
            });
        }
    }

    /// As the game's frames do: lets go of what the scripts no longer hold, so that nothing piles up from
    /// one input to the next and what is left at the end of an input is a leak.
    void EndFrame() { m_lua.Lua().Collect(); }

private:
    EntityHost m_host;
    support::GameFolders m_folders;
    support::LuaSandbox m_lua;
    NetWorkProtocolParser& m_codec = NetWorkProtocolParser::Instance();
    engine::Shared<actor_attr> m_record = engine::MakeShared<actor_attr>();
    NetPacket m_packet;
};

Client& TheClient() {
    static Client client;
    return client;
}

}  // namespace

/// Before the first input, so that what the client keeps for good is not counted against it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheClient();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Client& client = TheClient();
    if (size == 0) {
        return 0;
    }
    const std::size_t chunk = 1 + data[0];
    client.SetHostPresent(data[0] % 2 == 1);
    const engine::ByteView stream(data + 1, size - 1);
    // The frames of each read cross as one batch, as from the receiving thread.
    FrameBatch batch;
    FrameParser parser;
    for (std::size_t start = 0; start < stream.size(); start += chunk) {
        parser.ProcessNetMsg(stream.subspan(start, std::min(chunk, stream.size() - start)), batch);
        NetPoolManager::Instance().AddRecvFrames(batch);
        client.DispatchWaiting();
        // No more than one incomplete frame is ever held.
        if (parser.HeldCount() > NetPacket::HEADER_LENGTH + 0xFFFF) {
            std::abort();
        }
    }
    client.EndFrame();
    return 0;
}
