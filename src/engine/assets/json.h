#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/types/authored.h"

namespace engine {

/// JSON that may hold comments. Raises a FormatError that starts with `location` when it is malformed, or
/// nested so deeply that walking it could overflow the stack.
nlohmann::json ParseAuthoredJson(std::string_view text, std::string_view location);

/// A parsed JSON text, comments allowed, read through `Authored` views, so that every mistake is a
/// FormatError that begins with its location and names the key: "road.ab:plot.tree: parse error at line 12".
class JsonDocument {
public:
    JsonDocument(std::string_view text, std::string location);
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    /// Lasts as long as the document. The resolver, if any, must too.
    Authored Root(ReferenceResolver* resolver = nullptr) const;

private:
    std::unique_ptr<nlohmann::json> m_json;
    std::string m_location;
};

/// A whole number that fits an int.
int AsInt(const Authored& value);
/// A number that fits a float.
float AsFloat(const Authored& value);

/// How a JsonValue is written.
struct JsonStyle {
    /// Spaces a level, with a line for each member; none writes one line without spaces.
    int indent = -1;
    /// Writes a record's keys sorted rather than in the order they were first set.
    bool sorted_keys = false;
    /// Writes U+FFFD for bytes that are not UTF-8, where otherwise writing raises.
    bool replace_invalid_text = false;
};

/// A JSON value that code builds, changes and writes. A record keeps its keys in the order they were first
/// set. Numbers are written in the shortest form that reads back the same double.
class JsonValue {
public:
    /// JSON's null.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JsonValue(T number) : JsonValue() {
        if constexpr (std::signed_integral<T>) {
            SetSigned(number);
        } else {
            SetUnsigned(number);
        }
    }
    JsonValue(double number);
    JsonValue(std::string text);
    JsonValue(std::string_view text);
    JsonValue(const char* text);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    static JsonValue Record();
    static JsonValue List();
    /// Keeps the keys in the order of the text. Raises as JsonDocument does.
    static JsonValue Parse(std::string_view text, std::string_view location);

    /// A key that is there keeps its place. Null turns into a record first.
    JsonValue& Set(std::string_view key, JsonValue value);
    /// Null turns into a list first.
    JsonValue& Add(JsonValue value);
    void Remove(std::string_view key);

    bool IsNull() const;
    bool IsBool() const;
    /// A number with a fraction or an exponent, not a whole number.
    bool IsFloat() const;
    bool IsText() const;
    bool IsList() const;
    bool IsRecord() const;
    bool IsEmpty() const;

    /// These raise for a value of another type.
    bool AsBool() const;
    double AsDouble() const;
    const std::string& AsText() const;

    /// A copy of the member.
    std::optional<JsonValue> Find(std::string_view key) const;
    /// Copies of a list's items.
    std::vector<JsonValue> Items() const;

    std::string Dump(const JsonStyle& style = {}) const;

private:
    void SetSigned(std::int64_t number);
    void SetUnsigned(std::uint64_t number);

    std::unique_ptr<nlohmann::ordered_json> m_json;
};

}  // namespace engine
