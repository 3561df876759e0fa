/*
 * Overwrites an integer only when the JSON record has the member, so a preset value serves as the
 * default.
 */
#include "config/table/json_document.h"

namespace ConfigData {

void ReadOptional(const engine::Authored& record, std::string_view member, int& field) {
    if (const auto value = record.Find(member)) {
        field = AsInt(*value);
    }
}

}  // namespace ConfigData
