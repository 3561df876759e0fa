#pragma once

#include <cstdint>

#include "net/messages/message.h"

// System 26: the game's state.

namespace Messages {

// To the server.

/// Enters the game, and asks for the server's clock.
struct EnterGame {
    MESSAGE(26, 5);
};

// From the server.

/// The server's clock.
struct ServerTime {
    /// Seconds since 2010-01-01 00:00 at UTC+8, the game's short time stamp.
    std::uint32_t server_time = 0;
    std::uint32_t field2 = 0;

    MESSAGE(26, 8, server_time, field2);
};

/// A creature reacts to a skill.
struct EnterFlowableState {
    std::int64_t field1 = 0;
    std::int64_t handle = 0;
    std::int32_t skill_id = 0;
    std::int32_t field4 = 0;

    MESSAGE(26, 12, field1, handle, skill_id, field4);
};

/// A non-player creature enters a server AI state (`eServerAIStateType`).
struct EnterAIState {
    std::int64_t handle = 0;
    std::uint8_t ai_state = 0;
    /// The creature that a chase is after.
    std::int64_t target = 0;
    /// The yaw of a turn, in degrees.
    std::int32_t extra0 = 0;

    MESSAGE(26, 92, handle, ai_state, target, extra0);
};

/// It leaves one.
struct LeaveAIState {
    std::int64_t handle = 0;
    std::uint8_t ai_state = 0;

    MESSAGE(26, 93, handle, ai_state);
};

}  // namespace Messages
