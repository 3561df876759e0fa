#pragma once

#include "core/loop/msg_dispatcher.h"
#include "engine/lua/callback.h"

namespace Lua {

/// Makes a bus listener of a script function, which gets the event's values as separate arguments. Two such
/// listeners are equal when function and self are. An empty function gives a listener that does nothing.
GameCore::MsgDispatcher::EventHandler GameCore_MsgDispatcher_EventHandler(const lua::Callback& callback);

}  // namespace Lua
