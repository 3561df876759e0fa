/*
 * Raises the click event for a pointer click or a submit, once the check inherited from Selectable
 * for that kind of input has passed.
 */
#include "engine/canvas/controls/button.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Button, Selectable);

void Button::Describe(Type<Button>& type) {
    type.Field("onClick", &Button::m_clicked);
}

void Button::OnPointerClick(EventData& event) {
    if (Accepts(event)) {
        m_clicked.Raise();
    }
}

void Button::OnSubmit(EventData& /*event*/) {
    if (AcceptsInput()) {
        m_clicked.Raise();
    }
}

}  // namespace engine
