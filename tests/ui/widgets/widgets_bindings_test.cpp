#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/widgets/progressbars.h"
#include "ui/widgets/star_labels.h"
#include "ui/widgets/text_components.h"
#include "ui/widgets/touch_event.h"

namespace CSGUI {
namespace {

class WidgetBindings : public support::LuaFixture {};

TEST_F(WidgetBindings, ScriptsDriveABarAndHearItFinish) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Bar");
    node->AddComponent<engine::Image>();
    SetGlobal("bar", node->AddComponent<CSGUIProgressbar>());
    Run(R"(
        finished = 0
        bar.OnAnimateFinish:Add(function() finished = finished + 1 end)
        bar.OnValueChanged = function(label, share, value) last_share = share end
        bar.Max = 50
        bar.Value = 10
        bar:Animate(40, -1)
        assert(bar.speedType == CSGUIProgressbarBase.eFast)
    )");
    support::RunFor(1.5);
    EXPECT_EQ(Eval<int>("bar.Value"), 40);
    EXPECT_EQ(Eval<int>("finished"), 1);
    EXPECT_FLOAT_EQ(Eval<float>("last_share"), 0.8f);
}

TEST_F(WidgetBindings, BadCallsAreScriptErrors) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Stars");
    SetGlobal("stars", node->AddComponent<CSGUIStarBase>());
    EXPECT_THAT(ErrorOf("stars:SetSingleStar('x', true)"), testing::Not(testing::IsEmpty()));
    // No star objects: a count of 0 fits, a single star past the row is an index error.
    EXPECT_EQ(ErrorOf("stars:SetStarNum(0)"), "");
    EXPECT_THAT(ErrorOf("stars:SetSingleStar(0, false)"), testing::Not(testing::IsEmpty()));
    engine::DestroyNow(node);
    EXPECT_THAT(ErrorOf("stars:SetStarNum(0)"), testing::Not(testing::IsEmpty()));
}

TEST_F(WidgetBindings, TouchTrackersAndGreyTextsAnswerToTheirNames) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Touch");
    SetGlobal("touch", node->AddComponent<TouchEvent>());
    SetGlobal("text", engine::Node::Create("Text")->AddComponent<TextEx>());
    Run(R"(
        touch.OnClickListen = function(object) clicked = object end
        touch.OnPressDown = function() end
        touch.OnPressUp = function() end
        touch.OnLongKeyListen = function() end
        touch.OnTouchListener = function(tracker) end
        touch.OnUp:Add(function() end)
        touch.OnLongClick:Add(function() end)
        touch.doAction = true
        touch.LongKeyOfTime = 0.25
        assert(touch.doAction and touch.LongKeyOfTime == 0.25)
        touch:ClickInvoke()
        assert(clicked ~= nil)
        assert(touch.phase == 0 and touch.start.x == 0 and touch.position.y == 0)
        text:SetGray(true)
        assert(text._gray)
        text._gray = false
    )");
    EXPECT_EQ(Eval<engine::Handle<engine::Node>>("clicked").Get(), node.Get());
    EXPECT_FALSE(Eval<bool>("text._gray"));
    EXPECT_THAT(ErrorOf("touch:OnPointerDown({})"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(ErrorOf("touch.LongKeyOfTime = 'x'"), testing::Not(testing::IsEmpty()));
}

TEST_F(WidgetBindings, TweenShortcutsFindNothingHarmlessly) {
    Run(R"(
        assert(TweenkitHelper.Kill("nobody", false) == 0)
        assert(TweenkitHelper.IsTweening("nobody") == false)
        assert(TweenkitHelper.SetOnComplete("nobody", function() end) == false)
        assert(TweenkitHelper.AddComponent(nil, "Image") == nil)
        assert(SlotPrefabCollection.GetQualitySprite(0) == nil)
    )");
    EXPECT_THAT(ErrorOf("TweenkitHelper.Goto()"), testing::Not(testing::IsEmpty()));
    EXPECT_THAT(ErrorOf("UIApplicationStartup.Instance:CloseUI()"), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace CSGUI
