/*
 * Connects the client's network manager to a listener on the same machine, accepts that connection
 * as the peer and completes the handshake, so a constructed server is ready for traffic.
 */
#include "support/game/loopback_server.h"

#include <chrono>
#include <stdexcept>

#include "net/network_manager.h"
#include "support/engine/frames.h"

namespace support {

namespace {

/// A salt of the server's, any but 0.
constexpr std::uint32_t kServerSalt = 77;

}  // namespace

ConnectedServer::ConnectedServer() {
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    // The listener is a member, so it exists before this body runs and its port is known.
    network.Connect("127.0.0.1", m_listener.Port());
    m_peer = m_listener.Accept(std::chrono::seconds(30));
    if (!m_peer) {
        throw std::runtime_error("the client did not connect");
    }
    m_peer->Handshake(kServerSalt);
    if (!RunUntil([&] {
            return network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eCommunication;
        })) {
        throw std::runtime_error("the handshake did not end");
    }
}

}  // namespace support
