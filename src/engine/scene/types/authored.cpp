/*
 * Checks one JSON value at a time and converts it to C++ types. Each typed read first tests the
 * JSON kind through Expect, so a mismatch surfaces as a FormatError that starts with the value's
 * location rather than as an exception of the JSON library. Items and Find hand out views of
 * nested values, extending the location by "[2]" or ".key" and passing the same resolver on, so an
 * error deep in a document names the path to it.
 */
#include "engine/scene/types/authored.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace engine {

Authored::Authored(const nlohmann::json& value, std::string location, ReferenceResolver* resolver)
    : m_value(&value), m_location(std::move(location)), m_resolver(resolver) {}

bool Authored::IsNull() const {
    return m_value->is_null();
}

bool Authored::IsBool() const {
    return m_value->is_boolean();
}

bool Authored::IsInteger() const {
    return m_value->is_number_integer();
}

bool Authored::IsNumber() const {
    return m_value->is_number();
}

bool Authored::IsText() const {
    return m_value->is_string();
}

bool Authored::IsList() const {
    return m_value->is_array();
}

bool Authored::IsRecord() const {
    return m_value->is_object();
}

bool Authored::AsBool() const {
    Expect(IsBool(), "true or false");
    return m_value->get<bool>();
}

// Both bounds are inclusive. A number written with a fraction, even 3.0, is stored as floating
// point and is refused by the first check.
std::int64_t Authored::AsInteger(std::int64_t min, std::int64_t max) const {
    Expect(IsInteger(), "a whole number");
    // A value above the signed 64-bit maximum would wrap in the conversion below:
    // 18446744073709551615 would turn into -1 and pass a range of -5 to 5. It is caught here while
    // still unsigned.
    const bool is_huge =
        m_value->is_number_unsigned() && !std::in_range<std::int64_t>(m_value->get<std::uint64_t>());
    const auto number = m_value->get<std::int64_t>();
    if (is_huge || number < min || number > max) {
        Fail(Format("expected a number from {0} to {1}, found {2}", min, max, m_value->dump()));
    }
    return number;
}

double Authored::AsNumber() const {
    Expect(IsNumber(), "a number");
    return m_value->get<double>();
}

// The reference points into the JSON document, not into this view.
const std::string& Authored::AsText() const {
    Expect(IsText(), "a text");
    return m_value->get_ref<const std::string&>();
}

int Authored::AsEnumerator(std::span<const Enumerator> enumerators) const {
    // A number is taken without a look at the enumerators; the 32-bit range keeps the cast from
    // losing anything.
    if (IsInteger()) {
        return static_cast<int>(AsInteger(INT32_MIN, INT32_MAX));
    }
    // Collected for the error only: the names A and B give "expected A, B, or a number".
    std::string names;
    for (const Enumerator& enumerator : enumerators) {
        if (IsText() && enumerator.name == AsText()) {
            return enumerator.value;
        }
        names += enumerator.name + ", ";
    }
    Fail(Format("expected {0}or a number", names));
}

Object* Authored::AsReference(const WantedClass& wanted) const {
    // Comes before the resolver check, so null is accepted even where references are not.
    if (IsNull()) {
        return nullptr;
    }
    if (!m_resolver) {
        Fail("a reference cannot be used here");
    }
    return m_resolver->Resolve(*this, wanted);
}

std::vector<Authored> Authored::Items() const {
    Expect(IsList(), "a list");
    std::vector<Authored> items;
    items.reserve(m_value->size());
    for (const nlohmann::json& item : *m_value) {
        // The size before the append is the item's index, so the first item is "[0]".
        items.emplace_back(item, m_location + '[' + std::to_string(items.size()) + ']', m_resolver);
    }
    return items;
}

std::vector<std::string> Authored::Keys() const {
    Expect(IsRecord(), "a record");
    std::vector<std::string> keys;
    for (const auto& member : m_value->items()) {
        keys.push_back(member.key());
    }
    return keys;
}

// A member whose value is null counts as present: it yields a view for which IsNull holds, not
// nullopt.
std::optional<Authored> Authored::Find(std::string_view key) const {
    Expect(IsRecord(), "a record");
    const auto member = m_value->find(key);
    if (member == m_value->end()) {
        return std::nullopt;
    }
    return Authored(*member, m_location + '.' + std::string(key), m_resolver);
}

Authored Authored::operator[](std::string_view key) const {
    std::optional<Authored> member = Find(key);
    if (!member) {
        Fail(Format("\"{0}\" is missing", key));
    }
    return std::move(*member);
}

std::string Authored::Dump() const {
    return m_value->dump();
}

void Authored::Fail(std::string_view problem) const {
    throw FormatError("{0}: {1}", m_location, problem);
}

void Authored::Expect(bool holds, std::string_view what) const {
    if (!holds) {
        Fail(Format("expected {0}, found {1}", what, m_value->type_name()));
    }
}

}  // namespace engine
