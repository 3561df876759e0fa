#pragma once

#include <cstdint>
#include <vector>

#include "net/messages/message.h"

// System 34: pets. Positions are centimetres and directions degrees.

namespace Messages {

// To the server.

/// A pet uses a skill.
struct PetUseSkillRequest {
    std::uint16_t skill_id = 0;
    std::int64_t target = 0;
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;
    std::uint16_t direction = 0;
    std::vector<std::int64_t> targets;

    MESSAGE(34, 15, skill_id, target, source_x, source_z, target_x, target_z, direction, targets);
};

struct Protocol_34_25_send {
    std::int64_t pet = 0;
    std::uint16_t skill_id = 0;
    std::int64_t target = 0;
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;
    std::uint16_t direction = 0;
    std::vector<std::int64_t> targets;

    MESSAGE(34, 25, pet, skill_id, target, source_x, source_z, target_x, target_z, direction, targets);
};

// From the server.

/// The result 1 ends the pet's skill.
struct PetUseSkill {
    std::uint8_t result = 0;
    std::uint16_t skill_id = 0;
    std::int32_t field3 = 0;
    std::int64_t pet = 0;

    MESSAGE(34, 15, result, skill_id, field3, pet);
};

struct Protocol_34_25_recv {
    std::uint8_t field1 = 0;
    std::uint16_t field2 = 0;
    std::int32_t field3 = 0;
    std::int64_t field4 = 0;

    MESSAGE(34, 25, field1, field2, field3, field4);
};

}  // namespace Messages
