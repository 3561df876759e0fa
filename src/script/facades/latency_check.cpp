/*
 * Measures the latency to the server and notices when it falls silent. TimeoutCheckTick limits the
 * pace and calls Req_Latency, which sends a request, reports a time-out or ends the check when the
 * socket is disconnected. The answer comes back through Recv_Lantency, which clears
 * WaitingForResponse and publishes the new ping. The state lives in the static fields of
 * GameInterface, so RegisterLatencyMessages must have run before an answer can clear the flag.
 */
#include <algorithm>

#include "core/loop/msg_dispatcher.h"
#include "core/timing/unix_helper.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "net/messages/entity_messages.h"
#include "net/messages/message_io.h"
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

void Recv_Lantency(const Messages::LatencyAnswer& answer) {
    // Unsigned on purpose: a server clock ahead of ours wraps round, and is kept as it comes out.
    NetWorkUnit::NetTCP::S_LATENCY = UnixSeconds() - answer.unix_time;
    GameInterface::ClientLatency = NetWorkUnit::NetTCP::S_LATENCY;
    GameInterface::WaitingForResponse = false;
    // Clamped at 0 before the conversion to an unsigned number. A request sent at 10.0 s and
    // answered at 10.25 s gives 250.
    const float round_trip =
        std::max(0.0f, (engine::Time::Real() - GameInterface::LastLatencySendGameTime) * 1000);
    GameInterface::PingTime = engine::Truncate<std::uint32_t>(round_trip);
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PING_CHANGE);
}

}  // namespace

void GameInterface::RegisterLatencyMessages() {
    NetWorkUnit::Register(&Recv_Lantency);
}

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
    // Set to the present, not moved on by one interval, so a long pause is followed by one check
    // and not by a burst.
    TimeoutCheckStarted = now;
    Req_Latency();
}

void GameInterface::Req_Latency() {
    const NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    const float now = engine::Time::Real();
    // With a request outstanding, new ones still go out while any data has come in recently. Take
    // a limit of 30, ticks exactly 6 s apart and the last data at 100: the tick at 126 still
    // sends, those from 132 to 156 do nothing, and the one at 162 reports, being 36 s after the
    // last request. Later ticks report again until data arrives.
    if (WaitingForResponse) {
        if (now - network.LastRecvTime() < LatencyTimeout) {
            DOReq_Latency();
        } else if (now - LastLatencySendGameTime > LatencyTimeout) {
            OnSocketTimeout();
        }
        return;
    }
    if (network.SocketState() == NetWorkUnit::NetworkManager::eSocketHelperState::eDisconnected) {
        // The check then stays off until it is enabled again.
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
    NetWorkUnit::Send(Messages::LatencyRequest{.unix_time = unix_time});
}

void GameInterface::OnSocketTimeout() {
    NetWorkUnit::NetworkManager::Instance().OnSocketTimeout(
        LastLatencySendUnixTime, UnixSeconds() - LastLatencySendUnixTime, LastLatencySendGameTime,
        engine::Time::Real() - LastLatencySendGameTime);
}

}  // namespace GameLogic
