#pragma once

#include <cstdint>
#include <map>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "engine/base/value.h"
#include "net/attributes/entity_attr.h"

namespace NetWorkUnit {
class NetPacket;
}

namespace GameLogic {

/// The game facade. Its native side keeps the server's entities in step with the messages that the schema
/// leaves to native code. The game-mode manager starts it as a game-state listener.
class GameInterface final : public GameCore::Singleton<GameInterface>, public GameState::IGameStateListener {
public:
    static constexpr float CMETER_TO_METER = 0.01f;
    static constexpr float METER_TO_CMETER = 100;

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

    /// Registers the message handlers, and listens for the end of a map load until QuitApplication.
    void StartupApplication() override;
    void QuitApplication() override;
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

    /// Registers the handlers of systems 0, 20 and 26.
    static void StartupApplicationNetwork();

    /// Asks for the map's obstacle list.
    static void Req_ObstacleChange();
    /// Leaves through a teleport to another server.
    static void Req_JumpToServer(std::int32_t teleport_id);
    static void Req_TransferToServer();

    static void Recv_PlayerSetPosition(NetWorkUnit::NetPacket& packet);
    static void Recv_RemoveEntity(NetWorkUnit::NetPacket& packet);
    static void Recv_NPCAttributeChanged(NetWorkUnit::NetPacket& packet);
    /// Dropped until the player model holds the main player's record.
    static void Recv_PlayerAttributeChanged(NetWorkUnit::NetPacket& packet);
    static void Recv_EntityStopMove(NetWorkUnit::NetPacket& packet);
    static void Recv_EntityMove(NetWorkUnit::NetPacket& packet);
    static void Recv_EntityChangeBZ(NetWorkUnit::NetPacket& packet);
    static void Recv_EntityChangeDir(NetWorkUnit::NetPacket& packet);
    static void Recv_EntityTeleport(NetWorkUnit::NetPacket& packet);
    static void Recv_EntityDead(NetWorkUnit::NetPacket& packet);
    static void Recv_ChangeName(NetWorkUnit::NetPacket& packet);
    static void Recv_ObstacleList(NetWorkUnit::NetPacket& packet);
    static void Recv_ObstacleChange(NetWorkUnit::NetPacket& packet);
    static void Recv_EnterFlowableState(NetWorkUnit::NetPacket& packet);

private:
    /// (scene id, success, text).
    void OnMessageMapLoadFinish(const engine::Values& args);
};

}  // namespace GameLogic
