#pragma once

#include <cstdint>
#include <map>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

/// The game facade. Its native side keeps the server's entities in step with the messages that the schema
/// leaves to native code. The game-mode manager starts it as a game-state listener.
class GameInterface final : public GameCore::Singleton<GameInterface>, public GameState::IGameStateListener {
public:
    static constexpr float CMETER_TO_METER = 0.01f;
    static constexpr float METER_TO_CMETER = 100;

    // The latency check. Times marked real are seconds of real time since start-up; unix times are whole
    // seconds since 1970.
    static inline bool EnableTimoutCheck = false;
    /// Seconds between two check ticks.
    static inline float TimeoutCheckInterval = 6;
    /// Real time of the last check tick.
    static inline float TimeoutCheckStarted = 0;
    /// Seconds of silence after which the connection counts as timed out.
    static inline float LatencyTimeout = 30;
    /// A latency request is outstanding.
    static inline bool WaitingForResponse = false;
    /// Real time of the last latency request.
    static inline float LastLatencySendGameTime = 0;
    static inline std::uint32_t LastLatencySendUnixTime = 0;
    /// The last measured latency, in whole seconds.
    static inline std::uint32_t ClientLatency = 0;
    /// The last round trip to the game server, in milliseconds. Set when a latency reply arrives, just
    /// before EVT_PING_CHANGE goes out.
    static inline std::uint32_t PingTime = 0;
    /// Seconds between two cannot-walk notices of the player's walk.
    static inline float CantWalkNotifyCD = 3;
    // The scripts' own: native code neither writes nor reads them.
    static inline std::uint32_t GatewayLatency = 0;
    static inline std::uint32_t GameServerLatency = 0;
    static inline std::uint32_t CurrentLatency = 0;
    static inline bool NeverTimeout = false;

    /// Registers the message handlers.
    void StartupApplication() override;
    void QuitApplication() override;
    void EnterGameState() override;
    /// Empties the scripts' attribute listener records. The scripts can call it too.
    void LeaveGameState() override;

    /// Opens a record that mirrors the attribute changes of the entity `handle` for the scripts, decoded as a
    /// monster's when `type` is not 0 and as an actor's otherwise, and adds the given callbacks to its change
    /// events. A second record for the same handle is refused with a warning, keeping the first.
    void AddEntityEventListener(std::int64_t handle, int type, NetWorkUnit::OnIntChangeEVT::Listener on_int,
                                NetWorkUnit::OnUIntChangeEVT::Listener on_uint,
                                NetWorkUnit::OnLongChangeEVT::Listener on_long,
                                NetWorkUnit::OnUlongChangeEVT::Listener on_ulong);
    void RemoveEntityEventListener(std::int64_t handle);

    /// The scripts' records, by entity handle. They only mirror changes: they are not the entities' own.
    std::map<std::int64_t, engine::Shared<NetWorkUnit::entity_attr>> EntityEventListeners;

    /// Registers the handlers that the facade holds, of systems 0 and 26. Other folders register their own.
    static void StartupApplicationNetwork();

    /// Starts the latency check with a tick every `interval` seconds. A tick is due at once when the last one
    /// is longer ago than that.
    static void StartTimeoutCheck(float interval);
    static void StopTimeoutCheck();
    /// Runs a check step when one is due. Called every frame by the game-mode manager.
    static void TimeoutCheckTick();
    /// Sends a new request, or reports a time-out while the outstanding one has been left unanswered by a
    /// silent server.
    static void Req_Latency();
    static void DOReq_Latency();
    /// Tells the scripts' time-out callback how long ago the outstanding request went out.
    static void OnSocketTimeout();

    /// Asks for the map's obstacle list.
    static void Req_ObstacleChange();
    /// Leaves through a teleport to another server.
    static void Req_JumpToServer(std::int32_t teleport_id);
    static void Req_TransferToServer();

private:
    // Each stands in the file of the handlers that it registers.
    static void RegisterEntityMessages();
    static void RegisterLatencyMessages();
};

}  // namespace GameLogic
