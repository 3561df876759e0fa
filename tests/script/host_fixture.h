#pragma once

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "script/host/lua_manager.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace Lua {

/// A real script host with the real start module.
class HostTest : public support::GameFixture {
protected:
    static std::string StartModule();

    /// Creates the host on modules in folders, with this text as "lua.main", and runs until it is ready.
    void StartHost(std::string_view main = "function Main() end");
    static void CreateHostAndWait();

    static lua::State& State() { return *LuaManager::Instance()->GetState(); }
    static void Run(std::string_view text) { State().Run(text); }

    template <class T>
    static T Eval(std::string_view expression) {
        return State().Load("return " + std::string(expression)).Call<T>();
    }

    support::LogCapture log;
};

}  // namespace Lua
