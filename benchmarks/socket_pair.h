#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvane::bench {

/// Two ends of a loopback connection.
class SocketPair {
public:
    SocketPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no loopback socket");
        }
        writer = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(writer, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            throw std::runtime_error("no loopback connection");
        }
        reader = accept(listener, nullptr, nullptr);
        close(listener);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
    ~SocketPair() {
        close(reader);
        close(writer);
    }

    int writer = -1;
    int reader = -1;
};

/// Receives frames on `reader` until `handle` has counted `wanted` messages: each frame is a 12-byte header,
/// whose bytes 4 to 7 hold the body's size, and the body, which `handle(body, size)` gets and answers with
/// the messages it held. `buffer` must hold the largest frame. False when the connection ended first.
template <class Handler>
bool ReceiveFrames(int reader, std::vector<std::uint8_t>& buffer, int wanted, Handler&& handle) {
    constexpr std::size_t kHeaderSize = 12;
    int received = 0;
    std::size_t filled = 0;
    while (received < wanted) {
        const ssize_t count = recv(reader, buffer.data() + filled, buffer.size() - filled, 0);
        if (count <= 0) {
            return false;
        }
        filled += static_cast<std::size_t>(count);
        std::size_t begin = 0;
        while (filled - begin >= kHeaderSize) {
            std::uint32_t size;
            std::memcpy(&size, buffer.data() + begin + 4, sizeof size);
            if (filled - begin < kHeaderSize + size) {
                break;
            }
            received += handle(buffer.data() + begin + kHeaderSize, size);
            begin += kHeaderSize + size;
        }
        std::memmove(buffer.data(), buffer.data() + begin, filled - begin);
        filled -= begin;
    }
    return true;
}

}  // namespace tolvane::bench
