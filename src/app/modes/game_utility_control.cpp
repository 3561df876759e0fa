/*
 * Estimates the server's present time from the last one received. Recv_ServerTime stores it in
 * g_clock with two local readings, the engine's real time and the wall clock, and the queries work
 * out the time passed from one or the other. Leaving the game resets the clock.
 */
#include "app/modes/game_utility_control.h"

#include <limits>

#include "core/timing/unix_helper.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "net/messages/game_state_messages.h"
#include "net/messages/message_io.h"

namespace GameState {
namespace {

constexpr double kMillisecondsPerSecond = 1000;
/// The date-time's minimum, 0001-01-01 00:00 UTC, in seconds since 1970: the receipt's date while there is
/// none.
constexpr double kMinimumDateSeconds = -62135596800;

struct ServerClock {
    std::uint32_t ServerTime = 0;
    float ServerRecvTime = 0;
    /// Wall-clock seconds since 1970 at the receipt.
    double ServerRecvDateTime = kMinimumDateSeconds;
};

ServerClock g_clock;

double WallSeconds() {
    return static_cast<double>(engine::Time::WallMilliseconds()) / kMillisecondsPerSecond;
}

/// Drops the fraction and keeps to the unsigned 32-bit range.
std::uint32_t ToUnsigned(double seconds) {
    // Clamped before the cast, because converting an out-of-range double is undefined. 12.9 gives
    // 12 and -0.5 gives 0; with no receipt yet, the wall-clock difference exceeds 62 billion and
    // gives 4294967295.
    return static_cast<std::uint32_t>(
        std::clamp(seconds, 0.0, double{std::numeric_limits<std::uint32_t>::max()}));
}

}  // namespace

void GameUtilityControl::Init() {
    NetWorkUnit::Register(&GameUtilityControl::Recv_ServerTime);
}

void GameUtilityControl::EnterGameState() {
    NetWorkUnit::Send(Messages::EnterGame{});
}

void GameUtilityControl::LeaveGameState() {
    g_clock = {};
}

std::uint32_t GameUtilityControl::ServerTime() {
    return g_clock.ServerTime;
}

float GameUtilityControl::ServerRecvTime() {
    return g_clock.ServerRecvTime;
}

float GameUtilityControl::GetPassTime() {
    return engine::Time::Real() - g_clock.ServerRecvTime;
}

double GameUtilityControl::GetPassDateTime() {
    return WallSeconds() - g_clock.ServerRecvDateTime;
}

// The sums are taken in double: a float holds a timestamp of our years only to 32 seconds.

std::uint32_t GameUtilityControl::GetServerTimeInSecond() {
    // With 1000 received at real time 50 and asked at 57.9, the sum 1007.9 gives 1007.
    return ToUnsigned(g_clock.ServerTime + double{GetPassTime()});
}

std::uint32_t GameUtilityControl::GetServerDateTimeInSecond() {
    return ToUnsigned(g_clock.ServerTime + GetPassDateTime());
}

GameCore::DateTime GameUtilityControl::GetServerTime() {
    // Zero marks that no time has been received, as after a reset, and the local clock answers
    // instead.
    if (g_clock.ServerRecvTime == 0) {
        return GameCore::LocalNow();
    }
    return GameCore::UnixHelper::ShortUnixTimeToDateTime(ToUnsigned(g_clock.ServerTime + GetPassDateTime()));
}

std::uint32_t GameUtilityControl::GetServerDiffTime(std::uint32_t servertime) {
    return static_cast<std::uint32_t>(servertime - g_clock.ServerTime) + ToUnsigned(GetPassTime());
}

std::uint32_t GameUtilityControl::GetServerDiffDateTime(std::uint32_t servertime) {
    return static_cast<std::uint32_t>(servertime - g_clock.ServerTime) + ToUnsigned(GetPassDateTime());
}

int GameUtilityControl::GetCoolDownTime(std::uint32_t servertime) {
    // Goes through a signed 64-bit integer, since casting a negative float straight to unsigned is
    // undefined.
    const auto passed = static_cast<std::uint32_t>(static_cast<std::int64_t>(GetPassTime()));
    // The unsigned difference may wrap, and the signed cast turns that into a negative number. For
    // 1000 against a server time of 990, 4 seconds passed leave 6, while 15 give -5 and so 0.
    const auto left = static_cast<std::int32_t>(servertime - g_clock.ServerTime - passed);
    return std::max(left, 0);
}

void GameUtilityControl::Recv_ServerTime(const Messages::ServerTime& answer) {
    g_clock = {.ServerTime = answer.server_time,
               .ServerRecvTime = engine::Time::Real(),
               .ServerRecvDateTime = WallSeconds()};
    // Logged after the assignment, as GetServerTime reads the new g_clock.
    engine::Log("服务器时间>>>>>>>>{0}", GameCore::FormatDateTime(GetServerTime()));
}

}  // namespace GameState
