#pragma once

#include <memory>

#include "server/connection.h"

namespace support {

/// A server on loopback with the network manager connected to it and past the handshake, so that what the
/// client sends arrives at `Peer()` and what `Peer()` writes is received by the client. The network manager
/// needs its service and the service loop's looper before this is made.
class ConnectedServer {
public:
    /// Runs frames until the connection talks; throws std::runtime_error when it does not within 30 seconds.
    ConnectedServer();

    server::Connection& Peer() { return *m_peer; }

private:
    server::Listener m_listener;
    std::unique_ptr<server::Connection> m_peer;
};

}  // namespace support
