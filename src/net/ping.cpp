/*
 * Measures the round trip to an address with one ICMP echo and hands the outcome to a callback.
 * SystemPing sends its echo as it is constructed, and a routine on the manager root then polls it
 * until an answer or the time limit ends the wait. The routine gets its sender from a replaceable
 * factory and knows it only as an IPing. An address that does not parse, a socket that is refused
 * and an echo that gets lost all look like silence, which ends as "timeout".
 */
#include "net/ping.h"

#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/ip_icmp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "core/loop/manager_root.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace NetWorkUnit {
namespace {

/// An ICMP echo over a datagram socket, for which the kernel matches the answer and notes when it came.
class SystemPing final : public IPing {
public:
    explicit SystemPing(const std::string& address) {
        // Takes a literal address only, so the constructor does not block on a name lookup.
        const addrinfo numeric{.ai_flags = AI_NUMERICHOST, .ai_socktype = SOCK_DGRAM};
        addrinfo* host = nullptr;
        if (::getaddrinfo(address.c_str(), nullptr, &numeric, &host) == 0) {
            SendEcho(*host);
            ::freeaddrinfo(host);
        }
    }
    SystemPing(const SystemPing&) = delete;
    SystemPing& operator=(const SystemPing&) = delete;

    ~SystemPing() override {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }

    std::optional<float> Poll() override {
        icmphdr answer{};
        timeval arrived{};
        // The stamp is asked for after the receive, since the kernel gives the time of the packet
        // last handed to this socket.
        if (m_socket < 0 || ::recv(m_socket, &answer, sizeof answer, MSG_DONTWAIT) <= 0 ||
            ::ioctl(m_socket, SIOCGSTAMP, &arrived) != 0) {
            return std::nullopt;
        }
        timeval trip{};
        timersub(&arrived, &m_sent, &trip);
        return static_cast<float>(trip.tv_sec) * 1000 + static_cast<float>(trip.tv_usec) / 1000;
    }

private:
    void SendEcho(const addrinfo& host) {
        const bool is_v6 = host.ai_family == AF_INET6;
        m_socket =
            ::socket(host.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, is_v6 ? +IPPROTO_ICMPV6 : IPPROTO_ICMP);
        if (m_socket < 0) {
            return;
        }
        // Asking once makes the kernel stamp what arrives from now on.
        ::ioctl(m_socket, SIOCGSTAMP, &m_sent);
        ::gettimeofday(&m_sent, nullptr);
        // Identifier and checksum stay zero: for a socket of this kind the kernel fills them in.
        icmphdr echo{};
        echo.type = is_v6 ? ICMP6_ECHO_REQUEST : ICMP_ECHO;
        ::sendto(m_socket, &echo, sizeof echo, MSG_DONTWAIT, host.ai_addr, host.ai_addrlen);
    }

    int m_socket = -1;
    timeval m_sent{};
};

struct PingSource {
    PingFactory start = [](const std::string& address) { return std::make_unique<SystemPing>(address); };
};

// The strings come by value, since the routine outlives the call that started it.
engine::Routine Ping_Impl(std::string address, float tick, float timeout, PingCallback callback) {
    const float start = engine::Time::Real();
    std::unique_ptr<IPing> ping = engine::Immortal<PingSource>().start(address);
    std::string result = address;
    std::optional<float> time = ping->Poll();
    while (!time) {
        co_await (tick > 0 ? engine::Seconds(tick) : engine::NextFrame());
        // Tested before the poll. With a tick of 1 and a timeout of 2.5, it polls at about 0, 1
        // and 2 seconds and reports a timeout of about 3.
        if (const float passed = engine::Time::Real() - start; passed > timeout) {
            result = "timeout";
            time = passed;
        } else {
            time = ping->Poll();
        }
    }
    ping.reset();
    callback.CallIfSet(address, result, *time);
}

}  // namespace

void SetPingFactory(PingFactory factory) {
    // Pings under way keep the object they started with.
    engine::Immortal<PingSource>().start = std::move(factory);
}

void Ping(const std::string& address, float tick, float timeout, PingCallback callback) {
    using GameCore::ManagerRoot;
    ManagerRoot::GetRoot()->GetComponent<ManagerRoot>()->StartRoutine(
        Ping_Impl(address, tick, timeout, std::move(callback)));
}

}  // namespace NetWorkUnit
