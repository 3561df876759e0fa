#pragma once

#include <map>
#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
class Node;
}  // namespace engine

namespace CSGUI {

/// The kinds of UI that can be hidden as a whole. A mask is any combination of them.
enum class GUIWindowType {
    /// As a mask, every kind.
    None = -1,
    HUDFlow = 2,
    HUDName = 4,
    SceneUI = 8,
    BottomUI = 16,
    WindowUI = 32,
    DialogUI = 64,
    TopUI = 128,
    SystemTipUI = 256,
    OverLayerUI = 512,
    ModelAnd3DUI = 1024,
    UIRoot = 2048,
    UISystemMsgTip = 4096,
};

/// A part of the UI that hides while its kind is masked. Masks do not stack: it is hidden or it is not.
class GUIMaskBase : public engine::Component {
public:
    static void Describe(engine::Type<GUIMaskBase>& type);

    /// Its own type when this call hid it, and otherwise 0.
    virtual int MaskWindow(int mask);
    virtual void UnMaskWindow(int mask);
    virtual void ResetWindow() { UnMaskWindow(static_cast<int>(windowType)); }
    bool IsContainCurrentType(int mask) const { return (mask & static_cast<int>(windowType)) > 0; }
    bool IsMasked() const { return currentMaskState; }

    // NOLINTNEXTLINE(bugprone-invalid-enum-default-initialization): 0 is a window of no type.
    GUIWindowType windowType{};
    /// Whether it obeys the mask that is in force when it starts.
    bool isMaskInStart = false;

protected:
    virtual void Hide() {}
    virtual void Reveal() {}

    void DidStart() override;
    void WillDestroy() override;

    /// False when it was in that state already.
    bool CheckState(bool hidden);

private:
    bool currentMaskState = false;
};

/// Switches off the cameras in the part.
class GUIMaskByCamera : public GUIMaskBase {
private:
    void Hide() override;
    void Reveal() override;

    std::vector<engine::Handle<engine::Camera>> mCameras;
    std::vector<bool> cameraStateList;
};

/// Switches off the canvases in the part, and their raycasters.
class GUIMaskByCanvasActive : public GUIMaskBase {
protected:
    static void MaskCanvas(const engine::Handle<engine::Canvas>& canvas);
    static void UnMaskCanvas(const engine::Handle<engine::Canvas>& canvas);

private:
    void Hide() override;
    void Reveal() override;

    std::vector<engine::Handle<engine::Canvas>> currentMaskCanvas;
};

/// Moves every node of the part to a layer that no camera draws.
class GUIMaskByLayer : public GUIMaskBase {
public:
    static void Describe(engine::Type<GUIMaskByLayer>& type);

    int maskLayer = 21;

private:
    void Hide() override;
    void Reveal() override;

    std::vector<engine::Handle<engine::Node>> maskGoList;
    std::vector<int> maskGoLayerList;
};

/// Moves the part's canvases to the hidden layer, and switches their raycasters off.
class GUIMaskCanvas : public GUIMaskBase {
public:
    static constexpr int uiLayer = 5;
    static constexpr int outUILayer = 21;

private:
    void Hide() override;
    void Reveal() override;

    std::vector<engine::Handle<engine::Canvas>> currentMaskCanvas;
    std::vector<int> orgLayerList;
    std::map<int, bool> casterDic;
};

/// Deactivates its own node.
class GUIMaskGameObject : public GUIMaskBase {
private:
    void Hide() override;
    void Reveal() override;
};

/// Hides and shows the registered parts by kind. Leaving the game shows them all.
class CSGUIMaskManager : public GameCore::SharedSingletonBehaviour<CSGUIMaskManager>,
                         public GameState::IGameStateListener {
public:
    /// Gives the kinds of the parts that this call hid: unmask those to undo exactly that.
    int MaskWindow(int mask);
    int MaskWindow(const std::vector<GUIWindowType>& types);
    /// Clears those bits of the mask in force, and shows the parts of those kinds.
    void UnMaskWindow(int mask);
    void UnMaskWindow(const std::vector<GUIWindowType>& types);
    void Reset();

    /// The latest mask, less what has been unmasked since.
    int CurrentMask() const { return currentMaskValue; }

    void AddMaskBase(engine::Handle<GUIMaskBase> part);
    void RemoveMaskBase(const engine::Handle<GUIMaskBase>& part);

    void LeaveGameState() override { Reset(); }

private:
    // Not the base's: destroying an earlier manager leaves the instance.
    void WillDestroy() override { guiMaskWindows.clear(); }

    static int Combined(const std::vector<GUIWindowType>& types);

    int currentMaskValue = 0;
    std::vector<engine::Handle<GUIMaskBase>> guiMaskWindows;
};

}  // namespace CSGUI
