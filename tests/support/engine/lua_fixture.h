#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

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

    /// Checks rows of (expression, expected text), or of (statements, expression, expected text) whose
    /// statements run first. The expression's value is compared through `tostring`.
    template <class Rows>
    void ExpectTexts(const Rows& rows) {
        for (const auto& row : rows) {
            constexpr std::size_t kSize = std::tuple_size_v<std::decay_t<decltype(row)>>;
            if constexpr (kSize == 3) {
                RunLua(std::get<0>(row));
            }
            const std::string expression(std::get<kSize - 2>(row));
            EXPECT_EQ(Eval<std::string>("tostring(" + expression + ")"), std::get<kSize - 1>(row))
                << expression;
        }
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
