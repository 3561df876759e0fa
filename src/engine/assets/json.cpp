#include "engine/assets/json.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr int kDeepestNesting = 200;

bool NestsWithin(const nlohmann::json& value, int levels) {
    if (!value.is_structured()) {
        return true;
    }
    return levels > 0 && std::all_of(value.begin(), value.end(), [&](const nlohmann::json& item) {
               return NestsWithin(item, levels - 1);
           });
}

}  // namespace

nlohmann::json ParseAuthoredJson(std::string_view text, std::string_view location) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& error) {
        // The message starts with the library's own error code in brackets.
        const std::string_view message = error.what();
        throw FormatError("{0}:{1}", location, message.substr(message.find(']') + 1));
    }
    if (!NestsWithin(document, kDeepestNesting)) {
        throw FormatError("{0}: nested deeper than {1} levels", location, kDeepestNesting);
    }
    return document;
}

}  // namespace engine
