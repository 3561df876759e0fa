// A message from the server to the scripts, against a bare socket read by hand. Both sides record the calls
// that reached the script's receiver in an iteration.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/bytes.h"
#include "engine/lua/state.h"
#include "figure.h"
#include "game.h"
#include "net/schema/protocol_parser.h"
#include "net/schema/schema_source.h"
#include "server/connection.h"
#include "socket_pair.h"
#include "support/game/game_fixture.h"
#include "support/game/loopback_server.h"

namespace tolvane::bench {
namespace {

/// Messages that the server sends at once, in one iteration.
constexpr int kMessagesPerIteration = 1000;
constexpr std::uint8_t kSystem = 7;
constexpr std::uint8_t kMessage = 3;

constexpr std::string_view kSchema = R"({
  "systems": [{"id": 7, "name": "bench", "recv": [{"id": 3, "name": "moved", "fields": [
    {"name": "handle", "type": "Int"}, {"name": "x", "type": "Int"},
    {"name": "speed", "type": "Float"}, {"name": "label", "type": "String"}]}]}]})";

constexpr std::string_view kReceiver = R"lua(
    received = 0
    function OnRecvPacket(system, message, handle, x, speed, label)
        received = received + 1
        last_label = label
    end
)lua";

/// The same frames for both sides: kMessagesPerIteration of them, back to back.
std::string Batch() {
    std::string batch;
    for (int i = 0; i < kMessagesPerIteration; ++i) {
        batch += server::Body(kSystem, kMessage).Put(i, 200 * i, 3.5f).Text("Grey Wolf").Frame();
    }
    return batch;
}

void PrepareScripts() {
    static const bool prepared = [] {
        Lua().Run(kReceiver, "receiver");
        return true;
    }();
    (void)prepared;
}

int Received() {
    return Lua().Globals().Get<int>("received");
}

/// The receiver's calls since `before`, an iteration's share, as the figure's work.
void RecordReceived(int before, const benchmark::State& state) {
    const auto iterations =
        static_cast<std::uint64_t>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    RecordWork(static_cast<std::uint64_t>(Received() - before) / iterations);
}

/// The network as start-up wires it, connected to a server on loopback, with the schema loaded.
server::Connection& Peer() {
    static const bool kLoaded = [] {
        Folders().WriteData("protocols.bytes", engine::AsText(NetWorkUnit::PackSchema(kSchema, "schema")));
        PrepareScripts();
        NetWorkUnit::NetWorkProtocolParser::Instance().Init();
        NetWorkUnit::NetWorkProtocolParser::Instance().Load("protocols.bytes");
        return true;
    }();
    (void)kLoaded;
    return Server().Peer();
}

void ClientReceives(benchmark::State& state) {
    server::Connection& peer = Peer();
    const std::string batch = Batch();
    const int before = Received();
    for (auto _ : state) {
        const int awaited = Received() + kMessagesPerIteration;
        peer.Write(batch);
        while (Received() < awaited) {
            RunFrame();
        }
    }
    RecordReceived(before, state);
}

template <class Number>
Number Take(const std::uint8_t*& at) {
    Number number;
    std::memcpy(&number, at, sizeof number);
    at += sizeof number;
    return number;
}

/// Decodes one body and calls the receiver with its fields. False when the body is not the message.
bool Dispatch(lua_State* thread, int receiver, const std::uint8_t* body, std::size_t size) {
    constexpr std::size_t kFixedSize = 2 + 4 + 4 + 4 + 2;
    if (size < kFixedSize) {
        return false;
    }
    const std::uint8_t* at = body;
    const auto system = Take<std::uint8_t>(at);
    const auto message = Take<std::uint8_t>(at);
    const auto handle = Take<std::int32_t>(at);
    const auto x = Take<std::int32_t>(at);
    const auto speed = Take<float>(at);
    const auto label_size = Take<std::uint16_t>(at);
    if (label_size + 1 > size - kFixedSize) {
        return false;
    }
    lua_rawgeti(thread, LUA_REGISTRYINDEX, receiver);
    lua_pushinteger(thread, system);
    lua_pushinteger(thread, message);
    lua_pushinteger(thread, handle);
    lua_pushinteger(thread, x);
    lua_pushnumber(thread, speed);
    lua_pushlstring(thread, reinterpret_cast<const char*>(at), label_size);
    if (lua_pcall(thread, 6, 0, 0) != 0) {
        lua_pop(thread, 1);
        return false;
    }
    return true;
}

void BareReceive(benchmark::State& state) {
    PrepareScripts();
    static SocketPair* const sockets = new SocketPair();
    const std::string batch = Batch();
    lua_State* thread = Lua().GetStack().Thread();
    lua_getglobal(thread, "OnRecvPacket");
    const int receiver = luaL_ref(thread, LUA_REGISTRYINDEX);

    std::vector<std::uint8_t> buffer(std::size_t{64} * 1024);
    const int before = Received();
    for (auto _ : state) {
        if (write(sockets->writer, batch.data(), batch.size()) != static_cast<ssize_t>(batch.size())) {
            state.SkipWithError("the write was cut short");
            break;
        }
        if (!ReceiveFrames(sockets->reader, buffer, kMessagesPerIteration,
                           [&](const std::uint8_t* body, std::uint32_t size) {
                               return Dispatch(thread, receiver, body, size);
                           })) {
            state.SkipWithError("the connection ended");
            return;
        }
    }
    luaL_unref(thread, LUA_REGISTRYINDEX, receiver);
    RecordReceived(before, state);
}

TOLVANE_FIGURE("packet-to-lua", 4, ClientReceives, BareReceive);

}  // namespace
}  // namespace tolvane::bench
