/*
 * Wraps a script function as a message bus listener: each event opens a pending call, pushes the
 * values one by one and runs it.
 */
#include "script/calls/event_adapter.h"

namespace Lua {
namespace {

using EventHandler = GameCore::MsgDispatcher::EventHandler;

class GameCore_MsgDispatcher_EventHandler_Event final
    : public lua::ScriptTarget<void(const engine::Values&)> {
public:
    using ScriptTarget::ScriptTarget;

    void Call(const engine::Values& args) override {
        // The callback is touched only while the target is alive; otherwise the event is dropped.
        if (!IsAlive()) {
            return;
        }
        lua::PendingCall call(GetCallback().function);
        // Self goes before the event's values, so the function receives it as its first parameter,
        // as a method does.
        if (GetCallback().self) {
            call.Push(GetCallback().self);
        }
        for (const engine::Value& value : args) {
            call.Push(value);
        }
        call.Run();
    }
};

void IgnoreEvent(const engine::Values&) {}

}  // namespace

EventHandler GameCore_MsgDispatcher_EventHandler(const lua::Callback& callback) {
    if (!callback.function) {
        return &IgnoreEvent;
    }
    return EventHandler(
        std::shared_ptr<EventHandler::Target>(new GameCore_MsgDispatcher_EventHandler_Event(callback)));
}

}  // namespace Lua
