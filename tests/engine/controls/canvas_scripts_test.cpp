/*
 * Drives canvas layout and hit testing from Lua, with a class that is both the controls fixture
 * and the Lua sandbox. The scripts call Canvas.UpdateAll themselves, so results can be read
 * without running a frame.
 */
#include "controls_fixture.h"
#include "engine/canvas/layout/linear_layout_group.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

class CanvasScripts : public ControlsFixture, public support::LuaSandbox {};

TEST_F(CanvasScripts, AScriptLaysTheCanvasesOutBeforeTheFrameDoes) {
    const Handle<HorizontalLayoutGroup> row = Add<HorizontalLayoutGroup>({0, 0, 500, 50});
    const Handle<RectTransform> first = Add<RectTransform>({0, 0, 40, 10}, row);
    const Handle<RectTransform> next = Add<RectTransform>({0, 0, 10, 10}, row);
    RunLua("Canvas.UpdateAll()");
    // The second child starts where the first ends, at 40, and moves to 60 once the first is
    // widened and the layout updated again.
    EXPECT_EQ(next->OffsetMin().x, 40);
    first->SetSize({60, 10});
    RunLua("Canvas.UpdateAll()");
    EXPECT_EQ(next->OffsetMin().x, 60);
}

TEST_F(CanvasScripts, AScriptFindsAScreenPointInARectanglesOwnSpaceAndWhetherTheInterfaceCoversIt) {
    const Handle<Image> image = Add({100, 100, 50, 50});
    RunLua("Canvas.UpdateAll()");
    SetGlobal("rect", Handle<RectTransform>(&image->GetRectTransform()));
    SetGlobal("events", m_canvas->GetNode().GetComponent<EventSystem>());
    const Vector3 pivot = image->GetRectTransform().Position();
    // Local points are measured from the pivot, so the expected value is the screen point minus
    // the pivot's position.
    EXPECT_TRUE(IsNear(Vector2(Eval<float>("rect:ScreenToLocalPoint({x = 130, y = 120}, nil).x"),
                               Eval<float>("rect:ScreenToLocalPoint({x = 130, y = 120}, nil).y")),
                       Vector2(130 - pivot.x, 120 - pivot.y)));
    EXPECT_TRUE(Eval<bool>("events:IsOverUi({x = 130, y = 120})"));
    EXPECT_FALSE(Eval<bool>("events:IsOverUi({x = 20, y = 300})"));
}

}  // namespace
}  // namespace engine
