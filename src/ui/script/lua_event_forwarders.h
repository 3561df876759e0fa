#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace CSGUI {

class CSGUIWindowLua;

/// Hands the values of an input field's and a scroll rect's events to functions of the window's table.
class CSGUILuaEvent : public engine::Component {
public:
    static void Describe(engine::Type<CSGUILuaEvent>& type);

    void InputFieldOnValueChange(const std::string& text);
    void InputFieldOnEndEdit(const std::string& text);
    void ScrollRectOnValueChange(engine::Vector2 position);

    std::string InputFieldOnValueChangeFunc = "InputFieldOnValueChangeFunc";
    std::string InputFieldOnEndEditFunc = "InputFieldOnEndEditFunc";
    std::string ScrollRectOnValueChangeFunc = "ScrollRectOnValueChange";

private:
    void DidWake() override;

    engine::Handle<CSGUIWindowLua> _target;
};

/// Four slots, each a function of the window's table that a templated event of any of four kinds calls.
class CSGUILuaEventGeneric : public engine::Component {
public:
    static void Describe(engine::Type<CSGUILuaEventGeneric>& type);

    template <int Slot>
    void CallLuaInt(int value);
    template <int Slot>
    void CallLuaVector2(engine::Vector2 value);
    template <int Slot>
    void CallLuaString(const std::string& value);
    template <int Slot>
    void CallLuaFloat(float value);

    std::string functionName_0;
    std::string functionName_1;
    std::string functionName_2;
    std::string functionName_3;

private:
    void DidWake() override;
    const std::string& FunctionName(int slot) const;

    engine::Handle<CSGUIWindowLua> _target;
};

}  // namespace CSGUI
