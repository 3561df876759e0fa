/*
 * Exposes the floating HUD classes to Lua. The template arguments give a C++ type and its parent,
 * and the string is the name scripts use. Scripts can reach the canvas through its static
 * Instance.
 */
#include "engine/lua/bindings.h"
#include "hud/floating/hud_controller.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/floating/hud_texts.h"
#include "ui/images/image_loaders.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Canvas = CSGUIHUDTextCanvas;
    lua.Class<Canvas, engine::Component>("CSGUIHUDTextCanvas")
        .Static("Instance", &Canvas::Instance)
        .Method("SpawnSpriteText", &Canvas::SpawnSpriteText)
        .Method("SpawnSprite", &Canvas::SpawnSprite)
        .Method("ClearBuffer", &Canvas::ClearBuffer)
        .Method("ClearHUD", &Canvas::ClearHUD)
        .Method("SetHUDParent", &Canvas::SetHUDParent)
        .Method("EnableMainHUD", &Canvas::EnableMainHUD)
        .Method("PreloadSpriteText", &Canvas::PreloadSpriteText)
        .Method("PreloadNewSpriteText", &Canvas::PreloadNewSpriteText);
    lua.Class<CSGUIHUDController, engine::Component>("CSGUIHUDController")
        .Method("TestTween", &CSGUIHUDController::TestTween);
    using CountDown = CSGUISpriteTextCountDown;
    // Registered ahead of the countdown class, which names it as its parent.
    lua.Class<CSGUIHUDSpriteText, engine::Component>("CSGUIHUDSpriteText")
        .Method("ResetChild", &CSGUIHUDSpriteText::ResetChild);
    // The two delegate types fix the callback signatures a script function has to match: the
    // setter receives the countdown and two floats, the end callback the countdown alone.
    lua.Class<CountDown, CSGUIHUDSpriteText>("CSGUISpriteTextCountDown")
        .DescribedFields()
        .DelegateType<void(engine::Handle<CountDown>, float, float)>("CountDownSetter")
        .DelegateType<void(engine::Handle<CountDown>)>("EndOfCountDown")
        .Method("StartCountDown", &CountDown::StartCountDown)
        .Static("DoCountDownSetter", &CountDown::DoCountDownSetter)
        .Static("DoEndofCountDown", &CountDown::DoEndofCountDown);
    lua.Class<CSGUIHUDEntryName, engine::Component>("CSGUIHUDEntryName")
        .DescribedFields()
        .Method("SetIcon", &CSGUIHUDEntryName::SetIcon);
}

}  // namespace CSGUI
