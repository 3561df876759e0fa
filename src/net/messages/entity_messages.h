#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/message.h"
#include "net/messages/wire_structs.h"

// System 0: entities and the session. Positions are centimetres; a `fieldN` is one whose meaning is the
// receiver's business.

namespace Messages {

// To the server.

struct Protocol_0_6_send {
    std::uint64_t field1 = 0;
    std::uint8_t field2 = 0;
    std::int32_t field3 = 0;

    MESSAGE(0, 6, field1, field2, field3);
};

/// Asks for the latency with the client's clock.
struct LatencyRequest {
    /// Seconds since 1970.
    std::uint32_t unix_time = 0;

    MESSAGE(0, 7, unix_time);
};

/// Asks for the transfer to another server.
struct TransferToServer {
    MESSAGE(0, 14);
};

/// Leaves through a teleport to another server.
struct JumpToServer {
    std::int32_t teleport_id = 0;

    MESSAGE(0, 27, teleport_id);
};

// From the server.

/// Places the main player.
struct PlayerSetPosition {
    std::int32_t field1 = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::int32_t field4 = 0;

    MESSAGE(0, 1, field1, x, z, field4);
};

struct RemoveEntity {
    std::int64_t handle = 0;

    MESSAGE(0, 5, handle);
};

/// Of an entity other than the main player.
struct NPCAttributeChanged {
    std::int64_t handle = 0;
    std::vector<NetWorkUnit::attributeStruct> changes;

    MESSAGE(0, 6, handle, changes);
};

/// Of the main player.
struct PlayerAttributeChanged {
    std::vector<NetWorkUnit::attributeStruct> changes;

    MESSAGE(0, 7, changes);
};

struct EntityStopMove {
    std::int64_t handle = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;

    MESSAGE(0, 8, handle, x, z);
};

struct EntityMove {
    std::int64_t handle = 0;
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;

    MESSAGE(0, 9, handle, source_x, source_z, target_x, target_z);
};

struct EntityChangeBZ {
    std::int64_t handle = 0;
    std::int32_t bz_value = 0;

    MESSAGE(0, 15, handle, bz_value);
};

/// An entity turns.
struct EntityChangeDir {
    std::int64_t handle = 0;
    std::uint16_t direction = 0;

    MESSAGE(0, 25, handle, direction);
};

struct EntityTeleport {
    std::int64_t handle = 0;
    std::uint16_t teleport_id = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::uint16_t direction = 0;
    std::uint8_t kind = 0;

    MESSAGE(0, 27, handle, teleport_id, x, z, direction, kind);
};

struct EntityDead {
    std::int64_t handle = 0;
    std::int64_t killer = 0;
    std::int32_t kick = 0;

    MESSAGE(0, 35, handle, killer, kick);
};

struct ChangeName {
    std::int64_t handle = 0;
    std::string name;

    MESSAGE(0, 40, handle, name);
};

/// The echo of a latency request.
struct LatencyAnswer {
    std::uint32_t unix_time = 0;

    MESSAGE(0, 49, unix_time);
};

}  // namespace Messages
