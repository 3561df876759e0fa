/*
 * Decides how well script values fit native types, and converts between the two for Value and
 * Values. The Fits functions grade an argument as Exact, Loose or No without converting it.
 * ValueReader does the reading, going down through nested tables under limits that one conversion
 * shares. The sequence helpers let script tables and native lists be read by the same loop.
 */
#include "engine/lua/convert.h"

#include <cmath>

#include <lua.hpp>

#include "engine/lua/runtime.h"
#include "engine/lua/userdata.h"

namespace engine::lua {
namespace {

List* ListAt(Stack& stack, int index) {
    return dynamic_cast<List*>(stack.TryObject(index));
}

/// Reads one script value with all that it holds. Tables may contain themselves, or each other many times
/// over, so both the depth and the total are bounded.
class ValueReader {
public:
    explicit ValueReader(Stack& stack) : m_stack(stack) {}

    Value Read(int index) {
        switch (m_stack.TypeAt(index)) {
            case Type::Boolean:
                return m_stack.ToBool(index);
            case Type::Number:
                return m_stack.ToNumber(index);
            case Type::String:
                return m_stack.ToText(index);
            case Type::Table:
                // Vectors, colours and the like may be tables as well, so they are tried before
                // the table is taken for an array.
                if (std::optional<Value> value = TryValueType(m_stack, index)) {
                    return *std::move(value);
                }
                return ReadArray(index);
            case Type::Userdata:
                return ReadUserdata(index);
            default:
                // Nil, functions and other kinds without a counterpart become an empty Value.
                return {};
        }
    }

    Values ReadArray(int index) {
        // A native list that already holds Values is copied whole, without passing its items
        // through Lua, but still counts against the total.
        if (const auto* native = dynamic_cast<VectorList<Value>*>(m_stack.TryObject(index))) {
            Spend(native->Count());
            return native->Items();
        }
        // The 32nd level is read and the 33rd raises. The depth is not lowered when something
        // throws, which does no harm because a reader serves a single conversion.
        if (++m_depth > kMaxDepth) {
            throw CastError("the table is nested too deeply, or contains itself");
        }
        const int count = detail::SequenceLength(m_stack, index);
        // Comes before the reserve, so that a huge table is refused before memory is taken for it.
        Spend(count);
        Values values;
        values.reserve(count);
        for (int position = 0; position < count; ++position) {
            detail::PushSequenceItem(m_stack, index, position);
            values.push_back(Read(m_stack.Top()));
            m_stack.Pop();
        }
        --m_depth;
        return values;
    }

private:
    // Depth alone would not bound the work: if each of 32 levels held the next table twice, the
    // innermost would be read 2^31 times.
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxValues = 1 << 20;

    Value ReadUserdata(int index) const {
        // The sign decides how the same 64 bits read: all ones are -1 when signed and
        // 18446744073709551615 when not.
        if (const BoxedInteger* integer = IntegerAt(m_stack, index)) {
            return integer->is_signed ? Value(static_cast<std::int64_t>(integer->bits))
                                      : Value(integer->bits);
        }
        return m_stack.IsObject(index) ? Value(m_stack.Get<Object*>(index)) : Value();
    }

    void Spend(int count) {
        // The total covers all levels together. For 1024 tables of 1024 items in one outer table,
        // the outer takes 1024 and the first 1023 inner ones bring the budget to exactly 0, so the
        // last one raises.
        m_budget -= count;
        if (m_budget < 0) {
            throw CastError("the table holds too many values");
        }
    }

    Stack& m_stack;
    int m_depth = 0;
    int m_budget = kMaxValues;
};

}  // namespace

Match detail::FitsTypeOrNil(Stack& stack, int index, Type type) {
    if (stack.TypeAt(index) == type) {
        return Match::Exact;
    }
    return stack.IsNil(index) ? Match::Loose : Match::No;
}

Match detail::FitsFloat(Stack& stack, int index) {
    if (stack.TypeAt(index) == Type::Number) {
        return Match::Exact;
    }
    // lua_isnumber also accepts text that reads as a number, such as "12", which therefore fits
    // loosely.
    return lua_isnumber(stack.Thread(), index) || IntegerAt(stack, index) ? Match::Loose : Match::No;
}

Match detail::FitsInteger(Stack& stack, int index) {
    const Match match = FitsFloat(stack, index);
    if (match != Match::Exact) {
        return match;
    }
    const double number = stack.ToNumber(index);
    // So 3 and -7 are exact, while 2.5, 5000000000, infinity and NaN are loose. FitsBox uses the
    // same limit from the other side, which sends large numbers to a 64-bit overload and small
    // ones to a plain integer; change both together.
    return number == std::trunc(number) && std::abs(number) <= UINT32_MAX ? Match::Exact : Match::Loose;
}

Match detail::FitsBox(Stack& stack, int index, bool is_signed) {
    if (const BoxedInteger* integer = IntegerAt(stack, index)) {
        return integer->is_signed == is_signed ? Match::Exact : Match::Loose;
    }
    if (stack.TypeAt(index) == Type::Number && std::abs(stack.ToNumber(index)) > UINT32_MAX) {
        return Match::Exact;
    }
    return lua_isnumber(stack.Thread(), index) ? Match::Loose : Match::No;
}

Match detail::FitsText(Stack& stack, int index) {
    return stack.TypeAt(index) == Type::Number ? Match::Loose : FitsTypeOrNil(stack, index, Type::String);
}

// Judges by the first item alone, so a later item of another type shows only when the sequence is
// read. An empty table says nothing of its item type and fits loosely.
Match detail::FitsSequence(Stack& stack, int index, Match (*fits_item)(Stack&, int)) {
    if (!stack.IsTable(index)) {
        return stack.IsNil(index) || ListAt(stack, index) ? Match::Loose : Match::No;
    }
    const StackGuard guard(stack);
    stack.PushItem(index, 1);
    return stack.IsNil(-1) ? Match::Loose : fits_item(stack, stack.Top());
}

int detail::SequenceLength(Stack& stack, int index) {
    if (const List* list = ListAt(stack, index)) {
        return list->Count();
    }
    return stack.IsNil(index) ? 0 : stack.Length(index);
}

// Positions count from 0 and script tables from 1, so position 0 reads t[1].
void detail::PushSequenceItem(Stack& stack, int index, int position) {
    if (stack.IsTable(index)) {
        stack.PushItem(index, position + 1);
    } else {
        stack.Get<List>(index).PushItem(stack, position);
    }
}

std::shared_ptr<Object> detail::OwnerOf(Object& object) {
    // Empty unless a shared_ptr owns the object. Wrapping the bare address in a new shared_ptr
    // instead would delete the object a second time.
    std::shared_ptr<Object> owner = object.weak_from_this().lock();
    if (!owner) {
        throw CastError("this {0} has an owner of its own and cannot be shared", object.ClassName());
    }
    return owner;
}

Value Convert<Value>::Get(Stack& stack, int index) {
    // Each conversion starts a reader of its own, with the full depth and total to spend.
    return ValueReader(stack).Read(index);
}

void Convert<Value>::Push(Stack& stack, const Value& value) {
    switch (value.GetKind()) {
        using enum Value::Kind;
        case None:
            return stack.PushNil();
        case Bool:
            return stack.PushBool(value.As<bool>());
        case Int32:
        case UInt32:
        case Float:
        case Double:
            // A double holds each of these four kinds exactly. The 64-bit kinds take their own
            // paths, since a double would turn 9007199254740993 into 9007199254740992.
            return stack.PushNumber(value.ToDouble());
        case Int64:
            return stack.PushInt64(value.As<std::int64_t>());
        case UInt64:
            return stack.PushUInt64(value.As<std::uint64_t>());
        case Text:
            return stack.PushText(value.As<std::string>());
        case Vector2:
            return stack.Push(value.As<engine::Vector2>());
        case Vector3:
            return stack.Push(value.As<engine::Vector3>());
        case Vector4:
            return stack.Push(value.As<engine::Vector4>());
        case Quaternion:
            return stack.Push(value.As<engine::Quaternion>());
        case Color:
            return stack.Push(value.As<engine::Color>());
        case Object:
            return stack.PushObject(value.As<ObjectRef>().Get());
        case Array:
            return stack.Push(value.As<Values>());
    }
}

Values Convert<Values>::Get(Stack& stack, int index) {
    return ValueReader(stack).ReadArray(index);
}

void Convert<Values>::Push(Stack& stack, const Values& values) {
    detail::PushSequence(stack, values);
}

Match Convert<Values>::Fits(Stack& stack, int index) {
    // Item types are not looked at, unlike in FitsSequence, because a Value can take whatever the
    // table holds.
    return ListAt(stack, index) ? Match::Exact : detail::FitsTypeOrNil(stack, index, Type::Table);
}

Values Rest::ToValues() const {
    Values values;
    for (int position = 0; position < Count(); ++position) {
        values.push_back(Get<Value>(position));
    }
    return values;
}

}  // namespace engine::lua
