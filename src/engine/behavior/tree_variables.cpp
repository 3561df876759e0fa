/*
 * Defines what a tree variable may hold and keeps each one to its type while tasks write to it.
 * The constructor of TreeVariable and its Set both pass through Coerce, so a stored value has the
 * form its type calls for and the typed reads in the header can rely on it. Object values go
 * through TargetOf, which looks inside a VariableBox; NodeOf, TransformOf and the object cases of
 * Coerce build on that. TreeVariables keeps shared variables in numbered slots, and a slot number
 * stays good when its variable is replaced.
 */
#include "engine/behavior/tree_variables.h"

#include <array>

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Entries pair a name with its enumerator's number, so their order is free. A new VariableType
// needs an entry here and a larger array size.
const std::array<Enumerator, 14> kTypeNames = {{
    {"any", static_cast<int>(VariableType::Any)},
    {"bool", static_cast<int>(VariableType::Bool)},
    {"int", static_cast<int>(VariableType::Int)},
    {"long", static_cast<int>(VariableType::Int64)},
    {"float", static_cast<int>(VariableType::Float)},
    {"string", static_cast<int>(VariableType::String)},
    {"vector3", static_cast<int>(VariableType::Vector3)},
    {"color", static_cast<int>(VariableType::Color)},
    {"object", static_cast<int>(VariableType::Object)},
    {"transform", static_cast<int>(VariableType::Transform)},
    {"strings", static_cast<int>(VariableType::StringList)},
    {"ints", static_cast<int>(VariableType::IntList)},
    {"longs", static_cast<int>(VariableType::Int64List)},
    {"weak", static_cast<int>(VariableType::Weak)},
}};

// Item kinds must match exactly: a lone number is converted by Coerce, but a list of ints with one
// int64 in it is refused. An empty list passes for every kind.
bool IsListOf(const Value& value, Value::Kind kind) {
    if (!value.Is<Values>()) {
        return false;
    }
    for (const Value& item : value.As<Values>()) {
        if (item.GetKind() != kind) {
            return false;
        }
    }
    return true;
}

/// Integers must fit; a fraction goes toward zero, as script numbers may arrive as doubles.
template <std::integral To>
To IntegerOf(const Value& value) {
    // Integer kinds are narrowed directly, since a double cannot hold every 64-bit integer:
    // 9007199254740993 would come back as 9007199254740992. Other numbers are truncated, so 2.9
    // gives 2.
    switch (value.GetKind()) {
        case Value::Kind::Int32:
            return Narrow<To>(value.As<std::int32_t>());
        case Value::Kind::UInt32:
            return Narrow<To>(value.As<std::uint32_t>());
        case Value::Kind::Int64:
            return Narrow<To>(value.As<std::int64_t>());
        case Value::Kind::UInt64:
            return Narrow<To>(value.As<std::uint64_t>());
        default:
            return Truncate<To>(value.ToDouble());
    }
}

/// A node, or a component standing for its node; nothing for none and for a box whose target is gone. False
/// for any other object or value.
bool TryNodeOf(const Value& value, Handle<Node>& node) {
    if (value.IsNone()) {
        node = nullptr;
        return true;
    }
    if (!value.Is<ObjectRef>()) {
        return false;
    }
    Object* object = TargetOf(value);
    node = detail::NodeOf(value);
    // With no node found, a null target still counts as success, as for a box whose target is
    // gone. A live object that is neither a node nor a component gives false.
    return node || !object;
}

// Asks the value itself and not TargetOf, which would look through the box and hide it. An object
// that is not a box is refused.
bool IsBox(const Value& value) {
    return value.IsNone() || (value.Is<ObjectRef>() && value.AsObject<VariableBox>());
}

[[noreturn]] void ThrowWrongKind(VariableType type, const Value& value) {
    throw CastError("a {0} variable cannot hold '{1}'", EnumName(type), value.ToString());
}

}  // namespace

std::span<const Enumerator> VariableTypeNames() {
    return kTypeNames;
}

// The exact number types matter: detail::FromValue reads an Int as int32 and an Int64 as int64.
// Any, Object, Transform and Weak start as an empty Value.
Value DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Bool:
            return false;
        case VariableType::Int:
            return std::int32_t{0};
        case VariableType::Int64:
            return std::int64_t{0};
        case VariableType::Float:
            return 0.0f;
        case VariableType::String:
            return std::string();
        case VariableType::Vector3:
            return Vector3(0.0f);
        case VariableType::Color:
            return kWhite;
        case VariableType::StringList:
        case VariableType::IntList:
        case VariableType::Int64List:
            return Values();
        case VariableType::Any:
        case VariableType::Object:
        case VariableType::Transform:
        case VariableType::Weak:
            break;
    }
    return Value();
}

// Each case either returns a value in the type's own form or breaks out to the throw at the end.
Value Coerce(VariableType type, Value value) {
    Handle<Node> node;
    switch (type) {
        case VariableType::Any:
            return value;
        case VariableType::Bool:
            if (value.Is<bool>()) {
                return value;
            }
            break;
        case VariableType::Int:
            if (value.IsNumber()) {
                return IntegerOf<std::int32_t>(value);
            }
            break;
        case VariableType::Int64:
            if (value.IsNumber()) {
                return IntegerOf<std::int64_t>(value);
            }
            break;
        case VariableType::Float:
            if (value.IsNumber()) {
                return static_cast<float>(value.ToDouble());
            }
            break;
        case VariableType::String:
            if (value.Is<std::string>()) {
                return value;
            }
            break;
        case VariableType::Vector3:
            if (value.Is<Vector3>()) {
                return value;
            }
            break;
        case VariableType::Color:
            if (value.Is<Color>()) {
                return value;
            }
            break;
        case VariableType::Object:
            // A component, a transform among them, stands for its node.
            if (TryNodeOf(value, node)) {
                // A box is looked through at the time of the write, so the variable keeps the node
                // itself and no longer follows the box.
                return Value(node);
            }
            break;
        case VariableType::Transform:
            if (TryNodeOf(value, node)) {
                return node ? Value(&node->GetTransform()) : Value();
            }
            break;
        case VariableType::StringList:
            if (IsListOf(value, Value::Kind::Text)) {
                return value;
            }
            break;
        case VariableType::IntList:
            if (IsListOf(value, Value::Kind::Int32)) {
                return value;
            }
            break;
        case VariableType::Int64List:
            if (IsListOf(value, Value::Kind::Int64)) {
                return value;
            }
            break;
        case VariableType::Weak:
            if (IsBox(value)) {
                return value;
            }
            break;
    }
    ThrowWrongKind(type, value);
}

std::string VariableBox::ToString() const {
    const Object* target = Target();
    return target ? target->ToString() : std::string();
}

// Unwraps one level: a box whose target is another box yields that inner box. An empty value stays
// null, as dynamic_cast passes null through.
Object* TargetOf(const Value& value) {
    Object* object = value.IsNone() ? nullptr : value.AsObject<Object>();
    if (const auto* box = dynamic_cast<const VariableBox*>(object)) {
        return box->Target();
    }
    return object;
}

TreeVariable::TreeVariable(std::string name, VariableType type, Value value)
    : m_name(std::move(name)), m_type(type), m_value(Coerce(type, std::move(value))) {}

// Coerce throws before the assignment, so a refused value leaves the old one in place.
void TreeVariable::Set(Value value) {
    m_value = Coerce(m_type, std::move(value));
}

int TreeVariables::IndexOf(std::string_view name) const {
    for (int i = 0; i < Size(); ++i) {
        if (m_variables[static_cast<std::size_t>(i)]->Name() == name) {
            return i;
        }
    }
    return -1;
}

// The pointer is borrowed from the slot's shared pointer; a later Replace may destroy the variable
// it points to.
TreeVariable* TreeVariables::Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : At(index).get();
}

// At converts the index to an unsigned type before comparing, so a negative index ends up here as
// well.
void TreeVariables::ThrowNoSlot(int index) const {
    ThrowBadIndex(index, m_variables.size());
}

// The variable takes the next slot, the old Size(). Null is ruled out because IndexOf and Var
// dereference slots without checking. Names are not compared; with duplicates, IndexOf finds the
// first.
void TreeVariables::Add(VariablePtr variable) {
    Require(variable);
    m_variables.push_back(std::move(variable));
}

// Tasks bound to this slot use the new variable from their next access, as Var looks the slot up
// each time. The qualified engine::At is needed because the member At hides the free function.
void TreeVariables::Replace(int index, VariablePtr variable) {
    Require(variable);
    engine::At(m_variables, index) = std::move(variable);
}

namespace detail {

Value ListValue(const std::vector<std::string>& list) {
    return Values(list.begin(), list.end());
}

Value ListValue(const std::vector<std::int32_t>& list) {
    return Values(list.begin(), list.end());
}

Value ListValue(const std::vector<std::int64_t>& list) {
    return Values(list.begin(), list.end());
}

// A component gives its node, a node gives itself, and any other object or an empty value gives
// null.
Handle<Node> NodeOf(const Value& value) {
    Object* object = TargetOf(value);
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return &component->GetNode();
    }
    return dynamic_cast<Node*>(object);
}

Handle<Transform> TransformOf(const Value& value) {
    const Handle<Node> node = NodeOf(value);
    return node ? &node->GetTransform() : nullptr;
}

}  // namespace detail
}  // namespace engine
