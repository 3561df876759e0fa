#include "ui/script/window_lua.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

class ScriptRobustness : public UiFixture {};

// Whatever a script passes, a call ends normally or with a script error, and the stack stays level.
TEST_F(ScriptRobustness, BadArgumentsGiveScriptErrorsNotCrashes) {
    const auto window = support::Instantiate(R"({"id": "self", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#a", null]},
                       {"type": "TweenUITransition"}],
        "children": [{"name": "A", "id": "a", "transform": {"type": "RectTransform"}}]})",
                                             &Layer(3))
                            ->GetComponent<CSGUIWindowLua>();
    SetGlobal("window", window);
    SetGlobal("manager", m_manager);
    RunLua(kCallAllMethods);
    RunLua(R"(
        local arguments = {{}, {nil}, {-1}, {1}, {2147483647}, {-2147483648}, {"x"}, {{}}, {0, 0, 0},
                           {-1, -1, -1, -1}, {1, "x", true, {}}, {nil, nil, nil, nil, nil, nil, nil, nil}}
        local methods = {
            window = {"SetText", "GetImage", "GetText", "GetButton", "SetButtonClick",
                      "SetSpriteWithName", "SetSprite", "SetSpriteAtlas", "SetSpriteAtlasWithName",
                      "SetSpriteFullOptions", "SetCanvasLayerOrder", "SetSibling", "SetAsFirstSibling",
                      "SetAsLastSibling", "GetCommonComponent", "SetDataProp", "GetWorldPosCC", "GetWorldPosLB",
                      "UITransitionStart", "UITransitionExit", "UITransitionStop", "SetParam", "Init",
                      "SetupMonoEvent", "GetPrefabTransform", "GetPrefabRectTransform", "GetPrefabGameObject",
                      "GetPrefabSprite", "SetImageSpriteFromPrefab", "FindAndSetImageSpriteFromPrefab",
                      "SetChildImageSprite", "SetChildSpriteByPrefabIndex", "SetChildSpriteRenderByIndex",
                      "SetChildSpriteAnimationPrefabIndex", "StopChildSpriteAnimation", "SetChildAnimator",
                      "GetChildWindowLua", "InstantiatePrefab", "SetChildListDataProp", "StartTimer",
                      "StopTimer", "StopAllTimers", "StartBehaviorTree", "DoFitScreenActon", "SetScriptObject"},
            manager = {"AddUIToCanvas", "SetUIActorActive", "SetCanvasCameraToBottom", "SetCanvasCamera",
                       "GetCustomComponent", "MaskWindow", "UnMaskWindow", "MaskTargetWindow",
                       "UnMaskTargetWindow", "ShowToast", "ShowNotify", "ShowErrorBox", "ShowWindow",
                       "CloseWindow", "ShowDebugBattleStatistics"},
        }
        local objects = {window = window, manager = manager}
        call_all(methods, objects, arguments)
        for _, call in ipairs({
            function() UIManager.CreateWindow(nil, 0, "x") end, function() UIManager.InsertCanvas(99, window) end,
            function() UIManager.LoadWindow(nil, nil, nil, nil, nil) end, function() CS.BindWindow(1, 2) end,
            function() BlockEventListener.Get(nil) end, function() UIManager.SetGUIPrefab(0, nil) end}) do
            calls = calls + 1
            if not pcall(call) then failures = failures + 1 end
        end)");
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_EQ(Lua().StackHeight(), 0);
    support::RunFrames(3);
}

}  // namespace
}  // namespace CSGUI
