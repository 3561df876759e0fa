/*
 * Lists what Lua scripts can reach of the controls, pairing each script name with members of the
 * C++ class. Selectable is bound first and named as the base of the controls after it, so what
 * they share is listed once. A property given a getter alone offers scripts no setter.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/scrolling/scrollbar.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"

namespace engine {

// Scripts depend on the quoted names, not on the C++ ones: a member may be renamed freely here,
// but changing a string breaks the scripts that use it.
LUA_BINDINGS(lua) {
    lua.Class<Selectable, Component>("Selectable")
        .Property("Interactable", &Selectable::Interactable, &Selectable::SetInteractable)
        .Property("TargetGraphic", &Selectable::TargetGraphic, &Selectable::SetTargetGraphic)
        .Property("Image", &Selectable::GetImage)
        .Method("Select", &Selectable::Select);

    // The getter returns a reference to the button's own event, and raising that skips the checks
    // a real click goes through.
    lua.Class<Button, Selectable>("Button").Property("Clicked", &Button::Clicked);

    lua.Class<Toggle, Selectable>("Toggle")
        .Property("IsOn", &Toggle::IsOn, &Toggle::SetOn)
        .Property("Group", &Toggle::Group, &Toggle::SetGroup)
        .Property("ValueChanged", &Toggle::ValueChanged);

    // ActiveToggle has no setter, so a script changes the choice through the toggles themselves or
    // with SetAllOff.
    lua.Class<ToggleGroup, Component>("ToggleGroup")
        .Property("AllowsSwitchOff", &ToggleGroup::AllowsSwitchOff, &ToggleGroup::SetAllowsSwitchOff)
        .Property("ActiveToggle", &ToggleGroup::ActiveToggle)
        .Method("SetAllOff", &ToggleGroup::SetAllOff);

    lua.Class<Slider, Selectable>("Slider")
        .Property("Value", &Slider::GetValue, &Slider::SetValue)
        .Property("NormalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
        .Property("MinValue", &Slider::MinValue, &Slider::SetMinValue)
        .Property("MaxValue", &Slider::MaxValue, &Slider::SetMaxValue)
        .Property("WholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
        .Property("ValueChanged", &Slider::ValueChanged);

    lua.Class<Scrollbar, Selectable>("Scrollbar")
        .Property("Value", &Scrollbar::GetValue, &Scrollbar::SetValue)
        .Property("Size", &Scrollbar::Size, &Scrollbar::SetSize)
        .Property("ValueChanged", &Scrollbar::ValueChanged);

    // Setting Options, like AddOption, closes an open list and brings the value into range without
    // raising ValueChanged. Setting Value raises it, but only if the value differs once it is in
    // range.
    lua.Class<Dropdown, Selectable>("Dropdown")
        .Property("Value", &Dropdown::GetValue, &Dropdown::SetValue)
        .Property("Options", &Dropdown::Options, &Dropdown::SetOptions)
        .Property("Caption", &Dropdown::Caption)
        .Property("ValueChanged", &Dropdown::ValueChanged)
        .Method("AddOption", &Dropdown::AddOption)
        .Method("Open", &Dropdown::Open)
        .Method("Close", &Dropdown::Close);

    // IsFocused can only be read; Focus and Unfocus are the way to change it.
    lua.Class<InputField, Selectable>("InputField")
        .Property("Text", &InputField::GetText, &InputField::SetText)
        .Property("Label", &InputField::Label)
        .Property("Placeholder", &InputField::Placeholder)
        .Property("CharacterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
        .Property("ContentType", &InputField::GetContentType, &InputField::SetContentType)
        .Property("CaretPosition", &InputField::CaretPosition, &InputField::SetCaretPosition)
        .Property("IsFocused", &InputField::IsFocused)
        .Property("ValueChanged", &InputField::ValueChanged)
        .Property("EditEnded", &InputField::EditEnded)
        .Method("SetSelection", &InputField::SetSelection)
        .Method("Focus", &InputField::Focus)
        .Method("Unfocus", &InputField::Unfocus);
}

}  // namespace engine
