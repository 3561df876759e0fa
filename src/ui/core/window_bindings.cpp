/*
 * Makes the window base class, the GUI manager and two enums available to Lua scripts. Scripts
 * drive a window through its show, close and transition calls, and reach the manager through its
 * static Instance property for work that spans windows, such as masking or toasts. The enum values
 * are handed over as plain integers, which is the form the integer mask overloads take. A name
 * used in a script is the string given here, so renaming a C++ method leaves scripts working as
 * long as its string stays.
 */
#include "engine/canvas/canvas.h"
#include "engine/lua/bindings.h"
#include "engine/render/view/camera.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_base.h"
#include "ui/core/window_masks.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Window = CSGUIWindowBase;
    // OnBoundEvents, SetParam and Init are virtual, so a script call through these member pointers
    // runs the override of the window's actual class. IsKilling is a property, read without call
    // brackets, while GetWindowAnimationState is a method and gives 0 for none, 1 for show and 2
    // for hide.
    lua.Class<Window, CSGUIWidgetBase>("CSGUIWindowBase")
        .DescribedFields()
        .Method("Show", &Window::Show)
        .Method("Close", &Window::Close)
        .Method("DoShowAnimation", &Window::DoShowAnimation)
        .Method("DoCloseAnimation", &Window::DoCloseAnimation)
        .Method("CancelKillSelf", &Window::CancelKillSelf)
        .Property("IsKilling", &Window::IsKilling)
        .Method("GetWindowAnimationState", &Window::GetWindowAnimationState)
        .Method("UITransitionStart", &Window::UITransitionStart)
        .Method("UITransitionExit", &Window::UITransitionExit)
        .Method("UITransitionStop", &Window::UITransitionStop)
        .Static("CSGUIClickEvent", &Window::CSGUIClickEvent)
        .Method("OnBoundEvents", &Window::OnBoundEvents)
        .Method("SetParam", &Window::SetParam)
        .Method("Init", &Window::Init);

    using Manager = CSGUIManager;
    // MaskWindow and UnMaskWindow are each bound twice under one name, once for an integer mask
    // and once for a list of kinds. The lambdas pick the C++ overload by parameter type, since a
    // bare &Manager::MaskWindow would be ambiguous.
    lua.Class<Manager, engine::Component>("CSGUIManager")
        .DescribedFields()
        .StaticProperty("Instance", &Manager::Instance, &Manager::SetInstance)
        .Property("CanvasScaleValue", &Manager::CanvasScaleValue)
        .Method("Initialize", &Manager::Initialize)
        .Method("SetTouchActive", &Manager::SetTouchActive)
        .Method("AddUIToCanvas", &Manager::AddUIToCanvas)
        .Method("SetUIActorActive", &Manager::SetUIActorActive)
        .Method("SetCanvasCameraToBottom", &Manager::SetCanvasCameraToBottom)
        .Method("SetCanvasCamera", &Manager::SetCanvasCamera)
        .Method("GetCustomComponent",
                [](Manager&, engine::Handle<engine::Object> object, std::string_view type) {
                    // The lookup is called on the class, so the manager instance that the script
                    // passes goes unused.
                    return Manager::GetCustomComponent(object, type);
                })
        .Method("MaskWindow", [](Manager& self, int mask) { return self.MaskWindow(mask); })
        .Method("MaskWindow",
                [](Manager& self, const std::vector<GUIWindowType>& types) { return self.MaskWindow(types); })
        .Method("UnMaskWindow", [](Manager& self, int mask) { self.UnMaskWindow(mask); })
        .Method("UnMaskWindow",
                [](Manager& self, const std::vector<GUIWindowType>& types) { self.UnMaskWindow(types); })
        .Method("MaskTargetWindow", &Manager::MaskTargetWindow)
        .Method("UnMaskTargetWindow", &Manager::UnMaskTargetWindow)
        .Method("ShowWindow", &Manager::ShowWindow)
        .Method("CloseWindow", &Manager::CloseWindow)
        .Method("ShowToast", &Manager::ShowToast)
        .Method("ShowNotify", &Manager::ShowNotify)
        .Method("ShowErrorBox", &Manager::ShowErrorBox)
        .Method("RegisterShowErrorBox", &Manager::RegisterShowErrorBox)
        .Method("ShowDebugBattleStatistics", &Manager::ShowDebugBattleStatistics);

    // Each kind from HUDFlow on is a single bit, so scripts can add different kinds into one mask:
    // HUDFlow and HUDName give 2 + 4 = 6. None is -1, which has every bit set and so matches each
    // of these kinds.
    lua.Statics("GUIWindowType")
        .Constant("None", static_cast<int>(GUIWindowType::None))
        .Constant("HUDFlow", static_cast<int>(GUIWindowType::HUDFlow))
        .Constant("HUDName", static_cast<int>(GUIWindowType::HUDName))
        .Constant("SceneUI", static_cast<int>(GUIWindowType::SceneUI))
        .Constant("BottomUI", static_cast<int>(GUIWindowType::BottomUI))
        .Constant("WindowUI", static_cast<int>(GUIWindowType::WindowUI))
        .Constant("DialogUI", static_cast<int>(GUIWindowType::DialogUI))
        .Constant("TopUI", static_cast<int>(GUIWindowType::TopUI))
        .Constant("SystemTipUI", static_cast<int>(GUIWindowType::SystemTipUI))
        .Constant("OverLayerUI", static_cast<int>(GUIWindowType::OverLayerUI))
        .Constant("ModelAnd3DUI", static_cast<int>(GUIWindowType::ModelAnd3DUI))
        .Constant("UIRoot", static_cast<int>(GUIWindowType::UIRoot))
        .Constant("UISystemMsgTip", static_cast<int>(GUIWindowType::UISystemMsgTip));
    // The numbers are read from the enum itself, so they cannot drift from the C++ side.
    lua.Statics("LogType")
        .Constant("Error", static_cast<int>(LogType::Error))
        .Constant("Assert", static_cast<int>(LogType::Assert))
        .Constant("Warning", static_cast<int>(LogType::Warning))
        .Constant("Log", static_cast<int>(LogType::Log))
        .Constant("Exception", static_cast<int>(LogType::Exception));
}

}  // namespace CSGUI
