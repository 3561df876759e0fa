/*
 * Polls a condition against a deadline on the steady clock, which changes to the system time do
 * not move.
 */
#include "support/engine/wait_until.h"

#include <thread>

namespace support {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // The condition is asked before the deadline is, so even a patience of zero asks once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace support
