#pragma once

#include <cstdint>
#include <vector>

#include "net/messages/message.h"
#include "net/messages/wire_structs.h"

// System 1: movement, in centimetres on the ground. An `extra` coordinate goes out as 0.

namespace Messages {

// To the server.

/// Moves the main player.
struct MovePlayer {
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t source_extra = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;
    std::int32_t target_extra = 0;

    MESSAGE(1, 1, source_x, source_z, source_extra, target_x, target_z, target_extra);
};

struct Protocol_1_2_send {
    std::int32_t field1 = 0;
    std::int32_t field2 = 0;

    MESSAGE(1, 2, field1, field2);
};

/// Turns the main player.
struct Turn {
    std::uint16_t direction = 0;

    MESSAGE(1, 3, direction);
};

struct MovePet {
    std::int64_t pet = 0;
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t source_extra = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;
    std::int32_t target_extra = 0;

    MESSAGE(1, 4, pet, source_x, source_z, source_extra, target_x, target_z, target_extra);
};

/// Walks entities along the queued places; the walk sends 0 for the first two fields.
struct EntityWalkQueued {
    std::uint8_t field1 = 0;
    std::uint16_t field2 = 0;
    std::vector<NetWorkUnit::locationStruct> locations;

    MESSAGE(1, 5, field1, field2, locations);
};

// From the server.

/// Drives a scene trap along a path of the common path table: where it is now, where it started, the path
/// and how far along it the trap has come, all in centimetres.
struct ObjMove {
    std::int64_t handle = 0;
    std::int32_t ctx = 0;
    std::int32_t cty = 0;
    std::int32_t stx = 0;
    std::int32_t sty = 0;
    std::int32_t id = 0;
    std::int32_t moved = 0;

    MESSAGE(1, 1, handle, ctx, cty, stx, sty, id, moved);
};

}  // namespace Messages
