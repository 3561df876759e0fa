#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class Value;
using Values = std::vector<Value>;

/// Refers to any object: it keeps a shared one alive and merely watches the others.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(Object* object);

    /// Null when the object has been destroyed.
    Object* Get() const { return m_handle.Get(); }

    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.m_handle == b.m_handle; }

private:
    Handle<Object> m_handle;
    std::shared_ptr<Object> m_owner;
};

/// The one dynamic value of the event bus, load arguments, formatted texts and the scripts.
/// Narrower integers become 32-bit ones, enumerations their number, and a missing object or text none.
class Value {
public:
    enum class Kind {
        None,
        Bool,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Text,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Object,
        Array,
    };

    // Out of line, so that the variant's machinery is compiled once.
    Value();
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Value(std::nullptr_t) : Value() {}
    template <std::same_as<bool> B>
    Value(B flag) : Value(Flag{flag}) {}
    Value(std::int32_t number);
    Value(std::uint32_t number);
    Value(std::int64_t number);
    Value(std::uint64_t number);
    Value(long long number) : Value(static_cast<std::int64_t>(number)) {}
    Value(unsigned long long number) : Value(static_cast<std::uint64_t>(number)) {}
    Value(float number);
    Value(double number);
    Value(std::string text);
    Value(std::string_view text) : Value(std::string(text)) {}
    Value(const char* text);
    Value(Vector2 vector);
    Value(Vector3 vector);
    Value(Vector4 vector);
    Value(Quaternion rotation);
    Value(Color color);
    Value(const Object* object);
    /// Beware of braces: `Values{values}` is an array that holds an array.
    Value(Values array);

    template <class E>
        requires std::is_enum_v<E>
    Value(E value) : Value(+static_cast<std::underlying_type_t<E>>(value)) {}
    template <class T>
    Value(const Handle<T>& handle) : Value(Object::Find(handle.Id())) {}
    template <class T>
    Value(const std::shared_ptr<T>& object) : Value(dynamic_cast<const Object*>(object.get())) {}
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    Kind GetKind() const { return static_cast<Kind>(m_data.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    /// Any of the six kinds from Int32 to Double.
    bool IsNumber() const;

    /// Whether the value is exactly a T: bool, one of the six numbers, std::string, a vector, Quaternion,
    /// Color, ObjectRef or Values.
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(m_data);
    }

    /// The value as exactly that kind; raises CastError for any other.
    template <class T>
    const T& As() const {
        const T* held = std::get_if<T>(&m_data);
        if (!held) {
            ThrowNotA(typeid(T));
        }
        return *held;
    }

    /// Any kind of number; raises CastError for the rest.
    double ToDouble() const;

    /// Null for none and for a destroyed object; raises CastError for anything that is not a T.
    template <class T>
    T* AsObject() const {
        Object* object = IsNone() ? nullptr : As<ObjectRef>().Get();
        T* typed = dynamic_cast<T*>(object);
        if (object && !typed) {
            ThrowNotA(typeid(T));
        }
        return typed;
    }

    /// As "{0}" prints it: none is empty, a bool "True" or "False", a float in its shortest form.
    std::string ToString() const;

    /// Equal in kind and content.
    bool operator==(const Value& other) const;

private:
    struct Flag {
        bool value;
    };
    explicit Value(Flag flag);

    [[noreturn]] void ThrowNotA(const std::type_info& wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                 double, std::string, Vector2, Vector3, Vector4, Quaternion, Color, ObjectRef, Values>
        m_data;
};

}  // namespace engine
