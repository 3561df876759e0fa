#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "net/messages/message.h"

// The records inside messages. Their fields stand in wire order, and their lists give their readers and
// writers.

namespace NetWorkUnit {

class NetPacket;

/// One attribute change: a slot and 32 raw bits.
struct attributeStruct {
    static constexpr float float_precision = 1000.0f;
    static constexpr float int_precision = 0.001f;

    /// From thousandths.
    static float ToFloat(std::int32_t value) { return static_cast<float>(value) * int_precision; }
    static float ToFloat(std::uint32_t value) { return static_cast<float>(value) * int_precision; }

    std::uint8_t attr_type = 0;
    std::uint32_t attr_value = 0;

    WIRE_FIELDS(attr_type, attr_value);
};

/// One award.
struct awardStruct {
    std::uint8_t type = 0;
    std::int32_t id = 0;
    std::int32_t count = 0;

    WIRE_FIELDS(type, id, count);
};

/// One badge of a chat sender.
struct chatvipinfo {
    std::uint8_t type = 0;
    std::uint8_t level = 0;

    WIRE_FIELDS(type, level);
};

/// One effect on an entity.
struct effectStruct {
    std::uint32_t type = 0;
    std::int32_t id = 0;
    std::int32_t left_time = 0;

    WIRE_FIELDS(type, id, left_time);
};

/// One learned special skill.
struct JueXueStruct {
    std::int32_t juexueId = 0;
    std::uint8_t level = 0;
    std::int32_t exp = 0;

    WIRE_FIELDS(juexueId, level, exp);
};

/// An entity's place on the ground, in centimetres.
struct locationStruct {
    std::int64_t handle = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

    WIRE_FIELDS(handle, x, y);
};

/// One thing that a buff does.
struct otherPlayerbufferStruct_Effect {
    std::uint8_t type = 0;
    std::uint8_t data_type = 0;
    std::uint64_t combi_data = 0;

    WIRE_FIELDS(type, data_type, combi_data);
};

/// One buff on an entity. `reset_time` is the milliseconds it had left, and negative when it has no limit.
struct otherPlayerbufferStruct : engine::Object {
    static constexpr float MSEC_TO_SEC = 0.001f;

    /// Also stamps `recv_time`.
    void Parse(NetPacket& packet);
    /// In seconds; negative without a limit.
    float GetRemainTime() const;

    std::int64_t src_handle = 0;
    std::int64_t buff_handle = 0;
    std::int32_t id = 0;
    std::int32_t reset_time = 0;
    std::uint16_t interval = 0;
    std::uint8_t layer = 0;
    std::uint8_t level = 0;
    std::vector<otherPlayerbufferStruct_Effect> effects;
    /// Not on the wire: the scaled time at which it was read.
    float recv_time = 0;

    WIRE_FIELDS(src_handle, buff_handle, id, reset_time, interval, layer, level, effects);
};

}  // namespace NetWorkUnit
