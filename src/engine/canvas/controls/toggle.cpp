/*
 * Switches a two-state control on clicks and submits, and switches off the others of its group
 * when one goes on. Clicks and submits go through SetOn, which obeys the group's rule on switching
 * off, while the group calls Change directly and so passes over that rule. A toggle is in its
 * group's list only from being enabled to being disabled.
 */
#include "engine/canvas/controls/toggle.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Toggle, Selectable);
REGISTER_CLASS(ToggleGroup, Component);

void Toggle::Describe(Type<Toggle>& type) {
    type.Field("isOn", &Toggle::m_on)
        .Field("checkmark", &Toggle::m_checkmark)
        .Field("group", &Toggle::m_group)
        .Field("onValueChanged", &Toggle::m_value_changed)
        .Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetOn(bool on) {
    const bool grouped = m_group && IsActiveAndEnabled();
    // In such a group a click on the toggle that is on ends here. A disabled toggle may still be
    // set to off, as grouped is then false.
    if (!on && grouped && !m_group->AllowsSwitchOff()) {
        return;
    }
    Change(on);
}

void Toggle::Change(bool on) {
    // The state is stored before anyone is told, so listeners read the new one, and a nested call
    // with the same state stops here.
    if (std::exchange(m_on, on) == on) {
        return;
    }
    ShowCheckmark();
    if (on && m_group && IsActiveAndEnabled()) {
        // With A on and B clicked, B is already on here; A goes off and raises false, and then B
        // raises true below.
        m_group->SwitchOffExcept(this);
    }
    // Another toggle's listener may have switched this one again, and has then reported that.
    if (m_on == on) {
        m_value_changed.Raise(on);
    }
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    // Must come before the assignment, as it takes the toggle out of the list of whichever group
    // m_group names.
    LeaveGroup();
    m_group = group;
    JoinGroup();
}

void Toggle::OnPointerClick(EventData& event) {
    if (Accepts(event)) {
        SetOn(!m_on);
    }
}

void Toggle::OnSubmit(EventData& /*event*/) {
    if (AcceptsInput()) {
        SetOn(!m_on);
    }
}

void Toggle::DidEnable() {
    Selectable::DidEnable();
    ShowCheckmark();
    JoinGroup();
}

void Toggle::DidDisable() {
    LeaveGroup();
    Selectable::DidDisable();
}

void Toggle::JoinGroup() {
    if (!m_group || !IsActiveAndEnabled()) {
        return;
    }
    m_group->m_toggles.emplace_back(this);
    // A toggle that joins while on wins over the one that was on before.
    if (m_on) {
        m_group->SwitchOffExcept(this);
    }
}

void Toggle::LeaveGroup() {
    if (m_group) {
        std::erase(m_group->m_toggles, Handle(this));
    }
}

void Toggle::ShowCheckmark() const {
    if (m_checkmark) {
        m_checkmark->SetTint(m_on ? kWhite : kClear);
    }
}

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::m_allows_switch_off)
        .Method("SetAllOff", &ToggleGroup::SetAllOff);
}

Handle<Toggle> ToggleGroup::ActiveToggle() const {
    const auto found = std::ranges::find_if(m_toggles, [](Handle<Toggle> each) { return each->IsOn(); });
    return found == m_toggles.end() ? nullptr : *found;
}

void ToggleGroup::SwitchOffExcept(Handle<Toggle> kept) {
    // Walks a copy, because listeners run by Change may enable, disable or regroup toggles and so
    // alter the list.
    for (const Handle<Toggle>& toggle : std::vector(m_toggles)) {
        // Once a listener has switched the kept toggle off, the rest are left alone. SetAllOff
        // keeps none, so this doesn't stop it.
        if (kept && !kept->IsOn()) {
            return;
        }
        if (toggle && toggle != kept) {
            toggle->Change(false);
        }
    }
}

}  // namespace engine
