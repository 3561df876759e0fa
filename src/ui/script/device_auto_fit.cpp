/*
 * Turns a JSON table of rect transforms into corrections for UI windows on the current device
 * generation. PreloadDeviceLayoutConfig records the generation and the landscape factors before it
 * starts the load, because the callback's ReadConfig filters the parsed table by that stored
 * generation. SetCurrentResolution then moves the matching entries into s_CurrentDeviceLayout, the
 * one map that ApplyResolution and the position and size getters look in. The state is static and
 * so shared by every window, and a window corrected before the first table arrives stays as it is.
 */
#include "ui/script/device_auto_fit.h"

#include <algorithm>

#include "config/models/game_config_loader.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/assets/json.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "ui/core/transitions.h"

namespace CSGUI {
namespace {

using engine::Authored;

/// None for a member that is missing or null, and for any member of what is no record.
std::optional<Authored> Member(const Authored& object, const char* name) {
    std::optional<Authored> found = object.IsRecord() ? object.Find(name) : std::nullopt;
    // A JSON null counts as missing, so callers fall back to their zero defaults and never convert
    // a null.
    return found && found->IsNull() ? std::nullopt : found;
}

float Number(const Authored& object, const char* name) {
    const auto value = Member(object, name);
    return value ? engine::AsFloat(*value) : 0.0f;
}

// Each coordinate defaults on its own: {"x": 5} gives (5, 0).
engine::Vector2 Vector2Of(const Authored& info, const char* name) {
    const auto value = Member(info, name);
    return value ? engine::Vector2(Number(*value, "x"), Number(*value, "y")) : engine::Vector2(0);
}

engine::Vector3 Vector3Of(const Authored& info, const char* name) {
    const auto value = Member(info, name);
    return value ? engine::Vector3(Number(*value, "x"), Number(*value, "y"), Number(*value, "z"))
                 : engine::Vector3(0);
}

// A member left out reads as zero, as the table's own writer would have it.
CSGUIDeviceLayoutResolutionInfo InfoOf(const Authored& info) {
    CSGUIDeviceLayoutResolutionInfo result;
    if (!info.IsRecord()) {
        // What is no record yields the all-zero defaults, localScale included, so applying such an
        // entry scales its part to zero.
        return result;
    }
    const auto dislodge = Member(info, "isDislodgeAction");
    result.isDislodgeAction = dislodge && dislodge->AsBool();
    result.anchorMin = Vector2Of(info, "anchorMin");
    result.anchorMax = Vector2Of(info, "anchorMax");
    result.anchoredPosition = Vector2Of(info, "anchoredPosition");
    result.sizeDelta = Vector2Of(info, "sizeDelta");
    result.pivot = Vector2Of(info, "pivot");
    result.localScale = Vector3Of(info, "localScale");
    const auto direction = Member(info, "direction");
    result.direction = direction ? engine::AsInt(*direction) : 0;
    result.offsetForBang = Vector2Of(info, "offsetForBang");
    return result;
}

CSGUIDeviceLayoutResolution ResolutionOf(const Authored& resolution) {
    CSGUIDeviceLayoutResolution result;
    if (!resolution.IsRecord()) {
        return result;
    }
    if (const auto root = Member(resolution, "resolutionInfo")) {
        result.resolutionInfo = InfoOf(*root);
    }
    if (const auto children = Member(resolution, "childsResolution")) {
        // The map exists as soon as the member is present, even with no paths in it. Lookup,
        // removal and Apply treat an absent map and an empty one alike.
        auto& infos = result.childsResolution.emplace();
        for (const std::string& path : children->Keys()) {
            infos.Set(path, InfoOf((*children)[path]));
        }
    }
    return result;
}

CSGUIDeviceAutoFit::Layouts LayoutsOf(const Authored& table) {
    CSGUIDeviceAutoFit::Layouts layouts;
    if (table.IsNull()) {
        return layouts;
    }
    // A null table was accepted above as an empty one; any other value that is no record is an
    // error.
    if (!table.IsRecord()) {
        table.Fail("the device layout table is no object");
    }
    for (const std::string& bundle_name : table.Keys()) {
        // The bundle gets its entry even without resolutions. SetCurrentResolution later finds no
        // generation in it and passes over it.
        CSGUIDeviceLayout& entry = layouts.FindOrAdd(bundle_name);
        if (const auto resolutions = Member(table[bundle_name], "resolutions")) {
            for (const std::string& generation : resolutions->Keys()) {
                entry.SetDeviceLayoutResolution(generation, ResolutionOf((*resolutions)[generation]));
            }
        }
    }
    return layouts;
}

// Null when there is no child map or no such path. The pointer leads into the resolution's own
// map, so use it before that map changes.
const CSGUIDeviceLayoutResolutionInfo* ChildInfo(const CSGUIDeviceLayoutResolution& resolution,
                                                 const std::string& path) {
    return resolution.childsResolution ? resolution.childsResolution->Find(path) : nullptr;
}

// Runs during static initialisation and hands the configuration loader a pointer to the preload
// step, so the loader can call it without naming this class. Nothing reads the constant itself,
// hence the attribute.
[[maybe_unused]] const bool kInstalled = [] {
    ConfigData::GameConfigLoader::UpperSteps().load_device_layout =
        &CSGUIDeviceAutoFit::PreloadDeviceLayoutConfig;
    return true;
}();

}  // namespace

void CSGUIDeviceLayoutResolutionInfo::ApplyTo(engine::RectTransform& rect) const {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    // The offset counts only when direction and the current factor have the same sign. With
    // factors 1 (left) and -1 (right), direction 1 gives 1 in landscape left and max(0, -1) = 0 in
    // landscape right; direction -1 does the reverse, and 0 never shifts. The product is also a
    // weight: a factor of 0.5 applies half of offsetForBang.
    const float notch =
        std::max(0.0f, static_cast<float>(direction) * CSGUIDeviceAutoFit::s_currentLandscapeFactor);
    rect.SetAnchoredPosition(anchoredPosition + offsetForBang * notch);
    rect.SetLocalScale(localScale);
}

engine::Vector3 CSGUIDeviceLayoutResolution::GetChildResolutionAnchoredPosition(
    const std::string& path) const {
    const CSGUIDeviceLayoutResolutionInfo* info = ChildInfo(*this, path);
    return info ? engine::Vector3(info->anchoredPosition, 0) : engine::Vector3(0);
}

engine::Vector2 CSGUIDeviceLayoutResolution::GetChildResolutionSizeDelta(const std::string& path) const {
    const CSGUIDeviceLayoutResolutionInfo* info = ChildInfo(*this, path);
    return info ? info->sizeDelta : engine::Vector2(0);
}

void CSGUIDeviceLayoutResolution::RemoveChildResolutionInfo(const std::string& path) {
    if (childsResolution) {
        childsResolution->Remove(path);
    }
}

void CSGUIDeviceLayoutResolution::Apply(engine::Node& window) const {
    // Only the root's flag is read; the same flag in a child's entry has no effect. Transitions
    // are stopped before the rects are written, so that a running one doesn't go on to overwrite
    // the new layout.
    if (resolutionInfo.isDislodgeAction) {
        for (const engine::Handle<UITransition>& transition :
             window.GetComponentsInChildren<UITransition>()) {
            if (transition) {
                transition->SetEnabled(false);
                transition->CallEntryWhenEnanbled = false;
                transition->CallExitWhenDisable = false;
                transition->StopTransition();
            }
        }
    }
    // A window without a rect transform still gets its children corrected.
    if (engine::RectTransform* rect = engine::RectTransform::Of(window)) {
        resolutionInfo.ApplyTo(*rect);
    }
    if (!childsResolution) {
        return;
    }
    for (const auto& [path, info] : *childsResolution) {
        const engine::Handle<engine::Node> child = window.FindChild(path);
        // A path that finds no node, or a node without a rect transform, is skipped, and the
        // remaining children are still handled.
        if (engine::RectTransform* rect = child ? engine::RectTransform::Of(*child) : nullptr) {
            info.ApplyTo(*rect);
        }
    }
}

void CSGUIDeviceAutoFit::PreloadDeviceLayoutConfig(const std::string& bundle_name,
                                                   const std::string& device_generation,
                                                   float landscape_left_factor,
                                                   float landscape_right_factor) {
    s_CurrentDeviceLayoutName = device_generation;
    // This sends FIT_SCREEN_FOR_WINDOW before the load is even requested, so listeners that apply
    // layouts at that point use the earlier table.
    SetLandscapeFactor(landscape_left_factor, landscape_right_factor);
    LoadConfig(bundle_name, {});
}

void CSGUIDeviceAutoFit::LoadConfig(std::string bundle_name, std::string asset_name) {
    Loaders::AssetLoader::LoadAsset<engine::TextAsset>(
        {}, std::move(bundle_name), std::move(asset_name), false,
        [](const engine::Values&, const engine::Shared<engine::TextAsset>& asset, const Loaders::AssetRef&) {
            // A missing asset is read as empty text, which replaces the earlier table with an
            // empty one.
            ReadConfig(asset ? asset->Text() : std::string_view());
        });
}

void CSGUIDeviceAutoFit::ReadConfig(std::string_view json) {
    s_DeviceLayoutContent = std::string(json);
    // Parsing fills a local, and s_AllLayout is assigned only once that has succeeded, so an
    // exception leaves the earlier layouts in force. DeviceLayoutContent() already returns the new
    // text by then.
    Layouts layouts;
    if (!json.empty()) {
        layouts = LayoutsOf(engine::JsonDocument(json, "the device layout table").Root());
    }
    s_AllLayout = std::move(layouts);
    SetCurrentResolution(s_CurrentDeviceLayoutName);
}

void CSGUIDeviceAutoFit::SetCurrentResolution(const std::optional<std::string>& generation) {
    // Without a generation the full table stays in s_AllLayout, ready for a later call that names
    // one, and the current layouts are left alone.
    if (!generation || generation->empty()) {
        return;
    }
    // ReadConfig passes this very variable as the argument, so this can be a self-assignment,
    // which std::string allows.
    s_CurrentDeviceLayoutName = *generation;
    s_CurrentDeviceLayout.Clear();
    for (const auto& [bundle_name, layout] : s_AllLayout) {
        if (const CSGUIDeviceLayoutResolution* resolution = layout.GetDeviceLayoutResolution(*generation)) {
            s_CurrentDeviceLayout.Set(bundle_name, *resolution);
        }
    }
    // After this the other generations are gone. A second call before the next ReadConfig, even
    // with the same id, clears the current layouts and finds nothing to refill them with.
    s_AllLayout.Clear();
}

void CSGUIDeviceAutoFit::ApplyResolution(const std::string& bundle_name, engine::Node& window) {
    if (const CSGUIDeviceLayoutResolution* resolution = s_CurrentDeviceLayout.Find(bundle_name)) {
        resolution->Apply(window);
    }
}

// The generation's name is kept, so a table read afterwards is still filtered by it. No message is
// sent, and windows already corrected keep their rects.
void CSGUIDeviceAutoFit::ForgetLayouts() {
    s_AllLayout = {};
    s_CurrentDeviceLayout = {};
    s_DeviceLayoutContent.clear();
    s_landscapeLeftFactor = 1;
    s_landscapeRightFactor = -1;
    s_currentLandscapeFactor = 1;
}

void CSGUIDeviceAutoFit::SetLandscapeFactor(float left_factor, float right_factor) {
    s_landscapeLeftFactor = left_factor;
    s_landscapeRightFactor = right_factor;
    // Picks the current factor again from the new pair; otherwise ApplyTo would go on using the
    // old one until the next rotation.
    SetLandscape(engine::Device::Current().Orientation());
}

// Any orientation other than the two landscape ones keeps the last factor: going from landscape
// left with factor 1 to portrait leaves it at 1. The message goes out after the update, so its
// listeners see the new factor.
void CSGUIDeviceAutoFit::SetLandscape(engine::ScreenOrientation orientation) {
    if (orientation == engine::ScreenOrientation::LandscapeLeft) {
        s_currentLandscapeFactor = s_landscapeLeftFactor;
    } else if (orientation == engine::ScreenOrientation::LandscapeRight) {
        s_currentLandscapeFactor = s_landscapeRightFactor;
    }
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::FIT_SCREEN_FOR_WINDOW);
}

engine::Vector3 CSGUIDeviceAutoFit::GetWindowResolutionAnchoredPosition(const std::string& bundle_name) {
    const CSGUIDeviceLayoutResolution* resolution = s_CurrentDeviceLayout.Find(bundle_name);
    return resolution ? engine::Vector3(resolution->resolutionInfo.anchoredPosition, 0) : engine::Vector3(0);
}

// Zero can mean a missing bundle, a missing child path or a position that really is zero; the
// result doesn't tell them apart.
engine::Vector3 CSGUIDeviceAutoFit::GetWindowChildResolutionAnchoredPosition(const std::string& bundle_name,
                                                                             const std::string& child_path) {
    const CSGUIDeviceLayoutResolution* resolution = s_CurrentDeviceLayout.Find(bundle_name);
    return resolution ? resolution->GetChildResolutionAnchoredPosition(child_path) : engine::Vector3(0);
}

engine::Vector2 CSGUIDeviceAutoFit::GetWindowResolutionSizeDelta(const std::string& bundle_name) {
    const CSGUIDeviceLayoutResolution* resolution = s_CurrentDeviceLayout.Find(bundle_name);
    return resolution ? resolution->resolutionInfo.sizeDelta : engine::Vector2(0);
}

engine::Vector2 CSGUIDeviceAutoFit::GetWindowChildResolutionSizeDelta(const std::string& bundle_name,
                                                                      const std::string& child_path) {
    const CSGUIDeviceLayoutResolution* resolution = s_CurrentDeviceLayout.Find(bundle_name);
    return resolution ? resolution->GetChildResolutionSizeDelta(child_path) : engine::Vector2(0);
}

}  // namespace CSGUI
