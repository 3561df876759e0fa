/*
 * Turns C++ values into Lua ones and back through specializations of Convert<T>. Get reads the
 * value at a stack index, Push leaves one on top, and Fits grades how well a stack value suits T.
 * Wrappers such as std::optional, std::vector and std::shared_ptr go back through the stack or
 * another Convert for what they hold, so nested types work themselves out. Objects cross by
 * reference, while records held in containers are copied into objects that the script shares.
 */
#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/value.h"
#include "engine/lua/stack.h"
#include "engine/math/shapes.h"

// How the common types cross; docs/scripting.md tells it from the script's side.

namespace engine::lua {

/// An Object, or an interface that Objects implement.
template <class T>
concept ObjectLike = std::is_polymorphic_v<T>;

// A conversion without a Fits of its own, such as Convert<Value>, accepts whatever is there, but
// only as a Loose match.
template <class T>
Match Fits(Stack& stack, int index) {
    if constexpr (requires { Convert<T>::Fits(stack, index); }) {
        return Convert<T>::Fits(stack, index);
    } else {
        return Match::Loose;
    }
}

namespace detail {

Match FitsTypeOrNil(Stack& stack, int index, Type type);
Match FitsFloat(Stack& stack, int index);
Match FitsInteger(Stack& stack, int index);
Match FitsBox(Stack& stack, int index, bool is_signed);
Match FitsText(Stack& stack, int index);
// Takes the item's check as a plain function pointer, so this need not be a template over the item
// type.
Match FitsSequence(Stack& stack, int index, Match (*fits_item)(Stack&, int));

/// A sequence is a table, a native list or nil.
int SequenceLength(Stack& stack, int index);
// `position` counts from 0. The item lands on top of the stack, and the caller pops it.
void PushSequenceItem(Stack& stack, int index, int position);

/// Raises for nil.
void* RequireObject(Stack& stack, int index, const ClassKey& key);
/// Raises for an object that nobody shares.
std::shared_ptr<Object> OwnerOf(Object& object);

/// For what a container holds: the container may be gone before the script is done, so a record is copied.
template <class T>
void PushDetached(Stack& stack, const T& value) {
    // T(value) is a temporary, so the rvalue Push of Convert<T> takes it and the script shares a
    // fresh copy. Pushing `value` itself would hand out a reference into the container.
    if constexpr (ObjectLike<T>) {
        stack.Push(T(value));
    } else {
        stack.Push(value);
    }
}

template <class Range>
void PushSequence(Stack& stack, const Range& items) {
    // An empty range gives an empty table, not nil.
    stack.PushTable(static_cast<int>(std::size(items)));
    int key = 0;
    for (const auto& item : items) {
        PushDetached<typename Range::value_type>(stack, item);
        // The item is on top and the table just below it, hence -2. The items 10 and 20 end up
        // under the keys 1 and 2.
        stack.StoreItem(-2, ++key);
    }
}

}  // namespace detail

template <>
struct Convert<std::nullptr_t> {
    static void Push(Stack& stack, std::nullptr_t) { stack.PushNil(); }
};

template <>
struct Convert<bool> {
    static bool Get(Stack& stack, int index) { return stack.ToBool(index); }
    static void Push(Stack& stack, bool flag) { stack.PushBool(flag); }
    static Match Fits(Stack& stack, int index) {
        return stack.TypeAt(index) == Type::Boolean ? Match::Exact : Match::No;
    }
};

// bool has a full specialization above, which wins over this one. Character types are integral too
// and cross as numbers.
template <std::integral T>
struct Convert<T> {
    // A Lua number is a double, which holds every whole number only up to 2^53; 2^53 + 1 would
    // come out as 2^53. Eight-byte integers therefore travel in a box, and so does long where it
    // has eight bytes.
    static constexpr bool kBoxed = sizeof(T) == sizeof(std::int64_t);

    // A narrower T keeps the low bits: 300 read as std::uint8_t gives 44.
    static T Get(Stack& stack, int index) { return static_cast<T>(stack.ToInteger(index)); }

    static void Push(Stack& stack, T number) {
        if constexpr (!kBoxed) {
            stack.PushNumber(number);
        } else if constexpr (std::is_signed_v<T>) {
            stack.PushInt64(number);
        } else {
            stack.PushUInt64(number);
        }
    }

    static Match Fits(Stack& stack, int index) {
        return kBoxed ? detail::FitsBox(stack, index, std::is_signed_v<T>)
                      : detail::FitsInteger(stack, index);
    }
};

template <std::floating_point T>
struct Convert<T> {
    static T Get(Stack& stack, int index) { return static_cast<T>(stack.ToNumber(index)); }
    static void Push(Stack& stack, T number) { stack.PushNumber(number); }
    static Match Fits(Stack& stack, int index) { return detail::FitsFloat(stack, index); }
};

/// The script chooses the number, so it need not be one of the enumerators.
template <class T>
    requires std::is_enum_v<T>
struct Convert<T> {
    using Number = std::underlying_type_t<T>;

    // Only an enumeration with a fixed underlying type holds every number of that type; any other may hold
    // no more than its enumerators' bits, and a script's number would be undefined behaviour.
    static_assert(
        requires(Number number) { T{number}; },
        "an enumeration that scripts see needs a fixed underlying type, such as `enum E : int`");

    static T Get(Stack& stack, int index) { return static_cast<T>(Convert<Number>::Get(stack, index)); }
    // A plain number even over a 64-bit underlying type, where an integer of that size would be
    // boxed. Fits asks for a plain integer to match.
    static void Push(Stack& stack, T value) { stack.PushNumber(static_cast<double>(value)); }
    static Match Fits(Stack& stack, int index) { return detail::FitsInteger(stack, index); }
};

template <>
struct Convert<std::string_view> {
    // The view points into memory that Lua owns, so it holds only while the script's string is
    // alive. Take std::string to keep the text.
    static std::string_view Get(Stack& stack, int index) { return stack.ToTextView(index); }
    static void Push(Stack& stack, std::string_view text) { stack.PushText(text); }
    static Match Fits(Stack& stack, int index) { return detail::FitsText(stack, index); }
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
    static std::string Get(Stack& stack, int index) { return stack.ToText(index); }
};

template <>
struct Convert<const char*> : Convert<std::string_view> {
    // Lua ends its strings with a zero, so the pointer works as a C string; a text with a zero
    // inside seems to end there.
    static const char* Get(Stack& stack, int index) { return stack.ToTextView(index).data(); }
    // Null has to be caught here, because the inherited Push would build a std::string_view from
    // it, which is undefined.
    static void Push(Stack& stack, const char* text) { text ? stack.PushText(text) : stack.PushNil(); }
};

template <>
struct Convert<char*> : Convert<const char*> {};

template <>
struct Convert<ByteView> : Convert<std::string_view> {
    static ByteView Get(Stack& stack, int index) { return AsBytes(stack.ToTextView(index)); }
    static void Push(Stack& stack, ByteView bytes) { stack.PushText(AsText(bytes)); }
};

template <>
struct Convert<Bytes> : Convert<ByteView> {
    // Copies the bytes, so unlike a ByteView the result may outlive the script's string.
    static Bytes Get(Stack& stack, int index) { return ToBytes(stack.ToTextView(index)); }
};

template <>
struct Convert<Value> {
    static Value Get(Stack& stack, int index);
    static void Push(Stack& stack, const Value& value);
};

template <>
struct Convert<Values> {
    static Values Get(Stack& stack, int index);
    static void Push(Stack& stack, const Values& values);
    static Match Fits(Stack& stack, int index);
};

/// What crosses as a table of named numbers.
template <class T>
concept ValueType = std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4> ||
                    std::same_as<T, Quaternion> || std::same_as<T, Color> || std::same_as<T, Rect>;

namespace detail {

template <ValueType T>
struct ConvertValueType {
    static T Get(Stack& stack, int index);
    static void Push(Stack& stack, const T& value);
    static Match Fits(Stack& stack, int index);
};

}  // namespace detail

template <ValueType T>
struct Convert<T> : detail::ConvertValueType<T> {};

template <class T>
struct Convert<std::optional<T>> {
    static constexpr bool kMayBeAbsent = true;

    static std::optional<T> Get(Stack& stack, int index) {
        if (stack.IsNil(index)) {
            return std::nullopt;
        }
        return stack.Get<T>(index);
    }

    static void Push(Stack& stack, const std::optional<T>& value) {
        // Goes through PushDetached because a record inside the optional may be gone before the
        // script lets go of it.
        value ? detail::PushDetached(stack, *value) : stack.PushNil();
    }

    static Match Fits(Stack& stack, int index) {
        // Nil is an exact match even where T alone refuses it, as an object taken by reference
        // does.
        return stack.IsNil(index) ? Match::Exact : lua::Fits<T>(stack, index);
    }
};

template <class T>
struct Convert<std::vector<T>> {
    static std::vector<T> Get(Stack& stack, int index) {
        std::vector<T> items;
        const int count = detail::SequenceLength(stack, index);
        for (int position = 0; position < count; ++position) {
            // Each item is pushed, read at -1 and popped before the next, so a long sequence does
            // not fill the stack and a negative `index` still means the same slot on every round.
            detail::PushSequenceItem(stack, index, position);
            items.push_back(stack.Get<T>(-1));
            stack.Pop();
        }
        return items;
    }

    static void Push(Stack& stack, const std::vector<T>& items) { detail::PushSequence(stack, items); }
    static Match Fits(Stack& stack, int index) { return detail::FitsSequence(stack, index, &lua::Fits<T>); }
};

// Get is inherited and returns a std::vector, since a span owns nothing; the caller keeps that
// vector alive while it uses the span. The const is removed because a vector cannot hold const
// items: std::span<const int> is read as std::vector<int>.
template <class T>
struct Convert<std::span<T>> : Convert<std::vector<std::remove_const_t<T>>> {
    static void Push(Stack& stack, std::span<T> items) { detail::PushSequence(stack, items); }
};

/// An object by reference. A temporary is moved into a new object that the script shares.
template <ObjectLike T>
struct Convert<T> {
    static T& Get(Stack& stack, int index) {
        // A static_cast from void* does not adjust the address, so the pointer must already be
        // that of the T part of the object. That is why the key of this very T goes along.
        return *static_cast<T*>(detail::RequireObject(stack, index, kClassKey<T>));
    }

    static void Push(Stack& stack, const T& object) {
        // T may be an interface that does not derive from Object, so the cast has to look at the
        // object's real type.
        stack.PushObject(dynamic_cast<const Object*>(&object));
    }

    static void Push(Stack& stack, T&& record) {
        // The pointer is held as Object from the start, so the record is destroyed through
        // Object's destructor, which must be virtual. `shared` ends with this function; after that
        // the script's share keeps the record alive.
        const std::shared_ptr<Object> shared(static_cast<Object*>(new T(std::move(record))));
        stack.PushObject(shared.get());
    }

    static Match Fits(Stack& stack, int index) {
        // A reference cannot be null, so nil rules the overload out. The pointer version below
        // leaves nil to FitsObject.
        return stack.IsNil(index) ? Match::No : stack.FitsObject(index, kClassKey<T>);
    }
};

template <ObjectLike T>
struct Convert<T*> {
    static T* Get(Stack& stack, int index) {
        // T* and const T* are looked up under the same key, hence the removed const.
        return static_cast<T*>(stack.ToObject(index, kClassKey<std::remove_const_t<T>>));
    }
    static void Push(Stack& stack, const T* object) { stack.PushObject(dynamic_cast<const Object*>(object)); }
    static Match Fits(Stack& stack, int index) {
        return stack.FitsObject(index, kClassKey<std::remove_const_t<T>>);
    }
};

template <class T>
struct Convert<Handle<T>> {
    static Handle<T> Get(Stack& stack, int index) { return Convert<T*>::Get(stack, index); }
    // A handle is resolved by its id at each push, so no stored pointer is followed.
    static void Push(Stack& stack, const Handle<T>& handle) { stack.PushObject(Object::Find(handle.Id())); }
    static Match Fits(Stack& stack, int index) { return Convert<T*>::Fits(stack, index); }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    static std::shared_ptr<T> Get(Stack& stack, int index) {
        auto* object = Convert<std::remove_const_t<T>*>::Get(stack, index);
        // The result shares the owner's count but points at the T part, so an interface pointer
        // keeps the whole object alive. Null stays null and needs no owner.
        return object ? std::shared_ptr<T>(detail::OwnerOf(dynamic_cast<Object&>(*object)), object) : nullptr;
    }
    static void Push(Stack& stack, const std::shared_ptr<T>& object) { stack.Push(object.get()); }
    static Match Fits(Stack& stack, int index) { return Convert<T*>::Fits(stack, index); }
};

template <class T>
struct Convert<Shared<T>> : Convert<std::shared_ptr<T>> {
    static Shared<T> Get(Stack& stack, int index) { return Convert<std::shared_ptr<T>>::Get(stack, index); }
};

/// As a last parameter, the arguments that are left. Valid during the call.
class Rest {
public:
    // The end is fixed here, so values pushed later do not count as arguments. With `first` 3 and
    // five values on the stack, m_end is 6 and Count() gives 3; with one value m_end is 2 and
    // Count() gives 0.
    Rest(Stack stack, int first) : m_stack(stack), m_first(first), m_end(stack.Top() + 1) {}

    int Count() const { return m_end > m_first ? m_end - m_first : 0; }
    Stack GetStack() const { return m_stack; }
    /// Where the argument lies on the stack; `position` counts from 0.
    int IndexOf(int position) const { return m_first + position; }

    template <class T>
    decltype(auto) Get(int position) const {
        // `position` must be below Count(). The return type is decltype(auto), so an object comes
        // back as a reference and not as a copy.
        return GetStack().Get<T>(IndexOf(position));
    }

    Values ToValues() const;

private:
    Stack m_stack;
    int m_first;
    int m_end;
};

template <>
struct Convert<Rest> {
    static constexpr bool kMayBeAbsent = true;
    static Rest Get(Stack& stack, int index) { return {stack, index}; }
};

}  // namespace engine::lua
