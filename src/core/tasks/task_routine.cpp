#include "core/tasks/task_routine.h"

namespace GameCore {

TaskRoutine::~TaskRoutine() {
    if (m_frame) {
        m_frame.destroy();
    }
}

std::optional<engine::Wait> TaskRoutine::Step() {
    if (m_stepping) {
        // It has started its own task again, and is still on its way to the next yield.
        return engine::NextFrame();
    }
    if (!m_frame || m_frame.done()) {
        return std::nullopt;
    }
    m_stepping = true;
    m_frame.resume();
    m_stepping = false;

    promise_type& promise = m_frame.promise();
    if (promise.error) {
        std::rethrow_exception(std::exchange(promise.error, nullptr));
    }
    return std::exchange(promise.wait, std::nullopt);
}

}  // namespace GameCore
