/*
 * Forwards values from UI events to functions of a window's Lua table, which it picks by the names
 * held in string fields. Both components are registered and describe their fields and methods by
 * name, so that events set up in data can reach them. On waking, each looks up the CSGUIWindowLua
 * on its own node, and its forwarding methods go through that handle. Without such a component the
 * events are dropped silently.
 */
#include "ui/script/lua_event_forwarders.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/script/window_lua.h"

namespace CSGUI {

REGISTER_CLASS(CSGUILuaEvent, engine::Component);
REGISTER_CLASS(CSGUILuaEventGeneric, engine::Component);

void CSGUILuaEvent::Describe(engine::Type<CSGUILuaEvent>& type) {
    // These strings are the names under which the members are registered. Renaming a C++ member
    // leaves them valid, but changing a string breaks whatever refers to it.
    type.Field("InputFieldOnValueChangeFunc", &CSGUILuaEvent::InputFieldOnValueChangeFunc)
        .Field("InputFieldOnEndEditFunc", &CSGUILuaEvent::InputFieldOnEndEditFunc)
        .Field("ScrollRectOnValueChangeFunc", &CSGUILuaEvent::ScrollRectOnValueChangeFunc)
        .Method<const std::string&>("InputFieldOnValueChange", &CSGUILuaEvent::InputFieldOnValueChange)
        .Method<const std::string&>("InputFieldOnEndEdit", &CSGUILuaEvent::InputFieldOnEndEdit)
        .Method<engine::Vector2>("ScrollRectOnValueChange", &CSGUILuaEvent::ScrollRectOnValueChange);
}

void CSGUILuaEvent::DidWake() {
    // Looks on this node alone and only once, so a window component added after waking isn't
    // picked up.
    _target = GetNode().GetComponent<CSGUIWindowLua>();
}

void CSGUILuaEvent::InputFieldOnValueChange(const std::string& text) {
    if (_target) {
        // The function's name is read at each event, so a change to the field takes effect with
        // the next one.
        _target->CallLuaString(InputFieldOnValueChangeFunc, text);
    }
}

void CSGUILuaEvent::InputFieldOnEndEdit(const std::string& text) {
    if (_target) {
        _target->CallLuaString(InputFieldOnEndEditFunc, text);
    }
}

void CSGUILuaEvent::ScrollRectOnValueChange(engine::Vector2 position) {
    if (_target) {
        _target->CallLuaVector2(ScrollRectOnValueChangeFunc, position);
    }
}

// The slot is a template argument, not a parameter, because an event passes just its value. Each
// instance is thus a one-argument method that can be registered under its own name.
template <int Slot>
void CSGUILuaEventGeneric::CallLuaInt(int value) {
    if (_target) {
        _target->CallLuaInt(FunctionName(Slot), value);
    }
}

template <int Slot>
void CSGUILuaEventGeneric::CallLuaVector2(engine::Vector2 value) {
    if (_target) {
        _target->CallLuaVector2(FunctionName(Slot), value);
    }
}

template <int Slot>
void CSGUILuaEventGeneric::CallLuaString(const std::string& value) {
    if (_target) {
        _target->CallLuaString(FunctionName(Slot), value);
    }
}

template <int Slot>
void CSGUILuaEventGeneric::CallLuaFloat(float value) {
    if (_target) {
        _target->CallLuaFloat(FunctionName(Slot), value);
    }
}

namespace {

template <int Slot>
void DescribeSlot(engine::Type<CSGUILuaEventGeneric>& type) {
    const std::string suffix = "_" + std::to_string(Slot);
    // Slot 2 registers CallLuaInt_2, CallLuaVector2_2, CallLuaString_2 and CallLuaFloat_2. The
    // chained calls need the template keyword because the result of the first call depends on
    // Slot.
    type.Method<int>("CallLuaInt" + suffix, &CSGUILuaEventGeneric::CallLuaInt<Slot>)
        .template Method<engine::Vector2>("CallLuaVector2" + suffix,
                                          &CSGUILuaEventGeneric::CallLuaVector2<Slot>)
        .template Method<const std::string&>("CallLuaString" + suffix,
                                             &CSGUILuaEventGeneric::CallLuaString<Slot>)
        .template Method<float>("CallLuaFloat" + suffix, &CSGUILuaEventGeneric::CallLuaFloat<Slot>);
}

}  // namespace

void CSGUILuaEventGeneric::Describe(engine::Type<CSGUILuaEventGeneric>& type) {
    type.Field("functionName_0", &CSGUILuaEventGeneric::functionName_0)
        .Field("functionName_1", &CSGUILuaEventGeneric::functionName_1)
        .Field("functionName_2", &CSGUILuaEventGeneric::functionName_2)
        .Field("functionName_3", &CSGUILuaEventGeneric::functionName_3);
    // The slots here must match the functionName fields and the cases in FunctionName.
    DescribeSlot<0>(type);
    DescribeSlot<1>(type);
    DescribeSlot<2>(type);
    DescribeSlot<3>(type);
}

void CSGUILuaEventGeneric::DidWake() {
    _target = GetNode().GetComponent<CSGUIWindowLua>();
}

const std::string& CSGUILuaEventGeneric::FunctionName(int slot) const {
    switch (slot) {
        case 0:
            return functionName_0;
        case 1:
            return functionName_1;
        case 2:
            return functionName_2;
        // Slot 3 and every number outside 0 to 2 end here, so a reference to a real field is
        // always returned. A fifth slot needs its own case, or it would call the function of slot
        // 3.
        default:
            return functionName_3;
    }
}

// Every slot of every kind, for the templates' events and for native callers.
template void CSGUILuaEventGeneric::CallLuaInt<0>(int);
template void CSGUILuaEventGeneric::CallLuaInt<1>(int);
template void CSGUILuaEventGeneric::CallLuaInt<2>(int);
template void CSGUILuaEventGeneric::CallLuaInt<3>(int);
// The template bodies are in this source file, so code elsewhere can link only to the instances
// listed here. A new slot needs one line for each of the four kinds.
template void CSGUILuaEventGeneric::CallLuaVector2<0>(engine::Vector2);
template void CSGUILuaEventGeneric::CallLuaVector2<1>(engine::Vector2);
template void CSGUILuaEventGeneric::CallLuaVector2<2>(engine::Vector2);
template void CSGUILuaEventGeneric::CallLuaVector2<3>(engine::Vector2);
template void CSGUILuaEventGeneric::CallLuaString<0>(const std::string&);
template void CSGUILuaEventGeneric::CallLuaString<1>(const std::string&);
template void CSGUILuaEventGeneric::CallLuaString<2>(const std::string&);
template void CSGUILuaEventGeneric::CallLuaString<3>(const std::string&);
template void CSGUILuaEventGeneric::CallLuaFloat<0>(float);
template void CSGUILuaEventGeneric::CallLuaFloat<1>(float);
template void CSGUILuaEventGeneric::CallLuaFloat<2>(float);
template void CSGUILuaEventGeneric::CallLuaFloat<3>(float);

}  // namespace CSGUI
