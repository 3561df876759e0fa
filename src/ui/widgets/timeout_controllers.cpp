/*
 * Adds up frame time and raises m_onTimeout at the end of each interval; the button controller
 * hangs a press of its button on that event.
 */
#include "ui/widgets/timeout_controllers.h"

#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUITimeoutController, engine::Component);
REGISTER_CLASS(CSGUIButtonTimeoutController, CSGUITimeoutController);

void CSGUITimeoutController::Describe(engine::Type<CSGUITimeoutController>& type) {
    type.Field("m_autostart", &CSGUITimeoutController::m_autostart)
        .Field("m_time_inteval", &CSGUITimeoutController::m_time_inteval)
        .Field("m_count_max", &CSGUITimeoutController::m_count_max)
        .Field("m_onTimeout", &CSGUITimeoutController::m_onTimeout)
        .Method("StartTimeout", &CSGUITimeoutController::StartTimeout);
}

void CSGUITimeoutController::StartTimeout() {
    m_finished = false;
    m_time_pass = 0;
    m_count = 0;
}

void CSGUITimeoutController::AutoStart() {
    // Waking and enabling both come here; the flag lets the first one start the count and makes
    // the second do nothing until a disable clears it.
    if (m_autostart && !m_hasautostart) {
        m_hasautostart = true;
        StartTimeout();
    }
}

void CSGUITimeoutController::FrameStep() {
    if (m_finished) {
        return;
    }
    m_time_pass += engine::Time::Delta();
    if (m_time_pass >= m_time_inteval) {
        // The surplus is dropped, so a frame raises the event at most once: an interval of 0.5 and
        // a frame of 1.2 give one event.
        m_time_pass = 0;
        m_count += 1;
        if (m_count == m_count_max) {
            // Set before the event goes out, so a listener that calls StartTimeout gets a new run.
            m_finished = true;
        }
        m_onTimeout.Raise();
    }
}

void CSGUIButtonTimeoutController::Describe(engine::Type<CSGUIButtonTimeoutController>& type) {
    type.Field("m_target", &CSGUIButtonTimeoutController::m_target);
}

void CSGUIButtonTimeoutController::DidWake() {
    m_onTimeout.Add({this, &CSGUIButtonTimeoutController::Press});
    CSGUITimeoutController::DidWake();
}

void CSGUIButtonTimeoutController::Press() {
    m_target->Clicked().Raise();
}

}  // namespace CSGUI
