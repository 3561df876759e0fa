/*
 * Describes the widget classes to Lua member by member, so that scripts can call them, read and
 * set their fields, and add listeners to their events. Two helpers at the top serve the events:
 * they hand out a reference to the list inside the component, so a listener added by a script
 * lands where the component raises it. The first block binds progress bars and number displays,
 * the second pointer, choice, star and touch widgets, the third attribute fields, layout, toggles,
 * window helpers and texts. A class bound with a widget as its base leaves the base's members to
 * the base's entry.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "ui/widgets/attr_fields.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/clickers.h"
#include "ui/widgets/link_image_text.h"
#include "ui/widgets/progressbars.h"
#include "ui/widgets/radio_groups.h"
#include "ui/widgets/roll_num_text.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/sprite_digits.h"
#include "ui/widgets/star_labels.h"
#include "ui/widgets/switches.h"
#include "ui/widgets/text_components.h"
#include "ui/widgets/timeout_controllers.h"
#include "ui/widgets/touch_event.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {

namespace {

/// A public event field, for scripts to add listeners to.
template <class T, class E, E T::* Member>
E& EventOf(T& self) {
    // The result is a reference on purpose: returned by value, the event would be a copy, and
    // listeners added to it would be lost with that copy.
    return self.*Member;
}

// Builds the getter for one event field. The member is a template argument, so each use yields a
// plain function without captures, and decltype reads the field's type so that the caller need not
// name it. It fits fields that the class declares itself: for an inherited one, &Class::member is
// a pointer to a member of the base, which a template argument does not convert.
#define EVENT_OF(Class, member) &EventOf<Class, decltype(Class::member), &Class::member>

/// The four event lists of a pointer forwarder, which live in its base.
template <class T>
void BindForwardedEvents(engine::lua::ClassBinder<T>& binder) {
    // Lambdas reach the inherited lists through `self`, where EVENT_OF would not accept the base's
    // member pointers. The written return types matter: without the `&`, a lambda's deduced type
    // is a value, and scripts would get a copy of the list.
    binder.Property("OnDownEvent", [](T& self) -> OnDownHandler& { return self.OnDownEvent; })
        .Property("OnClickEvent", [](T& self) -> OnClickHandler& { return self.OnClickEvent; })
        .Property("OnUpEvent", [](T& self) -> OnEventHandler& { return self.OnUpEvent; })
        .Property("OnExitEvent", [](T& self) -> OnEventHandler& { return self.OnExitEvent; });
}

}  // namespace

LUA_BINDINGS(lua) {
    using Bar = CSGUIProgressbarBase;
    // Two kinds of callback meet here. OnAnimateFinish is a property with a getter alone, so
    // scripts add to its list but cannot replace it, while OnValueChanged and OnFadeoutFinish are
    // plain fields that a script assigns. Note that the script name "Update" runs Step, so a
    // search for the C++ name will not find the script calls. Setting "Value" goes through
    // SetValue, whereas writing a field such as Max or Speed stores the number and runs no method
    // of the bar.
    lua.Class<Bar, engine::Component>("CSGUIProgressbarBase")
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
        .Property("OnAnimateFinish", EVENT_OF(Bar, OnAnimateFinish))
        .Field("Speed", &Bar::Speed)
        .Field("Max", &Bar::Max)
        .Field("MinValueOfChangeSize", &Bar::MinValueOfChangeSize)
        .Field("IsFading", &Bar::IsFading)
        .Field("ProgressTextValue", &Bar::ProgressTextValue)
        .Field("AlphaController", &Bar::AlphaController)
        .Field("speedType", &Bar::speedType)
        .Field("OnValueChanged", &Bar::OnValueChanged)
        .Field("OnFadeoutFinish", &Bar::OnFadeoutFinish)
        .Field("isActive", &Bar::isActive);
    lua.Class<CSGUIProgressbar, Bar>("CSGUIProgressbar")
        .Method("SetFullMode", &CSGUIProgressbar::SetFullMode)
        .Method("SetProgressImage", &CSGUIProgressbar::SetProgressImage);
    // Third link of a chain: this entry builds on CSGUIProgressbar, which builds on the bar base,
    // so just the layer's own members are named.
    lua.Class<CSGUIProgressbarMultiLayer, CSGUIProgressbar>("CSGUIProgressbarMultiLayer")
        .Method("SetIndex", &CSGUIProgressbarMultiLayer::SetIndex)
        .Field("indexText", &CSGUIProgressbarMultiLayer::indexText);
    // These two bars add no members for scripts; the entries make the types known and tie them to
    // the bar base, whose members they share.
    lua.Class<CSGUIProgressbarTiled, Bar>("CSGUIProgressbarTiled");
    lua.Class<CSGUIEnergyBar, Bar>("CSGUIEnergyBar");
    // A plain component and not a bar, so the bar members above do not apply to it.
    lua.Class<CSGUIProgressbarController, engine::Component>("CSGUIProgressbarController")
        .Method("StartProgress", &CSGUIProgressbarController::StartProgress);

    lua.Class<RollNumText, engine::Component>("RollNumText").Method("SetValue", &RollNumText::SetValue);
    // Reading "text" calls the getter and assigning it calls SetText, so a script's assignment
    // runs the component's code.
    lua.Class<CSGUSpriteText, engine::Component>("CSGUSpriteText")
        .Property("text", &CSGUSpriteText::text, &CSGUSpriteText::SetText);
    lua.Class<CSGUINumberSpriteTextBar, engine::Component>("CSGUINumberSpriteTextBar")
        .Method("SetNumber", &CSGUINumberSpriteTextBar::SetNumber);
    lua.Class<CSGUICNNumberSpriteTextBar, engine::Component>("CSGUICNNumberSpriteTextBar")
        .Method("SetNumber", &CSGUICNNumberSpriteTextBar::SetNumber)
        .Method("SpawnSpriteText", &CSGUICNNumberSpriteTextBar::SpawnSpriteText);
}

LUA_BINDINGS(lua) {
    // The clicker declares these events itself, so EVENT_OF can take them directly, unlike the two
    // forwarders below.
    lua.Class<CSGUIClicker, engine::Graphic>("CSGUIClicker")
        .Property("OnDownEvent", EVENT_OF(CSGUIClicker, OnDownEvent))
        .Property("OnClickEvent", EVENT_OF(CSGUIClicker, OnClickEvent))
        .Property("OnUpEvent", EVENT_OF(CSGUIClicker, OnUpEvent))
        .Property("OnExitEvent", EVENT_OF(CSGUIClicker, OnExitEvent))
        .Property("OnLongPress", EVENT_OF(CSGUIClicker, OnLongPress))
        .Field("interval", &CSGUIClicker::interval);
    // The binder needs a name here because the helper takes it by non-const reference, which a
    // temporary cannot bind to. The helper deduces the widget type from it.
    auto click_handler = lua.Class<CSGUIClickHandler, engine::Component>("CSGUIClickHandler");
    BindForwardedEvents(click_handler);
    auto image_clicker = lua.Class<CSGUIImageClicker, engine::Image>("CSGUIImageClicker");
    BindForwardedEvents(image_clicker);
    lua.Class<CSGUIButton, engine::Component>("CSGUIButton")
        .Method("SetOnSelected", &CSGUIButton::SetOnSelected);
    lua.Class<CSGUIButtonPressEventHandler, engine::Component>("CSGUIButtonPressEventHandler")
        .Property("OnPressingCallback", EVENT_OF(CSGUIButtonPressEventHandler, OnPressingCallback));
    // SetCheck and the callback list are separate entries: a script adds its listener to
    // OnCheckCallback and does not pass it to SetCheck.
    lua.Class<CSGUICheckBox, engine::Component>("CSGUICheckBox")
        .Method("GetCheck", &CSGUICheckBox::GetCheck)
        .Method("SetCheck", &CSGUICheckBox::SetCheck)
        .Property("OnCheckCallback", EVENT_OF(CSGUICheckBox, OnCheckCallback));
    lua.Class<CSGUIRadioGroupBase, engine::Component>("CSGUIRadioGroupBase")
        .Method("SetRadio", &CSGUIRadioGroupBase::SetRadio)
        .Method("SetTextColor", &CSGUIRadioGroupBase::SetTextColor);
    lua.Class<CSGUITabView, engine::Component>("CSGUITabView")
        .Method("OnTabBtnClick", &CSGUITabView::OnTabBtnClick)
        .Method("SetOnSelected", &CSGUITabView::SetOnSelected)
        .Method("SetOnClickEvent", &CSGUITabView::SetOnClickEvent);
    // Scripts can start the count again but get no access to the interval, the maximum or the
    // m_onTimeout event through this entry; those are set on the component.
    lua.Class<CSGUITimeoutController, engine::Component>("CSGUITimeoutController")
        .Method("StartTimeout", &CSGUITimeoutController::StartTimeout);
    // Read-only, so that a script cannot overwrite the drag state.
    lua.Class<CSGUIDragListeners, engine::Component>("CSGUIDragListeners")
        .ReadOnlyField("IsDragged", &CSGUIDragListeners::IsDragged);

    using Stars = CSGUIStarBase;
    lua.Class<Stars, engine::Component>("CSGUIStarBase")
        .Method("SetGroundStarNum", &Stars::SetGroundStarNum)
        .Method("SetStarNum", &Stars::SetStarNum)
        .Method("SetSingleStar", &Stars::SetSingleStar)
        .Method("SetSingleGroundStar", &Stars::SetSingleGroundStar)
        .Method("SetStarActive", &Stars::SetStarActive)
        .Method("InitStar", &Stars::InitStar)
        .Method("SetStarLabel", &Stars::SetStarLabel)
        .Method("SetTotalNum", &Stars::SetTotalNum);
    using Label = CSGUIStarLabel;
    // The star label does not name the star base as its base, so the shared method names are
    // repeated. Keep both lists in step when a shared method should be open to scripts on both
    // classes.
    lua.Class<Label, engine::Component>("CSGUIStarLabel")
        .Method("SetTotalNum", &Label::SetTotalNum)
        .Method("SetStarNum", &Label::SetStarNum)
        .Method("InitStar", &Label::InitStar)
        .Method("SetStarLabel", &Label::SetStarLabel)
        .Method("SetStarActive", &Label::SetStarActive)
        .Method("Init", &Label::Init);

    using Touch = TouchEvent;
    // OnLongClick and OnUp are event lists that scripts add to. The "Listen" and "Press" members
    // and OnTouchListener are fields, so an assignment replaces what was there. The touch's phase,
    // start and position come from getters without setters and can only be read.
    lua.Class<Touch, engine::Component>("TouchEvent")
        .Method("OnPointerDown", &Touch::OnPointerDown)
        .Method("ClickInvoke", &Touch::ClickInvoke)
        .Property("OnLongClick", EVENT_OF(Touch, OnLongClick))
        .Property("OnUp", EVENT_OF(Touch, OnUp))
        .Field("OnClickListen", &Touch::OnClickListen)
        .Field("OnLongKeyListen", &Touch::OnLongKeyListen)
        .Field("OnPressDown", &Touch::OnPressDown)
        .Field("OnPressUp", &Touch::OnPressUp)
        .Field("OnTouchListener", &Touch::OnTouchListener)
        .Field("doAction", &Touch::doAction)
        .Field("LongKeyOfTime", &Touch::LongKeyOfTime)
        .Property("phase", &Touch::phase)
        .Property("start", &Touch::start)
        .Property("position", &Touch::position);
}

LUA_BINDINGS(lua) {
    lua.Class<CSGUIAttrFieldBase, CSGUIWidgetBase>("CSGUIAttrFieldBase")
        .Method("SetLabel", &CSGUIAttrFieldBase::SetLabel)
        .Method("SetValue", &CSGUIAttrFieldBase::SetValue);
    using Field = CSGUIAttrField;
    // The formats and the delay are plain fields: writing one stores it and does not call any of
    // the Set methods. Labels and plain values come from the base entry above.
    lua.Class<Field, CSGUIAttrFieldBase>("CSGUIAttrField")
        .Method("SetFloatValue", &Field::SetFloatValue)
        .Method("SetDiffFloatValue", &Field::SetDiffFloatValue)
        .Method("SetChangeFloatValue", &Field::SetChangeFloatValue)
        .Method("SetCompareFloatValue", &Field::SetCompareFloatValue)
        .Method("InitCompareFloatValue", &Field::InitCompareFloatValue)
        .Method("SetAttrIcon", &Field::SetAttrIcon)
        .Field("CurrentValue", &Field::CurrentValue)
        .Field("ValueFormat", &Field::ValueFormat)
        .Field("DifFormatEQ", &Field::DifFormatEQ)
        .Field("DifFormatGT", &Field::DifFormatGT)
        .Field("DifFormatLS", &Field::DifFormatLS)
        .Field("DifShowDelay", &Field::DifShowDelay);
    using Layout = CSGUIAutoLayout;
    // GetQuadrant is bound on the class and needs no panel; it returns 0 to 3, counted from the
    // bottom left.
    lua.Class<Layout, engine::Component>("CSGUIAutoLayout")
        .Method("LocateAtCenter", &Layout::LocateAtCenter)
        .Method("AutoLayoutByPosition", &Layout::AutoLayoutByPosition)
        .Method("AutoLayoutByAnchor", &Layout::AutoLayoutByAnchor)
        .Static("GetQuadrant", &Layout::GetQuadrant);

    lua.Class<TroggleButton, engine::Component>("TroggleButton")
        .Method("Troggle", &TroggleButton::Troggle)
        .Method("SelectOpen", &TroggleButton::SelectOpen)
        .Method("SelectClose", &TroggleButton::SelectClose)
        .Method("IsSelect", &TroggleButton::IsSelect)
        .Method("SetSelect", &TroggleButton::SetSelect)
        .Method("Destroy", &TroggleButton::Destroy);
    lua.Class<SliderWithText, engine::Component>("SliderWithText")
        .Method("Init", &SliderWithText::Init)
        .Method("SetValue", &SliderWithText::SetValue)
        .Method("OnSliderValueChange", &SliderWithText::OnSliderValueChange)
        .Method("GetCurrentValue", &SliderWithText::GetCurrentValue);
    // The flag picks the object to show and also the script function to run, so a call from Lua
    // can lead back into Lua before it returns.
    lua.Class<CSGUIToggleActiveSprite, engine::Component>("CSGUIToggleActiveSprite")
        .Method("SetActiveImage", &CSGUIToggleActiveSprite::SetActiveImage);
    // Instance is read from the class, which lets a script close the loading window without
    // holding a handle to it.
    lua.Class<UIApplicationStartup, engine::Component>("UIApplicationStartup")
        .StaticProperty("Instance", &UIApplicationStartup::Instance)
        .Method("CloseUI", &UIApplicationStartup::CloseUI);

    // Writing _gray stores the flag and does not run SetGray, so the two are not interchangeable.
    lua.Class<TextEx, engine::Text>("TextEx")
        .Method("SetGray", &TextEx::SetGray)
        .Field("_gray", &TextEx::_gray)
        .Field("_grayMat", &TextEx::_grayMat);
    // Assigning rawText calls SetRawText; the inherited text of engine::Text is a different member
    // and does not pass through that setter here.
    lua.Class<LinkImageText, engine::Text>("LinkImageText")
        .Property("rawText", &LinkImageText::rawText, &LinkImageText::SetRawText);
    lua.Class<UIAdaption, engine::Component>("UIAdaption").Method("Adaption", &UIAdaption::Adaption);
    lua.Class<UILocation, engine::Component>("UILocation").Method("Location", &UILocation::Location);
    lua.Class<UITweenWidget, engine::Component>("UITweenWidget").Method("OnAnimat", &UITweenWidget::OnAnimat);
}

}  // namespace CSGUI
