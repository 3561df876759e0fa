#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/object.h"
#include "engine/base/value.h"

namespace engine {

class Node;
class Transform;

/// What a tree variable holds. Lists are arrays of Values; an object or a transform is an object reference.
enum class VariableType : std::uint8_t {
    Any,
    Bool,
    Int,
    Int64,
    Float,
    String,
    Vector3,
    /// Red, green, blue and alpha.
    Color,
    Object,
    Transform,
    StringList,
    IntList,
    Int64List,
    /// A weak pointer that the game boxes (see VariableBox): a playing effect, say.
    Weak,
};

/// What a `Weak` variable holds: a shared object that stands for a weak pointer of the game's. Read as an
/// object it is its target, and in a text that target's text; both are nothing once the target is gone.
class VariableBox : public Object {
public:
    /// Null once the target is gone.
    virtual Object* Target() const = 0;
    std::string ToString() const override;
};

/// How a game type that a task field holds maps onto a Value. A specialisation gives `kType`, and static
/// `ToValue(const T&) -> Value` and `FromValue(const Value&) -> T`; they must be inline, since the content
/// packer links the descriptions of tasks without the game.
template <class T>
struct TreeValueTraits;

/// The object a value refers to, seen through a box to its target: null for none and for a target that is
/// gone.
Object* TargetOf(const Value& value);

/// "int", "long", "vector3", "strings" ...: the names that tree assets use.
std::span<const Enumerator> VariableTypeNames();

/// The value that a variable of this type holds when nothing has been set.
Value DefaultValue(VariableType type);

/// The value as a variable of this type holds it: numbers change their kind, anything else of the wrong kind
/// raises CastError.
Value Coerce(VariableType type, Value value);

/// A named value that tasks read and write. Trees that share variables hold the same object.
class TreeVariable {
public:
    TreeVariable(std::string name, VariableType type, Value value);

    const std::string& Name() const { return m_name; }
    VariableType Type() const { return m_type; }
    const Value& Get() const { return m_value; }
    /// Coerced to the variable's type.
    void Set(Value value);

private:
    std::string m_name;
    VariableType m_type;
    Value m_value;
};

using VariablePtr = std::shared_ptr<TreeVariable>;

/// One tree's variables, in the order its asset declares them. Tasks refer to them by position, so that a
/// variable replaced by a shared one is seen by every task at once.
class TreeVariables {
public:
    /// -1 for a name that is not there.
    int IndexOf(std::string_view name) const;
    /// Null for a name that is not there.
    TreeVariable* Find(std::string_view name) const;
    /// Raises IndexError outside the variables.
    const VariablePtr& At(int index) const {
        if (static_cast<std::size_t>(index) >= m_variables.size()) [[unlikely]] {
            ThrowNoSlot(index);
        }
        return m_variables[static_cast<std::size_t>(index)];
    }
    void Add(VariablePtr variable);
    void Replace(int index, VariablePtr variable);
    int Size() const { return static_cast<int>(m_variables.size()); }
    const std::vector<VariablePtr>& All() const { return m_variables; }

private:
    [[noreturn]] void ThrowNoSlot(int index) const;

    std::vector<VariablePtr> m_variables;
};

namespace detail {

template <class T>
concept GameTreeValue = requires(const T& value, const Value& held) {
    { TreeValueTraits<T>::kType } -> std::convertible_to<VariableType>;
    { TreeValueTraits<T>::ToValue(value) } -> std::same_as<Value>;
    { TreeValueTraits<T>::FromValue(held) } -> std::same_as<T>;
};

template <class T>
constexpr VariableType VariableTypeOf() {
    if constexpr (GameTreeValue<T>) {
        return TreeValueTraits<T>::kType;
    } else if constexpr (std::same_as<T, Value>) {
        return VariableType::Any;
    } else if constexpr (std::same_as<T, bool>) {
        return VariableType::Bool;
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return VariableType::Int64;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return VariableType::Int;
    } else if constexpr (std::same_as<T, float>) {
        return VariableType::Float;
    } else if constexpr (std::same_as<T, std::string>) {
        return VariableType::String;
    } else if constexpr (std::same_as<T, Vector3>) {
        return VariableType::Vector3;
    } else if constexpr (std::same_as<T, Color>) {
        return VariableType::Color;
    } else if constexpr (std::same_as<T, Handle<Node>>) {
        return VariableType::Object;
    } else if constexpr (std::same_as<T, Handle<Transform>>) {
        return VariableType::Transform;
    } else if constexpr (std::same_as<T, std::vector<std::string>>) {
        return VariableType::StringList;
    } else if constexpr (std::same_as<T, std::vector<std::int32_t>>) {
        return VariableType::IntList;
    } else {
        static_assert(std::same_as<T, std::vector<std::int64_t>>, "no tree variable holds this type");
        return VariableType::Int64List;
    }
}

Value ListValue(const std::vector<std::string>& list);
Value ListValue(const std::vector<std::int32_t>& list);
Value ListValue(const std::vector<std::int64_t>& list);
Handle<Node> NodeOf(const Value& value);
Handle<Transform> TransformOf(const Value& value);

template <class T>
Value ToValue(const T& value) {
    if constexpr (GameTreeValue<T>) {
        return TreeValueTraits<T>::ToValue(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::int32_t>(value));
    } else if constexpr (requires { ListValue(value); }) {
        return ListValue(value);
    } else {
        return Value(value);
    }
}

template <class T>
T FromValue(const Value& value) {
    constexpr VariableType kType = VariableTypeOf<T>();
    if constexpr (GameTreeValue<T>) {
        return TreeValueTraits<T>::FromValue(value);
    } else if constexpr (kType == VariableType::Any) {
        return value;
    } else if constexpr (kType == VariableType::Object) {
        return NodeOf(value);
    } else if constexpr (kType == VariableType::Transform) {
        return TransformOf(value);
    } else if constexpr (kType == VariableType::Int && !std::same_as<T, std::int32_t>) {
        return static_cast<T>(value.As<std::int32_t>());
    } else if constexpr (kType == VariableType::StringList || kType == VariableType::IntList ||
                         kType == VariableType::Int64List) {
        T list;
        for (const Value& item : value.As<Values>()) {
            list.push_back(item.As<typename T::value_type>());
        }
        return list;
    } else {
        return value.As<T>();
    }
}

}  // namespace detail

/// A value as a tree variable of T's type holds it: lists become arrays, enumerations their number.
template <class T>
Value TreeValue(const T& value) {
    return detail::ToValue(value);
}

/// A task's field that is a tree variable: unset, a constant, or a reference to one of its tree's variables.
/// A field left out of an asset keeps what the task's constructor gave it.
template <class T>
class Var {
public:
    Var() = default;
    Var(T constant) : m_constant(std::move(constant)), m_set(true) {}

    /// A constant or a variable.
    bool IsSet() const { return m_set || m_variables; }
    bool IsVariable() const { return m_variables != nullptr; }
    /// The variable's value, the constant, or T's default when unset.
    T Get() const { return m_variables ? detail::FromValue<T>(m_variables->At(m_slot)->Get()) : m_constant; }
    /// Writes the variable, or else the constant.
    void Set(const T& value) {
        if (m_variables) {
            m_variables->At(m_slot)->Set(detail::ToValue(value));
        } else {
            m_constant = value;
            m_set = true;
        }
    }
    /// Null unless it refers to a variable.
    TreeVariable* Variable() const { return m_variables ? m_variables->At(m_slot).get() : nullptr; }

    void BindVariable(const TreeVariables& variables, int slot) {
        m_variables = &variables;
        m_slot = slot;
    }
    void Unset() {
        m_variables = nullptr;
        m_constant = T();
        m_set = false;
    }

private:
    const TreeVariables* m_variables = nullptr;
    int m_slot = -1;
    T m_constant{};
    bool m_set = false;
};

}  // namespace engine
