#include "net/transport/net_tcp.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <poll.h>
#include <sys/socket.h>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "net/transport/encrypt.h"
#include "net/transport/frame_batch.h"
#include "net/transport/frame_parser.h"
#include "net/transport/net_pool_manager.h"

namespace NetWorkUnit {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The room of the receiving thread's read at first, and the least and the most it becomes. A read goes
/// into a batch that holds on to its room while its frames wait, so the room follows what the server sends.
constexpr std::size_t kReadRoom = 65536;
constexpr std::size_t kLeastReadRoom = 4096;
constexpr std::size_t MAX_RECV_BUFF = 262144;
/// The room of each read of the main thread, which reads at most MAX_RECV_BUFF at a dispatch: the news of a
/// crowd in a frame fits it, and a larger burst takes one read more for each room it fills.
constexpr std::size_t kMainReadRoom = 32768;
constexpr auto kSendTimeout = 1000ms;
constexpr auto kBacklogPause = 5ms;
/// How long the main thread waits for a read of the receiving thread to end, which takes some microseconds
/// unless that thread is kept from running; then the frame goes on, and its bytes come a frame later.
constexpr auto kReadWait = 1ms;
/// While the main thread has read at a dispatch within this time, the receiving thread rests away from the
/// socket and looks at it once a while; longer than a slow frame, short beside the server's time-out.
constexpr auto kMainReadsWithin = 50ms;

template <class T>
engine::ByteView BytesOf(const T& number) {
    return {reinterpret_cast<const std::uint8_t*>(&number), sizeof number};
}

/// Answers 0 or an errno value. It goes past asio, whose socket object belongs to the receiving thread and
/// whose blocking write knows no time-out.
int SendAll(int descriptor, engine::ByteView bytes) {
    const auto deadline = Clock::now() + kSendTimeout;
    while (!bytes.empty()) {
        const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            NetTCP::S_UPLOADED += static_cast<std::int32_t>(sent);
            bytes = bytes.subspan(sent);
            continue;
        }
        if (errno != EAGAIN && errno != EINTR) {
            return errno;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd writable{.fd = descriptor, .events = POLLOUT};
        if (left <= 0ms || ::poll(&writable, 1, static_cast<int>(left.count())) == 0) {
            return ETIMEDOUT;
        }
    }
    return 0;
}

}  // namespace

/// The socket and its thread. Whoever ends the link first reports it, and the main thread then waits for the
/// other, so nothing of an old connection can touch the next one's packets.
class NetTCP::Link {
public:
    explicit Link(Callbacks callbacks) : m_callbacks(std::move(callbacks)) {}
    ~Link() { End(); }

    /// Raises when the connect cannot even begin.
    void Start(const std::string& address, int port) {
        const asio::ip::tcp::endpoint server(asio::ip::make_address(address),
                                             engine::Narrow<std::uint16_t>(port));
        m_preamble = engine::Format("tgw_l7_forward\r\nHost:{0}:{1}\r\n\r\n", address, port);
        m_socket.open(server.protocol());
        m_socket.set_option(asio::ip::tcp::no_delay(true));
        m_descriptor = m_socket.native_handle();
        LogPacket.CallIfSet(-1, nullptr);
        m_socket.async_connect(server, [this](std::error_code error) { OnConnect(error); });
        m_thread = std::thread([this] { Run(); });
    }

    void Disconnect() {
        End();
        Notify(m_callbacks.on_disconnect);
    }

    void Fail(NetRet kind, int code, const std::string& message) {
        if (End()) {
            Notify(m_callbacks.on_disconnect);
            Notify(m_callbacks.on_error, NetErrorEvent(kind, code, message));
        }
    }

    /// A failure ends the link, since a part of a frame may have gone out.
    bool Send(engine::ByteView bytes) {
        std::unique_lock lock(m_descriptor_lock);
        const int error = SendAll(m_descriptor, bytes);
        lock.unlock();
        if (error != 0 && !m_ended) {
            const std::string message = std::generic_category().message(error);
            engine::LogError("SocketError code:{0}", SocketErrorName(error));
            engine::LogWarning("Send Error:{0}", message);
            Fail(NetRet::NS_RET_SEND_BEGIN_ERROR, 0, message);
        }
        return error == 0;
    }

    NetStatus State() const { return m_ended ? NetStatus::NS_NONE : m_state.load(); }
    bool HasEnded() const { return m_ended; }
    bool IsRunning() const { return m_thread.joinable() && !m_ended; }
    /// Constant from NS_COMMU on.
    const Encrypt& Encoder() const { return m_encrypt; }

private:
    template <class Callback, class... Args>
    static void Notify(const Callback& callback, const Args&... args) {
        if (callback) {
            callback(args...);
        }
    }

    /// True for the first caller.
    bool End() {
        const bool first = !m_ended.exchange(true);
        {
            // Under the lock, so that a thread about to rest sees the end first or hears of it.
            const std::lock_guard lock(m_rest_lock);
        }
        m_rest.notify_all();
        m_context.stop();
        if (!m_context.get_executor().running_in_this_thread() && m_thread.joinable()) {
            m_thread.join();
        }
        return first;
    }

    /// While the main thread reads the socket at each of its dispatches, this thread rests where the
    /// server's bytes do not wake it, and then does what has come due: a wait on the socket would cost a
    /// wake-up and a handover of the bytes to another core at every burst, for bytes that the next dispatch
    /// reads anyway. When the dispatches stop (a long load, a busy backlog), it waits on the socket again.
    void Run() {
        engine::Guarded([this] {
            while (!m_context.stopped()) {
                if (MainThreadReads()) {
                    std::unique_lock lock(m_rest_lock);
                    m_rest.wait_for(lock, kMainReadsWithin, [this] { return m_ended.load(); });
                    lock.unlock();
                    m_context.poll();
                } else {
                    m_context.run_one_for(kMainReadsWithin);
                }
            }
        });
        const std::lock_guard lock(m_descriptor_lock);
        m_descriptor = -1;
        // The link is over whatever these say.
        std::error_code ignored;
        std::ignore = m_socket.shutdown(asio::socket_base::shutdown_both, ignored);
        std::ignore = m_socket.close(ignored);
    }

    void OnConnect(std::error_code error) {
        if (error) {
            Fail(NetRet::NS_RET_CONNECT_END_ERROR, error.value(), error.message());
            return;
        }
        m_state = NetStatus::NS_CONNECT;
        Notify(m_callbacks.on_connected);
        m_state = NetStatus::NS_ENCRYREQ;
        if (SetSafe()) {
            RecvSalt();
        }
    }

    /// The gateway's preamble and the client's salt.
    bool SetSafe() {
        m_client_salt = static_cast<std::int32_t>(engine::Time::WallMilliseconds() / 1000);
        if (!Send(engine::AsBytes(m_preamble)) || !Send(BytesOf(m_client_salt))) {
            return false;
        }
        m_state = NetStatus::NS_ENCRYACK;
        return true;
    }

    /// Exactly the four bytes of the server's salt, however they arrive: what follows them is frames.
    void RecvSalt() {
        AwaitServer();
        asio::async_read(m_socket, asio::buffer(&m_server_salt, sizeof m_server_salt),
                         [this](std::error_code read_error, std::size_t count) {
                             if (Received(read_error, count)) {
                                 SendKeyCrc();
                             }
                         });
    }

    void SendKeyCrc() {
        m_encrypt.SetSelfSalt(m_server_salt);
        m_encrypt.SetTargetSalt(m_client_salt);
        m_encrypt.GenKey();
        if (Send(BytesOf(m_encrypt.GetKeyCRC()))) {
            m_state = NetStatus::NS_COMMU;
            Notify(m_callbacks.on_communicated);
            Receive();
        }
    }

    /// Reads until the socket is empty, then waits for more: a wait hears only of bytes that arrive after
    /// it begins, whoever reads them.
    void Receive() {
        if (NetPoolManager::Instance().HoldsOffReading()) {
            // What is not read stays with the server, which TCP slows down.
            m_silence.cancel();
            m_silence_armed = false;
            m_pause.expires_after(kBacklogPause);
            m_pause.async_wait([this](std::error_code) { Receive(); });
            return;
        }
        // The lock is taken for each read alone, so that a main thread that finds it held waits for one
        // read at most.
        for (ReadResult result = ReadResult::Full; result != ReadResult::Drained;) {
            {
                const std::lock_guard lock(m_receive_lock);
                if (result = Read(m_read_room, true); result == ReadResult::Ended) {
                    return;
                }
            }
            if (result == ReadResult::Full && NetPoolManager::Instance().IsBacklogFull()) {
                break;
            }
        }
        if (NetPoolManager::Instance().IsBacklogFull()) {
            Receive();
            return;
        }
        AwaitServer();
        m_socket.async_wait(asio::socket_base::wait_read, [this](std::error_code error) {
            if (!error) {
                Receive();
            } else if (error != asio::error::operation_aborted) {
                const std::lock_guard lock(m_receive_lock);
                engine::LogWarning("Recv Error:{0}", error.message());
                Fail(NetRet::NS_RET_RECV_END_ERROR, error.value(), error.message());
            }
        });
    }

    bool MainThreadReads() const {
        return m_state == NetStatus::NS_COMMU &&
               Clock::now() - Clock::time_point(Clock::duration(m_main_read_at.load())) < kMainReadsWithin;
    }

public:
    /// From the main thread: queues what the socket holds now, unless the backlog is full. When the
    /// receiving thread is reading, it waits for that read, which queues the bytes it took, for a moment at
    /// most, and then reads what is left. Errors and the end of the stream are left to the receiving thread.
    void ReceiveWaiting() {
        if (m_state != NetStatus::NS_COMMU || m_ended) {
            return;
        }
        m_main_read_at = Clock::now().time_since_epoch().count();
        if (NetPoolManager::Instance().IsBacklogFull()) {
            return;
        }
        const std::unique_lock lock(m_receive_lock, kReadWait);
        if (!lock.owns_lock() || m_ended) {
            return;
        }
        const std::lock_guard descriptor_lock(m_descriptor_lock);
        if (m_descriptor < 0) {
            return;
        }
        // Straight into the room, without asking first how much waits, which would be a system call of its
        // own at every dispatch. A read that fills its room is followed by another, up to what one dispatch
        // takes at most.
        for (std::size_t taken = 0; taken < MAX_RECV_BUFF && !NetPoolManager::Instance().IsBacklogFull();) {
            const std::size_t room = std::min(kMainReadRoom, MAX_RECV_BUFF - taken);
            if (Read(room, false) != ReadResult::Full) {
                return;
            }
            taken += room;
        }
    }

private:
    enum class ReadResult { Full, Drained, Ended };

    /// One read of up to `size` bytes, straight into the batch whose frames then go to the main thread.
    /// With m_receive_lock held, which also keeps the frames of a connection that has ended from being
    /// queued after its end. Only the receiving thread, which `may_end` the link, reports the end of the
    /// stream or an error.
    ReadResult Read(std::size_t size, bool may_end) {
        if (m_ended) {
            return ReadResult::Ended;
        }
        const ssize_t count = ::recv(m_descriptor, m_parser.Room(m_arrived, size).data(), size, MSG_DONTWAIT);
        if (count > 0) {
            m_heard_at = Clock::now().time_since_epoch().count();
            S_DOWNLOADED += static_cast<std::int32_t>(count);
            if (may_end) {
                FitReadRoom(size, static_cast<std::size_t>(count));
            }
            m_parser.Cut(m_arrived, static_cast<std::size_t>(count));
            NetPoolManager::Instance().AddRecvFrames(m_arrived);
            return static_cast<std::size_t>(count) == size ? ReadResult::Full : ReadResult::Drained;
        }
        if (!may_end) {
            return ReadResult::Drained;
        }
        if (count == 0) {
            Fail(NetRet::NS_RET_RECV_REMOTE_CLOSE, NetErrorEvent::kNoSocketError, "closed");
            return ReadResult::Ended;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return ReadResult::Drained;
        }
        if (errno == EINTR) {
            return ReadResult::Full;
        }
        const std::error_code error(errno, asio::error::get_system_category());
        engine::LogWarning("Recv Error:{0}", error.message());
        Fail(NetRet::NS_RET_RECV_END_ERROR, error.value(), error.message());
        return ReadResult::Ended;
    }

    /// After a read of `count` bytes into room for `size`: one that fills its room is followed by one with
    /// twice the room, as a flood needs, and one that takes little of it by one with half.
    void FitReadRoom(std::size_t size, std::size_t count) {
        constexpr std::size_t kLittle = 4;
        if (count == size) {
            m_read_room = std::min(2 * size, MAX_RECV_BUFF);
        } else if (count < size / kLittle) {
            m_read_room = std::max(size / 2, kLeastReadRoom);
        }
    }

    /// Starts over the time that the server has to send something. The timer is set again only when it runs
    /// out before that time or has to run out sooner: each setting costs system calls and a wake-up of the
    /// thread, and this runs at every receive.
    void AwaitServer() {
        m_silent_from = Clock::now() + s_RECV_TIMEOUT;
        if (!m_silence_armed || m_silence.expiry() > m_silent_from) {
            AwaitSilence();
        }
    }

    void AwaitSilence() {
        m_silence_armed = true;
        m_silence.expires_at(m_silent_from);
        m_silence.async_wait([this](std::error_code error) {
            if (error) {
                return;
            }
            // The server spoke meanwhile, or just as it ran out; the main thread's reads count too.
            m_silent_from = std::max(m_silent_from,
                                     Clock::time_point(Clock::duration(m_heard_at.load())) + s_RECV_TIMEOUT);
            if (Clock::now() < m_silent_from) {
                AwaitSilence();
                return;
            }
            const std::lock_guard lock(m_receive_lock);
            const std::string message = std::generic_category().message(ETIMEDOUT);
            engine::LogWarning("Recv Error:{0}", message);
            Fail(NetRet::NS_RET_RECV_END_ERROR, ETIMEDOUT, message);
        });
    }

    bool Received(std::error_code error, std::size_t count) {
        S_DOWNLOADED += static_cast<std::int32_t>(count);
        if (error == asio::error::eof) {
            Fail(NetRet::NS_RET_RECV_REMOTE_CLOSE, NetErrorEvent::kNoSocketError, "closed");
        } else if (error) {
            engine::LogWarning("Recv Error:{0}", error.message());
            Fail(NetRet::NS_RET_RECV_END_ERROR, error.value(), error.message());
        }
        return !error;
    }

    const Callbacks m_callbacks;
    std::atomic<NetStatus> m_state = NetStatus::NS_NONE;
    std::atomic<bool> m_ended = false;
    /// On the steady clock: the main thread's last dispatch that could read, and the last read of bytes.
    std::atomic<Clock::rep> m_main_read_at = 0;
    std::atomic<Clock::rep> m_heard_at = 0;
    /// Where the receiving thread rests while the main thread reads.
    std::mutex m_rest_lock;
    std::condition_variable m_rest;
    /// Keeps the socket from being closed under a send.
    std::mutex m_descriptor_lock;
    int m_descriptor = -1;

    // The thread's own, once it runs.
    std::string m_preamble;
    std::int32_t m_client_salt = 0;
    std::int32_t m_server_salt = 0;
    Encrypt m_encrypt{ProtocolConstants::FromAppConfig()};

    /// Held by whoever reads from the socket: the receiving thread, or the main thread when it finds bytes
    /// waiting at its dispatch, which spares it the wait for the other thread to be scheduled. One holder at
    /// a time keeps the frames in order.
    std::timed_mutex m_receive_lock;
    /// Of the receiving thread's next read.
    std::size_t m_read_room = kReadRoom;
    FrameParser m_parser;
    // The frames of one read go to the main thread together, so that the two threads seldom wait for each
    // other's lock.
    FrameBatch m_arrived;
    asio::io_context m_context{1};
    asio::ip::tcp::socket m_socket{m_context};
    asio::steady_timer m_pause{m_context};
    asio::steady_timer m_silence{m_context};
    /// When the server, silent since its last bytes, has been silent too long; and whether m_silence waits
    /// for that.
    Clock::time_point m_silent_from;
    bool m_silence_armed = false;

    std::thread m_thread;
};

NetTCP::NetTCP(Callbacks callbacks) : m_link(std::make_unique<Link>(std::move(callbacks))) {}

NetTCP::~NetTCP() = default;

bool NetTCP::Connect(const std::string& address, int port) {
    if (m_link->IsRunning() || m_link->HasEnded()) {
        return m_link->IsRunning();
    }
    m_address = address;
    m_port = port;
    try {
        m_link->Start(address, port);
        return true;
    } catch (const std::exception& error) {
        m_link->Fail(NetRet::NS_RET_CONNECT_BEGIN_ERROR, NetErrorEvent::kNoSocketError, error.what());
        return false;
    }
}

void NetTCP::Disconnect() {
    m_link->Disconnect();
}

bool NetTCP::SendSync(PacketPtr packet) {
    if (State() != NetStatus::NS_COMMU) {
        return false;
    }
    packet->Packet(m_link->Encoder());
    const bool sent = m_link->Send(packet->Package());
    NetPoolManager::Instance().RecycleNetPacket(std::move(packet));
    return sent;
}

void NetTCP::ReceiveWaiting() {
    m_link->ReceiveWaiting();
}

NetStatus NetTCP::State() const {
    return m_link->State();
}

}  // namespace NetWorkUnit
