/*
 * Speaks the server's side of a framed TCP protocol. Listener passes an accepted socket to a
 * Connection, which owns it and closes it. Handshake has to run before Receive, because it settles
 * the key that unmasks the checks in a frame's header. Socket failures and broken rules on a
 * Connection end in Expect, which throws.
 */
#include "server/connection.h"

#include <stdexcept>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {
namespace {

// Counts for a single recv or send, not for a whole message; one that times out returns -1, which
// Expect turns into an exception.
constexpr timeval kPatience{.tv_sec = 30, .tv_usec = 0};
constexpr std::size_t kMaxPreamble = 256;
constexpr std::uint32_t kMaxBody = 32768;
constexpr std::size_t kHeaderLength = 12;
constexpr int kOn = 1;

void Expect(bool holds, const char* problem) {
    if (!holds) {
        throw std::runtime_error(problem);
    }
}

/// CRC-16/KERMIT.
std::uint16_t Check(std::string_view bytes) {
    unsigned crc = 0;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0x8408 is the polynomial 0x1021 with its bits reversed, since the low bit goes
            // first.
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0x8408 : crc >> 1;
        }
    }
    return static_cast<std::uint16_t>(crc);
}

bool IsReadable(int socket, std::chrono::milliseconds wait) {
    pollfd readable{.fd = socket, .events = POLLIN, .revents = 0};
    // A hang-up also counts as readable, so the read that follows reports it. A timeout (0) and an
    // error (-1) both give false.
    return ::poll(&readable, 1, static_cast<int>(wait.count())) > 0;
}

}  // namespace

Connection::Connection(int socket, Constants constants) : m_socket(socket), m_constants(constants) {
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &kOn, sizeof kOn);
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
}

Connection::~Connection() {
    ::close(m_socket);
}

void Connection::Handshake(std::uint32_t salt, std::string_view behind_salt) {
    while (!m_preamble.ends_with("\r\n\r\n")) {
        Expect(m_preamble.size() < kMaxPreamble, "the preamble does not end");
        // One byte at a time, so that nothing behind the blank line is swallowed: the client's
        // salt comes next.
        m_preamble += Read(1);
    }
    const auto client_salt = BodyReader(Read(sizeof salt)).Get<std::uint32_t>();
    Write(Body().Put(salt).Raw(behind_salt).Bytes());
    // The sum wraps at 32 bits. Salts 5 and 3 with the default addend give 6 + 1797073381 =
    // 1797073387. The key itself is not sent; the client proves it with a check over its four
    // bytes.
    m_key = (salt ^ client_salt) + m_constants.key_addend;
    const auto key_check = BodyReader(Read(sizeof(std::uint16_t))).Get<std::uint16_t>();
    Expect(key_check == Check(Body().Put(m_key).Bytes()), "the client has another key");
}

bool Connection::HasInput(std::chrono::milliseconds wait) const {
    return IsReadable(m_socket, wait);
}

Request Connection::Receive() const {
    BodyReader header(Read(kHeaderLength));
    const auto tag = header.Get<std::uint32_t>();
    const auto length = header.Get<std::uint32_t>();
    // Unmasked, the high half is the header's check and the low half the body's: 0x12345678 splits
    // into 0x1234 and 0x5678.
    const std::uint32_t checks = header.Get<std::uint32_t>() ^ m_key;
    const auto body_check = static_cast<std::uint16_t>(checks);
    // Tested before the body is read, since Read allocates the full length up front.
    Expect(tag == 0xCCEE && length <= kMaxBody, "that is no frame");
    // The header's check covers 12 bytes, with head_sum standing where the check itself would be.
    Expect(checks >> 16 == Check(Body().Put(tag, length, body_check, m_constants.head_sum).Bytes()),
           "the header check is wrong");

    BodyReader body(Read(length));
    // Taken before the first Get, while Rest still returns the whole body, ids included.
    Expect(body_check == Check(body.Rest()), "the body check is wrong");
    // Braces evaluate from left to right, so the ids are read in wire order before the reader
    // moves on with the remaining fields.
    return {body.Get<std::int32_t>(), body.Get<std::uint8_t>(), body.Get<std::uint8_t>(), std::move(body)};
}

void Connection::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. Without MSG_NOSIGNAL, a client
        // that has gone could end the process with SIGPIPE.
        const ssize_t count = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        Expect(count > 0, "the client takes no more");
        bytes.remove_prefix(count);
    }
}

std::string Connection::Read(std::size_t count) const {
    std::string bytes(count, '\0');
    for (std::size_t done = 0; done < count;) {
        const ssize_t received = ::recv(m_socket, bytes.data() + done, count - done, 0);
        Expect(received > 0, "the client sends no more");
        done += received;
    }
    return bytes;
}

Listener::Listener(int port, Constants constants)
    : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), m_constants(constants) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &kOn, sizeof kOn);
    if (::bind(m_socket, generic, size) != 0 || ::listen(m_socket, SOMAXCONN) != 0 ||
        ::getsockname(m_socket, generic, &size) != 0) {
        // Saved first, as close may overwrite errno. The destructor does not run when a
        // constructor throws, so the socket is closed here.
        const int error = errno;
        ::close(m_socket);
        throw std::system_error(error, std::generic_category(), "listening on port " + std::to_string(port));
    }
    // getsockname has replaced a requested port 0 with the one the system picked.
    m_port = ntohs(address.sin_port);
}

Listener::~Listener() {
    ::close(m_socket);
}

std::unique_ptr<Connection> Listener::Accept(std::chrono::milliseconds wait) const {
    // Polling first keeps accept4 from blocking when nobody comes; a failed accept gives null too.
    const int socket = IsReadable(m_socket, wait) ? ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    return socket >= 0 ? std::make_unique<Connection>(socket, m_constants) : nullptr;
}

}  // namespace server
