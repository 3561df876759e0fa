/*
 * Status codes with fixed 32-bit values, and a test that tells the two end states from Inactive
 * and Running.
 */
#pragma once

#include <cstdint>

namespace ActionSystem {

enum class ActionStatus : std::int32_t {
    Inactive = 0,
    Failure = 1,
    Success = 2,
    Running = 3,
};

/// Failure or Success.
constexpr bool IsFinished(ActionStatus status) {
    return status == ActionStatus::Failure || status == ActionStatus::Success;
}

}  // namespace ActionSystem
