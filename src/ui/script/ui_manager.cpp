/*
 * Carries script requests for windows through loading, creation and placement. The four public
 * load calls differ mainly in the callback they pass to StartLoad, which sends the key and bundle
 * name along with the request; OnGameObjectLoaded unpacks them and reports to that callback.
 * Creating a window is a separate step: MakeWindow copies and fits the template, and the two
 * create functions then put the copy on a canvas layer or under a parent. The state is static, and
 * the GUI manager is fetched anew for each use because it may not exist.
 */
#include "ui/script/ui_manager.h"

#include "core/loop/application_state_controller.h"
#include "core/loop/game_frame.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/types/type.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/headover/hud_canvas.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_load_request.h"
#include "ui/core/gui_manager.h"
#include "ui/script/device_auto_fit.h"
#include "ui/script/window_lua.h"

namespace CSGUI {

REGISTER_CLASS(InputFieldEx, engine::InputField);

namespace {

// The variable exists for the side effect of its initialiser, which subscribes ToastLog during
// static initialisation. ToastLog tests supportToastLog on each call, so subscribing this early
// shows nothing until the flag is turned on.
[[maybe_unused]] const bool kListensForDebugToasts = [] {
    GameCore::ApplicationStateController::DebugToastRequested().Add(&UIManager::ToastLog);
    return true;
}();

// Does nothing without a manager or without a mask assigned to it. The mask is a plain on/off
// switch, not a count of running loads.
void SetTouchMaskActive(bool active) {
    const engine::Handle<CSGUIManager> manager = CSGUIManager::Instance();
    if (manager && manager->WndTouchMask) {
        manager->WndTouchMask->GetNode().SetActive(active);
    }
}

}  // namespace

int UIManager::LoadWindow(std::string key, std::string bundle_name, std::string asset_name, bool sync_load,
                          bool enable_download) {
    // Must go up before the load starts. A cached template reports inside StartLoad, where
    // OnGameObjectLoaded takes the mask down again; raising it afterwards would leave it up with
    // no load left to lower it.
    SetTouchMaskActive(true);
    const AssetBundleBuilder::BundleLocation location =
        AssetBundleBuilder::AssetBundleCacheManager::Instance()->SearchAssetbundleURL(bundle_name);
    if (location.needDownload && !enable_download) {
        return -1;
    }
    StartLoad(std::move(key), sOnCSGUIWindowLuaLoaded, std::move(bundle_name), std::move(asset_name),
              sync_load);
    // The answer rests on the location looked up before the load, so it tells where the bundle
    // was, not whether the window has loaded.
    return location.needDownload ? 0 : 1;
}

void UIManager::PreLoadWindow(std::string key, std::string bundle_name, std::string asset_name,
                              bool sync_load, bool /*load_with_www*/) {
    StartLoad(std::move(key), sOnCSGUIPreloadWindowLuaLoaded, std::move(bundle_name), std::move(asset_name),
              sync_load);
}

void UIManager::LoadGameObject(std::string key, std::string bundle_name, std::string asset_name,
                               bool sync_load, bool /*reserved*/) {
    StartLoad(std::move(key), sOnGameObjectLoaded, std::move(bundle_name), std::move(asset_name), sync_load);
}

void UIManager::LoadWindowGeneric(std::string key, std::string bundle_name, std::string asset_name,
                                  bool sync_load, bool /*load_with_www*/, CSGUIWindowLuaLoaded callback) {
    StartLoad(std::move(key), std::move(callback), std::move(bundle_name), std::move(asset_name), sync_load);
}

void UIManager::StartLoad(std::string key, GameObjectLoaded callback, std::string bundle_name,
                          std::string asset_name, bool sync_load) {
    // The callback is the one stored now, whatever the scripts store later.
    engine::Values args{key, bundle_name};
    // `args` already holds copies of the key and the bundle name, so moving `bundle_name` here is
    // harmless. OnGameObjectLoaded reads them back by position, key at 0 and bundle at 1; a new
    // value belongs after these two.
    Loaders::AssetLoader::LoadAssetAsGameObject(
        std::move(args), std::move(bundle_name), std::move(asset_name), sync_load,
        [callback = std::move(callback)](
            const engine::Values& own_args, const engine::Shared<engine::Template>& prefab,
            const Loaders::AssetRef&) { OnGameObjectLoaded(own_args, callback, prefab); },
        {}, Loaders::eABLoadPriority::eImportant);
}

void UIManager::OnGameObjectLoaded(const engine::Values& args, const GameObjectLoaded& callback,
                                   const engine::Shared<engine::Template>& prefab) {
    // A load can finish after the game has begun to quit; nothing is touched then, neither mask
    // nor callback.
    if (GameCore::GameFrame::IsQuitted()) {
        return;
    }
    // Comes before the test of the template, so a failed load releases the touches too. It also
    // comes before the callback, which may call LoadWindow and raise the mask again for its own
    // load.
    SetTouchMaskActive(false);
    const std::string key = args.at(0).As<std::string>();
    const std::string bundle_name = args.at(1).As<std::string>();
    if (!prefab) {
        engine::LogError("loading window {0} failed since prefab == null", key);
        return;
    }
    callback.CallIfSet(key, prefab, bundle_name);
}

engine::Handle<CSGUIWindowLua> UIManager::MakeWindow(const engine::Node& prefab,
                                                     const std::string& bundle_name) {
    // Tested on the template, before the copy is made, so a wrong template leaves no stray object
    // in the scene.
    if (!prefab.GetComponent<CSGUIWindowLua>()) {
        throw engine::NullError("{0} is no window", prefab.Name());
    }
    const engine::Handle<engine::Node> copy = engine::Clone(prefab);
    CSGUIDeviceAutoFit::ApplyResolution(bundle_name, *copy);
    const engine::Handle<CSGUIWindowLua> window = copy->GetComponent<CSGUIWindowLua>();
    // Kept on the window because CSGUIWindowLua::DoFitScreenActon passes the same name on when it
    // fits the window again later.
    window->assetBundleName = bundle_name;
    return window;
}

engine::Handle<CSGUIWindowLua> UIManager::CreateWindow(const engine::Node& prefab, int canvas_index,
                                                       const std::string& bundle_name) {
    const engine::Handle<CSGUIWindowLua> window = MakeWindow(prefab, bundle_name);
    // Layer 0 is a valid choice, so a negative index stands for "use the template's own". With
    // CanvasIndex 2, an argument of -1 places the window on layer 2, and an argument of 0 on layer
    // 0.
    if (canvas_index < 0) {
        canvas_index = window->CanvasIndex;
    }
    // Without a manager the window is still created and returned, but it is put on no canvas.
    if (const engine::Handle<CSGUIManager> manager = CSGUIManager::Instance()) {
        manager->AddUIToCanvas(&window->GetTransform(), canvas_index);
    }
    return window;
}

engine::Handle<CSGUIWindowLua> UIManager::CreateSubWindow(const engine::Node& prefab,
                                                          engine::Handle<engine::Transform> parent,
                                                          const std::string& bundle_name) {
    const engine::Handle<CSGUIWindowLua> window = MakeWindow(prefab, bundle_name);
    if (parent) {
        // KeepLocal retains the local placement copied from the template, which then counts
        // relative to the new parent.
        window->GetNode().SetParent(&parent->GetNode(), engine::Placement::KeepLocal);
    }
    return window;
}

void UIManager::InsertCanvas(int index, const engine::Node& canvas) {
    std::vector<engine::Handle<engine::Transform>>& layers = CSGUIManager::Instance()->UICanvas;
    // An index equal to the size is allowed and appends. With three layers 0 to 3 are accepted: 1
    // puts the new canvas second, and the former layers 1 and 2 become 2 and 3.
    if (index < 0 || static_cast<std::size_t>(index) > layers.size()) {
        engine::ThrowBadIndex(index, layers.size());
    }
    layers.insert(layers.begin() + index, &canvas.GetTransform());
}

void UIManager::SetGUIPrefab(int index, engine::Handle<engine::Node> /*node*/) {
    throw engine::Error("UIManager.SetGUIPrefab is not implemented: {0}", index);
}

// Without a HUD canvas this does nothing, and the request isn't kept for later. PreloadHUDFlowText
// behaves the same way with its own canvas.
void UIManager::PreloadHUD(int type_index, int count) {
    if (const auto canvas = HUDCanvas::Instance()) {
        canvas->PreloadHUD(type_index, count);
    }
}

void UIManager::PreloadHUDFlowText(int preload_count, int which, int which_parent) {
    if (const auto canvas = CSGUIHUDTextCanvas::Instance()) {
        canvas->PreloadSpriteText(preload_count, which, which_parent);
    }
}

void UIManager::ReplayInputFiled(engine::Handle<engine::Node> node) {
    if (!node) {
        return;
    }
    for (const engine::Handle<engine::InputField>& field :
         node->GetComponentsInChildren<engine::InputField>(engine::Inactive::Include)) {
        engine::Node& owner = field->GetNode();
        const engine::Handle<engine::Text> label = field->Label();
        const engine::Handle<engine::Graphic> placeholder = field->Placeholder();
        // Everything worth keeping is read before the old field is destroyed. `const auto` makes
        // copies of the two events, not references into the dying field.
        const auto value_changed = field->ValueChanged();
        const auto end_edit = field->EditEnded();
        // The old field is gone before its successor joins the same object, so the two never share
        // it. The label, the placeholder and the two events are what gets carried over; no other
        // setting is read from the old field.
        engine::DestroyNow(field);
        const engine::Handle<InputFieldEx> replacement = owner.AddComponent<InputFieldEx>();
        replacement->SetLabel(label);
        replacement->SetPlaceholder(placeholder);
        replacement->ValueChanged() = value_changed;
        replacement->EditEnded() = end_edit;
    }
}

void UIManager::ToastLog(const std::string& text, float delay) {
    if (!supportToastLog) {
        return;
    }
    if (const engine::Handle<CSGUIManager> manager = CSGUIManager::Instance()) {
        manager->ShowToast(text, delay);
    }
}

}  // namespace CSGUI
