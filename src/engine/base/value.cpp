/*
 * Fills, copies, prints and converts a dynamic value whose kind is simply the index of the
 * alternative that its variant holds. Printing visits the variant with Speller, which comes back
 * to Value::ToString through ListText for nested arrays. Reading a value as the wrong kind ends in
 * ThrowNotA, the one place that words the cast error.
 */
#include "engine/base/value.h"

#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/text/number_format.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

// Elements are neither quoted nor escaped, so an array of the single text "a, b" prints just like
// one of "a" and "b", and a none leaves a gap: "1, , 2".
std::string ListText(const Values& values) {
    std::vector<std::string> texts;
    for (const Value& value : values) {
        texts.push_back(value.ToString());
    }
    return Join(texts, ", ");
}

// A bool matches both its own overload and the number template; the plain overload wins, which is
// why it prints as a word.
struct Speller {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(Vector2 v) const { return Format("({0}, {1})", v.x, v.y); }
    std::string operator()(Vector3 v) const { return Format("({0}, {1}, {2})", v.x, v.y, v.z); }
    std::string operator()(Vector4 v) const { return Format("({0}, {1}, {2}, {3})", v.x, v.y, v.z, v.w); }
    std::string operator()(Quaternion q) const { return (*this)(Vector4(q.x, q.y, q.z, q.w)); }
    std::string operator()(Color c) const { return "RGBA" + (*this)(Vector4(c.r, c.g, c.b, c.a)); }
    std::string operator()(const ObjectRef& object) const {
        return object.Get() ? object.Get()->ToString() : "null";
    }
    std::string operator()(const Values& array) const { return '[' + ListText(array) + ']'; }

    template <class Number>
        requires std::is_arithmetic_v<Number>
    std::string operator()(Number number) const {
        return FormatNumber(number, "");
    }
};

std::string WantedName(const std::type_info& type) {
    if (type == typeid(std::string)) {
        return "text";
    }
    if (type == typeid(Values)) {
        return "array";
    }
    return type == typeid(ObjectRef) ? "object" : BareClassName(type);
}

}  // namespace

// An object that no shared_ptr owns gives an empty lock, so the reference only watches it through
// the handle.
ObjectRef::ObjectRef(Object* object)
    : m_handle(object), m_owner(object ? object->weak_from_this().lock() : nullptr) {}

Value::Value() = default;
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

// Both go through a temporary, because `other` may be an element of this value's own array.
Value& Value::operator=(const Value& other) {
    return *this = Value(other);
}

Value& Value::operator=(Value&& other) noexcept {
    auto taken = std::move(other.m_data);
    // The old array, and `other` with it if it was an element, dies only here, when its content is
    // already in `taken`.
    m_data = std::move(taken);
    return *this;
}

Value::Value(Flag flag) : m_data(flag.value) {}
Value::Value(std::int32_t number) : m_data(number) {}
Value::Value(std::uint32_t number) : m_data(number) {}
Value::Value(std::int64_t number) : m_data(number) {}
Value::Value(std::uint64_t number) : m_data(number) {}
Value::Value(float number) : m_data(number) {}
Value::Value(double number) : m_data(number) {}
Value::Value(std::string text) : m_data(std::move(text)) {}
// Naming the alternative leaves the variant no choice to make by conversion.
Value::Value(Vector2 vector) : m_data(std::in_place_type<Vector2>, vector) {}
Value::Value(Vector3 vector) : m_data(std::in_place_type<Vector3>, vector) {}
Value::Value(Vector4 vector) : m_data(std::in_place_type<Vector4>, vector) {}
Value::Value(Quaternion rotation) : m_data(std::in_place_type<Quaternion>, rotation) {}
Value::Value(Color color) : m_data(color) {}
Value::Value(Values array) : m_data(std::move(array)) {}

// A null pointer stays none, whereas "" becomes a text that is empty.
Value::Value(const char* text) {
    if (text) {
        m_data.emplace<std::string>(text);
    }
}

Value::Value(const Object* object) {
    if (object) {
        m_data.emplace<ObjectRef>(const_cast<Object*>(object));
    }
}

// Relies on the number kinds standing side by side in Kind, in the variant's order.
bool Value::IsNumber() const {
    return GetKind() >= Kind::Int32 && GetKind() <= Kind::Double;
}

// Large 64-bit integers get rounded: 9007199254740993 comes back as 9007199254740992.
double Value::ToDouble() const {
    const auto convert = [this]<class T>(const T& held) -> double {
        // To the language bool is arithmetic too, so it has to be shut out by name.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            return static_cast<double>(held);
        } else {
            this->ThrowNotA(typeid(double));
        }
    };
    return std::visit(convert, m_data);
}

std::string Value::ToString() const {
    return std::visit(Speller(), m_data);
}

// The variant compares the index first, so an Int32 1 differs from an Int64 1; a NaN differs even
// from itself.
bool Value::operator==(const Value& other) const {
    return m_data == other.m_data;
}

// A live object is named by its class, anything else, a destroyed object included, by its kind.
void Value::ThrowNotA(const std::type_info& wanted) const {
    const Object* object = Is<ObjectRef>() ? std::get<ObjectRef>(m_data).Get() : nullptr;
    throw CastError("expected {0}, but the value is {1}", WantedName(wanted),
                    object ? object->ClassName() : EnumName(GetKind()));
}

}  // namespace engine
