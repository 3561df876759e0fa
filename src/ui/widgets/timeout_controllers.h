#pragma once

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

namespace engine {
class Button;
}

namespace CSGUI {

/// Fires every interval of scaled time, up to a count (0 or less: for ever), from its first frame on.
/// With auto-start, waking and every enabling start the count again.
class CSGUITimeoutController : public engine::Component {
public:
    using OnTimeout = engine::WiredEvent<>;

    static void Describe(engine::Type<CSGUITimeoutController>& type);

    void StartTimeout();

    bool m_autostart = false;
    float m_time_pass = 0;
    float m_time_inteval = 0;
    int m_count_max = 0;
    int m_count = 0;
    OnTimeout m_onTimeout;
    bool m_finished = false;
    bool m_hasautostart = false;

protected:
    void DidWake() override { AutoStart(); }
    void DidEnable() override { AutoStart(); }
    void DidDisable() override { m_hasautostart = false; }
    void FrameStep() override;
    void AutoStart();
};

/// Presses its button each time it fires.
class CSGUIButtonTimeoutController : public CSGUITimeoutController {
public:
    static void Describe(engine::Type<CSGUIButtonTimeoutController>& type);

    engine::Handle<engine::Button> m_target;

protected:
    void DidWake() override;

private:
    void Press();
};

}  // namespace CSGUI
