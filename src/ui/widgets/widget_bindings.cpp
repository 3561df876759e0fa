#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/shading/material.h"
#include "engine/render/sprites/sprite.h"
#include "ui/widgets/attr_fields.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/bars/roll_num_text.h"
#include "ui/widgets/bars/sprite_digits.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/pointer/clickers.h"
#include "ui/widgets/pointer/touch_event.h"
#include "ui/widgets/radio_groups.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/star_labels.h"
#include "ui/widgets/switches.h"
#include "ui/widgets/text/link_image_text.h"
#include "ui/widgets/text/text_components.h"
#include "ui/widgets/timeout_controllers.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {

namespace {

/// A public event field, for scripts to add listeners to.
template <class T, class E, E T::* Member>
E& EventOf(T& self) {
    return self.*Member;
}

#define EVENT_OF(Class, member) &EventOf<Class, decltype(Class::member), &Class::member>

/// The four event lists of a pointer forwarder, which live in its base.
template <class T>
void BindForwardedEvents(engine::lua::ClassBinder<T>& binder) {
    binder.Property("OnDownEvent", [](T& self) -> OnDownHandler& { return self.OnDownEvent; })
        .Property("OnClickEvent", [](T& self) -> OnClickHandler& { return self.OnClickEvent; })
        .Property("OnUpEvent", [](T& self) -> OnEventHandler& { return self.OnUpEvent; })
        .Property("OnExitEvent", [](T& self) -> OnEventHandler& { return self.OnExitEvent; });
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Class<CSGUIClicker, engine::Graphic>("CSGUIClicker")
        .Property("OnDownEvent", EVENT_OF(CSGUIClicker, OnDownEvent))
        .Property("OnClickEvent", EVENT_OF(CSGUIClicker, OnClickEvent))
        .Property("OnUpEvent", EVENT_OF(CSGUIClicker, OnUpEvent))
        .Property("OnExitEvent", EVENT_OF(CSGUIClicker, OnExitEvent))
        .Property("OnLongPress", EVENT_OF(CSGUIClicker, OnLongPress))
        .Field("interval", &CSGUIClicker::interval);
    auto click_handler = lua.Class<CSGUIClickHandler, engine::Component>("CSGUIClickHandler");
    BindForwardedEvents(click_handler);
    auto image_clicker = lua.Class<CSGUIImageClicker, engine::Image>("CSGUIImageClicker");
    BindForwardedEvents(image_clicker);
    lua.Class<CSGUIButton, engine::Component>("CSGUIButton")
        .Method("SetOnSelected", &CSGUIButton::SetOnSelected);
    lua.Class<CSGUIButtonPressEventHandler, engine::Component>("CSGUIButtonPressEventHandler")
        .Property("OnPressingCallback", EVENT_OF(CSGUIButtonPressEventHandler, OnPressingCallback));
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
    lua.Class<CSGUITimeoutController, engine::Component>("CSGUITimeoutController")
        .Method("StartTimeout", &CSGUITimeoutController::StartTimeout);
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
    lua.Class<Label, engine::Component>("CSGUIStarLabel")
        .Method("SetTotalNum", &Label::SetTotalNum)
        .Method("SetStarNum", &Label::SetStarNum)
        .Method("InitStar", &Label::InitStar)
        .Method("SetStarLabel", &Label::SetStarLabel)
        .Method("SetStarActive", &Label::SetStarActive)
        .Method("Init", &Label::Init);

    using Touch = TouchEvent;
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
        .Property("position", &Touch::position)
        .DelegateType<void(engine::Handle<Touch>)>("TouchEventListener");
}

LUA_BINDINGS(lua) {
    lua.Class<CSGUIAttrFieldBase, CSGUIWidgetBase>("CSGUIAttrFieldBase")
        .Method("SetLabel", &CSGUIAttrFieldBase::SetLabel)
        .Method("SetValue", &CSGUIAttrFieldBase::SetValue);
    using Field = CSGUIAttrField;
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
    lua.Class<Layout, engine::Component>("CSGUIAutoLayout")
        .Method("LocateAtCenter", &Layout::LocateAtCenter)
        .Method("AutoLayoutByPosition", &Layout::AutoLayoutByPosition)
        .Method("AutoLayoutByAnchor", &Layout::AutoLayoutByAnchor)
        .Static("GetQuadrant", &Layout::GetQuadrant)
        // The scripts ask an instance too; the answer does not depend on it.
        .Method("GetQuadrant",
                [](const Layout&, engine::Vector3 point) { return Layout::GetQuadrant(point); });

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
    lua.Class<CSGUIToggleActiveSprite, engine::Component>("CSGUIToggleActiveSprite")
        .Method("SetActiveImage", &CSGUIToggleActiveSprite::SetActiveImage);
    lua.Class<UIApplicationStartup, engine::Component>("UIApplicationStartup")
        .StaticProperty("Instance", &UIApplicationStartup::Instance)
        .Method("CloseUI", &UIApplicationStartup::CloseUI);

    lua.Class<UIAdaption, engine::Component>("UIAdaption").Method("Adaption", &UIAdaption::Adaption);
    lua.Class<UILocation, engine::Component>("UILocation").Method("Location", &UILocation::Location);
    lua.Class<UITweenWidget, engine::Component>("UITweenWidget").Method("OnAnimat", &UITweenWidget::OnAnimat);
}

}  // namespace CSGUI
