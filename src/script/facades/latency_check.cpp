#include <algorithm>

#include "core/loop/msg_dispatcher.h"
#include "core/timing/unix_helper.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "net/messages/protocols.h"
#include "net/network_manager.h"
#include "net/transport/net_tcp.h"
#include "script/facades/game_interface.h"

// The facade's watch over the connection: a latency request at every tick, and a time-out report while the
// server stays silent.

namespace GameLogic {
namespace {

std::uint32_t UnixSeconds() {
    return engine::Truncate<std::uint32_t>(GameCore::UnixHelper::UnixTimestamp());
}

}  // namespace

void GameInterface::StartTimeoutCheck(float interval) {
    EnableTimoutCheck = true;
    TimeoutCheckInterval = interval;
}

void GameInterface::StopTimeoutCheck() {
    EnableTimoutCheck = false;
    WaitingForResponse = false;
}

void GameInterface::TimeoutCheckTick() {
    if (!EnableTimoutCheck) {
        return;
    }
    const float now = engine::Time::Real();
    if (now - TimeoutCheckStarted < TimeoutCheckInterval) {
        return;
    }
    TimeoutCheckStarted = now;
    Req_Latency();
}

void GameInterface::Req_Latency() {
    const NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    const float now = engine::Time::Real();
    if (WaitingForResponse) {
        if (now - network.LastRecvTime() < LatencyTimeout) {
            DOReq_Latency();
        } else if (now - LastLatencySendGameTime > LatencyTimeout) {
            OnSocketTimeout();
        }
        return;
    }
    if (network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eDisconnected) {
        StopTimeoutCheck();
    } else {
        DOReq_Latency();
    }
}

void GameInterface::DOReq_Latency() {
    const std::uint32_t unix_time = UnixSeconds();
    LastLatencySendGameTime = engine::Time::Real();
    LastLatencySendUnixTime = unix_time;
    WaitingForResponse = true;
    Protocols::Protocol_0::Protocol_7_send(unix_time);
}

void GameInterface::Recv_Lantency(NetWorkUnit::NetPacket& packet) {
    std::uint32_t echoed = 0;
    Protocols::Protocol_0::Protocol_49_recv(packet, echoed);
    // Unsigned on purpose: a server clock ahead of ours wraps round, and is kept as it comes out.
    NetWorkUnit::NetTCP::S_LATENCY = UnixSeconds() - echoed;
    ClientLatency = NetWorkUnit::NetTCP::S_LATENCY;
    WaitingForResponse = false;
    const float round_trip = std::max(0.0f, (engine::Time::Real() - LastLatencySendGameTime) * 1000);
    PingTime = engine::Truncate<std::uint32_t>(round_trip);
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PING_CHANGE);
}

void GameInterface::OnSocketTimeout() {
    NetWorkUnit::NetworkManager::Instance().OnSocketTimeout(
        LastLatencySendUnixTime, UnixSeconds() - LastLatencySendUnixTime, LastLatencySendGameTime,
        engine::Time::Real() - LastLatencySendGameTime);
}

}  // namespace GameLogic
