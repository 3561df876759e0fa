#pragma once

#include <string>
#include <vector>

#include "engine/lua/overload.h"

// Internal to this folder.

namespace engine::lua {

/// The overloads behind one script function, and the one place where exceptions become Lua errors.
class Member {
public:
    /// `label` names it in errors.
    Member(Runtime& runtime, std::string label) : m_runtime(runtime), m_label(std::move(label)) {}

    void Add(const detail::Overload& overload);
    void AddAllOf(const Member& other);

    const std::string& Label() const { return m_label; }
    int ParameterCount() const;

    /// The member must stay where it is for as long as the runtime lives.
    void PushFunction(Stack& stack);

private:
    struct Candidate {
        detail::Overload overload;
        int required = 0;
        int named = 0;

        bool Takes(int count) const { return count >= required && (count <= named || overload.takes_rest); }
        /// Higher is better; negative when an argument does not fit.
        int Score(Stack& stack, int count) const;
    };

    static int Trampoline(lua_State* thread);

    const detail::Overload& Choose(Stack& stack, int count) const;
    [[noreturn]] void ThrowNoOverload(Stack& stack, int count) const;

    Runtime& m_runtime;
    std::string m_label;
    std::vector<Candidate> m_candidates;
    int m_function = 0;
};

}  // namespace engine::lua
