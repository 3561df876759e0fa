#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/enum_names.h"
#include "engine/base/object.h"

namespace engine {

class Authored;

/// What a field wants a reference to turn out as.
struct WantedClass {
    const std::type_info& type;
    bool (*matches)(const Object&);

    template <class T>
    static WantedClass Of() {
        return {typeid(T), [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; }};
    }
};

/// Turns the references inside a JSON asset into objects.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;

    /// A node, a component or a shared asset that `wanted` matches, or null for one that is not to be had.
    /// The resolver keeps an asset alive at least until the reading is over.
    virtual Object* Resolve(const Authored& reference, const WantedClass& wanted) = 0;
};

/// A view of one JSON value that knows where it stands, so that every mistake is a FormatError naming the
/// asset and the field. The document and the resolver must outlive it.
class Authored {
public:
    Authored(const nlohmann::json& value, std::string location, ReferenceResolver* resolver = nullptr);

    bool IsNull() const;
    bool IsBool() const;
    bool IsInteger() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;
    bool IsRecord() const;

    bool AsBool() const;
    std::int64_t AsInteger(std::int64_t min, std::int64_t max) const;
    double AsNumber() const;
    const std::string& AsText() const;
    /// By name or by number.
    int AsEnumerator(std::span<const Enumerator> enumerators) const;
    /// Null for JSON's null.
    Object* AsReference(const WantedClass& wanted) const;
    std::vector<Authored> Items() const;

    /// The member names of a record, sorted.
    std::vector<std::string> Keys() const;
    std::optional<Authored> Find(std::string_view key) const;
    /// Raises when the member is missing.
    Authored operator[](std::string_view key) const;

    /// The same value under another location, for errors.
    Authored Relocated(std::string location) const { return {*m_value, std::move(location), m_resolver}; }
    /// The value as compact JSON text.
    std::string Dump() const;

    const nlohmann::json& Json() const { return *m_value; }
    const std::string& Location() const { return m_location; }
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    void Expect(bool holds, std::string_view what) const;

    const nlohmann::json* m_value;
    std::string m_location;
    ReferenceResolver* m_resolver;
};

}  // namespace engine
