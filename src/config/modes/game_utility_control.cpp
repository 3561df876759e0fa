/*
 * Keeps the server's clock as it was at the last answer, with the local game clock and wall clock
 * read at that moment. Entering the game state asks for the time, Recv_ServerTime stores the
 * answer in g_clock, and leaving the state clears it. The getters estimate the present by adding
 * the local time elapsed since the receipt, taken from one clock or the other. Init has to run
 * before an answer can arrive, since it registers the handler.
 */
#include "config/modes/game_utility_control.h"

#include <limits>

#include "core/timing/unix_helper.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "net/network_manager.h"
#include "net/transport/net_packet.h"

namespace GameState {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

struct ServerClock {
    std::uint32_t time = 0;
    float recv_time = 0;
    /// Wall-clock seconds since 1970 at the receipt; 0 when none.
    double recv_date_time = 0;
};

ServerClock g_clock;

double WallSeconds() {
    return static_cast<double>(engine::Time::WallMilliseconds()) / kMillisecondsPerSecond;
}

/// Drops the fraction and keeps to the unsigned 32-bit range.
std::uint32_t ToUnsigned(double seconds) {
    // Converting a double outside the target's range is undefined behaviour, so the clamp comes
    // before the cast.
    return static_cast<std::uint32_t>(
        std::clamp(seconds, 0.0, double{std::numeric_limits<std::uint32_t>::max()}));
}

}  // namespace

void GameUtilityControl::Init() {
    NetWorkUnit::NetworkManager::Instance().Register(kSystem, kTimeAnswer,
                                                     &GameUtilityControl::Recv_ServerTime);
}

void GameUtilityControl::EnterGameState() {
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    network.SendPacket(network.CreatePacket(kSystem, kTimeRequest));
}

void GameUtilityControl::LeaveGameState() {
    g_clock = {};
}

std::uint32_t GameUtilityControl::ServerTime() {
    return g_clock.time;
}

float GameUtilityControl::ServerRecvTime() {
    return g_clock.recv_time;
}

float GameUtilityControl::GetPassTime() {
    return engine::Time::Real() - g_clock.recv_time;
}

double GameUtilityControl::GetPassDateTime() {
    return WallSeconds() - g_clock.recv_date_time;
}

// The sums are taken in double: a float holds a timestamp of our years only to 32 seconds.

std::uint32_t GameUtilityControl::GetServerTimeInSecond() {
    return ToUnsigned(g_clock.time + double{GetPassTime()});
}

std::uint32_t GameUtilityControl::GetServerDateTimeInSecond() {
    return ToUnsigned(g_clock.time + GetPassDateTime());
}

GameCore::DateTime GameUtilityControl::GetServerTime() {
    // A zero receipt time stands for "no answer yet", both at start and after LeaveGameState; the
    // local time then fills in.
    if (g_clock.recv_time == 0) {
        return GameCore::LocalNow();
    }
    return GameCore::UnixHelper::ShortUnixTimeToDateTime(ToUnsigned(g_clock.time + GetPassDateTime()));
}

std::uint32_t GameUtilityControl::GetServerDiffTime(std::uint32_t servertime) {
    return static_cast<std::uint32_t>(servertime - g_clock.time) + ToUnsigned(GetPassTime());
}

std::uint32_t GameUtilityControl::GetServerDiffDateTime(std::uint32_t servertime) {
    return static_cast<std::uint32_t>(servertime - g_clock.time) + ToUnsigned(GetPassDateTime());
}

int GameUtilityControl::GetCoolDownTime(std::uint32_t servertime) {
    // Going through a signed 64-bit integer lets a negative elapsed time wrap instead of being an
    // undefined conversion.
    const auto passed = static_cast<std::uint32_t>(static_cast<std::int64_t>(GetPassTime()));
    // The unsigned difference wraps for a moment already past, and the signed cast makes it
    // negative, so the result becomes 0. With a stored time of 1000, a target of 1030 and 12.7
    // seconds passed, 18 are left.
    const auto left = static_cast<std::int32_t>(servertime - g_clock.time - passed);
    return std::max(left, 0);
}

void GameUtilityControl::Recv_ServerTime(NetWorkUnit::NetPacket& packet) {
    const std::uint32_t time = packet.ReadUInt();
    // The packet's second number is read and dropped.
    packet.ReadUInt();
    g_clock = {.time = time, .recv_time = engine::Time::Real(), .recv_date_time = WallSeconds()};
    // GetServerTime reads g_clock, so the log has to follow the assignment.
    engine::Log("服务器时间>>>>>>>>{0}", GameCore::FormatDateTime(GetServerTime()));
}

}  // namespace GameState
