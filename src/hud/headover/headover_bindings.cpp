#include <optional>
#include <vector>

#include "engine/base/log.h"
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

using Switches = std::optional<std::vector<int>>;

/// The pairs of (condition type, enable) in a flat array; none, with a warning, for an array that is not one.
std::optional<std::vector<CSGUI::HUDCondtionSwitch>> SwitchesOf(const Switches& flat,
                                                                std::string_view operation) {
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
        switches.push_back({(*flat)[i], (*flat)[i + 1] != 0});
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
    lua.Class<Bar, engine::Component>("CSGUIMultiProgressbar")
        .Field("hpBar1", &Bar::hpBar1)
        .Field("hpBar2", &Bar::hpBar2)
        .Field("backBar", &Bar::backBar)
        .Field("backBarImage", &Bar::backBarImage)
        .Field("hpLayerBar1", &Bar::hpLayerBar1)
        .Field("hpLayerBar2", &Bar::hpLayerBar2)
        .Field("hpBar1_image", &Bar::hpBar1_image)
        .Field("hpBar2_image", &Bar::hpBar2_image)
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
                [](int entityType, const Switches& flat) {
                    const auto switches = SwitchesOf(flat, "EnableHUDNameCondition");
                    const auto config = CSGUI::HUDCanvasConditionConfig::Instance();
                    if (switches && config) {
                        config->EnableHUDNameCondition(entityType, *switches);
                    }
                })
        .Static("EnableHUDHpbarCondition",
                [](int entityType, const Switches& flat) {
                    const auto switches = SwitchesOf(flat, "EnableHUDHpbarCondition");
                    const auto config = CSGUI::HUDCanvasConditionConfig::Instance();
                    if (switches && config) {
                        config->EnableHUDHpbarCondition(entityType, *switches);
                    }
                })
        .Static("ResetHUDCondition", [] {
            if (const auto config = CSGUI::HUDCanvasConditionConfig::Instance()) {
                config->ResetHUDCondition();
            }
        });
}
