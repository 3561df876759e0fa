#pragma once

#include <cstdint>

#include "net/messages/message.h"

// System 15: drops on the ground.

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

}  // namespace Messages
