#include "config/table/json_document.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace ConfigData {

JsonDocument::JsonDocument(std::string_view text, std::string location) : m_location(std::move(location)) {
    try {
        m_json = std::make_unique<nlohmann::json>(
            nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
    } catch (const nlohmann::json::exception& error) {
        throw engine::FormatError("{0}: {1}", m_location, error.what());
    }
}

JsonDocument::~JsonDocument() = default;

int AsInt(const engine::Authored& value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(value.AsInteger(Limits::min(), Limits::max()));
}

float AsFloat(const engine::Authored& value) {
    const double number = value.AsNumber();
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        value.Fail("the number is too large for a float");
    }
    return static_cast<float>(number);
}

void ReadOptional(const engine::Authored& record, std::string_view member, int& field) {
    if (const auto value = record.Find(member)) {
        field = AsInt(*value);
    }
}

}  // namespace ConfigData
