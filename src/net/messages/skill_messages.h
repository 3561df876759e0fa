#pragma once

#include <cstdint>
#include <vector>

#include "net/messages/message.h"

// System 5: skills. Positions are centimetres and directions degrees.

namespace Messages {

// To the server.

/// The main player uses a skill: the target point, then the point it moves to, 0 for none; the
/// creatures its hit test found.
struct UseSkill {
    std::uint16_t skill_id = 0;
    std::int64_t target = 0;
    std::int32_t source_x = 0;
    std::int32_t source_z = 0;
    std::int32_t target_x = 0;
    std::int32_t target_z = 0;
    std::uint16_t direction = 0;
    std::uint8_t move_type = 0;
    std::vector<std::int64_t> targets;

    MESSAGE(5, 2, skill_id, target, source_x, source_z, target_x, target_z, direction, move_type, targets);
};

struct Protocol_5_4_send {
    std::uint16_t field1 = 0;

    MESSAGE(5, 4, field1);
};

struct Protocol_5_7_send {
    std::int64_t field1 = 0;
    std::int64_t field2 = 0;

    MESSAGE(5, 7, field1, field2);
};

// From the server.

/// The results 0 and 12 accept the skill.
struct IsPlayerCastSkillOK {
    std::uint16_t skill_id = 0;
    std::uint16_t result = 0;

    MESSAGE(5, 2, skill_id, result);
};

struct Protocol_5_4_recv {
    std::uint16_t field1 = 0;
    std::int32_t field2 = 0;

    MESSAGE(5, 4, field1, field2);
};

/// A combat text.
struct SkillText {
    std::int64_t handle = 0;
    std::uint8_t text_type = 0;

    MESSAGE(5, 6, handle, text_type);
};

struct SkillDamage {
    std::int64_t field1 = 0;
    std::int64_t field2 = 0;
    std::int32_t damage = 0;
    std::uint8_t field4 = 0;

    MESSAGE(5, 7, field1, field2, damage, field4);
};

/// The result of the main player's skill.
struct PlayerCastSkillRet {
    std::int32_t skill_id = 0;
    std::int32_t action_id = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    NetWorkUnit::CountedList<std::int32_t, std::int64_t> targets;

    MESSAGE(5, 8, skill_id, action_id, x, z, targets);
};

/// The result of an entity's action.
struct EntityCastSkillActionResult {
    std::int32_t skill_id = 0;
    std::int32_t field2 = 0;
    std::int64_t source = 0;
    std::uint16_t direction = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    NetWorkUnit::CountedList<std::int32_t, std::int64_t> targets;

    MESSAGE(5, 9, skill_id, field2, source, direction, x, z, targets);
};

/// An entity starts to chant.
struct EntityStartSing {
    std::int64_t handle = 0;
    std::uint16_t skill_id = 0;
    std::uint8_t field3 = 0;
    std::int32_t field4 = 0;

    MESSAGE(5, 11, handle, skill_id, field3, field4);
};

/// An entity stops chanting.
struct EntityStopSing {
    std::int64_t handle = 0;
    std::uint16_t skill_id = 0;
    std::uint8_t field3 = 0;

    MESSAGE(5, 12, handle, skill_id, field3);
};

struct EntityCastSkill {
    std::int64_t handle = 0;
    std::uint16_t skill_id = 0;
    std::uint8_t field3 = 0;
    std::uint16_t field4 = 0;
    std::uint8_t field5 = 0;
    std::int32_t field6 = 0;
    std::int32_t field7 = 0;

    MESSAGE(5, 13, handle, skill_id, field3, field4, field5, field6, field7);
};

/// An entity's action starts.
struct EntityCastSkillActionStart {
    std::int64_t handle = 0;
    std::int32_t skill_id = 0;
    std::int32_t action_id = 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    std::uint16_t direction = 0;

    MESSAGE(5, 14, handle, skill_id, action_id, x, z, direction);
};

}  // namespace Messages
