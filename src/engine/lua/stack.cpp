/*
 * Reads and writes the slots of one Lua thread for native code, through raw calls that bypass
 * metamethods. The raw table calls don't check what they are given, so each method that uses them
 * asks for a table first and raises TypeError itself. Integers of 64 bits, which a Lua number
 * can't hold exactly, travel as boxed userdata; readers try the plain number first and the box
 * after it. Methods that push before they use a caller's index make it absolute first, since a
 * negative one shifts with every push.
 */
#include "engine/lua/stack.h"

#include <algorithm>
#include <cmath>

#include <lua.hpp>

#include "engine/base/numbers.h"
#include "engine/lua/userdata.h"

namespace engine::lua {
namespace {

// TypeAt casts Lua's type codes straight to Type, so the enumerators must keep Lua's order. This
// compares only the two ends.
static_assert(static_cast<int>(Type::None) == LUA_TNONE && static_cast<int>(Type::Thread) == LUA_TTHREAD);

/// A table with a few dozen scattered keys can claim a length of billions.
constexpr std::size_t kMaxLength = std::size_t{1} << 22;
// 2^53. From here on a double can stand for a neighbour too: 2^53 + 1 is stored as 2^53.
constexpr double kFirstInexactInteger = 0x1p53;

/// Apart from ToInteger, so that small numbers do not pay for its locals.
[[gnu::noinline]] std::uint64_t ToLargeInteger(const Stack& stack, int index) {
    // The bits go out as they are, so a signed box of -1 gives 2^64 - 1.
    if (const BoxedInteger* integer = IntegerAt(stack, index)) {
        return integer->bits;
    }
    if (stack.TypeAt(index) == Type::String) {
        const std::string text = stack.ToText(index);
        // Signed comes first, for negative texts; the unsigned attempt is for 2^63 up to 2^64 - 1.
        // Going through a double would round such digits.
        if (const auto number = TryParse<std::int64_t>(text)) {
            return static_cast<std::uint64_t>(*number);
        }
        if (const auto number = TryParse<std::uint64_t>(text)) {
            return *number;
        }
    }
    // Large plain numbers and texts that are not whole decimals end here, and ToNumber raises for
    // everything that is no number at all.
    return TruncateWrapping(stack.ToNumber(index));
}

}  // namespace

int Stack::Top() const {
    return lua_gettop(m_thread);
}

void Stack::SetTop(int top) {
    lua_settop(m_thread, top);
}

void Stack::Pop(int count) {
    lua_pop(m_thread, count);
}

void Stack::RequireCount(int count) const {
    if (Top() != count) {
        throw CastError("{0} arguments expected, got {1}", count, Top());
    }
}

Type Stack::TypeAt(int index) const {
    return static_cast<Type>(lua_type(m_thread, index));
}

bool Stack::IsInt64(int index) const {
    const BoxedInteger* integer = IntegerAt(*this, index);
    return integer && integer->is_signed;
}

bool Stack::IsUInt64(int index) const {
    const BoxedInteger* integer = IntegerAt(*this, index);
    return integer && !integer->is_signed;
}

std::string Stack::TypeName(int index) const {
    if (const BoxedInteger* integer = IntegerAt(*this, index)) {
        return integer->is_signed ? "Int64" : "UInt64";
    }
    return IsObject(index) ? ObjectClassNameAt(*this, index) : luaL_typename(m_thread, index);
}

void Stack::RequireType(int index, Type type) const {
    if (TypeAt(index) != type) {
        ThrowExpected(index, lua_typename(m_thread, static_cast<int>(type)));
    }
}

void Stack::ThrowExpected(int index, std::string_view wanted) const {
    // The index is made absolute because whoever catches the error may see a stack of another
    // height.
    throw TypeError(Absolute(index), Format("{0} expected, got {1}", wanted, TypeName(index)));
}

bool Stack::ToBool(int index) const {
    // Lua's truthiness is not applied: nil or 0 raises instead of reading as false or true.
    RequireType(index, Type::Boolean);
    return lua_toboolean(m_thread, index);
}

double Stack::ToNumber(int index) const {
    // Nothing but a number or a numeric text reads as anything but 0, so only 0 needs its type asked; this
    // keeps the usual case to one call that writes nothing back through memory.
    const double number = lua_tonumber(m_thread, index);
    if (number != 0 || lua_isnumber(m_thread, index)) [[likely]] {
        return number;
    }
    // Userdata reads as 0 above, so a boxed integer gets this far. Its value is rounded if a
    // double can't hold it.
    const BoxedInteger* integer = IntegerAt(*this, index);
    if (!integer) {
        ThrowExpected(index, "number");
    }
    return integer->ToDouble();
}

std::uint64_t Stack::ToInteger(int index) const {
    int is_number = 0;
    const double number = lua_tonumberx(m_thread, index, &is_number);
    // Below 2^53 the cast is exact but for the fraction: -1.5 becomes -1 and then 2^64 - 1. The
    // text "9007199254740993" reads as exactly 2^53, fails this test and is parsed digit by digit
    // instead. NaN fails it as well.
    if (is_number && std::abs(number) < kFirstInexactInteger) [[likely]] {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
    }
    return ToLargeInteger(*this, index);
}

std::string Stack::ToText(int index) const {
    Stack stack = *this;
    // lua_tolstring rewrites a number's slot as a string, so a number is converted in a copy and
    // the caller's slot keeps its type.
    if (TypeAt(index) != Type::Number) {
        return std::string(stack.ToTextView(index));
    }
    stack.PushCopy(index);
    std::string text(stack.ToTextView(-1));
    stack.Pop();
    return text;
}

std::string_view Stack::ToTextView(int index) {
    std::size_t size = 0;
    if (const char* text = lua_tolstring(m_thread, index, &size)) {
        return {text, size};
    }
    // Nil and positions beyond the top read as empty text. A boxed integer raises, since Lua has
    // no text for userdata.
    if (!IsNil(index)) {
        ThrowExpected(index, "string");
    }
    return "";
}

void Stack::PushNil() {
    lua_pushnil(m_thread);
}

void Stack::PushBool(bool flag) {
    lua_pushboolean(m_thread, flag);
}

void Stack::PushNumber(double number) {
    lua_pushnumber(m_thread, number);
}

void Stack::PushInt64(std::int64_t number) {
    PushInteger(*this, {static_cast<std::uint64_t>(number), true});
}

void Stack::PushUInt64(std::uint64_t number) {
    PushInteger(*this, {number, false});
}

void Stack::PushText(std::string_view text) {
    // An empty view may have a null data pointer. The explicit size keeps zero bytes inside the
    // text.
    lua_pushlstring(m_thread, text.empty() ? "" : text.data(), text.size());
}

void Stack::PushCopy(int index) {
    lua_pushvalue(m_thread, index);
}

void Stack::PushTable(int items, int fields) {
    // The counts only reserve room, so clamping them is harmless: -1 becomes 0, and a huge count
    // becomes 4194304, while the table can still grow past that.
    const auto room = [](int wanted) { return std::clamp(wanted, 0, static_cast<int>(kMaxLength)); };
    lua_createtable(m_thread, room(items), room(fields));
}

int Stack::Length(int table) const {
    RequireType(table, Type::Table);
    const std::size_t length = lua_objlen(m_thread, table);
    if (length > kMaxLength) {
        throw TypeError(Absolute(table), "the table is too long");
    }
    return static_cast<int>(length);
}

void Stack::PushItem(int table, int key) {
    RequireType(table, Type::Table);
    lua_rawgeti(m_thread, table, key);
}

void Stack::PushField(int table, const char* key) {
    RequireType(table, Type::Table);
    // Must precede the push: with -1, the raw get would otherwise find the key where the table
    // was.
    table = Absolute(table);
    lua_pushstring(m_thread, key);
    lua_rawget(m_thread, table);
}

void Stack::StoreItem(int table, int key) {
    RequireType(table, Type::Table);
    // A relative `table` is counted with the value still on the stack, so a table right beneath it
    // is -2.
    lua_rawseti(m_thread, table, key);
}

void Stack::StoreEntry(int table) {
    RequireType(table, Type::Table);
    lua_rawset(m_thread, table);
}

void Stack::StoreField(int table, std::string_view key) {
    RequireType(table, Type::Table);
    table = Absolute(table);
    PushText(key);
    // The key was pushed above the value, but lua_rawset wants it beneath: value, key becomes key,
    // value.
    lua_insert(m_thread, -2);
    lua_rawset(m_thread, table);
}

bool Stack::Next(int table) {
    RequireType(table, Type::Table);
    // Replaces the key on top with the next key and its value, or just pops it at the end. ForEach
    // therefore cuts the stack back to the key before each further step.
    return lua_next(m_thread, table) != 0;
}

}  // namespace engine::lua
