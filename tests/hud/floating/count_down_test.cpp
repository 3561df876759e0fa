/*
 * Tests a countdown that reports to two callbacks, one at the start and after each interval, the
 * other once when the duration is over. The component is disabled until StartCountDown, and frames
 * then drive it. The second test passes Lua functions for both callbacks and checks what the
 * script can read, set and reset.
 */
#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "engine/scene/node.h"
#include "hud/floating/hud_texts.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace {

using CSGUI::CSGUISpriteTextCountDown;

class CountDown : public support::GameFixture {};

TEST_F(CountDown, TheFormatterHearsEveryIntervalAndTheWholeDurationThenTheEnd) {
    const auto cd = engine::Node::Create("count")->AddComponent<CSGUISpriteTextCountDown>();
    EXPECT_FALSE(cd->Enabled());
    std::vector<float> passed;
    int ends = 0;
    // The first callback gets the time passed and the duration, so d - t is the time left: 3 when
    // t is 0, and 0 when t reaches 3.
    cd->StartCountDown(
        3, 1, [&](engine::Handle<CSGUISpriteTextCountDown>, float t, float d) { passed.push_back(d - t); },
        [&](engine::Handle<CSGUISpriteTextCountDown>) { ++ends; });
    EXPECT_TRUE(cd->Enabled());
    // Running two seconds past the end shows that neither callback fires again.
    support::RunFor(5);
    EXPECT_THAT(passed, testing::ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(ends, 1);
}

class CountDownScripts : public support::GameFixture, public support::LuaSandbox {};

TEST_F(CountDownScripts, AScriptCountsDownWithItsOwnCallbacksAndTheEndHidesTheDigits) {
    const auto cd = engine::Node::Create("count")->AddComponent<CSGUISpriteTextCountDown>();
    const auto digit = engine::Node::Create("digit", &cd->GetNode())->AddComponent<engine::Image>();
    cd->ChildImages = {digit};
    SetGlobal("cd", cd);
    RunLua(R"(
        heard = {}
        cd:StartCountDown(2, 1,
            CSGUISpriteTextCountDown.CountDownSetter(function(self, t, d) heard[#heard + 1] = d - t end),
            CSGUISpriteTextCountDown.EndOfCountDown(function(self)
                heard[#heard + 1] = "end"
                CSGUISpriteTextCountDown.DoEndofCountDown(self)
            end)))");
    support::RunFor(4);
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ' ')"), "2 1 0 end");
    EXPECT_FLOAT_EQ(Eval<float>("cd.TimePassed"), cd->TimePassed);
    EXPECT_FLOAT_EQ(cd->TimePassed, 2);
    EXPECT_FALSE(digit->GetNode().ActiveSelf()) << "the end hid the digits";

    // The digit is shown again so that ResetChild has something to hide.
    digit->GetNode().SetActive(true);
    RunLua("cd:ResetChild()  cd.TimePassed = 0.5");
    EXPECT_FALSE(digit->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(cd->TimePassed, 0.5f);
}

}  // namespace
