#pragma once

#include <cstdint>

namespace ActionSystem {

/// When a node or task that acts once acts: as its tree wakes, as it starts, or as the tree completes.
enum class eTriggerStage : std::int32_t {
    eAwake = 0,
    eStart = 1,
    eComplete = 2,
};

}  // namespace ActionSystem
