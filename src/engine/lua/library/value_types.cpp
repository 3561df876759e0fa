/*
 * Converts six engine value types to and from script tables, driven by one constant layout per
 * type that gives its slot, name and components. The slot picks the type's place in two runtime
 * caches: the anchored key strings that Get and Push use, and the metatables that Push sets and
 * TryValueType compares. AnchorValueKeys therefore has to run before the first Get or Push, and
 * CacheValueMetatables before a table can be marked or recognised by its metatable. Fits goes by
 * the fields alone and ranks a table for the choice of an overload.
 */
#include <lua.hpp>

#include "engine/lua/runtime.h"

// Vectors, rotations, colours and rectangles cross as tables of named numbers.

namespace engine::lua {
namespace {

template <class T>
struct NamedNumber {
    const char* name;
    float T::* member;
};

template <class T, std::size_t N>
struct Layout {
    /// Its place among the runtime's metatables.
    int slot;
    const char* name;
    /// The components after these keep their defaults when they are absent.
    std::size_t required;
    // The position in this array is also the index into the cached keys and is compared with
    // `required`, so reordering the components changes which of them may be absent.
    NamedNumber<T> components[N];
};

// A type without a specialization gets a plain nullptr, so using it in the templates below fails
// to compile.
template <class T>
constexpr auto kLayout = nullptr;
template <>
constexpr Layout<Vector2, 2> kLayout<Vector2>{0, "Vector2", 2, {{"x", &Vector2::x}, {"y", &Vector2::y}}};
template <>
constexpr Layout<Vector3, 3> kLayout<Vector3>{
    1, "Vector3", 2, {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}};
template <>
constexpr Layout<Vector4, 4> kLayout<Vector4>{
    2, "Vector4", 2, {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}}};
template <>
constexpr Layout<Quaternion, 4> kLayout<Quaternion>{
    3,
    "Quaternion",
    4,
    {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}}};
template <>
constexpr Layout<Color, 4> kLayout<Color>{
    4, "Color", 3, {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
template <>
constexpr Layout<Rect, 4> kLayout<Rect>{
    5, "Rect", 4, {{"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}}};

/// Pushes the name of the component at `position` of T's layout.
template <class T>
void PushKey(Stack& stack, std::size_t position) {
    // Fetching the anchored string by number spares Lua from interning the name again for each
    // component.
    lua_rawgeti(stack.Thread(), LUA_REGISTRYINDEX, stack.GetRuntime().value_keys[kLayout<T>.slot][position]);
}

template <class... T>
void AnchorKeys(Runtime& runtime) {
    Stack stack = runtime.GetStack();
    const auto anchor = [&](const auto& layout) {
        std::size_t position = 0;
        for (const auto& component : layout.components) {
            stack.PushText(component.name);
            runtime.value_keys[layout.slot][position++] = Anchor(stack);
        }
    };
    (anchor(kLayout<T>), ...);
}

bool HasField(Stack& stack, int table, const char* name) {
    stack.PushField(table, name);
    // Only nil counts as absent; a field holding false is present.
    const bool has = !stack.IsNil(-1);
    stack.Pop();
    return has;
}

/// With the table's metatable on top of the stack.
template <class T>
bool TryRead(Stack& stack, int index, std::optional<Value>& value) {
    stack.GetRuntime().value_metatables[kLayout<T>.slot].PushTo(stack);
    const bool is_that_type = lua_rawequal(stack.Thread(), -1, -2);
    stack.Pop();
    if (is_that_type) {
        value.emplace(stack.Get<T>(index));
    }
    return is_that_type;
}

template <class... T>
void CacheMetatables(Runtime& runtime) {
    Stack stack = runtime.GetStack();
    const StackGuard guard(stack);
    runtime.globals.PushTo(stack);
    const int globals = stack.Top();
    for (const auto& [slot, name] : {std::pair(kLayout<T>.slot, kLayout<T>.name)...}) {
        stack.PushField(globals, name);
        // When the global is no table the reference stays empty and pushes nil. Push then leaves
        // its tables without a metatable, and TryRead never matches the type.
        runtime.value_metatables[slot] = stack.IsTable(-1) ? Table(stack, -1) : nullptr;
    }
}

}  // namespace

template <ValueType T>
T detail::ConvertValueType<T>::Get(Stack& stack, int index) {
    if (!stack.IsTable(index)) {
        stack.ThrowExpected(index, kLayout<T>.name);
    }
    T value{};
    // Each key pushed below would shift what a negative index names.
    const int table = stack.Absolute(index);
    std::size_t position = 0;
    for (const auto& [name, member] : kLayout<T>.components) {
        PushKey<T>(stack, position);
        // A raw read ignores `__index`, so a component has to be in the table itself.
        lua_rawget(stack.Thread(), table);
        // Reading {x = 1, y = 2} as a Vector3 finds nil for z at position 2, which is not below
        // the required 2, so z keeps its default. With y missing, position 1 is below 2 and the
        // read raises.
        if (!stack.IsNil(-1)) {
            value.*member = static_cast<float>(stack.ToNumber(-1));
        } else if (position < kLayout<T>.required) {
            stack.ThrowExpected(index, kLayout<T>.name);
        }
        stack.Pop();
        ++position;
    }
    return value;
}

template <ValueType T>
void detail::ConvertValueType<T>::Push(Stack& stack, const T& value) {
    lua_State* thread = stack.Thread();
    lua_createtable(thread, 0, std::size(kLayout<T>.components));
    // The new table has no metatable yet, so a raw store is what a field store would do.
    std::size_t position = 0;
    for (const auto& [name, member] : kLayout<T>.components) {
        PushKey<T>(stack, position++);
        lua_pushnumber(thread, value.*member);
        // This pops the key and the number, which leaves the table on top for the next component
        // and for the metatable.
        lua_rawset(thread, -3);
    }
    stack.GetRuntime().value_metatables[kLayout<T>.slot].PushTo(stack);
    lua_setmetatable(thread, -2);
}

template <ValueType T>
Match detail::ConvertValueType<T>::Fits(Stack& stack, int index) {
    if (!stack.IsTable(index)) {
        return Match::No;
    }
    // Counts the leading components up to the first gap. For a Vector3, {x = 1, y = 2} stops at 2
    // and fits loosely, while {x = 1, z = 3} stops at 1, below the required 2, and does not fit.
    std::size_t present = 0;
    for (const auto& component : kLayout<T>.components) {
        if (!HasField(stack, index, component.name)) {
            return present < kLayout<T>.required ? Match::No : Match::Loose;
        }
        ++present;
    }
    // A table with x, y and z has all of a Vector2 too. Ranking it Loose there lets an overload
    // that takes a Vector3 win with Exact.
    const bool is_longer = (std::same_as<T, Vector2> && HasField(stack, index, "z")) ||
                           (std::same_as<T, Vector3> && HasField(stack, index, "w"));
    return is_longer ? Match::Loose : Match::Exact;
}

// The member bodies are visible only here, so a further type needs a line here as well as a layout
// and a place in both lists below.
template struct detail::ConvertValueType<Vector2>;
template struct detail::ConvertValueType<Vector3>;
template struct detail::ConvertValueType<Vector4>;
template struct detail::ConvertValueType<Quaternion>;
template struct detail::ConvertValueType<Color>;
template struct detail::ConvertValueType<Rect>;

void AnchorValueKeys(Runtime& runtime) {
    AnchorKeys<Vector2, Vector3, Vector4, Quaternion, Color, Rect>(runtime);
}

void CacheValueMetatables(Runtime& runtime) {
    CacheMetatables<Vector2, Vector3, Vector4, Quaternion, Color, Rect>(runtime);
}

// `index` must count from the bottom, because the metatable pushed here shifts what a negative one
// names. Rect is not among the types tried, so its tables give an empty result.
std::optional<Value> TryValueType(Stack& stack, int index) {
    std::optional<Value> value;
    const StackGuard guard(stack);
    const bool found = lua_getmetatable(stack.Thread(), index) &&
                       (TryRead<Vector3>(stack, index, value) || TryRead<Vector2>(stack, index, value) ||
                        TryRead<Vector4>(stack, index, value) || TryRead<Quaternion>(stack, index, value) ||
                        TryRead<Color>(stack, index, value));
    return found ? value : std::nullopt;
}

}  // namespace engine::lua
