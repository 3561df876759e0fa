#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/numbers.h"
#include "engine/lua/reference.h"

// Holders of a script table that cache its functions. A call that finds no function does nothing and answers
// false or 0; a script's error reaches the caller. A holder may be disposed or destroyed inside its own call.

namespace Lua {

/// For a call that pushes its own arguments, open a lua::PendingCall on it.
using IScriptFunction = lua::Function;

/// What the two holders with numbered slots have in common.
class LuaSlotTable {
public:
    /// With an empty table every slot stays empty.
    LuaSlotTable(lua::Table table, int method_count);

    const lua::Table& GetLuaTable() const { return m_table; }
    void PushSelf(lua::Stack& stack) const { m_table.PushTo(stack); }

    void SetMethod(int index, lua::Function function);
    /// Keeps what the slot held when the table has nothing of that name; raises for what is no function.
    void SetMethod(int index, std::string_view name);

    /// Binds each slot to the function that is named like the enumerator of its number.
    template <class Enum>
    void SetMethodsByName() {
        for (const engine::Enumerator& enumerator : engine::Enumerators<Enum>()) {
            if (HasSlot(enumerator.value)) {
                SetMethod(enumerator.value, enumerator.name);
            }
        }
    }

    /// Empty for an index without a slot.
    const lua::Function& GetMethod(int index) const {
        return HasSlot(index) ? m_functions[index] : kNoMethod;
    }
    bool Callable(int index) const { return static_cast<bool>(GetMethod(index)); }

    void Dispose();

protected:
    template <class... Args>
    bool CallSlot(int index, Args&&... args) const {
        const lua::Function& function = GetMethod(index);
        if (!function) {
            return false;
        }
        function.Call(std::forward<Args>(args)...);
        return true;
    }

    template <class... Args>
    int CallSlotForInt(int index, Args&&... args) const {
        const lua::Function& function = GetMethod(index);
        return function ? engine::Truncate(function.Call<double>(std::forward<Args>(args)...)) : 0;
    }

private:
    /// What a missing slot holds.
    static inline const lua::Function kNoMethod;

    bool HasSlot(int index) const { return index >= 0 && index < std::ssize(m_functions); }

    lua::Table m_table;
    std::vector<lua::Function> m_functions;
};

/// Calls the table's functions plainly. A slot is a number or an enumerator.
class LuaFunctionTable : public LuaSlotTable {
public:
    using LuaSlotTable::LuaSlotTable;

    template <class Slot, class... Args>
    bool Call(Slot slot, Args&&... args) const {
        return CallSlot(static_cast<int>(slot), std::forward<Args>(args)...);
    }

    /// The first result, cut toward zero. Raises when that is no number.
    template <class Slot, class... Args>
    int CallIntRet(Slot slot, Args&&... args) const {
        return CallSlotForInt(static_cast<int>(slot), std::forward<Args>(args)...);
    }
};

/// Calls the table's functions as its methods.
class LuaMethodTable : public LuaSlotTable {
public:
    using LuaSlotTable::LuaSlotTable;

    template <class Slot, class... Args>
    bool Call(Slot slot, Args&&... args) const {
        return CallSlot(static_cast<int>(slot), GetLuaTable(), std::forward<Args>(args)...);
    }

    template <class Slot, class... Args>
    int CallIntRet(Slot slot, Args&&... args) const {
        return CallSlotForInt(static_cast<int>(slot), GetLuaTable(), std::forward<Args>(args)...);
    }
};

/// Calls the table's methods by name. A name that was not found is looked up again the next time.
class LuaStringMethodTable {
public:
    explicit LuaStringMethodTable(lua::Table table = {}) : m_table(std::move(table)) {}

    const lua::Table& GetLuaTable() const { return m_table; }
    void PushSelf(lua::Stack& stack) const { m_table.PushTo(stack); }

    lua::Function GetMethodWithName(std::string_view name);
    /// Looks the name up afresh.
    lua::Function GetFunction(std::string_view name) const;

    template <class... Args>
    bool Call(std::string_view name, Args&&... args) {
        const lua::Function function = GetMethodWithName(name);
        if (!function) {
            return false;
        }
        function.Call(m_table, std::forward<Args>(args)...);
        return true;
    }

    void Dispose();

private:
    lua::Table m_table;
    std::map<std::string, lua::Function, std::less<>> m_functions;
};

using IScriptIntKeyObject = LuaMethodTable;
using IScriptStringKeyObject = LuaStringMethodTable;

}  // namespace Lua

// A holder crosses into the scripts as its table, and a table is taken wherever a holder by name is wanted.

template <>
struct engine::lua::Convert<Lua::LuaMethodTable> {
    static void Push(Stack& stack, const Lua::LuaMethodTable& holder) { holder.PushSelf(stack); }
};

template <>
struct engine::lua::Convert<Lua::LuaStringMethodTable> {
    static Lua::LuaStringMethodTable Get(Stack& stack, int index) {
        return Lua::LuaStringMethodTable(Table(stack, index));
    }
    static void Push(Stack& stack, const Lua::LuaStringMethodTable& holder) { holder.PushSelf(stack); }
};
