/*
 * Makes the bar widgets, their controller and the number displays usable from Lua under their C++
 * class names. Most of the surface sits on the shared bar base, and the derived bars add just the
 * calls that they introduce themselves. Bound virtual methods still dispatch on the real object,
 * so a script that animates a layered bar through the base entry reaches the layered override. A
 * running fade crosses the border wrapped in the tween helper that scripts use.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "ui/script/tweenkit.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/bars/sprite_digits.h"

namespace CSGUI {

LUA_BINDINGS(lua) {
    using Bar = CSGUIProgressbarBase;
    // Assigning Value from a script runs SetValue, so the number is clamped and a running movement
    // stops. Update is bound to Step, which the frame loop also calls while the bar is enabled; a
    // script call therefore moves the bar one extra step in that frame.
    lua.Class<Bar, engine::Component>("CSGUIProgressbarBase")
        .DescribedFields()
        .Constant("eNone", Bar::eNone)
        .Constant("eIn", Bar::eIn)
        .Constant("eOut", Bar::eOut)
        .Constant("eFast", Bar::eFast)
        .Constant("ESlow", Bar::ESlow)
        .DelegateType<void(engine::Handle<engine::Text>, float, float)>("OnValueChangeDelegate")
        .DelegateType<void()>("OnSlowBarProcessFinishedDelegate")
        .Property("Value", &Bar::Value, &Bar::SetValue)
        .Property("IsAnimationRun", &Bar::IsAnimationRun)
        .Method("Animate", &Bar::Animate)
        .Method("AnimateDuation", &Bar::AnimateDuation)
        .Method("ReverseProcess", &Bar::ReverseProcess)
        .Method("Stop", &Bar::Stop)
        .Method("Reset", &Bar::Reset)
        .Method("Update", &Bar::Step)
        .Method("UpdateProgressbar", &Bar::UpdateProgressbar)
        .Method("OnProgressFinish", &Bar::OnProgressFinish)
        .Method("SetSlowBarProcessFinishedDelegate", &Bar::SetSlowBarProcessFinishedDelegate)
        .Method("Fade", &Bar::Fade)
        .Method("CancelFadeout", &Bar::CancelFadeout)
        .Method("ShowSelf", &Bar::ShowSelf)
        .Method("HideSelf", &Bar::HideSelf)
        .Method("OnFadeComplete", &Bar::OnFadeComplete)
        // The running fade, as the scripts hold any tween; none once it has ended.
        .Property(
            "mFadeTween",
            [](const Bar& self) -> engine::Shared<TweenkitHelper> {
                if (!self.mFadeTween) {
                    return nullptr;
                }
                // Each read builds a new helper around the same tween, so two reads give different
                // objects that control one fade.
                auto handle = engine::MakeShared<TweenkitHelper>();
                handle->Tween = self.mFadeTween;
                return handle;
            },
            [](Bar& self, const engine::Shared<TweenkitHelper>& tween) {
                // Only the tween inside the helper is kept, and nil stores an empty one. The
                // setter itself does not call Kill on the tween it replaces.
                self.mFadeTween = tween ? tween->Tween : engine::Tween();
            })
        .Field("IsFading", &Bar::IsFading)
        .Field("OnValueChanged", &Bar::OnValueChanged)
        .Field("OnFadeoutFinish", &Bar::OnFadeoutFinish)
        .Field("isActive", &Bar::isActive);
    lua.Class<CSGUIProgressbar, Bar>("CSGUIProgressbar")
        .Method("SetFullMode", &CSGUIProgressbar::SetFullMode)
        .Method("SetProgressImage", &CSGUIProgressbar::SetProgressImage);
    lua.Class<CSGUIProgressbarMultiLayer, CSGUIProgressbar>("CSGUIProgressbarMultiLayer")
        .DescribedFields()
        .Method("SetIndex", &CSGUIProgressbarMultiLayer::SetIndex);
    // These two add no names of their own; their mask and pointer drawing is reached through the
    // base's virtual UpdateProgressbar.
    lua.Class<CSGUIProgressbarTiled, Bar>("CSGUIProgressbarTiled");
    lua.Class<CSGUIEnergyBar, Bar>("CSGUIEnergyBar");
    lua.Class<CSGUIProgressbarController, engine::Component>("CSGUIProgressbarController")
        .Method("StartProgress", &CSGUIProgressbarController::StartProgress);

    lua.Class<RollNumText, engine::Component>("RollNumText").Method("SetValue", &RollNumText::SetValue);
    lua.Class<CSGUSpriteText, engine::Component>("CSGUSpriteText")
        .Property("text", &CSGUSpriteText::text, &CSGUSpriteText::SetText);
    lua.Class<CSGUINumberSpriteTextBar, engine::Component>("CSGUINumberSpriteTextBar")
        .Method("SetNumber", &CSGUINumberSpriteTextBar::SetNumber);
    lua.Class<CSGUICNNumberSpriteTextBar, engine::Component>("CSGUICNNumberSpriteTextBar")
        .Method("SetNumber", &CSGUICNNumberSpriteTextBar::SetNumber)
        .Method("SpawnSpriteText", &CSGUICNNumberSpriteTextBar::SpawnSpriteText);
}

}  // namespace CSGUI
