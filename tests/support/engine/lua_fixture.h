#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/lua/callback.h"
#include "engine/lua/state.h"

namespace support {

/// A Lua state with everything bound, for use beside another fixture.
class LuaSandbox {
public:
    LuaSandbox() { m_lua.BindAll(); }

    engine::lua::State& Lua() { return m_lua; }

    /// Raises lua::ScriptError, so a script may check with `assert`.
    void RunLua(std::string_view text) { m_lua.Run(text); }

    template <class T>
    T Eval(std::string_view expression) {
        return m_lua.Load("return " + std::string(expression)).Call<T>();
    }

    template <class T>
    void SetGlobal(std::string_view name, T&& value) {
        m_lua.Globals().Set(name, std::forward<T>(value));
    }

    /// The error that the statements raise; empty when they raise none.
    std::string ErrorOf(std::string_view text) {
        const engine::lua::Function chunk = m_lua.Load(text);
        try {
            chunk.Call();
        } catch (const engine::lua::ScriptError& error) {
            return error.what();
        }
        return {};
    }

private:
    engine::lua::State m_lua;
};

/// The base of binding tests. It also checks that they leave the stack level.
class LuaFixture : public testing::Test, public LuaSandbox {
protected:
    ~LuaFixture() override { EXPECT_EQ(Lua().StackHeight(), 0); }

    void Run(std::string_view text) { RunLua(text); }
};

}  // namespace support
