#pragma once

#include <cstdint>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "core/timing/date_time.h"

namespace Messages {
struct ServerTime;
}

namespace GameState {

/// The client's idea of the game server's clock. Entering the game asks the server for its time; from the
/// answer on it tells the server time now, and how far server moments lie from it. Times are short
/// timestamps, in seconds.
class GameUtilityControl final : public GameCore::Singleton<GameUtilityControl>, public IGameStateListener {
public:
    /// Registers the answer's handler.
    static void Init();
    static void Fini() {}

    void StartupApplication() override { Init(); }
    void EnterGameState() override;
    void LeaveGameState() override;

    /// The last time received; 0 when none.
    static std::uint32_t ServerTime();
    /// Real time at that receipt; 0 when none.
    static float ServerRecvTime();

    /// Real seconds since the receipt.
    static float GetPassTime();
    /// Wall-clock seconds since the receipt.
    static double GetPassDateTime();
    static std::uint32_t GetServerTimeInSecond();
    static std::uint32_t GetServerDateTimeInSecond();
    /// The local time while none has been received.
    static GameCore::DateTime GetServerTime();
    /// `servertime` less the received time, plus the time passed since: an odd sum that scripts rely on.
    static std::uint32_t GetServerDiffTime(std::uint32_t servertime);
    static std::uint32_t GetServerDiffDateTime(std::uint32_t servertime);
    /// Whole seconds left until the server moment `servertime`; 0 once it has passed.
    static int GetCoolDownTime(std::uint32_t servertime);

    static void Recv_ServerTime(const Messages::ServerTime& answer);
};

}  // namespace GameState
