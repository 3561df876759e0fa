#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/body.h"

namespace server {

/// What the client has as "net.headSum" and "net.keyAddend".
struct Constants {
    std::uint16_t head_sum = 14972;
    std::uint32_t key_addend = 1797073381;
};

/// A message from the client.
struct Request {
    std::int32_t sequence = 0;
    std::uint8_t system = 0;
    std::uint8_t message = 0;
    BodyReader fields;
};

/// One client. Every call blocks, and throws std::runtime_error when the client has gone, stays silent for
/// half a minute or breaks the protocol.
class Connection {
public:
    Connection(int socket, Constants constants);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    /// Up to and including the client's key check. `behind_salt` goes out in one write with the salt.
    void Handshake(std::uint32_t salt, std::string_view behind_salt = {});
    const std::string& Preamble() const { return m_preamble; }

    void Send(const Body& body) const { Write(body.Frame()); }
    /// Whether Receive has something to read within that time. An end of the stream counts.
    bool HasInput(std::chrono::milliseconds wait) const;
    /// Verifies both checks of the frame.
    Request Receive() const;

    void Write(std::string_view bytes) const;
    std::string Read(std::size_t count) const;

private:
    int m_socket;
    Constants m_constants;
    std::string m_preamble;
    std::uint32_t m_key = 0;
};

/// A listening socket on the loopback address.
class Listener {
public:
    /// Port 0 picks a free one.
    explicit Listener(int port = 0, Constants constants = {});
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

    int Port() const { return m_port; }
    /// Null when nobody came in that time.
    std::unique_ptr<Connection> Accept(std::chrono::milliseconds wait) const;

private:
    int m_socket;
    int m_port = 0;
    Constants m_constants;
};

}  // namespace server
