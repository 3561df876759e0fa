/*
 * Makes the widget components usable from Lua: each entry ties a C++ class and its base to a
 * script name and lists the members that scripts may reach. The strings are what scripts write, so
 * a C++ member can be renamed freely only while its string stays the same. The first block covers
 * pointer input, choice widgets, the timer, stars and touch; the second covers attribute fields,
 * layout, toggles and window helpers. The blocks keep no widget state, and their short aliases are
 * local to each block.
 */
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

LUA_BINDINGS(lua) {
    lua.Class<CSGUIClicker, engine::Graphic>("CSGUIClicker").DescribedFields();
    lua.Class<CSGUIClickHandler, engine::Component>("CSGUIClickHandler").DescribedFields();
    lua.Class<CSGUIImageClicker, engine::Image>("CSGUIImageClicker").DescribedFields();
    // Unlike its neighbours this entry binds no fields, so scripts reach the button through the
    // one setter.
    lua.Class<CSGUIButton, engine::Component>("CSGUIButton")
        .Method("SetOnSelected", &CSGUIButton::SetOnSelected);
    lua.Class<CSGUIButtonPressEventHandler, engine::Component>("CSGUIButtonPressEventHandler")
        .DescribedFields();
    lua.Class<CSGUICheckBox, engine::Component>("CSGUICheckBox")
        .Method("GetCheck", &CSGUICheckBox::GetCheck)
        .Method("SetCheck", &CSGUICheckBox::SetCheck)
        .DescribedFields();
    lua.Class<CSGUIRadioGroupBase, engine::Component>("CSGUIRadioGroupBase")
        .Method("SetRadio", &CSGUIRadioGroupBase::SetRadio)
        .Method("SetTextColor", &CSGUIRadioGroupBase::SetTextColor);
    lua.Class<CSGUITabView, engine::Component>("CSGUITabView")
        .Method("OnTabBtnClick", &CSGUITabView::OnTabBtnClick)
        .Method("SetOnSelected", &CSGUITabView::SetOnSelected)
        .Method("SetOnClickEvent", &CSGUITabView::SetOnClickEvent);
    // A call from a script also revives a controller that has used up its count, because
    // StartTimeout clears m_finished along with the time and the count.
    lua.Class<CSGUITimeoutController, engine::Component>("CSGUITimeoutController")
        .Method("StartTimeout", &CSGUITimeoutController::StartTimeout);
    // Scripts can ask whether a drag is on but cannot write the flag, which belongs to the
    // component.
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
    // Bound with engine::Component as its base, not CSGUIStarBase, so the five names that both
    // classes share are listed again and lead to the label's own methods. A method added to the
    // star base therefore does not appear here by itself.
    lua.Class<Label, engine::Component>("CSGUIStarLabel")
        .Method("SetTotalNum", &Label::SetTotalNum)
        .Method("SetStarNum", &Label::SetStarNum)
        .Method("InitStar", &Label::InitStar)
        .Method("SetStarLabel", &Label::SetStarLabel)
        .Method("SetStarActive", &Label::SetStarActive)
        .Method("Init", &Label::Init);

    using Touch = TouchEvent;
    // The last three properties have a getter and no setter, so a script can read the touch but
    // not change it. The delegate type gives scripts the listener's signature: it takes the
    // TouchEvent handle and returns nothing.
    lua.Class<Touch, engine::Component>("TouchEvent")
        .DescribedFields()
        .Method("OnPointerDown", &Touch::OnPointerDown)
        .Method("ClickInvoke", &Touch::ClickInvoke)
        .Field("OnClickListen", &Touch::OnClickListen)
        .Field("OnLongKeyListen", &Touch::OnLongKeyListen)
        .Field("OnPressDown", &Touch::OnPressDown)
        .Field("OnPressUp", &Touch::OnPressUp)
        .Field("OnTouchListener", &Touch::OnTouchListener)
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
    // Its base is the class bound just above, which is why SetLabel and SetValue are not listed
    // again.
    lua.Class<Field, CSGUIAttrFieldBase>("CSGUIAttrField")
        .DescribedFields()
        .Method("SetFloatValue", &Field::SetFloatValue)
        .Method("SetDiffFloatValue", &Field::SetDiffFloatValue)
        .Method("SetChangeFloatValue", &Field::SetChangeFloatValue)
        .Method("SetCompareFloatValue", &Field::SetCompareFloatValue)
        .Method("InitCompareFloatValue", &Field::InitCompareFloatValue)
        .Method("SetAttrIcon", &Field::SetAttrIcon)
        .Field("CurrentValue", &Field::CurrentValue);
    using Layout = CSGUIAutoLayout;
    // GetQuadrant is bound twice to serve two forms of call. On the class, a script passes just
    // the point; on an instance, the instance comes first, and the lambda takes it and drops it.
    // With the static entry alone, the instance would arrive in the place of the point.
    lua.Class<Layout, engine::Component>("CSGUIAutoLayout")
        .Method("LocateAtCenter", &Layout::LocateAtCenter)
        .Method("AutoLayoutByPosition", &Layout::AutoLayoutByPosition)
        .Method("AutoLayoutByAnchor", &Layout::AutoLayoutByAnchor)
        .Static("GetQuadrant", &Layout::GetQuadrant)
        // The scripts ask an instance too; the answer does not depend on it.
        .Method("GetQuadrant",
                [](const Layout&, engine::Vector3 point) { return Layout::GetQuadrant(point); });

    // Scripts use the spelling "Troggle" too, so a corrected C++ name must leave these strings
    // alone.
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
    // This call can enter Lua again before it returns: after switching the objects, SetActiveImage
    // runs the window's script function for the new state, if one is named.
    lua.Class<CSGUIToggleActiveSprite, engine::Component>("CSGUIToggleActiveSprite")
        .Method("SetActiveImage", &CSGUIToggleActiveSprite::SetActiveImage);
    // The window shows itself when it wakes, so scripts need just the way to end it: take
    // Instance, then call CloseUI.
    lua.Class<UIApplicationStartup, engine::Component>("UIApplicationStartup")
        .StaticProperty("Instance", &UIApplicationStartup::Instance)
        .Method("CloseUI", &UIApplicationStartup::CloseUI);

    lua.Class<UIAdaption, engine::Component>("UIAdaption").Method("Adaption", &UIAdaption::Adaption);
    lua.Class<UILocation, engine::Component>("UILocation").Method("Location", &UILocation::Location);
    lua.Class<UITweenWidget, engine::Component>("UITweenWidget").Method("OnAnimat", &UITweenWidget::OnAnimat);
}

}  // namespace CSGUI
