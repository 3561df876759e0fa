#pragma once

#include <string_view>

#include "engine/assets/json.h"

namespace ConfigData {

using engine::AsFloat;
using engine::AsInt;
using engine::JsonDocument;

/// Leaves `field` as it is when the record has no such member.
void ReadOptional(const engine::Authored& record, std::string_view member, int& field);

}  // namespace ConfigData
