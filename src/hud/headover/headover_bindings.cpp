/*
 * Opens the head-over classes, the multi-progress bar and the HUD condition switches to Lua.
 * Scripts send switches as one flat array that alternates condition type and flag. SwitchesOf
 * turns it into pairs with the two converters chosen by the call, and the binding passes them to
 * the condition config if one exists. Name conditions take loose values, while HP bar conditions
 * take whole numbers and plain booleans.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/canvas/graphics/image.h"
#include "engine/lua/bindings.h"
#include "hud/headover/hud_canvas.h"
#include "hud/headover/hud_conditions.h"
#include "hud/headover/hud_interface.h"
#include "hud/headover/hud_kinds.h"
#include "hud/headover/multi_progressbar.h"
#include "ui/script/ui_helper.h"
#include "ui/widgets/bars/progressbars.h"

namespace {

/// Any number, halves to even; raises for one that does not fit.
std::int32_t AnyNumberType(const engine::Value& value) {
    // So 2.5 becomes 2 and 3.5 becomes 4.
    return engine::RoundChecked<std::int32_t>(value.ToDouble());
}

/// A boolean, a number (true unless 0) or the text "true" or "false" in any case.
bool AnyFlag(const engine::Value& value) {
    if (value.Is<bool>()) {
        return value.As<bool>();
    }
    if (value.IsNumber()) {
        // Negative numbers and fractions count as true as well: -1 and 0.5 both switch on.
        return value.ToDouble() != 0;
    }
    if (value.Is<std::string>()) {
        // Text other than the two words, such as "1", falls through to the error below.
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
    // 3.0 passes and 3.5 raises. A NaN raises here too, since it is unequal even to itself.
    if (std::trunc(number) != number) {
        throw engine::CastError("the condition type {0} is not a whole number", number);
    }
    return engine::RoundChecked<std::int32_t>(number);
}

bool StrictFlag(const engine::Value& value) {
    // None of the conversions of AnyFlag are tried here, neither from numbers nor from text.
    return value.As<bool>();
}

/// The pairs of (condition type, enable) of a flat array; none, after a warning that names the call, when
/// the array is missing, empty or odd.
template <std::int32_t (*Type)(const engine::Value&), bool (*Flag)(const engine::Value&)>
std::optional<std::vector<CSGUI::HUDCondtionSwitch>> SwitchesOf(const std::optional<engine::Values>& flat,
                                                                std::string_view operation) {
    // A malformed array is only warned about, so the calling script goes on; a bad element inside
    // a well-formed array raises from its converter instead.
    if (!flat) {
        engine::LogWarning("{0} switchs == null", operation);
        return std::nullopt;
    }
    if (flat->empty()) {
        engine::LogWarning("{0} switchs.Length == 0", operation);
        return std::nullopt;
    }
    if (flat->size() % 2 != 0) {
        engine::LogWarning("{0} switchs.Length is wrong", operation);
        return std::nullopt;
    }
    std::vector<CSGUI::HUDCondtionSwitch> switches;
    for (std::size_t i = 0; i < flat->size(); i += 2) {
        // The array 3, true, 5, false gives the pairs (3, true) and (5, false). A converter that
        // raises drops the pairs already made, so a call is never applied in part.
        switches.push_back({Type((*flat)[i]), Flag((*flat)[i + 1])});
    }
    return switches;
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("HUDInterface").Static("ChangeHUDOption", &Framework::HUDInterface::ChangeHUDOption);

    lua.Class<HUDComponent, engine::Component>("HUDComponent");
    lua.Class<HUDHomePet, HUDComponent>("HUDHomePet")
        .Method("SetDialogue", &HUDHomePet::SetDialogue)
        .Method("HideHuD", &HUDHomePet::HideHuD);

    using Bar = CSGUIMultiProgressbar;
    // Three overloads share the script name Animate, and each cast picks one of them, because the
    // address of an overloaded method is ambiguous without it. They differ in whether the values
    // after the first two integers are a float, signed 64-bit or unsigned 64-bit numbers.
    lua.Class<Bar, engine::Component>("CSGUIMultiProgressbar")
        .DescribedFields()
        .Method("ReverseProcess", &Bar::ReverseProcess)
        .Method("Animate", static_cast<void (Bar::*)(int, int, float, bool)>(&Bar::Animate))
        .Method("Animate",
                static_cast<void (Bar::*)(int, int, std::int64_t, std::int64_t, bool)>(&Bar::Animate))
        .Method("Animate",
                static_cast<void (Bar::*)(int, int, std::uint64_t, std::uint64_t, std::uint64_t, bool)>(
                    &Bar::Animate));
    lua.Statics("UIHelper")
        .Static("FindCSGUIMultiProgressbar", &CSGUI::UIHelper::FindComponent<Bar>)
        .Static("GetCSGUIMultiProgressbar",
                [](const engine::Node& root) { return root.GetComponent<Bar>(); });

    lua.Statics("GameInterface")
        .Static("EnableHUDNameCondition",
                [](int entityType, const std::optional<engine::Values>& flat) {
                    // The array is converted before the config is looked at, so a wrong array is
                    // reported even while no config exists.
                    const auto switches =
                        SwitchesOf<&AnyNumberType, &AnyFlag>(flat, "EnableHUDNameCondition");
                    const auto config = CSGUI::HUDCanvasConditionConfig::Instance();
                    if (switches && config) {
                        config->EnableHUDNameCondition(entityType, *switches);
                    }
                })
        .Static("EnableHUDHpbarCondition",
                [](int entityType, const std::optional<engine::Values>& flat) {
                    // The strict converters are chosen here: a fractional type raises, where the
                    // name call above would round it.
                    const auto switches =
                        SwitchesOf<&WholeNumberType, &StrictFlag>(flat, "EnableHUDHpbarCondition");
                    const auto config = CSGUI::HUDCanvasConditionConfig::Instance();
                    if (switches && config) {
                        config->EnableHUDHpbarCondition(entityType, *switches);
                    }
                })
        .Static("ResetHUDCondition", [] {
            // Without a config there is nothing to reset, and the call passes silently.
            if (const auto config = CSGUI::HUDCanvasConditionConfig::Instance()) {
                config->ResetHUDCondition();
            }
        });
}
