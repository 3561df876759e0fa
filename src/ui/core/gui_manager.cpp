/*
 * Runs the fixed frame of the UI: it clones the root from a built-in template, hangs windows and
 * popups on a list of layer canvases, and hands out the UI camera. The manager's UICanvas list is
 * the shared ground, since waking reads layer 0 and each popup goes to the layer at
 * toastCanvasIndex. Log entries reach the error box through a listener that strict mode adds on
 * waking and destruction removes. Window masks by type are passed on to the mask manager, while
 * masks on a single tree are applied here directly to its canvases. Small components beside the
 * manager show network traffic and bind a canvas to the tagged UI camera.
 */
#include "ui/core/gui_manager.h"

#include "core/loop/game_frame.h"
#include "core/settings/app_data_model.h"
#include "engine/assets/built_in.h"
#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "engine/scene/types/type.h"
#include "net/transport/net_tcp.h"
#include "ui/images/message_views.h"
#include "ui/widgets/text/text_area.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIManager, engine::Component);
REGISTER_CLASS(CSGUIRoot, engine::Component);
REGISTER_CLASS(CSGUIAssignCamera, engine::Component);
REGISTER_CLASS(GUIRoot, engine::Component);
REGISTER_CLASS(UICSGUIAccordionHeaderTemplate, engine::Component);
REGISTER_CLASS(UICSGUIAccordionContentItemTemplate, engine::Component);

namespace {

constexpr const char* kUIRootTemplate = "ui/gui_root";
constexpr const char* kStrictMode = "strict_mode";

// Indexed by the value of LogType, so the order has to match that enum: Warning is 2 and picks the
// third name.
constexpr const char* kLogTypeNames[] = {"Error", "Assert", "Warning", "Log", "Exception"};

// Scripts can pass a number outside the enum. A negative one turns into a huge index in the cast,
// so the single upper bound catches both ends and the name falls back to "Log".
std::string_view NameOf(LogType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kLogTypeNames) ? kLogTypeNames[index] : std::string_view("Log");
}

void SetCanvasLayers(engine::Node& node, int layer, bool raycast) {
    for (const engine::Handle<engine::Canvas>& canvas : node.GetComponentsInChildren<engine::Canvas>()) {
        canvas->GetNode().SetLayer(layer);
        if (const auto raycaster = canvas->GetNode().GetComponent<engine::Raycaster>()) {
            raycaster->SetEnabled(raycast);
        }
    }
}

}  // namespace

// No engine level yields Assert. Info and any unlisted level become Log, the one type for which
// ShowErrorBox opens nothing.
LogType LogTypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning:
            return LogType::Warning;
        case engine::LogLevel::Error:
            return LogType::Error;
        case engine::LogLevel::Exception:
            return LogType::Exception;
        case engine::LogLevel::Info:
        default:
            return LogType::Log;
    }
}

void CSGUIManager::Describe(engine::Type<CSGUIManager>& type) {
    type.Field("UICanvas", &CSGUIManager::UICanvas, engine::Scripted().AsList())
        .Field("UICamera", &CSGUIManager::UICamera, engine::Scripted())
        .Field("BottomUICamera", &CSGUIManager::BottomUICamera, engine::Scripted())
        .Field("ToastPrefab", &CSGUIManager::ToastPrefab, engine::Scripted())
        .Field("NotifyPrefab", &CSGUIManager::NotifyPrefab, engine::Scripted())
        .Field("ErrorBoxPrefab", &CSGUIManager::ErrorBoxPrefab, engine::Scripted())
        .Field("UITouchMaskID", &CSGUIManager::UITouchMaskID, engine::Scripted())
        .Field("UIActorRoot", &CSGUIManager::UIActorRoot, engine::Scripted())
        .Field("toastCanvasIndex", &CSGUIManager::toastCanvasIndex, engine::Scripted())
        .Field("WndTouchMask", &CSGUIManager::WndTouchMask)
        .Field("debugBattleStatistics", &CSGUIManager::debugBattleStatistics, engine::Scripted());
}

engine::Handle<CSGUIManager> CSGUIManager::CreateUIRoot() {
    const engine::Shared<engine::Template> root = engine::BuiltIn::Load<engine::Template>(kUIRootTemplate);
    if (!root) {
        throw engine::NullError("there is no {0}", kUIRootTemplate);
    }
    // The template itself stays untouched; the clone is renamed after it, so the node carries the
    // template's name whatever name cloning gives it.
    const engine::Handle<engine::Node> copy = engine::Clone(root->Root());
    copy->SetName(root->Root().Name());
    copy->KeepAcrossScenes();
    // Looks on the root node alone, so the template must carry the manager there and not on a
    // child.
    return copy->GetComponent<CSGUIManager>();
}

void CSGUIManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // Layer 0 has to be listed and assigned before the manager wakes. The scale is read once, so
    // later changes to that layer do not reach CanvasScaleValue.
    const engine::Vector3 scale = engine::At(UICanvas, 0)->LocalScale();
    mCanvasScaleValue = {scale.x, scale.y};
    GameCore::GameFrame::SetUICamera(UICamera);
    // A strict build shows every warning and error where the tester sees it.
    if (GameCore::AppDataModel::AppConfig_GetBool(kStrictMode, false)) {
        RegisterShowErrorBox(true);
    }
}

void CSGUIManager::AddUIToCanvas(engine::Handle<engine::Transform> ui, int index) {
    if (!ui) {
        return;
    }
    // The sign is tested before the cast to an unsigned index. With 11 layers, 10 picks the last
    // one, while 11 and -1 both fall back to the manager's node.
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < UICanvas.size();
    engine::Node& parent = listed ? UICanvas[static_cast<std::size_t>(index)]->GetNode() : GetNode();
    ui->GetNode().SetParent(&parent, engine::Placement::KeepLocal);
}

void CSGUIManager::SetUIActorActive(bool active) {
    if (!UIActorRoot) {
        engine::LogWarning("UI Actor Root is null");
        return;
    }
    // Compares the node's own flag, not whether its parents are active, and skips the call when
    // nothing would change.
    if (UIActorRoot->GetNode().ActiveSelf() != active) {
        UIActorRoot->GetNode().SetActive(active);
    }
}

void CSGUIManager::SetCanvasCameraToBottom(engine::Handle<engine::Canvas> canvas) {
    if (canvas) {
        canvas->SetMode(engine::CanvasMode::Camera);
        canvas->SetWorldCamera(UICamera);
    }
}

void CSGUIManager::SetCanvasCamera(engine::Handle<engine::Node> node) {
    if (!node) {
        return;
    }
    if (const auto canvas = node->GetComponent<engine::Canvas>()) {
        canvas->SetWorldCamera(UICamera);
    }
}

engine::Handle<engine::Component> CSGUIManager::GetCustomComponent(engine::Handle<engine::Object> object,
                                                                   std::string_view type) {
    // The cast gives null for an empty handle as well as for an object of another type, so both
    // raise the CastError; the message tells them apart.
    auto* node = dynamic_cast<engine::Node*>(object.Get());
    if (node == nullptr) {
        throw engine::CastError("{0} is no UI object", object ? object->ToString() : std::string("null"));
    }
    return node->GetComponent(type);
}

int CSGUIManager::MaskWindow(int mask) {
    return CSGUIMaskManager::Instance()->MaskWindow(mask);
}

int CSGUIManager::MaskWindow(const std::vector<GUIWindowType>& types) {
    return CSGUIMaskManager::Instance()->MaskWindow(types);
}

void CSGUIManager::UnMaskWindow(int mask) {
    CSGUIMaskManager::Instance()->UnMaskWindow(mask);
}

void CSGUIManager::UnMaskWindow(const std::vector<GUIWindowType>& types) {
    CSGUIMaskManager::Instance()->UnMaskWindow(types);
}

// Bypasses the mask manager and does not remember the earlier layer, so whoever unmasks must pass
// the layer to go back to.
void CSGUIManager::MaskTargetWindow(engine::Handle<engine::Node> node, int layer) {
    if (node) {
        SetCanvasLayers(*node, layer, false);
    }
}

void CSGUIManager::UnMaskTargetWindow(engine::Handle<engine::Node> node, int layer) {
    if (node) {
        SetCanvasLayers(*node, layer, true);
    }
}

bool CSGUIManager::ShowWindow(std::string_view key, bool /*active*/) {
    throw engine::Error("CSGUIManager.ShowWindow is not implemented: {0}", key);
}

void CSGUIManager::CloseWindow(std::string_view key, bool /*destroy*/) {
    throw engine::Error("CSGUIManager.CloseWindow is not implemented: {0}", key);
}

void CSGUIManager::PlaceOnPopupLayer(engine::Node& popup) const {
    // The default index of 10 needs at least eleven entries in UICanvas. Parenting comes before
    // the sibling index because that order belongs to the new parent.
    popup.SetParent(&engine::At(UICanvas, toastCanvasIndex)->GetNode(), engine::Placement::KeepLocal);
    popup.SetSiblingIndex(-1);
}

void CSGUIManager::ShowToast(std::string text, float delay) {
    const engine::Handle<engine::Node> toast = engine::Clone(*ToastPrefab);
    toast->GetComponent<CSGUITextArea>()->SetText(std::move(text));
    PlaceOnPopupLayer(*toast);
    // Written after cloning and placing, so anything that runs during those steps still sees the
    // prefab's delay.
    toast->GetComponent<CSGUIToast>()->delay = delay;
}

void CSGUIManager::ShowNotify(std::string text) {
    const engine::Handle<engine::Node> notice = engine::Clone(*NotifyPrefab);
    notice->GetComponent<CSGUITextArea>()->SetText(std::move(text));
    PlaceOnPopupLayer(*notice);
}

void CSGUIManager::ShowErrorBox(std::string_view condition, std::string_view stack_trace, LogType type) {
    if (type == LogType::Log) {
        return;
    }
    // A Warning with condition "x" and no stack trace reads "[Warning]:x" followed by a line
    // break.
    const std::string text = engine::Format("[{0}]:{1}\r\n{2}", NameOf(type), condition, stack_trace);
    const engine::Handle<engine::Node> box = engine::Clone(*ErrorBoxPrefab);
    // Inactive nodes are searched too, so the prefab may keep its text hidden. The text area is
    // required, whereas the scroll area below is optional.
    box->GetComponentInChildren<CSGUITextArea>(engine::Inactive::Include)->SetText(text);
    PlaceOnPopupLayer(*box);
    if (const auto scroll = box->GetComponentInChildren<engine::ScrollRect>(engine::Inactive::Include)) {
        scroll->SetNormalizedPosition({0, 1});
    }
}

void CSGUIManager::RegisterShowErrorBox(bool registered) {
    // Both branches use the same object and method, so removal names the listener that was added.
    const engine::Delegate<void(const engine::LogEntry&)> listener{this, &CSGUIManager::OnLogged};
    if (registered) {
        engine::Logged().Add(listener);
    } else {
        engine::Logged().Remove(listener);
    }
}

void CSGUIManager::OnLogged(const engine::LogEntry& entry) {
    // A box that fails to open must not log its way into another box.
    if (m_showingErrorBox) {
        return;
    }
    // Entries logged while the box opens are dropped, not queued.
    m_showingErrorBox = true;
    try {
        ShowErrorBox(entry.text, {}, LogTypeOf(entry.level));
    } catch (const std::exception&) {
        // Lowered before the exception travels on; otherwise one failed box would silence all
        // later ones.
        m_showingErrorBox = false;
        throw;
    }
    m_showingErrorBox = false;
}

void CSGUIManager::ShowDebugBattleStatistics() {
    if (!debugBattleStatistics) {
        engine::LogError("debugBattleStatistics == null");
        return;
    }
    debugBattleStatistics->GetNode().SetActive(true);
}

void CSGUIRoot::Describe(engine::Type<CSGUIRoot>& type) {
    type.Field("NetworkText", &CSGUIRoot::NetworkText)
        .Field("ShowNetWorkStats", &CSGUIRoot::ShowNetWorkStats);
}

void CSGUIRoot::DidStart() {
    StartTime = engine::Time::Now();
}

void CSGUIRoot::FrameStep() {
    const float elapsed = engine::Time::Now() - StartTime;
    // Elapsed time is a divisor below, so a frame at the very start time must leave here.
    if (!ShowNetWorkStats || !(elapsed > 0) || !NetworkText) {
        return;
    }
    constexpr int kKilo = 1024;
    const int uploaded = NetWorkUnit::NetTCP::S_UPLOADED;
    const int downloaded = NetWorkUnit::NetTCP::S_DOWNLOADED;
    // The rates are averages since the start, not the current speed. With 20480 uploaded after 10
    // seconds, the text shows 2.0K/s and a total of 20K. The totals use integer division, so 1535
    // shows as 1K.
    NetworkText->SetText(engine::Format(
        "↑{0:F1}K/s ↓{1:F1}K/s ↑{2}K ↓{3}K", static_cast<float>(uploaded) / elapsed / kKilo,
        static_cast<float>(downloaded) / elapsed / kKilo, uploaded / kKilo, downloaded / kKilo));
}

void CSGUIAssignCamera::DidWake() {
    const engine::Handle<engine::Canvas> canvas = GetNode().GetComponent<engine::Canvas>();
    if (!canvas) {
        return;
    }
    canvas->SetMode(engine::CanvasMode::Camera);
    // Without a tagged node the canvas keeps the camera it had, but its mode and sorting layer are
    // still set.
    if (const engine::Handle<engine::Node> camera_node = engine::Node::FindWithTag("UI_Camera")) {
        canvas->SetWorldCamera(camera_node->GetComponent<engine::Camera>());
    }
    canvas->SetSortingLayerName("UIBottom");
}

void UICSGUIAccordionHeaderTemplate::Describe(engine::Type<UICSGUIAccordionHeaderTemplate>& type) {
    type.Field("Text", &UICSGUIAccordionHeaderTemplate::Text);
}

void UICSGUIAccordionContentItemTemplate::Describe(engine::Type<UICSGUIAccordionContentItemTemplate>& type) {
    type.Field("Text", &UICSGUIAccordionContentItemTemplate::Text);
}

}  // namespace CSGUI
