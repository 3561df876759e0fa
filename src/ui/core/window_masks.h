#pragma once

#include <vector>

#include "config/models/game_state_listener.h"
#include "engine/scene/component.h"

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
    int MaskWindow(int mask);
    void UnMaskWindow(int mask);
    void ResetWindow() { UnMaskWindow(static_cast<int>(windowType)); }
    bool IsContainCurrentType(int mask) const { return (mask & static_cast<int>(windowType)) > 0; }

    GUIWindowType windowType{};
    /// Whether it obeys the mask that is in force when it starts.
    bool isMaskInStart = false;

protected:
    virtual void Hide() = 0;
    virtual void Reveal() = 0;

    void DidStart() override;
    void WillDestroy() override;

private:
    /// False when it was in that state already.
    bool CheckState(bool hidden);

    bool currentMaskState = false;
};

/// Hides and shows the registered parts by kind. Leaving the game shows them all.
class CSGUIMaskManager : public engine::Component, public GameState::IGameStateListener {
public:
    static engine::Handle<CSGUIMaskManager> Instance();

    /// Gives the kinds of the parts that this call hid: unmask those to undo exactly that.
    int MaskWindow(int mask);
    int MaskWindow(const std::vector<GUIWindowType>& types);
    void UnMaskWindow(int mask);
    void UnMaskWindow(const std::vector<GUIWindowType>& types);
    void Reset();

    /// The latest mask, less what has been unmasked since.
    int CurrentMask() const { return currentMaskValue; }

    void AddMaskBase(engine::Handle<GUIMaskBase> part);
    void RemoveMaskBase(engine::Handle<GUIMaskBase> part);

    void LeaveGameState() override { Reset(); }

private:
    void DidWake() override;
    void WillDestroy() override { guiMaskWindows.clear(); }

    template <class Visit>
    void ForEachPart(Visit visit) const;

    int currentMaskValue = 0;
    std::vector<engine::Handle<GUIMaskBase>> guiMaskWindows;
};

}  // namespace CSGUI
