#pragma once

#include <cstdint>
#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "engine/math/vector.h"
#include "net/messages/move_messages.h"

namespace GameState {

/// The client's end of the movement messages: it encodes the walk reports of the main player and its pets,
/// the player's facing after a train ride and a queued walk of any entity, and hands the server's object
/// moves to the scene traps. When to report is the walk command's business, not this one's.
class MoveControl final : public GameCore::Singleton<MoveControl>, public IGameStateListener {
public:
    static constexpr int METER_TO_CMETER = 100;

    /// Registers the object-move handler.
    void StartupApplication() override;

    // Positions in metres; only x and z travel, as centimetres truncated toward zero.
    void Req_MovePlayer(engine::Vector3 source, engine::Vector3 target);
    void Req_MovePet(std::int64_t pet, engine::Vector3 source, engine::Vector3 target);
    /// Degrees of yaw.
    void Req_Turn(std::uint16_t direction);
    /// One entry a message; `actionID` does not travel.
    void Req_EntityWalkQueued(std::int64_t handle, std::int32_t actionID, engine::Vector3 target);
    /// The pets take new slots of the follower formation around the target.
    void Notify_Formation(engine::Vector3 target);

    /// Yaw from a to b in [0, 360).
    static float getAngle(engine::Vector2 a, engine::Vector2 b);
    /// Metres to wire centimetres: scaled in 32-bit float, then truncated toward zero.
    static std::int32_t ToCentimetres(float metres);

private:
    void Recv_ObjMove(const Messages::ObjMove& message);

    /// Reused between sends.
    std::vector<NetWorkUnit::locationStruct> WalkPool;
    std::int32_t WalkPoolIndex = 0;
};

}  // namespace GameState
