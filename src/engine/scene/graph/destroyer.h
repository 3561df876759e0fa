#pragma once

#include <memory>
#include <vector>

#include "engine/base/handle.h"

namespace engine {

/// Carries out deferred destruction, and keeps the memory of what has been destroyed until the frame is over.
/// Internal to the engine.
class Destroyer {
public:
    static Destroyer& Instance();

    static void DestroyNow(Object& target);
    void Schedule(Handle<Object> target, float due_time);
    void FreeLater(std::unique_ptr<Object> remains);

    void DestroyDue();
    /// Only when no hook, routine or callback is on the stack.
    void Free();

private:
    struct Appointment {
        Handle<Object> target;
        float due_time = 0;
    };

    std::vector<Appointment> m_appointments;
    std::vector<std::unique_ptr<Object>> m_remains;
};

}  // namespace engine
