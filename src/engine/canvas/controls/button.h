/*
 * Adds a click event to a selectable control, raised by pointer or submit, and hands it out by
 * reference so that other code can listen.
 */
#pragma once

#include "engine/canvas/controls/selectable.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Type<Button>& type);

    /// Raising it from code bypasses every check.
    WiredEvent<>& Clicked() { return m_clicked; }

    void OnPointerClick(EventData& event) override;
    void OnSubmit(EventData& event) override;

private:
    WiredEvent<> m_clicked;
};

}  // namespace engine
