#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/types/authored.h"

namespace ConfigData {

/// A parsed JSON text whose mistakes are FormatErrors that begin with its location. Comments are allowed.
class JsonDocument {
public:
    JsonDocument(std::string_view text, std::string location);
    ~JsonDocument();

    /// Lasts as long as the document.
    engine::Authored Root() const { return {*m_json, m_location}; }

private:
    std::unique_ptr<nlohmann::json> m_json;
    std::string m_location;
};

int AsInt(const engine::Authored& value);
float AsFloat(const engine::Authored& value);

/// Leaves `field` as it is when the record has no such member.
void ReadOptional(const engine::Authored& record, std::string_view member, int& field);

}  // namespace ConfigData
