#include "script/host/lua_looper.h"

#include "engine/base/time.h"
#include "engine/lua/bindings.h"
#include "engine/scene/type.h"
#include "script/host/lua_manager.h"

namespace Lua {
namespace {

engine::Routine CallAfterWait(engine::Wait wait, engine::Action action) {
    co_await std::move(wait);
    action();
}

void Schedule(engine::Wait wait, engine::Action action) {
    LuaManager::Singleton()->StartRoutine(CallAfterWait(std::move(wait), std::move(action)));
}

}  // namespace

REGISTER_CLASS(LuaLooper, engine::Component);

void LuaLooper::Attach(const lua::State& state) {
    m_run = state.GetFunction("Loop.run");
}

void LuaLooper::Run(std::string_view step) const {
    if (m_run) {
        m_run.Call(step, engine::Time::Delta());
    }
}

// What the start module builds its coroutine waits on. They work without the loop.
LUA_BINDINGS(lua) {
    using engine::Action;
    lua.Statics("LuaWait")
        .Static("NextFrame", [](Action then) { Schedule(engine::NextFrame(), then); })
        .Static("EndOfFrame", [](Action then) { Schedule(engine::EndOfFrame(), then); })
        .Static("FixedStep", [](Action then) { Schedule(engine::NextFixedStep(), then); })
        .Static("Seconds", [](Action then, float seconds) { Schedule(engine::Seconds(seconds), then); })
        .Static("RealSeconds",
                [](Action then, float seconds) { Schedule(engine::RealSeconds(seconds), then); });
}

}  // namespace Lua
