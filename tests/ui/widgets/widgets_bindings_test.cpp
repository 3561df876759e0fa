#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "ui/widgets/progressbars.h"
#include "ui/widgets/star_labels.h"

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
