#pragma once

#include <chrono>
#include <functional>

namespace support {

/// Waits on the machine's clock until the condition holds, asking it again every millisecond: for what
/// another thread or process does. Runs no frames. False when it still does not hold after `patience`.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds patience = std::chrono::seconds(30));

}  // namespace support
