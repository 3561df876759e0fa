#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/lua/bindings.h"

// The game facade's switches of the head-over display conditions. A script gives them as one flat array of
// pairs, a condition type and whether it is on.

namespace GameLogic {
namespace {

struct ConditionSwitch {
    std::int32_t type = 0;
    bool enabled = false;
};

/// Any number, halves to even; raises for one that does not fit.
std::int32_t AnyNumberType(const engine::Value& value) {
    return engine::RoundChecked<std::int32_t>(value.ToDouble());
}

/// A boolean, a number (true unless 0) or the text "true" or "false" in any case.
bool AnyFlag(const engine::Value& value) {
    if (value.Is<bool>()) {
        return value.As<bool>();
    }
    if (value.IsNumber()) {
        return value.ToDouble() != 0;
    }
    if (value.Is<std::string>()) {
        const std::string text = engine::ToLower(value.As<std::string>());
        if (text == "true" || text == "false") {
            return text == "true";
        }
    }
    throw engine::CastError("a condition flag is no boolean");
}

/// A whole number of 32 bits, of any numeric kind: scripts send every number as a double.
std::int32_t WholeNumberType(const engine::Value& value) {
    const double number = value.ToDouble();
    if (std::trunc(number) != number) {
        throw engine::CastError("the condition type {0} is not a whole number", number);
    }
    return engine::RoundChecked<std::int32_t>(number);
}

bool StrictFlag(const engine::Value& value) {
    return value.As<bool>();
}

/// The pairs, or none after a warning that names the call when the array is missing, empty or odd.
template <std::int32_t (*Type)(const engine::Value&), bool (*Flag)(const engine::Value&)>
std::optional<std::vector<ConditionSwitch>> ReadSwitches(std::string_view call,
                                                         const std::optional<engine::Values>& switchs) {
    if (!switchs) {
        engine::LogWarning("{0} switchs == null", call);
        return std::nullopt;
    }
    if (switchs->empty()) {
        engine::LogWarning("{0} switchs.Length == 0", call);
        return std::nullopt;
    }
    if (switchs->size() % 2 != 0) {
        engine::LogWarning("{0} switchs.Length is wrong", call);
        return std::nullopt;
    }
    std::vector<ConditionSwitch> read;
    for (std::size_t i = 0; i < switchs->size(); i += 2) {
        read.push_back({Type((*switchs)[i]), Flag((*switchs)[i + 1])});
    }
    return read;
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("EnableHUDNameCondition",
                [](std::int32_t /*entityType*/, const std::optional<engine::Values>& switchs) {
                    const auto read =
                        ReadSwitches<&AnyNumberType, &AnyFlag>("EnableHUDNameCondition", switchs);
                    // TODO(hud): apply `read` to the name conditions of the entity type, one
                    // HUDCondtionSwitch a pair
                    static_cast<void>(read);
                })
        .Static("EnableHUDHpbarCondition", [](std::int32_t /*entityType*/,
                                              const std::optional<engine::Values>& switchs) {
            const auto read = ReadSwitches<&WholeNumberType, &StrictFlag>("EnableHUDHpbarCondition", switchs);
            // TODO(hud): apply `read` to the health-bar conditions of the entity type
            static_cast<void>(read);
        });
    // TODO(hud): ResetHUDCondition, which resets all condition switches
}

}  // namespace GameLogic
