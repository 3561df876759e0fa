/*
 * Makes the canvas events known to Lua: the event classes by the arguments they carry, the data
 * that handlers are given, and the event system. Scripts can read the event data but not assign to
 * its fields, while the selected node can be both read and set.
 */
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/event_trigger.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/lua/bindings.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Each list of argument types makes a separate C++ class, so each is registered under a Lua name
// of its own. An empty list gives the event that carries nothing.
template <class... Args>
void BindEvent(lua::Binder& lua, std::string_view name) {
    using Bound = WiredEvent<Args...>;
    lua.Class<Bound>(name)
        .Method("Add", &Bound::Add)
        .Method("Remove", &Bound::Remove)
        .Method("Clear", &Bound::Clear)
        .Method("Raise", &Bound::Raise);
}

}  // namespace

LUA_BINDINGS(lua) {
    BindEvent<>(lua, "WiredEvent");
    BindEvent<bool>(lua, "BoolEvent");
    BindEvent<int>(lua, "IntEvent");
    BindEvent<float>(lua, "FloatEvent");
    BindEvent<std::string>(lua, "StringEvent");
    BindEvent<Vector2>(lua, "Vector2Event");
    BindEvent<Handle<Node>>(lua, "NodeEvent");

    // The nodes and the camera sit inside nested hits, which a pointer to a member of EventData
    // can't reach, so small functions fetch them.
    lua.Class<EventData>("EventData")
        .ReadOnlyField("PointerId", &EventData::pointer_id)
        .ReadOnlyField("Button", &EventData::button)
        .ReadOnlyField("Position", &EventData::position)
        .ReadOnlyField("Delta", &EventData::delta)
        .ReadOnlyField("PressPosition", &EventData::press_position)
        .ReadOnlyField("ScrollDelta", &EventData::scroll_delta)
        .ReadOnlyField("ClickCount", &EventData::click_count)
        .ReadOnlyField("Dragging", &EventData::dragging)
        .Property("CurrentNode", [](const EventData& self) { return self.current_hit.node; })
        .Property("PressNode", [](const EventData& self) { return self.press_hit.node; })
        .Property("PressCamera", [](const EventData& self) { return self.press_hit.camera; });

    // Assigning to Selected goes through SetSelected, so deselect and select handlers run before
    // the assignment returns.
    lua.Class<EventSystem, Component>("EventSystem")
        .StaticProperty("Current", &EventSystem::Current)
        .Property("Selected", &EventSystem::Selected, &EventSystem::SetSelected)
        .Method("IsOverUi", &EventSystem::IsOverUi);

    lua.Class<Raycaster, Component>("Raycaster");
    lua.Class<EventTrigger, Component>("EventTrigger");
}

}  // namespace engine
