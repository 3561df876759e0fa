#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/delegate.h"
#include "net/transport/net_error.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {

enum class NetStatus { NS_NONE, NS_CONNECT, NS_ENCRYREQ, NS_ENCRYACK, NS_COMMU };

/// One connection to the game server, from the handshake to its end. Its own thread receives, and queues
/// packets with the NetPoolManager; the main thread may take what waits on the socket itself. Every member is
/// for the main thread.
class NetTCP {
public:
    /// Each is called on the thread that noticed the event, and none after Disconnect has returned.
    struct Callbacks {
        std::function<void()> on_connected;
        std::function<void()> on_communicated;
        /// Precedes every error.
        std::function<void()> on_disconnect;
        std::function<void(const NetErrorEvent&)> on_error;
    };

    /// Bytes since the process began. Both wrap.
    static inline std::atomic<std::int32_t> S_DOWNLOADED = 0;
    static inline std::atomic<std::int32_t> S_UPLOADED = 0;
    /// The last measured latency, in seconds.
    static inline std::uint32_t S_LATENCY = 0;
    /// How long the server may stay silent before the connection ends with NS_RET_RECV_END_ERROR. Read when
    /// each receive begins.
    static inline std::chrono::milliseconds s_RECV_TIMEOUT{300000};
    /// Hears (-1, null) when a connection starts, and (0, packet) before a packet is dispatched.
    static inline engine::Delegate<void(int flag, const NetPacket* packet)> LogPacket;

    explicit NetTCP(Callbacks callbacks);
    /// Closes the socket without a callback.
    ~NetTCP();

    /// To a numeric address. False when it failed at once. A connection that has ended cannot start again.
    bool Connect(const std::string& address, int port);
    void Disconnect();
    /// Blocks for up to a second. False before the handshake is over, and after the end.
    bool SendSync(PacketPtr packet);
    /// Queues, in order, the frames of what has arrived and not been read yet, so that a dispatch need not
    /// wait for the receiving thread to be scheduled. Does nothing while that thread reads, before the
    /// handshake is over, after the end and while the backlog is full.
    void ReceiveWaiting();

    NetStatus State() const;
    /// Whether the socket is connected.
    bool Status() const { return State() != NetStatus::NS_NONE; }
    const std::string& Address() const { return m_address; }
    int Port() const { return m_port; }

private:
    class Link;

    std::unique_ptr<Link> m_link;
    std::string m_address;
    int m_port = 0;
};

}  // namespace NetWorkUnit
