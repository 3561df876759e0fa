/*
 * Gives network tests two ways in: Connect and Accept carry bytes over a local socket and its
 * handshake, while Queue and Deliver put a parsed packet straight into the receive pool. Running
 * frames then lets the client handle what came in, and the outcome shows in the Lua table `got` or
 * in the captured log. The network manager and the pool are singletons, so their state is shared
 * beyond one fixture object.
 */
#pragma once

#include <gmock/gmock.h>

#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "net/schema/schema_source.h"
#include "net/transport/net_pool_manager.h"
#include "server/connection.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace NetWorkUnit {

using server::Body;
using support::RunFrames;
using support::RunUntil;
using testing::HasSubstr;

/// The network as start-up wires it, a server to talk to, and scripts that keep what they receive in `got`.
class NetFixture : public support::GameFixture, public support::LuaSandbox {
protected:
    NetFixture() {
        CreateLooperForTest();
        // The count is taken with select('#'), because the length operator is not dependable once
        // nil is among the arguments.
        RunLua("got = {} function OnRecvPacket(...) got[#got + 1] = {n = select('#', ...), ...} end");
    }

    void LoadSchema(std::string_view json) {
        WriteData("protocols.bytes", engine::AsText(PackSchema(json, "schema")));
        RunLua("NetworkHelper.InitNetWorkProtocolParser('protocols.bytes')");
    }

    void Connect(std::string_view behind_salt = {}) {
        m_network.Connect("127.0.0.1", m_listener.Port());
        Accept(behind_salt);
    }

    void Accept(std::string_view behind_salt = {}) {
        m_peer = m_listener.Accept(std::chrono::seconds(30));
        engine::Require(m_peer).Handshake(77, behind_salt);
        // ASSERT_TRUE returns from this helper alone, so the calling test carries on after a
        // failed handshake.
        ASSERT_TRUE(RunUntil(
            [&] { return m_network.SocketState() == NetworkManager::eSocketHelperState::eCommunication; }));
    }

    static PacketPtr PacketOf(const Body& body) {
        auto packet = std::make_unique<NetPacket>();
        packet->UnPacket(engine::AsBytes(body.Frame()));
        return packet;
    }

    /// As if it had been received.
    static void Queue(const Body& body) { NetPoolManager::Instance().AddRecvPacket(PacketOf(body)); }

    static void Deliver(const Body& body) {
        Queue(body);
        RunFrames();
    }

    NetworkManager& m_network = NetworkManager::Instance();
    support::LogCapture m_log;
    server::Listener m_listener;
    std::unique_ptr<server::Connection> m_peer;
};

// Body::Put takes a field's width from the argument's type, so the cast picks the size; U8(-1)
// gives 255.
constexpr std::uint8_t U8(int number) {
    return static_cast<std::uint8_t>(number);
}
constexpr std::uint16_t U16(int number) {
    return static_cast<std::uint16_t>(number);
}

}  // namespace NetWorkUnit
