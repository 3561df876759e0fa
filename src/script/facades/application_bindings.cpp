/*
 * Gives scripts the event handler table setting and the message bus: sending at once or delayed,
 * and adding or removing listeners.
 */
#include "core/loop/msg_dispatcher.h"
#include "engine/lua/bindings.h"
#include "script/calls/event_adapter.h"
#include "script/facades/script_event_interface.h"

namespace Framework {

using engine::Values;
using GameCore::MsgDispatcher;
using EventHandler = MsgDispatcher::EventHandler;

LUA_BINDINGS(lua) {
    lua.Statics("ApplicationInterface").Static("SetEventHandleTable", [](std::string_view name) {
        ScriptEventInterface::Instance().SetTable(name);
    });

    // This tells the binding layer how to build the EventHandler parameters below from script
    // functions.
    lua::SetDelegateCreator<void(const Values&)>(&Lua::GameCore_MsgDispatcher_EventHandler);
    lua.Statics("MessageInterface")
        .Static("SendMessage",
                [](int type, std::optional<Values> args) {
                    // Omitted arguments are sent as an empty list, so listeners get no values.
                    MsgDispatcher::SendMessage(type, args.value_or(Values()));
                })
        .Static("SendMessageDelay",
                [](int type, std::optional<Values> args) {
                    MsgDispatcher::SendMessageDelay(type, args.value_or(Values()));
                })
        .Static("AddEventListener",
                [](int type, EventHandler handler) { MsgDispatcher::AddEventListener(type, handler); })
        .Static("RemoveEventListener",
                [](int type, EventHandler handler) { MsgDispatcher::RemoveEventListener(type, handler); });
}

}  // namespace Framework
