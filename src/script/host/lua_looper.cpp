#include "script/host/lua_looper.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/lua/bindings.h"
#include "engine/scene/types/type.h"
#include "script/host/lua_manager.h"

namespace Lua {
namespace {

engine::Routine CallAfterWait(engine::Wait wait, engine::Action action) {
    co_await std::move(wait);
    action();
}

void Schedule(engine::Wait wait, engine::Action action) {
    LuaManager::Instance()->StartRoutine(CallAfterWait(std::move(wait), std::move(action)));
}

/// Calls the functions of the table that it is given, in order, each under protection, and empties the table
/// first: those that wait again join it for the next frame. Gives the first error, or nil.
constexpr std::string_view kCallWaiters = R"(
    local now = {}
    return function(waiting)
        local count = #waiting
        for i = 1, count do
            now[i], waiting[i] = waiting[i], nil
        end
        local problem
        for i = 1, count do
            local ok, error = xpcall(now[i], debug.traceback)
            now[i] = nil
            if not ok and not problem then problem = tostring(error) end
        end
        return problem
    end)";

/// The script functions that wait for the next frame. They wait in a script table, and one routine of the
/// host calls them, so that a script that waits every frame costs no native memory.
struct FrameWaiters {
    lua::Table waiting;
    lua::Function call_all;
    engine::RoutineHandle routine;
};

FrameWaiters& Waiters() {
    static FrameWaiters waiters;
    return waiters;
}

engine::Routine CallWaitersEachFrame() {
    for (;;) {
        co_await engine::NextFrame();
        const FrameWaiters& waiters = Waiters();
        if (waiters.waiting && waiters.waiting.Length() > 0) {
            if (const auto problem = waiters.call_all.Call<std::optional<std::string>>(waiters.waiting)) {
                engine::LogError("{0}", *problem);
            }
        }
    }
}

/// `LuaWait.NextFrame(then)`. The function goes straight into the table, so that no reference is made.
int WaitForNextFrame(lua::Stack& stack) {
    stack.RequireType(1, lua::Type::Function);
    FrameWaiters& waiters = Waiters();
    const engine::Handle<LuaManager> host = LuaManager::Instance();
    lua::State* const state = host->GetState();
    if (!state) {
        throw engine::Error("LuaWait: the script host is not running");
    }
    // A new runtime, as in tests, starts afresh: the old one's references test false.
    if (!waiters.waiting) {
        waiters.waiting = state->NewTable();
        waiters.call_all = state->Load(kCallWaiters, "frame waiters").Call<lua::Function>();
    }
    if (!waiters.routine.IsRunning()) {
        waiters.routine = host->StartRoutine(CallWaitersEachFrame());
    }
    waiters.waiting.PushTo(stack);
    // Another runtime than the host's sees none.
    if (!stack.IsTable(-1)) {
        stack.Pop();
        throw engine::Error("LuaWait: only the script host's own scripts can wait");
    }
    stack.PushCopy(1);
    stack.StoreItem(-2, stack.Length(-2) + 1);
    stack.Pop();
    return 0;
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
        .Static("NextFrame", &WaitForNextFrame)
        .Static("EndOfFrame", [](Action then) { Schedule(engine::EndOfFrame(), then); })
        .Static("FixedStep", [](Action then) { Schedule(engine::NextFixedStep(), then); })
        .Static("Seconds", [](Action then, float seconds) { Schedule(engine::Seconds(seconds), then); })
        .Static("RealSeconds",
                [](Action then, float seconds) { Schedule(engine::RealSeconds(seconds), then); });
}

}  // namespace Lua
