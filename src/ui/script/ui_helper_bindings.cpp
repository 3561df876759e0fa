#include <string>

#include "core/device/reboot_helper.h"
#include "core/device/save_power_mode_set.h"
#include "core/timing/date_time.h"
#include "engine/anim/clip_player.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/preset_tween.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/device/device.h"
#include "engine/lua/bindings.h"
#include "engine/lua/state.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/quality_settings.h"
#include "engine/scene/frame/application.h"
#include "resources/release/asset_clear_controller.h"
#include "ui/core/child_setters.h"
#include "ui/images/image_loaders.h"
#include "ui/script/device_auto_fit.h"
#include "ui/script/ui_helper.h"
#include "ui/widgets/text/text_components.h"

// The UI helper's setters on a transform's texts and icons, its colours, texts and patterns, screen points,
// and its calls on the device and the application. The look-ups by kind and the child setters have files
// of their own.

namespace CSGUI {
namespace {

using Helper = engine::lua::ClassBinder<void>;
using Text = std::optional<std::string>;

/// Texts that the string functions measure must be there; nil is not the empty text.
std::string_view Present(const Text& text) {
    if (!text) {
        throw engine::NullError("the text is absent");
    }
    return *text;
}

/// The node itself for an absent or empty path.
engine::Node& SetterTarget(engine::Node& node, const std::optional<std::string>& child) {
    if (!child || child->empty()) {
        return node;
    }
    const engine::Handle<engine::Node> found = UIHelper::FindNode(node, *child);
    if (!found) {
        throw engine::NullError("{0} has no child {1}", node.Name(), *child);
    }
    return *found;
}

template <class T>
T& On(engine::Node& node) {
    return engine::Require(node.GetComponent<T>(), node);
}

engine::Camera& TaggedCamera(std::string_view tag) {
    const engine::Handle<engine::Node> tagged = engine::Node::FindWithTag(tag);
    if (!tagged) {
        throw engine::NullError("no active object is tagged {0}", tag);
    }
    return On<engine::Camera>(*tagged);
}

void PlayLegacyAnimation(const engine::Node& root, const std::string& clip) {
    if (const engine::Handle<engine::ClipPlayer> player = root.GetComponentInChildren<engine::ClipPlayer>()) {
        player->Stop();
        player->Play(clip);
    }
}

}  // namespace

LUA_BINDINGS(lua) {
    Helper helper = lua.Statics("UIHelper");
    helper
        .Static("TransformSetText",
                [](engine::Node& node, const std::optional<std::string>& child, std::string text) {
                    On<engine::Text>(SetterTarget(node, child)).SetText(std::move(text));
                })
        .Static("TransformSetGlyphkitText",
                [](engine::Node& node, const std::optional<std::string>& child, std::string text) {
                    engine::Node& target = child ? SetterTarget(node, child) : node;
                    On<engine::MeshText>(target).SetText(std::move(text));
                })
        .Static("TransformSetIcon",
                [](engine::Node& node, const std::optional<std::string>& child, const std::string& icon) {
                    engine::Node& target = child ? SetterTarget(node, child) : node;
                    On<CSGUIImage>(target).SetIcon(icon);
                })
        .Static("HTMLRGBTOColor", &UIHelper::HTMLRGBTOColor)
        .Static("ChangeTextColor",
                [](engine::Node& node, std::string_view color) {
                    On<engine::Text>(node).SetColor(UIHelper::HTMLRGBTOColor(color));
                })
        .Static("ChangeTextExColor",
                [](engine::Node& node, std::string_view color) {
                    On<TextEx>(node).SetColor(UIHelper::HTMLRGBTOColor(color));
                })
        .Static("ChangeOutLineColor",
                [](engine::Node& node, std::string_view color) {
                    On<engine::Outline>(node).SetColor(UIHelper::HTMLRGBTOColor(color));
                })
        .Static("FindAnimationAndActive", &PlayLegacyAnimation)
        .Static("PlayTweenkitAnimation", [](engine::Node& node) { On<engine::PresetTween>(node).Restart(); })
        .Static("GrayUIActor", [](const engine::Node&) {})
        .Static("GetWindowAnchoredPosition", &CSGUIDeviceAutoFit::GetWindowResolutionAnchoredPosition)
        .Static("GetWindowChildAnchoredPosition",
                &CSGUIDeviceAutoFit::GetWindowChildResolutionAnchoredPosition)
        .Static("GetWindowResolutionSizeDelta", &CSGUIDeviceAutoFit::GetWindowResolutionSizeDelta)
        .Static("GetWindowChildResolutionSizeDelta", &CSGUIDeviceAutoFit::GetWindowChildResolutionSizeDelta);

    helper.Static("FormatToThousands", [](const std::string& text) { return text; })
        .Static("FormatToThousands", &UIHelper::FormatToThousands)
        .Static("SplitString", [](const Text& text) { return UIHelper::SplitString(Present(text)); })
        .Static("GetStrIndex",
                [](const Text& text, int at) { return UIHelper::GetStrIndex(Present(text), at); })
        .Static("GetStrLen", [](const Text& text) { return UIHelper::GetStrLen(Present(text)); })
        .Static("RegexIsMatch",
                [](const Text& input, const Text& pattern) {
                    return UIHelper::RegexIsMatch(Present(input), Present(pattern));
                })
        .Static(
            "RegexMatch",
            [](const Text& input, const Text& pattern) {
                const engine::lua::Table groups = engine::Require(engine::lua::State::Current()).NewTable();
                for (const auto& [number, text] : UIHelper::RegexMatch(Present(input), Present(pattern))) {
                    groups.Set(number, text);
                }
                return groups;
            })
        .Static("WorldToScreenPoint",
                [](std::string_view tag, const engine::Node& node) {
                    return TaggedCamera(tag).WorldToScreenPoint(node.GetTransform().Position());
                })
        .Static("ScreenToWorldPoint",
                [](std::string_view tag, engine::Vector3 point) {
                    return TaggedCamera(tag).ScreenToWorldPoint(point);
                })
        .Static("QualitySet",
                [](int index) {
                    constexpr int kBones[] = {1, 2, 4};
                    if (index >= 1 && index <= 3) {
                        engine::QualitySettings::Current().bone_weights = kBones[index - 1];
                    }
                })
        .Static("SaveModeChange",
                [](int change) {
                    if (change >= 1) {
                        Helpers::SavePowerModeSet::SetApplicationResolution();
                    } else {
                        Helpers::SavePowerModeSet::RestoreResolution();
                    }
                })
        .Static("GetDayTimeNow", [] { return GameCore::FormatDateTime(GameCore::LocalNow()); })
        .Static("Reboot", &Helpers::RebootHelper::Reboot)
        .Static("Exit", &engine::Application::Quit)
        .Static("GetPlatform", &UIHelper::GetPlatform)
        .Static("GetIPAddress", [] { return engine::Device::Current().IpAddress(); })
        .Static("SystemLowMemoryClearAsset",
                [](int cull_count, bool cull_self, const std::optional<std::vector<std::string>>& pools) {
                    Loaders::AssetClearController::ClearAssetImmediate(cull_count, cull_self, pools);
                })
        .Static("DoLuaStr", [](std::string_view text) {
            engine::Require(engine::lua::State::Current()).Run(text, "DoLuaStr");
        });
}

}  // namespace CSGUI
