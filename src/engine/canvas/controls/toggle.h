#pragma once

#include <vector>

#include "engine/canvas/controls/selectable.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

class ToggleGroup;

/// A check box, or in a group a radio button.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return m_on; }
    /// Raises the event on a change, after those of the group's other toggles. The one that is on stays on
    /// unless its group allows none to be.
    void SetOn(bool on);
    WiredEvent<bool>& ValueChanged() { return m_value_changed; }

    Handle<ToggleGroup> Group() const { return m_group; }
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(EventData& event) override;
    void OnSubmit(EventData& event) override;

protected:
    void DidEnable() override;
    void DidDisable() override;

private:
    friend class ToggleGroup;

    void Change(bool on);
    void JoinGroup();
    void LeaveGroup();
    void ShowCheckmark() const;

    bool m_on = false;
    /// Shows while the toggle is on.
    Handle<Graphic> m_checkmark;
    Handle<ToggleGroup> m_group;
    WiredEvent<bool> m_value_changed;
};

/// Keeps at most one of its active and enabled toggles on.
class ToggleGroup final : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);

    bool AllowsSwitchOff() const { return m_allows_switch_off; }
    void SetAllowsSwitchOff(bool allows) { m_allows_switch_off = allows; }

    /// The one that is on, if any.
    Handle<Toggle> ActiveToggle() const;
    /// Whether the group allows that or not.
    void SetAllOff() { SwitchOffExcept({}); }

private:
    friend class Toggle;

    void SwitchOffExcept(Handle<Toggle> kept);

    bool m_allows_switch_off = false;
    std::vector<Handle<Toggle>> m_toggles;
};

}  // namespace engine
