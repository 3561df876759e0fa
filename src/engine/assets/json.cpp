/*
 * Parses and writes JSON on top of nlohmann/json. Parse serves both sides: JsonDocument, which
 * hands its content to readers as Authored, and JsonValue, which can be built, queried and dumped.
 * JsonValue keeps members in insertion order and copies deeply. Moving one takes its storage, so a
 * moved-from value may only be assigned to or destroyed. The library's exceptions from parsing and
 * dumping become FormatError, and a wrong type in the checked accessors raises CastError.
 */
#include "engine/assets/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr int kDeepestNesting = 200;

template <class Json>
bool NestsWithin(const Json& value, int levels) {
    if (!value.is_structured()) {
        return true;
    }
    // Each list or record uses up one level, even an empty one: with one level, [1] passes and
    // [[]] does not. The recursion here thus ends at the limit too.
    return levels > 0 && std::all_of(value.begin(), value.end(),
                                     [&](const Json& item) { return NestsWithin(item, levels - 1); });
}

template <class Json>
Json Parse(std::string_view text, std::string_view location) {
    Json document;
    try {
        document = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        // The message starts with the library's own error code in brackets.
        const std::string_view message = error.what();
        // Cutting after the bracket leaves a space in front, hence none in the format. Without a
        // bracket, npos + 1 is 0 and the message stays whole.
        throw FormatError("{0}:{1}", location, message.substr(message.find(']') + 1));
    }
    if (!NestsWithin(document, kDeepestNesting)) {
        throw FormatError("{0}: nested deeper than {1} levels", location, kDeepestNesting);
    }
    return document;
}

}  // namespace

nlohmann::json ParseAuthoredJson(std::string_view text, std::string_view location) {
    return Parse<nlohmann::json>(text, location);
}

// Members are initialised in the order of their declaration, so m_json must be declared before
// m_location, which moves `location` away.
JsonDocument::JsonDocument(std::string_view text, std::string location)
    : m_json(std::make_unique<nlohmann::json>(ParseAuthoredJson(text, location))),
      m_location(std::move(location)) {}

JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;

JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument::~JsonDocument() = default;

Authored JsonDocument::Root(ReferenceResolver* resolver) const {
    return {*m_json, m_location, resolver};
}

int AsInt(const Authored& value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(value.AsInteger(Limits::min(), Limits::max()));
}

float AsFloat(const Authored& value) {
    const double number = value.AsNumber();
    // Casting a double beyond the range of float is undefined, so 1e39 is refused here while 3e38
    // passes.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        value.Fail("the number is too large for a float");
    }
    return static_cast<float>(number);
}

JsonValue::JsonValue() : m_json(std::make_unique<nlohmann::ordered_json>()) {}

JsonValue::JsonValue(std::nullptr_t) : JsonValue() {}

JsonValue::JsonValue(bool value) : m_json(std::make_unique<nlohmann::ordered_json>(value)) {}

JsonValue::JsonValue(double number) : m_json(std::make_unique<nlohmann::ordered_json>(number)) {}

JsonValue::JsonValue(std::string text) : m_json(std::make_unique<nlohmann::ordered_json>(std::move(text))) {}

JsonValue::JsonValue(std::string_view text) : JsonValue(std::string(text)) {}

// Without this overload a literal would turn into a bool, as that conversion of a pointer ranks
// above one to a class. `text` must not be null.
JsonValue::JsonValue(const char* text) : JsonValue(std::string(text)) {}

JsonValue::JsonValue(const JsonValue& other)
    : m_json(std::make_unique<nlohmann::ordered_json>(*other.m_json)) {}

JsonValue::JsonValue(JsonValue&& other) noexcept : m_json(std::move(other.m_json)) {}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        m_json = std::make_unique<nlohmann::ordered_json>(*other.m_json);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    m_json = std::move(other.m_json);
    return *this;
}

JsonValue::~JsonValue() = default;

// Whole numbers do not pass through double, which cannot hold 9007199254740993 exactly.
void JsonValue::SetSigned(std::int64_t number) {
    *m_json = number;
}

void JsonValue::SetUnsigned(std::uint64_t number) {
    *m_json = number;
}

// An empty record, which is dumped as {} where a fresh JsonValue gives null.
JsonValue JsonValue::Record() {
    JsonValue value;
    *value.m_json = nlohmann::ordered_json::object();
    return value;
}

JsonValue JsonValue::List() {
    JsonValue value;
    *value.m_json = nlohmann::ordered_json::array();
    return value;
}

JsonValue JsonValue::Parse(std::string_view text, std::string_view location) {
    // The qualified name below picks the template; a bare Parse would find this member instead.
    JsonValue value;
    *value.m_json = engine::Parse<nlohmann::ordered_json>(text, location);
    return value;
}

// A null value becomes a record with its first member, as Add makes it a list. Setting a key again
// replaces its value but keeps its place.
JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
    if (!IsNull() && !IsRecord()) {
        throw CastError("cannot set \"{0}\" of a {1}", key, m_json->type_name());
    }
    (*m_json)[std::string(key)] = std::move(*value.m_json);
    return *this;
}

JsonValue& JsonValue::Add(JsonValue value) {
    if (!IsNull() && !IsList()) {
        throw CastError("cannot add to a {0}", m_json->type_name());
    }
    m_json->push_back(std::move(*value.m_json));
    return *this;
}

// Does nothing for a missing key or a value that is no record.
void JsonValue::Remove(std::string_view key) {
    if (IsRecord()) {
        m_json->erase(std::string(key));
    }
}

bool JsonValue::IsNull() const {
    return m_json->is_null();
}

bool JsonValue::IsBool() const {
    return m_json->is_boolean();
}

// False for whole numbers, though AsDouble accepts those as well.
bool JsonValue::IsFloat() const {
    return m_json->is_number_float();
}

bool JsonValue::IsText() const {
    return m_json->is_string();
}

bool JsonValue::IsList() const {
    return m_json->is_array();
}

bool JsonValue::IsRecord() const {
    return m_json->is_object();
}

// True for null and for a list or record without content; a text, of whatever length, is not empty
// in this sense.
bool JsonValue::IsEmpty() const {
    return m_json->empty();
}

bool JsonValue::AsBool() const {
    if (!IsBool()) {
        throw CastError("expected true or false, found {0}", m_json->type_name());
    }
    return m_json->get<bool>();
}

double JsonValue::AsDouble() const {
    if (!m_json->is_number()) {
        throw CastError("expected a number, found {0}", m_json->type_name());
    }
    return m_json->get<double>();
}

// The reference points into this value and lasts until it is changed or destroyed.
const std::string& JsonValue::AsText() const {
    if (!IsText()) {
        throw CastError("expected a text, found {0}", m_json->type_name());
    }
    return m_json->get_ref<const std::string&>();
}

// Gives a copy, so changing it leaves this value alone. A member that is null is found, as a null
// value.
std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
    if (!IsRecord()) {
        return std::nullopt;
    }
    const auto member = m_json->find(key);
    if (member == m_json->end()) {
        return std::nullopt;
    }
    JsonValue value;
    *value.m_json = *member;
    return value;
}

std::vector<JsonValue> JsonValue::Items() const {
    std::vector<JsonValue> items;
    if (IsList()) {
        for (const nlohmann::ordered_json& item : *m_json) {
            JsonValue& copy = items.emplace_back();
            *copy.m_json = item;
        }
    }
    return items;
}

std::string JsonValue::Dump(const JsonStyle& style) const {
    // Strict makes dump throw on text that is not valid UTF-8, which ends as FormatError below;
    // replace writes a substitute character.
    const auto handler = style.replace_invalid_text ? nlohmann::json::error_handler_t::replace
                                                    : nlohmann::json::error_handler_t::strict;
    try {
        // nlohmann::json holds its members in a sorted map, so the conversion alone orders the
        // keys, at every depth.
        if (style.sorted_keys) {
            return nlohmann::json(*m_json).dump(style.indent, ' ', false, handler);
        }
        return m_json->dump(style.indent, ' ', false, handler);
    } catch (const nlohmann::json::exception& error) {
        const std::string_view message = error.what();
        throw FormatError("cannot write JSON:{0}", message.substr(message.find(']') + 1));
    }
}

}  // namespace engine
