#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"

// The records inside messages. Their fields stand in wire order.

namespace NetWorkUnit {

class NetPacket;

/// One attribute change: a slot and 32 raw bits.
struct attributeStruct {
    static constexpr float float_precision = 1000.0f;
    static constexpr float int_precision = 0.001f;

    /// From thousandths.
    static float ToFloat(std::int32_t value) { return static_cast<float>(value) * int_precision; }
    static float ToFloat(std::uint32_t value) { return static_cast<float>(value) * int_precision; }

    void Parse(NetPacket& packet);

    std::uint8_t attr_type = 0;
    std::uint32_t attr_value = 0;
};

/// One award.
struct awardStruct {
    void Parse(NetPacket& packet);

    std::uint8_t type = 0;
    std::int32_t id = 0;
    std::int32_t count = 0;
};

/// One badge of a chat sender.
struct chatvipinfo {
    void Parse(NetPacket& packet);

    std::uint8_t type = 0;
    std::uint8_t level = 0;
};

/// One effect on an entity.
struct effectStruct {
    void Parse(NetPacket& packet);

    std::uint32_t type = 0;
    std::int32_t id = 0;
    std::int32_t left_time = 0;
};

/// One learned special skill.
struct JueXueStruct {
    void Parse(NetPacket& packet);

    std::int32_t juexueId = 0;
    std::uint8_t level = 0;
    std::int32_t exp = 0;
};

/// An entity's place on the ground, in centimetres.
struct locationStruct {
    void Parse(NetPacket& packet);
    void Write(NetPacket& packet) const;

    std::int64_t handle = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

/// One thing that a buff does.
struct otherPlayerbufferStruct_Effect {
    void Parse(NetPacket& packet);

    std::uint8_t type = 0;
    std::uint8_t data_type = 0;
    std::uint64_t combi_data = 0;
};

/// One buff on an entity. `reset_time` is the milliseconds it had left, and negative when it has no limit.
struct otherPlayerbufferStruct : engine::Object {
    static constexpr float MSEC_TO_SEC = 0.001f;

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
};

}  // namespace NetWorkUnit
