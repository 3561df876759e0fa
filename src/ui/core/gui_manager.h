#pragma once

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "ui/core/window_masks.h"

namespace engine {
class Camera;
class Canvas;
class Text;
}  // namespace engine

namespace CSGUI {

/// The numbers are the scripts'.
enum class LogType { Error, Assert, Warning, Log, Exception };

LogType LogTypeOf(engine::LogLevel level);

/// The fixed structure of the UI: its layer canvases, its cameras and the system's popups.
class CSGUIManager : public GameCore::SharedSingletonBehaviour<CSGUIManager> {
public:
    static void Describe(engine::Type<CSGUIManager>& type);

    /// Makes the application's own UI root, which outlives scene loads, and returns its manager.
    static engine::Handle<CSGUIManager> CreateUIRoot();
    /// The scripts may set the instance.
    using SharedSingletonBehaviour::SetInstance;

    /// The scale that layer 0 had when the manager woke.
    engine::Vector2 CanvasScaleValue() const { return mCanvasScaleValue; }

    /// Keeps the local placement. Without such a layer the manager itself becomes the parent.
    void AddUIToCanvas(engine::Handle<engine::Transform> ui, int index);
    void SetUIActorActive(bool active);
    /// Both give the canvas the UI camera; the first also has it fill that camera's picture.
    void SetCanvasCameraToBottom(engine::Handle<engine::Canvas> canvas);
    void SetCanvasCamera(engine::Handle<engine::Node> node);
    /// Raises for anything but a node.
    static engine::Handle<engine::Component> GetCustomComponent(engine::Handle<engine::Object> object,
                                                                std::string_view type);

    int MaskWindow(int mask);
    int MaskWindow(const std::vector<GUIWindowType>& types);
    void UnMaskWindow(int mask);
    void UnMaskWindow(const std::vector<GUIWindowType>& types);
    /// Both move the tree's canvases to a layer, and switch their raycasters off or on.
    void MaskTargetWindow(engine::Handle<engine::Node> node, int layer);
    void UnMaskTargetWindow(engine::Handle<engine::Node> node, int layer);

    /// Both raise: the scripts keep the windows by key.
    bool ShowWindow(std::string_view key, bool active);
    void CloseWindow(std::string_view key, bool destroy);
    /// Both do nothing.
    void Initialize() {}
    void SetTouchActive(bool /*active*/) {}

    /// Slides in, stays for `delay` seconds and removes itself.
    void ShowToast(std::string text, float delay);
    /// Stays until somebody destroys it.
    void ShowNotify(std::string text);
    /// Does nothing for a plain log line.
    void ShowErrorBox(std::string_view condition, std::string_view stack_trace, LogType type);
    /// While registered, every warning and error of the log opens a box.
    void RegisterShowErrorBox(bool registered);
    void ShowDebugBattleStatistics();

    /// From back to front. A position in this list is a layer index.
    std::vector<engine::Handle<engine::Transform>> UICanvas;
    engine::Handle<engine::Camera> UICamera;
    engine::Handle<engine::Camera> BottomUICamera;
    engine::Handle<engine::Node> ToastPrefab;
    engine::Handle<engine::Node> NotifyPrefab;
    engine::Handle<engine::Node> ErrorBoxPrefab;
    /// Kept for the scripts.
    int UITouchMaskID = 4;
    /// The parent of the 3D figures that windows show.
    engine::Handle<engine::Transform> UIActorRoot;
    /// The layer of the popups.
    int toastCanvasIndex = 10;
    /// Swallows touches while a window loads.
    engine::Handle<engine::Transform> WndTouchMask;
    engine::Handle<engine::Transform> debugBattleStatistics;

private:
    void DidWake() override;
    void DidStart() override { this_transform = &GetTransform(); }
    // Not the base's: destroying an earlier manager leaves the instance.
    void WillDestroy() override { RegisterShowErrorBox(false); }

    /// Drawn above the rest of that layer.
    void PlaceOnPopupLayer(engine::Node& popup) const;
    void OnLogged(const engine::LogEntry& entry);

    engine::Vector2 mCanvasScaleValue{1};
    engine::Handle<engine::Transform> this_transform;
    bool m_showingErrorBox = false;
};

/// Shows the network traffic, when asked to.
class CSGUIRoot : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIRoot>& type);

    engine::Handle<engine::Text> NetworkText;
    bool ShowNetWorkStats = false;

private:
    void DidStart() override;
    void FrameStep() override;

    float StartTime = 0;
};

/// Puts its canvas on the UI camera, in the bottom sorting layer.
class CSGUIAssignCamera : public engine::Component {
private:
    void DidWake() override;
};

/// Marks the root of the UI.
class GUIRoot : public engine::Component {};

class UICSGUIAccordionHeaderTemplate : public engine::Component {
public:
    static void Describe(engine::Type<UICSGUIAccordionHeaderTemplate>& type);

    engine::Handle<engine::Text> Text;
};

class UICSGUIAccordionContentItemTemplate : public engine::Component {
public:
    static void Describe(engine::Type<UICSGUIAccordionContentItemTemplate>& type);

    engine::Handle<engine::Text> Text;
};

/// Which windows start-up opens in which game mode. Nothing fills it yet.
struct StartupWindows {
    struct Entry {
        std::string name;
        std::vector<std::string> show_windows;
        std::vector<std::string> close_cachedGameUI_before_show_windows;
    };

    std::vector<std::string> fonts;
    std::vector<Entry> gamemodeUI;
    std::vector<std::string> cachedGameUI;
};

}  // namespace CSGUI
