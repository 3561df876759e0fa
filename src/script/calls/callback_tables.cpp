/*
 * Fills and empties the function caches of the holders: numbered slots are set ahead of the calls,
 * while named methods are looked up on first use and kept. After Dispose neither kind finds a
 * function, so later calls do nothing.
 */
#include "script/calls/callback_tables.h"

namespace Lua {

// A negative count gives no slots; unclamped it would turn into a huge vector size.
LuaSlotTable::LuaSlotTable(lua::Table table, int method_count)
    : m_table(std::move(table)), m_functions(std::max(method_count, 0)) {}

void LuaSlotTable::SetMethod(int index, lua::Function function) {
    if (HasSlot(index)) {
        m_functions[index] = std::move(function);
    }
}

void LuaSlotTable::SetMethod(int index, std::string_view name) {
    if (lua::Function function = m_table ? m_table.Get<lua::Function>(name) : nullptr) {
        SetMethod(index, std::move(function));
    }
}

void LuaSlotTable::Dispose() {
    m_table.Reset();
    m_functions.clear();
}

lua::Function LuaStringMethodTable::GetMethodWithName(std::string_view name) {
    if (const auto cached = m_functions.find(name); cached != m_functions.end()) {
        // A copy, so the function outlives a Dispose made during its own call.
        return cached->second;
    }
    lua::Function function = GetFunction(name);
    // The look-up can run a metamethod, which may have disposed this holder.
    if (function && m_table) {
        m_functions.emplace(name, function);
    }
    return function;
}

lua::Function LuaStringMethodTable::GetFunction(std::string_view name) const {
    return m_table ? m_table.Get<lua::Function>(name) : nullptr;
}

void LuaStringMethodTable::Dispose() {
    m_table.Reset();
    m_functions.clear();
}

}  // namespace Lua
