#pragma once

#include <cstdint>

#include "net/messages/message.h"

// System 15: drops on the ground; and 26/7, the drops that only the client shows.

namespace Messages {

// To the server.

struct PickupDropObject {
    std::int64_t drop = 0;

    MESSAGE(15, 1, drop);
};

// From the server.

/// The result 0 means picked up.
struct PickupDropObjectResult {
    std::uint8_t result = 0;
    std::int64_t drop = 0;

    MESSAGE(15, 1, result, drop);
};

struct RemoveDropObject {
    std::int64_t drop = 0;

    MESSAGE(15, 3, drop);
};

struct UpdateDropTimeOut {
    std::int64_t drop = 0;
    std::int32_t timeout = 0;

    MESSAGE(15, 4, drop, timeout);
};

/// A drop that only the client shows: whole metres, the money kind, the count, the monster's configuration id
/// and the scene.
struct ClientDropObject {
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::int32_t money_type = 0;
    std::int32_t count = 0;
    std::int32_t monster_id = 0;
    std::int32_t scene_id = 0;

    MESSAGE(26, 7, x, z, money_type, count, monster_id, scene_id);
};

}  // namespace Messages
