#pragma once

#include <functional>
#include <string>

#include "engine/base/text/text.h"
#include "engine/math/vector.h"

namespace engine::lua {
class Stack;
class Table;
}  // namespace engine::lua

namespace CSGUI::UIMapSystem {

/// One value of a script table of settings, read the way the settings want it. Valid only inside the visit.
class ScriptField {
public:
    ScriptField(engine::lua::Stack& stack, int index, const std::string& key)
        : m_stack(stack), m_index(index), m_key(key) {}

    /// The value as the scripts print it: a number 3.0 reads "3".
    std::string Text() const;
    /// That text as a decimal integer; raises FormatError naming the key for anything else.
    int Integer() const;
    /// That text as a number; raises FormatError naming the key for anything else.
    float Number() const;
    engine::Vector2 Vector() const;
    bool Flag() const;

private:
    engine::lua::Stack& m_stack;
    int m_index;
    const std::string& m_key;
};

/// Calls `visit` with the key's text and the value for each pair of the table, in the table's own order;
/// keys that are neither texts nor numbers are skipped.
void ForEachField(const engine::lua::Table& table,
                  const std::function<void(const std::string& key, const ScriptField& value)>& visit);

}  // namespace CSGUI::UIMapSystem
