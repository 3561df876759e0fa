/*
 * Tests the boundary between the Lua scripts and the UI classes from the script side. One test
 * calls the offered methods with unsuitable arguments and asks that a call ends normally or with a
 * script error, and that the Lua stack is level afterwards. The other one checks that the names
 * scripts use still exist and are of the right kind. Both place objects in a fixture layer, hand
 * them over as Lua globals and then run one long script, so a member that is renamed or added in
 * C++ has to be changed in the name lists too.
 */
#include "ui/script/reelkit_lua.h"
#include "ui/script/window_lua.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

// Adds nothing to the fixture; the name keeps these tests in a suite of their own.
class ScriptRobustness : public UiFixture {};

// Whatever a script passes, a call ends normally or with a script error, and the stack stays level.
TEST_F(ScriptRobustness, BadArgumentsGiveScriptErrorsNotCrashes) {
    // The child array holds one real transform and one null, so an index of 0, 1 or beyond meets a
    // valid entry, an empty one and none. The transition component gives the UITransition methods
    // something to work on.
    const auto window = support::Instantiate(R"({"id": "self", "transform": {"type": "RectTransform"},
        "components": [{"type": "CSGUIWindowLua", "ChildTransformArray": ["#a", null]},
                       {"type": "TweenUITransition"}],
        "children": [{"name": "A", "id": "a", "transform": {"type": "RectTransform"}}]})",
                                             &Layer(3))
                            ->GetComponent<CSGUIWindowLua>();
    // The scripts below reach the window and the manager by these global names, and the last
    // script uses window again after the object has been destroyed.
    SetGlobal("window", window);
    SetGlobal("manager", m_manager);
    // The next script uses helpers and counters it does not define, such as call_all, call_each,
    // calls and failures. This chunk has to run before it to provide them.
    RunLua(support::kCallAllMethods);
    // The argument lists mix the limits of a 32-bit integer, numbers far beyond it, not-a-number
    // (0 / 0), wrong types, too many values and destroyed objects. Eight nils go through args,
    // since a plain table of nils has no length. The calls may have turned on error boxes for the
    // log stream, so RegisterShowErrorBox(false) follows directly; errors logged later would open
    // boxes otherwise. The last two loops cover calls whose arguments need a certain shape, each
    // in its own pcall so that one error does not stop the rest.
    RunLua(R"(
        local arguments = {{-1}, {1}, {2147483647}, {-2147483648}, {"x"}, {{}}, {0, 0, 0}, {-1, -1, -1, -1},
                           {1, "x", true, {}}, args(nil, nil, nil, nil, nil, nil, nil, nil),
                           {0, 2147483647, -2147483648, 2147483647, -2147483648}, {-1, 1e300, -1e300, 0 / 0},
                           {0, "x", "y"}, {-1, true, false}, {2147483647, 0, true, 0},
                           {destroyed_node, destroyed_transform}}
        local methods = {
            window = {"SetText", "GetImage", "GetText", "GetButton", "SetButtonClick",
                      "SetSpriteWithName", "SetSprite", "SetSpriteAtlas", "SetSpriteAtlasWithName",
                      "SetSpriteFullOptions", "SetCanvasLayerOrder", "SetSibling", "SetAsFirstSibling",
                      "SetAsLastSibling", "GetCommonComponent", "SetDataProp", "GetWorldPosCC", "GetWorldPosLB",
                      "UITransitionStart", "UITransitionExit", "UITransitionStop", "SetParam", "Init",
                      "SetupMonoEvent", "GetPrefabTransform", "GetPrefabRectTransform", "GetPrefabGameObject", "GetPrefabEffectObjectBase",
                      "GetPrefabSprite", "SetImageSpriteFromPrefab", "FindAndSetImageSpriteFromPrefab",
                      "SetChildImageSprite", "SetChildSpriteByPrefabIndex", "SetChildSpriteRenderByIndex",
                      "SetChildSpriteAnimationPrefabIndex", "StopChildSpriteAnimation", "SetChildAnimator",
                      "GetChildWindowLua", "InstantiatePrefab", "SetChildListDataProp", "StartTimer",
                      "StopTimer", "StopAllTimers", "StartBehaviorTree", "DisableBehaviorTree",
                      "RestartBehaviorTree", "DoFitScreenActon", "RegisterFitScreenEvent",
                      "UnRegisterFitScreenEvent", "SetScriptObject", "SetSpriteAtlasFullOptions", "Show", "Close",
                      "DoShowAnimation", "DoCloseAnimation", "CancelKillSelf", "GetWindowAnimationState",
                      "OnBoundEvents", "SetVisible", "SetActive", "UnBindLua"},
            manager = {"AddUIToCanvas", "SetUIActorActive", "SetCanvasCameraToBottom", "SetCanvasCamera",
                       "GetCustomComponent", "MaskWindow", "UnMaskWindow", "MaskTargetWindow",
                       "UnMaskTargetWindow", "ShowToast", "ShowNotify", "ShowErrorBox", "ShowWindow",
                       "CloseWindow", "ShowDebugBattleStatistics", "RegisterShowErrorBox", "Initialize",
                       "SetTouchActive"},
            boss = {"OnCreateWindow", "Init", "UnRegesterEventListener"},
        }
        local objects = {window = window, manager = manager, boss = BossBornUIController.Instance}
        call_all(methods, objects, arguments)
        manager:RegisterShowErrorBox(false)
        local statics = {
            [UIManager] = {"LoadWindow", "PreLoadWindow", "LoadWindowGeneric", "LoadGameObject", "CreateWindow",
                           "CreateSubWindow", "InsertCanvas", "PreloadHUD", "PreloadHUDFlowText", "ToastLog"},
            [ResourceHelper] = {"UpdateScript_CreateWindow"},
            [CSGUIWindowBase] = {"CSGUIClickEvent"},
        }
        for owner, names in pairs(statics) do
            for _, name in ipairs(names) do call_each(name, owner[name], {}, arguments) end
        end
        -- Requests of the boss banners, with entries of every wrong kind.
        local boss = BossBornUIController.Instance
        for _, request in ipairs({{true}, {true, false, 5}, {"x", false, "a", 1}, {false, false, "mainwin"},
                                  {true, false, "uibossborn", {}, 4, "x"}}) do
            calls = calls + 1
            if not pcall(boss.OnCreateWindow, boss, request) then failures = failures + 1 end
        end
        for _, call in ipairs({
            function() UIManager.CreateWindow(nil, 0, "x") end, function() UIManager.InsertCanvas(99, window) end,
            function() UIManager.LoadWindow(nil, nil, nil, nil, nil) end, function() CS.BindWindow(1, 2) end,
            function() BlockEventListener.Get(nil) end, function() UIManager.SetGUIPrefab(0, nil) end}) do
            calls = calls + 1
            if not pcall(call) then failures = failures + 1 end
        end)");
    // At least some of these calls have to be refused. A count of 0 would mean that the errors
    // never reached the script. The exact number is left open, as a call may also end normally.
    EXPECT_GT(Eval<int>("failures"), 0);
    // A call that leaves by an error must take its values off the stack like any other. A single
    // value left behind would show here.
    EXPECT_EQ(Lua().StackHeight(), 0);
    // Some calls only start something, such as a timer or an animation. These frames let it run,
    // so trouble that comes after the call falls within the test.
    support::RunFrames(3);

    // Once the window is gone, every call on it is a script error.
    if (window) {
        // Close is among the methods called above and frames have run since, so the window may be
        // gone already. Only one that still exists is destroyed here.
        engine::DestroyNow(&window->GetNode());
    }
    // Run before the script, so that whatever is put off until a later frame after the destruction
    // is done by then.
    support::RunFrames();
    // The Lua global still refers to the destroyed window. The name is looked up before pcall
    // takes over, so the lookup itself must not raise an error; the call must. A call that
    // succeeds puts its name into answered, and the assert then prints those names. Three zeros
    // are passed so that most of these methods have a value for their parameters.
    RunLua(R"(
        local answered = {}
        for _, name in ipairs({"Show", "Close", "SetVisible", "SetChildText", "GetWorldPosCC", "DestroySelf",
                               "UITransitionStart", "StartTimer", "SetScriptObject", "UnBindLua"}) do
            if pcall(window[name], window, 0, 0, 0) then answered[#answered + 1] = name end
        end
        assert(#answered == 0, table.concat(answered, " ")))");
    // Checked again, since calls on a destroyed object leave by a path of their own.
    EXPECT_EQ(Lua().StackHeight(), 0);
}

// The names and kinds under which windows, lists, the manager and the loaders are offered to the scripts.
TEST_F(ScriptRobustness, EveryMemberOfferedToTheScriptsAnswersToItsName) {
    // Builds a node with a single component, given by its type name, and returns the node. The
    // callers then ask for the component by its C++ type, so the script gets an object of exactly
    // that class.
    const auto make = [this](std::string_view type) {
        return support::Instantiate(R"({"transform": {"type": "RectTransform"}, "components": [{"type": ")" +
                                        std::string(type) + R"("}]})",
                                    &Layer(3));
    };
    // The grid stands for plain windows as well: the list below asks it for window methods such as
    // Show and StartTimer next to its own, such as GetCellView.
    SetGlobal("grid", make("ReelkitGridLua")->GetComponent<ReelkitGridLua>());
    // The 3D view is needed only for its three extra members, and the column for the cell calls
    // and Cells.
    SetGlobal("view", make("CSGUIWindowLua3DView")->GetComponent<CSGUIWindowLua3DView>());
    SetGlobal("column", make("ReelkitGridColumn")->GetComponent<ReelkitGridColumn>());
    SetGlobal("manager", m_manager);
    // Names are collected in missing, so one run reports them together instead of stopping at the
    // first. The check depends on the kind: methods must be functions, fields are read and written
    // back unchanged, which needs both directions, and readable ones must not be nil. IsKilling is
    // compared with false itself, as a test for nil would let true pass. The spelling in the lists
    // is what scripts call, odd or not, as in DoFitScreenActon. The final assert confirms that the
    // manager assigned to Instance is also the one read back.
    RunLua(R"(
        local missing = {}
        local function methods(object, names)
            for _, name in ipairs(names) do
                if type(object[name]) ~= "function" then missing[#missing + 1] = name end
            end
        end
        local function fields(object, names)
            for _, name in ipairs(names) do
                if not pcall(function() object[name] = object[name] end) then missing[#missing + 1] = name end
            end
        end
        -- A class table keeps any name it does not know, so a value is given and must not stay in it.
        local function class_fields(class, values)
            for name, value in pairs(values) do
                if not pcall(function() class[name] = value end) or rawget(class, name) ~= nil then
                    missing[#missing + 1] = name
                end
            end
        end
        local function readable(object, names)
            for _, name in ipairs(names) do
                if object[name] == nil then missing[#missing + 1] = name end
            end
        end
        methods(grid, {"GetWorldPos", "SetWorldPos", "GetWorldPosCC", "GetWorldPosLB", "SetText", "GetImage",
            "GetText", "GetButton", "SetButtonClick", "SetSpriteWithName", "SetSprite", "SetSpriteFullOptions",
            "SetSpriteAtlasWithName", "SetSpriteAtlas", "SetSpriteAtlasFullOptions", "SetCanvasLayerOrder",
            "SetSibling", "SetAsFirstSibling", "SetAsLastSibling", "GetCommonComponent", "SetDataProp",
            "Show", "Close", "DoShowAnimation", "DoCloseAnimation", "CancelKillSelf", "GetWindowAnimationState",
            "UITransitionStart", "UITransitionExit", "UITransitionStop", "OnBoundEvents", "SetParam", "Init",
            "SetScriptObject", "UnBindLua", "SetupMonoEvent", "SetVisible", "SetActive", "DestroySelf",
            "GetPrefabTransform", "GetPrefabRectTransform", "GetPrefabGameObject", "GetPrefabSprite",
            "SetImageSpriteFromPrefab", "FindAndSetImageSpriteFromPrefab", "SetChildImageSprite",
            "SetChildSpriteByPrefabIndex", "SetChildSpriteRenderByIndex", "SetChildSpriteAnimationPrefabIndex",
            "StopChildSpriteAnimation", "SetChildAnimator", "GetChildWindowLua", "InstantiatePrefab",
            "SetChildListDataProp", "StartTimer", "StopTimer", "StopAllTimers", "StartBehaviorTree",
            "DisableBehaviorTree", "RestartBehaviorTree", "RegisterFitScreenEvent", "UnRegisterFitScreenEvent",
            "DoFitScreenActon", "GetNumberOfCells", "GetCellViewSize", "GetCellView", "SetCellCellProperty",
            "InitCellCellProperty", "DoReloadData", "DoRefreshActiveCellViews", "DoRefreshCellView",
            "GetActiveCellView", "GetActiveCSGUI_Window", "InitData", "GetCellViewCurIndex", "JumpToDataIndex"})
        methods(grid, {"SetChildLocalPos", "SetChildLocalPosX", "SetChildLocalPosY", "SetChildWorldPos",
            "SetChildScale", "SetChildAnchors", "SetNameByIndex", "SwitchChildParent", "SetChildActive",
            "SetChildHorLayout", "SetChildText", "GetChildText", "SetTextColor", "GetTextColor", "SetTextAlpha",
            "SetChildGlyphkitText", "SetChildProText", "SetChildTextGray", "SetRollNumText",
            "SetChildRollNumText", "SetChildIcon", "SetChildIconAlpha", "SetChildIconFillAmount",
            "SetChildIconColor", "SetChildImageExGray", "SetChildCSImageIcon", "SetChildCSImageTexture",
            "SetChildCSImageSprite", "SetChildIconSwitchSlot", "SetChildProgressOnTime", "SetChildProgress",
            "SetChildProgressInt64", "SetChildProgressUInt64", "SetChildProgressValue",
            "SetProgressOnValueChang", "SetChildButtonClick", "SetChildButtonInvoke",
            "SetChildButtonInteractable", "SetChildButtonEnable", "SetChildCheckBox", "SetChildSetRadio",
            "SetChildToggle", "GetChildToggle", "SetToggleChangeFunc", "SetChildToggleButton",
            "GetChildToggleButton", "SetChildSlider", "GetChildSliderCurValue", "SetChildInputFieldValue",
            "GetChildInputFieldValue", "SetAcceleratorOn", "SetChildStarLabel", "SetChildStarNumber",
            "SetChildStarLabelWithTemp", "SetChildInitStarLabel", "SetChildGroundStarNum", "SetChildSingleStar",
            "SetChildSingleGroundStar", "SetChildSlotItem", "SetChildSlotItemWithCount", "SetChildSlotItemInfo",
            "SetChildStarSlot", "GetChildSlotItemPannel", "SetChildAttrFloatValue",
            "SetChildAttrLabelAndFloatValue", "SetChildAttrInitValue", "SetChildAttrCompareFloatValue",
            "SetChildAttrInitLabelIcon", "SetChildAttrInitValueAndIcon", "SetChildAttrInitLabelAndValue",
            "SetChildAttrInitLabelAndValueWithPercent", "SetChildAttrValue", "SetChildAttr",
            "SetChildAnimationID", "SetChildAnimatorInteger", "GetChildReelkitLua",
            "SetChildBagScrollView_InitSlotArray", "SetChildBagScrollView_RefreshSlotArray",
            "SetChildBagScrollView_RefreshSlot", "SetChildSimpleList", "SetChildRefreshList",
            "SetChildSimpleListAndWinlua", "SetGray", "SetClickerEvent", "SetChildRawImageEx",
            "SetChildRawImageExInfo", "SetChildRawImageExHandle", "SetChildRawImageExModel",
            "SetChildRawImageExModelInfo", "SetChildRawImageExBloomEnable", "SetChildRawImageExBloomParams",
            "RawImageUseSkill", "SelfDestoryAsset", "SetChild3DDisplayStand", "SetChild3DDisplayStandAndIdle",
            "Use3DDisplaySkill", "Clear3DDisplayCommon"})
        readable(grid, {"spriteLoader", "CellProperties", "objectLookupID"})
        if grid.IsKilling ~= false then missing[#missing + 1] = "IsKilling" end
        fields(grid, {"Scroller", "GetPrefabIndexCallback", "GetCellHeightCallback", "NumberOfCells",
            "CellHeight", "Columns", "CanvasIndex", "LuaEventName", "WindowKillTime"})
        readable(view, {"m_Layers", "m_Cameras", "m_Raycasters"})
        methods(column, {"RefreshCellView", "CallCellFunction"})
        readable(column, {"Cells"})
        methods(manager, {"Initialize", "SetTouchActive", "AddUIToCanvas", "SetUIActorActive",
            "SetCanvasCameraToBottom", "SetCanvasCamera", "GetCustomComponent", "MaskWindow", "UnMaskWindow",
            "MaskTargetWindow", "UnMaskTargetWindow", "ShowWindow", "CloseWindow", "ShowToast", "ShowNotify",
            "ShowErrorBox", "RegisterShowErrorBox", "ShowDebugBattleStatistics"})
        readable(manager, {"CanvasScaleValue", "UICanvas"})
        fields(manager, {"UICamera", "BottomUICamera", "ToastPrefab", "NotifyPrefab", "ErrorBoxPrefab",
            "UITouchMaskID", "UIActorRoot", "toastCanvasIndex", "debugBattleStatistics"})
        class_fields(CSGUIManager, {Instance = manager})
        methods(CSGUIWidgetBase, {"LogTween"})
        methods(CSGUIWindowBase, {"CSGUIClickEvent"})
        methods(UIManager, {"LoadWindow", "PreLoadWindow", "LoadWindowGeneric", "LoadGameObject",
            "CreateWindow", "CreateSubWindow", "InsertCanvas", "SetGUIPrefab", "PreloadHUD",
            "PreloadHUDFlowText", "ToastLog"})
        local function loaded() end
        class_fields(UIManager, {sOnCSGUIWindowLuaLoaded = loaded, sOnCSGUIPreloadWindowLuaLoaded = loaded,
            sOnGameObjectLoaded = loaded, supportToastLog = false})
        methods(BossBornUIController.Instance, {"Init", "UnRegesterEventListener", "OnCreateWindow"})
        methods(CS, {"BindWindow"})
        methods(ResourceHelper, {"UpdateScript_CreateWindow"})
        assert(#missing == 0, table.concat(missing, " "))
        assert(CSGUIManager.Instance == manager))");
}

}  // namespace
}  // namespace CSGUI
