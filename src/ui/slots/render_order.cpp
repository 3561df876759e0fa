#include "ui/slots/render_order.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "script/facades/game_interface.h"
#include "ui/core/ui_effects.h"
#include "ui/lists/table_view.h"

namespace CSGUI {

REGISTER_CLASS(SortOrderedRenderAgent, engine::Component);
REGISTER_CLASS(NavigatorEx, engine::Component);
REGISTER_CLASS(PingUI, engine::Component);

engine::Handle<engine::Node> SortOrderedRenderAgent::CurUIEffectObj;
engine::Handle<engine::Node> SortOrderedRenderAgent::_uiRoot;
int SortOrderedRenderAgent::_order = 0;
bool SortOrderedRenderAgent::_refreshAllFlag = false;
std::vector<engine::Handle<engine::Renderer>> SortOrderedRenderAgent::_rendererList;
std::vector<engine::Handle<SortOrderedRenderAgent>> SortOrderedRenderAgent::_agentList;

namespace {

constexpr std::uint32_t kFastPing = 30;
constexpr std::uint32_t kSlowPing = 400;

}  // namespace

void SortOrderedRenderAgent::Describe(engine::Type<SortOrderedRenderAgent>& type) {
    type.Field("isUI", &SortOrderedRenderAgent::isUI)
        .Field("TestRoot", &SortOrderedRenderAgent::TestRoot)
        .Method("Test_SetRoot", &SortOrderedRenderAgent::Test_SetRoot)
        .Method("Test_OnRefreshAllFlag", &SortOrderedRenderAgent::Test_OnRefreshAllFlag);
}

void SortOrderedRenderAgent::SetRoot(engine::Handle<engine::Node> Root) {
    _uiRoot = Root;
    if (Root && !Root->GetComponent<SortOrderedRenderAgent>()) {
        Root->AddComponent<SortOrderedRenderAgent>();
    }
}

void SortOrderedRenderAgent::DidWake() {
    if (GetNode().GetComponent<IUIEffectObject>()) {
        CurUIEffectObj = GetNode();
    } else if (isUI) {
        _canvas = GetNode().GetComponent<engine::Canvas>();
        if (!_canvas) {
            _canvas = GetNode().AddComponent<engine::Canvas>();
            GetNode().AddComponent<engine::Raycaster>();
        }
    }
}

void SortOrderedRenderAgent::LateStep() {
    if (_refreshAllFlag) {
        _refreshAllFlag = false;
        DoReorderAll();
    }
}

void SortOrderedRenderAgent::DoReorderAll() {
    if (!_uiRoot) {
        return;
    }
    const engine::Handle<engine::Canvas> canvas = _uiRoot->GetComponent<engine::Canvas>();
    if (!canvas) {
        return;
    }
    _order = canvas->SortingOrder();
    const std::string layer = canvas->SortingLayerName();
    _agentList = _uiRoot->GetComponentsInChildren<SortOrderedRenderAgent>();
    for (const engine::Handle<SortOrderedRenderAgent>& agent : _agentList) {
        if (agent) {
            agent->Refresh(layer);
        }
    }
    _agentList.clear();
}

void SortOrderedRenderAgent::Refresh(const std::string& LayerName) {
    order = _order;
    _order += 1;
    if (!_canvas) {
        _rendererList = GetNode().GetComponentsInChildren<engine::Renderer>();
        for (const engine::Handle<engine::Renderer>& renderer : _rendererList) {
            renderer->SetSortingLayerName(LayerName);
            renderer->SetSortingOrder(order);
        }
        _rendererList.clear();
        return;
    }
    if (!_canvas->OverridesSorting()) {
        _canvas->SetOverridesSorting(true);
    }
    if (_canvas->SortingOrder() != order) {
        _canvas->SetSortingOrder(order);
    }
    if (_canvas->SortingLayerName() != LayerName) {
        _canvas->SetSortingLayerName(LayerName);
    }
}

void SortOrderedRenderAgent::CheckUIEffectPosCoverUI() {
    if (!CurUIEffectObj || !CurUIEffectObj->Parent()) {
        return;
    }
    const engine::Handle<engine::Graphic> graphic = CurUIEffectObj->Parent()->GetComponent<engine::Graphic>();
    const engine::Handle<engine::Canvas> canvas = graphic ? graphic->GetCanvas() : nullptr;
    if (!canvas) {
        return;
    }
    const engine::Handle<engine::Camera> camera = canvas->WorldCamera();
    const engine::Vector2 point =
        engine::RectTransform::WorldToScreenPoint(CurUIEffectObj->GetTransform().Position(), camera);
    std::vector<engine::Handle<engine::Graphic>> results;
    GetRaycastGraphic(canvas, camera, point, results, graphic->Depth());
    for (const engine::Handle<engine::Graphic>& covering : results) {
        if (!covering->GetNode().GetComponent<SortOrderedRenderAgent>()) {
            covering->GetNode().AddComponent<SortOrderedRenderAgent>();
        }
    }
}

void SortOrderedRenderAgent::GetRaycastGraphic(engine::Handle<engine::Canvas> canvas,
                                               engine::Handle<engine::Camera> eventCamera,
                                               engine::Vector2 pointerPosition,
                                               std::vector<engine::Handle<engine::Graphic>>& results,
                                               int depth) {
    for (const engine::Handle<engine::Graphic>& graphic : engine::Require(canvas).Graphics()) {
        if (graphic && graphic->Depth() > depth && graphic->IsHit(pointerPosition, eventCamera)) {
            results.push_back(graphic);
        }
    }
}

void NavigatorEx::Describe(engine::Type<NavigatorEx>& type) {
    type.Field("btnName", &NavigatorEx::btnName)
        .Field("defColor", &NavigatorEx::defColor)
        .Field("hightColor", &NavigatorEx::hightColor)
        .Field("showCol", &NavigatorEx::showCol)
        .Field("layerId", &NavigatorEx::layerId);
}

void NavigatorEx::InitNavigator(engine::Handle<engine::Node> btnList, int btnNum, const std::string& name) {
    btnName = name.empty() ? "Btn" : name;
    btnTabber = GetNode().AddComponent<Tabber>();
    btnTabber->SetBtnCall = Tabber::TabCallback(this, &NavigatorEx::BtnCallBcak);
    for (int b = 0; b < btnNum; ++b) {
        const engine::Handle<engine::Node> button =
            engine::Require(btnList).FindChild(engine::Format("{0}{1}", btnName, b + 1));
        engine::Require(button);
        const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(b), mBtnList.size());
        mBtnList.insert(mBtnList.begin() + static_cast<std::ptrdiff_t>(at), button);
        btnPos.insert(btnPos.begin() + static_cast<std::ptrdiff_t>(std::min(at, btnPos.size())),
                      button->GetTransform().LocalPosition());
        btnTabber->AddBtn(button, b);
    }
}

void NavigatorEx::FocusOn(int index) {
    engine::Require(btnTabber).FocusOn(engine::At(mBtnList, index - 1));
}

void NavigatorEx::SetHightLight(engine::Shared<engine::Sprite> def, engine::Shared<engine::Sprite> hl) {
    engine::Require(btnTabber).SetHightLight(std::move(def), std::move(hl));
}

void NavigatorEx::SetTextColor(engine::Color def, engine::Color hl) {
    showCol = true;
    defColor = def;
    hightColor = hl;
}

void NavigatorEx::BtnCallBcak(engine::Handle<engine::Node> obj, int selIndex) {
    TextColor(obj);
    curObj = obj;
    if (setSelectCall) {
        setSelectCall(selIndex + 1);
    }
}

void NavigatorEx::TextColor(engine::Handle<engine::Node> obj) {
    if (!showCol) {
        return;
    }
    const auto label = [](const engine::Handle<engine::Node>& button) -> engine::Text& {
        const engine::Handle<engine::Node> text = engine::Require(button).FindChild("Text");
        return engine::Require(engine::Require(text).GetComponent<engine::Text>());
    };
    if (curObj) {
        label(curObj).SetColor(defColor);
    }
    label(obj).SetColor(hightColor);
}

void PingUI::Describe(engine::Type<PingUI>& type) {
    type.Field("ping", &PingUI::ping);
}

void PingUI::DidStart() {
    GameCore::MsgDispatcher::AddEventListener(
        GameCore::GlobalEventType::EVT_PING_CHANGE,
        GameCore::MsgDispatcher::EventHandler(this, &PingUI::ChangeText));
    m_listening = true;
    ChangeText({});
}

void PingUI::WillDestroy() {
    if (m_listening) {
        GameCore::MsgDispatcher::RemoveEventListener(
            GameCore::GlobalEventType::EVT_PING_CHANGE,
            GameCore::MsgDispatcher::EventHandler(this, &PingUI::ChangeText));
    }
}

void PingUI::ChangeText(const engine::Values& /*parms*/) {
    ShowPing(GameLogic::GameInterface::PingTime);
}

void PingUI::ShowPing(std::uint32_t milliseconds) {
    if (!ping) {
        return;
    }
    ping->SetText(engine::Format("{0}ms", milliseconds));
    if (milliseconds < kFastPing) {
        if (milliseconds == 0) {
            ping->SetText("1ms");
        }
        ping->SetColor({0, 1, 0, 1});
    } else if (milliseconds < kSlowPing) {
        ping->SetColor({1, 1, 1, 1});
    } else {
        ping->SetColor({1, 0, 0, 1});
        ping->SetText("400ms");
    }
}

}  // namespace CSGUI
