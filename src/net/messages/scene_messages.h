#pragma once

#include <cstdint>
#include <vector>

#include "net/messages/message.h"
#include "net/messages/wire_structs.h"

// System 20: the map.

namespace Messages {

// To the server.

/// Asks for the map's obstacles, once it has loaded.
struct ObstacleRequest {
    MESSAGE(20, 10);
};

// From the server.

/// The obstacles that stand; all others are down.
struct ObstacleList {
    std::vector<std::int32_t> obstacle_ids;

    MESSAGE(20, 10, obstacle_ids);
};

/// One obstacle goes up, or down when `active` is 0.
struct ObstacleChange {
    std::int32_t obstacle_id = 0;
    std::int8_t active = 0;

    MESSAGE(20, 11, obstacle_id, active);
};

struct Protocol_20_15_recv {
    std::int64_t field1 = 0;
    std::vector<NetWorkUnit::awardStruct> awards;

    MESSAGE(20, 15, field1, awards);
};

}  // namespace Messages
