#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/error.h"

struct lua_State;

namespace engine::lua {

class Runtime;

/// A script raised an error. The text ends with the script's traceback.
struct ScriptError : Error {
    using Error::Error;
};

/// The value at a stack position is not what was asked for.
struct TypeError : CastError {
    TypeError(int at, std::string_view text) : CastError(text), index(at) {}

    int index;
};

enum class Type { None = -1, Nil, Boolean, LightUserdata, Number, String, Table, Function, Userdata, Thread };

/// How well a script value suits a parameter; the best sum chooses among overloads.
enum class Match { No, Loose, Exact };

/// How a T crosses. "engine/lua/convert.h" has the common types; a specialisation adds one more, and may
/// leave out whichever members it has no use for:
///
///     static T Get(Stack& stack, int index);         raises for a wrong value; `index` is positive
///     static void Push(Stack& stack, const T& value);
///     static Match Fits(Stack& stack, int index);    Loose when left out
///     static constexpr bool kMayBeAbsent = true;     a trailing argument of this type need not be passed
template <class T>
struct Convert;

/// A class or an interface that objects can be asked for.
struct ClassKey {
    const std::type_info& type;
    void* (*cast)(Object* object);
};

template <class T>
inline constexpr ClassKey kClassKey{typeid(T),
                                    [](Object* object) -> void* { return dynamic_cast<T*>(object); }};

/// The stack of one script thread. Positions count from 1, or from -1 at the top. Nothing here runs a
/// metamethod, and a wrong value raises TypeError, never a Lua error. Do not keep one beyond the call.
class Stack {
public:
    Stack(lua_State* thread, Runtime& runtime) : m_thread(thread), m_runtime(&runtime) {}

    int Top() const;
    void SetTop(int top);
    void Pop(int count = 1);
    int Absolute(int index) const { return index > 0 ? index : Top() + index + 1; }
    /// Raises an error unless exactly so many values are on the stack.
    void RequireCount(int count) const;

    Type TypeAt(int index) const;
    /// Also true beyond the top.
    bool IsNil(int index) const { return TypeAt(index) <= Type::Nil; }
    bool IsTable(int index) const { return TypeAt(index) == Type::Table; }
    bool IsInt64(int index) const;
    bool IsUInt64(int index) const;
    /// Alive or not.
    bool IsObject(int index) const;
    /// Lua's name of the type, or "Int64", "UInt64" or an object's class.
    std::string TypeName(int index) const;
    void RequireType(int index, Type type) const;
    [[noreturn]] void ThrowExpected(int index, std::string_view wanted) const;

    /// These two need "engine/lua/convert.h".
    template <class T>
    decltype(auto) Get(int index) {
        return Convert<std::remove_cvref_t<T>>::Get(*this, Absolute(index));
    }
    template <class T>
    void Push(T&& value) {
        Convert<std::decay_t<T>>::Push(*this, std::forward<T>(value));
    }

    bool ToBool(int index) const;
    /// A number, a numeric text or a 64-bit box.
    double ToNumber(int index) const;
    /// The same, cut toward zero and modulo 2^64. Boxes and decimal texts are exact.
    std::uint64_t ToInteger(int index) const;
    /// A text, a number as Lua prints it, or the empty text for nil.
    std::string ToText(int index) const;
    /// Valid while the value is on the stack. Turns a number into a text where it stands.
    std::string_view ToTextView(int index);
    /// Null for nil; raises for a destroyed object and for anything that is not of that class.
    void* ToObject(int index, const ClassKey& key) const;
    /// Null for anything but a living object.
    Object* TryObject(int index) const;
    Match FitsObject(int index, const ClassKey& key) const;

    void PushNil();
    void PushBool(bool flag);
    void PushNumber(double number);
    void PushInt64(std::int64_t number);
    void PushUInt64(std::uint64_t number);
    void PushText(std::string_view text);
    /// Nil for null.
    void PushObject(const Object* object);
    void PushCopy(int index);
    void PushTable(int items = 0, int fields = 0);

    /// Of a table. Raises for a length that no honest sequence has.
    int Length(int table) const;
    /// Each pushes what the table holds under the key.
    void PushItem(int table, int key);
    void PushField(int table, const char* key);
    /// Each pops the value on top into the table.
    void StoreItem(int table, int key);
    void StoreField(int table, std::string_view key);
    /// Pops the value on top and the key beneath it into the table.
    void StoreEntry(int table);

    template <class T>
    void SetItem(int table, int key, T&& value) {
        table = Absolute(table);
        Push(std::forward<T>(value));
        StoreItem(table, key);
    }
    template <class T>
    void SetField(int table, std::string_view key, T&& value) {
        table = Absolute(table);
        Push(std::forward<T>(value));
        StoreField(table, key);
    }

    /// Calls `visit(key_index, value_index)` for each pair. It must not add keys to the table.
    template <class Visit>
    void ForEach(int table, Visit&& visit) {
        table = Absolute(table);
        const int key = Top() + 1;
        for (PushNil(); Next(table); SetTop(key)) {
            // The visitor gets a copy, which it may turn into a text without derailing the walk.
            PushCopy(key);
            visit(key + 2, key + 1);
        }
    }

    lua_State* Thread() const { return m_thread; }
    Runtime& GetRuntime() const { return *m_runtime; }

private:
    bool Next(int table);

    lua_State* m_thread;
    Runtime* m_runtime;
};

/// Puts the stack back to the height it had, however the scope is left.
class StackGuard {
public:
    explicit StackGuard(Stack stack) : m_stack(stack), m_top(stack.Top()) {}
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;
    ~StackGuard() { m_stack.SetTop(m_top); }

private:
    Stack m_stack;
    int m_top;
};

/// Takes its arguments from the stack and returns how many results it has pushed.
using RawFunction = int (*)(Stack& stack);

}  // namespace engine::lua

namespace lua = engine::lua;
