/*
 * Gives Lua scripts the names by which they reach script-driven windows, the static calls that
 * load and create them, and some related components. Control runs both ways: BindWindow hands a
 * window the table whose methods it calls, and the methods registered on the window class let
 * scripts act on that window. The quoted strings are the names scripts use, so a C++ member can be
 * renamed freely as long as its string stays the same.
 */
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "ui/script/boss_born_ui_controller.h"
#include "ui/script/lua_event_forwarders.h"
#include "ui/script/ui_manager.h"
#include "ui/script/window_lua.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    // Binds a window to the table that holds its behaviour.
    lua.Module("CS").Static("BindWindow", [](CSGUIWindowLua& window, Lua::LuaStringMethodTable table) {
        // Ends in the same virtual SetScriptObject that is registered on the window class below,
        // so an override of it sees tables from both routes. The table is taken by value and moved
        // on.
        window.SetScriptObject(std::move(table));
    });

    using Window = CSGUIWindowLua;
    // Arguments are positional, so reordering a C++ parameter list changes what existing scripts
    // mean. SetupMonoEvent(true, false, true, false), for example, lets the table hear "Start" and
    // "OnEnable" but not "OnDisable".
    lua.Class<Window, CSGUIWindowBase>("CSGUIWindowLua")
        .DescribedFields()
        .Property("objectLookupID", &Window::objectLookupID)
        .Method("SetScriptObject", &Window::SetScriptObject)
        .Method("UnBindLua", &Window::UnBindLua)
        .Method("SetupMonoEvent", &Window::SetupMonoEvent)
        .Method("SetVisible", &Window::SetVisible)
        .Method("SetActive", &Window::SetActive)
        .Method("DestroySelf", &Window::DestroySelf)
        .Method("GetPrefabTransform", &Window::GetPrefabTransform)
        .Method("GetPrefabRectTransform", &Window::GetPrefabRectTransform)
        .Method("GetPrefabGameObject", &Window::GetPrefabGameObject)
        // effects/ binds GetPrefabEffectObjectBase.
        .Method("GetPrefabSprite", &Window::GetPrefabSprite)
        .Method("SetImageSpriteFromPrefab", &Window::SetImageSpriteFromPrefab)
        .Method("FindAndSetImageSpriteFromPrefab", &Window::FindAndSetImageSpriteFromPrefab)
        .Method("SetChildImageSprite", &Window::SetChildImageSprite)
        .Method("SetChildSpriteByPrefabIndex", &Window::SetChildSpriteByPrefabIndex)
        .Method("SetChildSpriteRenderByIndex", &Window::SetChildSpriteRenderByIndex)
        .Method("SetChildSpriteAnimationPrefabIndex", &Window::SetChildSpriteAnimationPrefabIndex)
        .Method("StopChildSpriteAnimation", &Window::StopChildSpriteAnimation)
        .Method("SetChildAnimator", &Window::SetChildAnimator)
        .Method("GetChildWindowLua", &Window::GetChildWindowLua)
        .Method("InstantiatePrefab", &Window::InstantiatePrefab)
        .Method("SetChildListDataProp", &Window::SetChildListDataProp)
        .Method("StartTimer", &Window::StartTimer)
        .Method("StopTimer", &Window::StopTimer)
        .Method("StopAllTimers", &Window::StopAllTimers)
        .Method("StartBehaviorTree", &Window::StartBehaviorTree)
        .Method("DisableBehaviorTree", &Window::DisableBehaviorTree)
        .Method("RestartBehaviorTree", &Window::RestartBehaviorTree)
        .Method("RegisterFitScreenEvent", &Window::RegisterFitScreenEvent)
        .Method("UnRegisterFitScreenEvent", &Window::UnRegisterFitScreenEvent)
        .Method("DoFitScreenActon",
                [](Window& self, const engine::Values& args) { self.DoFitScreenActon(args); })
        .Field("assetBundleName", &Window::assetBundleName);

    using View = CSGUIWindowLua3DView;
    // No methods are listed here because SetVisible and SetActive are virtual: the member pointers
    // registered for CSGUIWindowLua reach the 3D view's overrides when the object is one.
    lua.Class<View, CSGUIWindowLua>("CSGUIWindowLua3DView").DescribedFields();

    lua.Class<InputFieldEx, engine::InputField>("InputFieldEx");
    lua.Class<CSGUILuaEvent, engine::Component>("CSGUILuaEvent");
    lua.Class<CSGUILuaEventGeneric, engine::Component>("CSGUILuaEventGeneric");

    using Loading = UIManager;
    // The sOn... entries and supportToastLog are registered by address, as static data shared by
    // the whole program, not per window. CreateWindow and CreateSubWindow are each registered
    // twice under one name, and the two forms differ in their first argument: a template, or what
    // a template's Root() yields.
    lua.Statics("UIManager")
        .StaticField("sOnCSGUIWindowLuaLoaded", &Loading::sOnCSGUIWindowLuaLoaded)
        .StaticField("sOnCSGUIPreloadWindowLuaLoaded", &Loading::sOnCSGUIPreloadWindowLuaLoaded)
        .StaticField("sOnGameObjectLoaded", &Loading::sOnGameObjectLoaded)
        .StaticField("supportToastLog", &Loading::supportToastLog)
        .Static("LoadWindow", &Loading::LoadWindow)
        .Static("PreLoadWindow", &Loading::PreLoadWindow)
        .Static("LoadWindowGeneric", &Loading::LoadWindowGeneric)
        .Static("LoadGameObject", &Loading::LoadGameObject)
        .Static(
            "CreateWindow",
            [](const engine::Shared<engine::Template>& prefab, int canvas_index, const std::string& bundle) {
                // The template must not be empty, as its root is taken at once. Only that argument
                // changes: a canvas_index of 2 reaches CreateWindow as 2.
                return Loading::CreateWindow(prefab->Root(), canvas_index, bundle);
            })
        .Static("CreateWindow", &Loading::CreateWindow)
        .Static("CreateSubWindow",
                [](const engine::Shared<engine::Template>& prefab, engine::Handle<engine::Transform> parent,
                   const std::string& bundle) {
                    return Loading::CreateSubWindow(prefab->Root(), parent, bundle);
                })
        .Static("CreateSubWindow", &Loading::CreateSubWindow)
        .Static("InsertCanvas", &Loading::InsertCanvas)
        .Static("SetGUIPrefab", &Loading::SetGUIPrefab)
        .Static("PreloadHUD", &Loading::PreloadHUD)
        .Static("PreloadHUDFlowText", &Loading::PreloadHUDFlowText)
        .Static("ToastLog", &Loading::ToastLog);
    using Boss = BossBornUIController;
    // Instance is read through a lambda, so Boss::Instance() runs when the property is read and
    // not while the bindings are being registered.
    lua.Class<Boss>("BossBornUIController")
        .StaticProperty("Instance", [] { return engine::Handle(&Boss::Instance()); })
        .Method("Init", &Boss::Init)
        .Method("UnRegesterEventListener", &Boss::UnRegesterEventListener)
        .Method("OnCreateWindow", &Boss::OnCreateWindow);
    lua.Statics("ResourceHelper")
        .Static("UpdateScript_CreateWindow", [](const engine::Shared<engine::Template>& prefab,
                                                int canvas_index, const std::string& bundle) {
            // Makes the same call as the template form of UIManager.CreateWindow, so a change to
            // how that form treats its arguments belongs here too.
            return Loading::CreateWindow(prefab->Root(), canvas_index, bundle);
        });
}

}  // namespace CSGUI
