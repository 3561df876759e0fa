#pragma once

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"

namespace CSGUI {

/// Repeats an event at a rising rate, for a button that is held down.
class Accelerator : public engine::Component {
public:
    static void Describe(engine::Type<Accelerator>& type);

    void OnStart();
    void OnStop() { _start = false; }

    /// While off, its time stands still.
    bool isOn = true;
    engine::WiredEvent<> action;

private:
    void FrameStep() override;

    /// Firings a second: at first, and at most after the first firing.
    float StartVelocity = 1;
    float Fastest = 0.1f;
    /// Each firing adds this, times the length of its frame.
    float Acc = 0.1f;

    float _passTime = 0;
    float _curVelocity = 0;
    float _interval = 0;
    bool _start = false;
};

}  // namespace CSGUI
