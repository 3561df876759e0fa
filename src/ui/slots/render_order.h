#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/value.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class Renderer;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {

class Tabber;

/// Keeps effects and parts placed inside the UI drawing in hierarchy order: every agent under the UI root
/// gets a sorting order of its own, counted up from the root canvas's.
class SortOrderedRenderAgent : public engine::Component {
public:
    static void Describe(engine::Type<SortOrderedRenderAgent>& type);

    /// Adds an agent to the root when it has none.
    static void SetRoot(engine::Handle<engine::Node> Root);
    /// The re-ordering runs once, in the next late frame.
    static void ReorderAll() { _refreshAllFlag = true; }
    static void DoReorderAll();
    /// Adds an agent to every UI graphic that covers the current UI effect.
    static void CheckUIEffectPosCoverUI();
    static void GetRaycastGraphic(engine::Handle<engine::Canvas> canvas,
                                  engine::Handle<engine::Camera> eventCamera, engine::Vector2 pointerPosition,
                                  std::vector<engine::Handle<engine::Graphic>>& results, int depth);
    /// Gives this agent the next order.
    void Refresh(const std::string& LayerName);
    void Test_SetRoot() { SetRoot(TestRoot); }
    void Test_OnRefreshAllFlag() { ReorderAll(); }

    static engine::Handle<engine::Node> UiRoot() { return _uiRoot; }
    static bool RefreshAllFlag() { return _refreshAllFlag; }

    int order = 0;
    bool isUI = false;
    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::Node> TestRoot;

    static engine::Handle<engine::Node> CurUIEffectObj;

protected:
    void DidWake() override;
    void LateStep() override;
    void WillDestroy() override { _canvas = nullptr; }

private:
    static engine::Handle<engine::Node> _uiRoot;
    static int _order;
    static bool _refreshAllFlag;
    static std::vector<engine::Handle<engine::Renderer>> _rendererList;
    static std::vector<engine::Handle<SortOrderedRenderAgent>> _agentList;
};

/// A row of buttons named by a prefix and a number, as a tab bar whose selection counts from 1.
class NavigatorEx : public engine::Component {
public:
    using SelectCall = engine::Delegate<void(int)>;

    static void Describe(engine::Type<NavigatorEx>& type);

    /// Each call adds another switcher to the node. An empty name means "Btn".
    void InitNavigator(engine::Handle<engine::Node> btnList, int btnNum, const std::string& name = "");
    /// Counts from 1.
    void FocusOn(int index);
    void SetHightLight(engine::Shared<engine::Sprite> def, engine::Shared<engine::Sprite> hl);
    void SetTextColor(engine::Color def, engine::Color hl);
    void BtnCallBcak(engine::Handle<engine::Node> obj, int selIndex);
    void TextColor(engine::Handle<engine::Node> obj);

    engine::Handle<Tabber> btnTabber;
    std::vector<engine::Handle<engine::Node>> mBtnList;
    std::vector<engine::Vector3> btnPos;
    std::string btnName = "Btn";
    engine::Color defColor{0, 0, 0, 0};
    engine::Color hightColor{0, 0, 0, 0};
    bool showCol = false;
    engine::Handle<engine::Node> curObj;
    SelectCall setSelectCall;
    int layerId = -1;
};

/// Shows the last round trip to the game server in milliseconds, coloured by thresholds.
class PingUI : public engine::Component {
public:
    static void Describe(engine::Type<PingUI>& type);

    void ChangeText(const engine::Values& parms);
    /// Under 30 ms green (0 shows as 1), under 400 white, else red and capped at 400.
    void ShowPing(std::uint32_t milliseconds);

    engine::Handle<engine::Text> ping;

protected:
    void DidStart() override;
    void WillDestroy() override;

private:
    bool m_listening = false;
};

}  // namespace CSGUI
