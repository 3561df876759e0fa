/*
 * Checks where rectangles end up when anchors, parents, canvas scaling and layout groups act on
 * them, from native code and from Lua. The tests build a small node tree, with the fixture's Add
 * or from JSON, change it, let the layout settle and compare the result with figures worked out by
 * hand. Settling means running frames, calling Layout::Flush, or calling RebuildLayout from a
 * script; a test that reads straight after a change expects the value to be current without that.
 * Expected positions count from the lower left with y upward, so the top row of a grid has the
 * largest y.
 */
#include "canvas_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/layout/content_size_fitter.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/canvas/layout/layout_element.h"
#include "engine/canvas/layout/linear_layout_group.h"
#include "engine/canvas/text/text.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using Rectangles = CanvasFixture;
using Layouts = CanvasFixture;

// The path must name a node that has a RectTransform, and the reference lasts no longer than that
// component. An empty path gives the root itself, which the row test uses to resize its own group.
RectTransform& RectAt(Handle<Node> root, std::string_view path) {
    return *root->FindChild(path)->GetComponent<RectTransform>();
}

TEST_F(Rectangles, AScaledCanvasFitsTheScreenInEveryMode) {
    // The canvas comes out 1280 by 720 units, a scale of 1.5. Margins of 100 and 50 leave the
    // panel 1280 - 200 = 1080 by 720 - 100 = 620.
    Screen::SetSize(1920, 1080);
    const Handle<Node> root = support::Instantiate(R"({
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
        "children": [{"name": "panel", "components": [{"type": "Image"}],
                      "transform": {"anchor": "Fill", "margins": [100, 50, 100, 50]}}]})");
    const Handle<Canvas> canvas = root->GetComponent<Canvas>();
    const RectTransform& panel = RectAt(root, "panel");
    // The camera is asked for afresh on each call because the canvas changes mode between calls,
    // while the expected numbers stay the same. Corner 0 is (100, 50) * 1.5 = (150, 75) and corner
    // 2 is (1180, 670) * 1.5 = (1770, 1005). The point (1110, 540) lies 150 pixels right of the
    // screen centre, which is 100 units.
    const auto check = [&] {
        const Handle<Camera> camera = canvas->EventCamera();
        EXPECT_TRUE(IsNear(panel.Size(), {1080, 620}));
        EXPECT_TRUE(IsNear(RectTransform::WorldToScreenPoint(panel.WorldCorners()[0], camera), {150, 75}));
        EXPECT_TRUE(IsNear(RectTransform::WorldToScreenPoint(panel.WorldCorners()[2], camera), {1770, 1005}));
        EXPECT_TRUE(IsNear(panel.ScreenToLocalPoint({1110, 540}, camera).value(), {100, 0}));
    };
    check();

    const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    // A turned camera shows that the canvas follows the camera's own axes: on a canvas still
    // facing the world axes, the corners would land elsewhere on the screen.
    camera->GetTransform().SetLocalEulerAngles({10, 40, 0});
    canvas->SetWorldCamera(camera);
    canvas->SetMode(CanvasMode::Camera);
    check();
    camera->SetOrthographic(true);
    // The new projection gets its frames to take effect before the check, whereas the switch of
    // mode above has to hold at once.
    support::RunFrames();
    check();
}

TEST_F(Rectangles, LocalAndAnchoredPositionAreOneState) {
    const Handle<RectTransform> parent = Add<RectTransform>({0, 0, 200, 100});
    const Handle<RectTransform> child = Add<RectTransform>({0, 0, 20, 20}, parent);
    // With the parent inactive, the conversions below have to work from the stored anchors and
    // sizes, without help from a running layout.
    parent->GetNode().SetActive(false);
    child->ApplyPreset(AnchorPreset::TopRight);
    child->SetLocalPosition({150, 90, 0});
    // The anchor is the parent's top right corner, (200, 100), so (150, 90) lies at (-50, -10)
    // from it. Widening the parent to 300 keeps that offset and moves the local position to 300 -
    // 50 = 250.
    EXPECT_TRUE(IsNear(child->AnchoredPosition(), {-50, -10}));
    parent->SetSize({300, 100});
    EXPECT_TRUE(IsNear(child->LocalPosition(), {250, 90}));

    const Handle<RectTransform> other = Add<RectTransform>({10, 10, 50, 50});
    const Handle<RectTransform> copy = Clone(*child, other->GetNode());
    // The copy keeps its offset from the top right corner, now at (60, 60) in world space: (60 -
    // 50, 60 - 10) = (10, 50).
    EXPECT_TRUE(IsNear(copy->Position(), {10, 50}));
    child->SetParent(other, Placement::KeepWorld);
    EXPECT_TRUE(IsNear(child->Position(), {250, 90}));
    // KeepWorld does the opposite of the copy: the position stays and the offset is worked out
    // again, (250 - 60, 90 - 60) = (190, 30).
    EXPECT_TRUE(IsNear(child->AnchoredPosition(), {190, 30}));
}

TEST_F(Rectangles, TweensAndScriptsReachThem) {
    const Handle<Text> label = Add<Text>({0, 0, 20, 20});
    Tweens::MoveAnchoredAxis(label->GetRectTransform(), RectAxis::Vertical, 40, 0.1f);
    Tweens::Fade(*label, 0.5f, 0.1f);
    // Twice the length of the tweens, so both have reached their end values and the script can
    // compare with == instead of a tolerance.
    support::RunFor(0.2);

    support::LuaSandbox lua;
    lua.SetGlobal("label", label);
    lua.RunLua(R"(
        assert(label.Color.a == 0.5 and label.Transform.AnchoredPosition.y == 40)
        label.Text = "hello"
        label.RectTransform.Size = {x = label.PreferredWidth, y = 20})");
    // The label began 20 wide, so a larger width shows that PreferredWidth already counted the new
    // text within the same script, with no frame in between.
    EXPECT_GT(label->GetRectTransform().Size().x, 25);
}

// What a script sets on a rectangle, a canvas and a group is what the layout and the drawing read.
TEST_F(Rectangles, ScriptsSetTheRectangleTheCanvasAndTheGroup) {
    const Handle<RectTransform> rect = Add<RectTransform>({0, 0, 100, 100});
    const Handle<Canvas> inner = rect->GetNode().AddComponent<Canvas>();
    const Handle<CanvasGroup> group = rect->GetNode().AddComponent<CanvasGroup>();
    const Handle<Camera> camera = Node::Create("camera")->AddComponent<Camera>();
    support::LuaSandbox lua;
    lua.SetGlobal("rect", rect);
    lua.SetGlobal("canvas", m_canvas);
    lua.SetGlobal("inner", inner);
    lua.SetGlobal("group", group);
    lua.SetGlobal("camera", camera);
    // The order matters: position is read before the offsets are set, since these move the
    // rectangle in x and y, and borrowed is read before the override is switched on. The sum in
    // anchors is 0.25 + 0.75 + 1 = 2.
    lua.RunLua(R"(
        rect.AnchorMin, rect.AnchorMax, rect.Pivot = {x = 0.25, y = 0}, {x = 0.75, y = 1}, {x = 0, y = 1}
        rect.AnchoredPosition3D = {x = 1, y = 2, z = 3}
        position = rect.AnchoredPosition3D
        rect.OffsetMin, rect.OffsetMax = {x = -10, y = 5}, {x = 10, y = -5}
        low, high = rect.OffsetMin, rect.OffsetMax
        anchors = rect.AnchorMin.x + rect.AnchorMax.x + rect.Pivot.y
        inner.SortingOrder = 5
        borrowed = inner.SortingOrder
        inner.OverridesSorting = true
        inner.SortingLayerName = "UIBottom"
        canvas.Mode = 1
        canvas.WorldCamera = camera
        group.Alpha, group.BlocksRaycasts, group.Interactable = 0.5, false, false)");
    EXPECT_EQ(rect->AnchorMin(), Vector2(0.25f, 0));
    EXPECT_EQ(rect->AnchorMax(), Vector2(0.75f, 1));
    EXPECT_EQ(rect->Pivot(), Vector2(0, 1));
    EXPECT_EQ(rect->OffsetMin(), Vector2(-10, 5));
    EXPECT_EQ(rect->OffsetMax(), Vector2(10, -5));
    // Setting the offsets has changed x and y since, but z must survive, as offsets have no depth.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition3D().z, 3);
    EXPECT_TRUE(lua.Eval<bool>("position.x == 1 and position.y == 2 and position.z == 3"));
    EXPECT_TRUE(
        lua.Eval<bool>("low.x == -10 and low.y == 5 and high.x == 10 and high.y == -5 and anchors == 2"));
    // A canvas inside another draws with its parent's order until it overrides the sorting.
    EXPECT_EQ(lua.Eval<int>("borrowed"), 0);
    EXPECT_TRUE(inner->OverridesSorting());
    EXPECT_EQ(inner->SortingOrder(), 5);
    EXPECT_EQ(lua.Eval<std::string>("inner.SortingLayerName .. inner.SortingOrder"), "UIBottom5");
    EXPECT_EQ(inner->SortingLayerName(), "UIBottom");
    EXPECT_EQ(m_canvas->Mode(), CanvasMode(1));
    EXPECT_EQ(m_canvas->WorldCamera(), camera);
    EXPECT_TRUE(
        lua.Eval<bool>("canvas.Mode == 1 and canvas.WorldCamera == camera and not canvas.OverridesSorting"));
    EXPECT_EQ(lua.Eval<float>("inner.ScaleFactor"), m_canvas->ScaleFactor());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->BlocksRaycasts() || group->Interactable());
    EXPECT_TRUE(lua.Eval<bool>("group.Alpha == 0.5 and not group.BlocksRaycasts and not group.Interactable"));
}

// A script sets up a grid and lays it out at once.
TEST_F(Layouts, AScriptSetsUpAGridAndLaysItOutAtOnce) {
    const Handle<GridLayoutGroup> grid = Add<GridLayoutGroup>({0, 0, 360, 360});
    std::vector<Handle<RectTransform>> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back(Add<RectTransform>({}, grid));
    }
    // An inactive cell takes no slot, so cells[1] comes first and cells[2] second, and seven cells
    // fill three rows of up to three.
    cells[0]->GetNode().SetActive(false);
    support::LuaSandbox lua;
    lua.SetGlobal("grid", grid);
    lua.RunLua(R"(
        grid.Constraint, grid.ConstraintCount, grid.Spacing = 1, 3, {x = 10, y = 10}
        grid:SetPadding(20, 20, 20, 20)
        grid.Transform:RebuildLayout())");
    // Cells are 100 by 100. The second column starts at 20 + 100 + 10 = 130, and the top row has
    // its lower edge at 360 - 20 - 100 = 240. The height needed is 20 + 3 * 100 + 2 * 10 + 20 =
    // 360.
    EXPECT_TRUE(IsNear(cells[2]->Position(), {130, 240}));
    EXPECT_EQ(lua.Eval<float>("grid.MinHeight"), 360);
    EXPECT_EQ(lua.Eval<float>("grid.PreferredHeight"), 360);
    EXPECT_EQ(lua.Eval<float>("grid.MinWidth"), grid->MinWidth());
    EXPECT_TRUE(
        lua.Eval<bool>("grid.Constraint == 1 and grid.ConstraintCount == 3 and grid.Spacing.y == 10"));

    lua.RunLua(R"(
        grid.Constraint, grid.StartCorner, grid.StartAxis = 0, 3, 1
        grid.ChildAlignment = 4
        grid.Transform:RebuildLayout())");
    EXPECT_EQ(grid->StartCorner(), GridCorner::LowerRight);
    EXPECT_EQ(grid->StartAxis(), RectAxis::Vertical);
    EXPECT_EQ(grid->ChildAlignment(), Alignment(4));
    EXPECT_TRUE(lua.Eval<bool>("grid.StartCorner == 3 and grid.StartAxis == 1 and grid.ChildAlignment == 4"));
    EXPECT_TRUE(IsNear(cells[2]->Position(), {240, 130}));
}

TEST_F(Layouts, AGridSkipsInactiveChildrenAndStartsAtItsCorner) {
    const Handle<GridLayoutGroup> grid = Add<GridLayoutGroup>({0, 0, 360, 360});
    grid->SetConstraint(GridConstraint::FixedColumns);
    grid->SetConstraintCount(3);
    grid->SetSpacing({10, 10});
    grid->SetPadding({20, 20, 20, 20});
    std::vector<Handle<RectTransform>> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back(Add<RectTransform>({}, grid));
    }
    cells[0]->GetNode().SetActive(false);
    // The same grid as the scripted one, but here the frames must notice the changed settings
    // without an explicit rebuild.
    support::RunFrames();
    EXPECT_EQ(grid->MinHeight(), 360);
    EXPECT_TRUE(IsNear(cells[2]->Position(), {130, 240}));

    grid->SetConstraint(GridConstraint::Flexible);
    grid->SetStartCorner(GridCorner::LowerRight);
    grid->SetStartAxis(RectAxis::Vertical);
    support::RunFrames();
    EXPECT_TRUE(IsNear(cells[2]->Position(), {240, 130}));

    DestroyNow(cells[7]->GetNode());
    support::RunFrames();
    // Six active cells remain, three across, so two rows are enough: 20 + 2 * 100 + 10 + 20 = 250.
    EXPECT_EQ(grid->MinHeight(), 250);
}

TEST_F(Layouts, ARowSharesItsRoomByMinimumPreferredAndFlexibleSize) {
    const Handle<Node> row = support::Instantiate(R"({
        "components": [{"type": "HorizontalLayoutGroup", "controlWidth": true, "spacing": 10}],
        "children": [
            {"name": "a", "components": [{"type": "LayoutElement", "minWidth": 20, "preferredWidth": 60}]},
            {"components": [{"type": "LayoutElement", "minWidth": 500, "ignoreLayout": true}]},
            {"name": "b", "components": [{"type": "LayoutElement", "minWidth": 30, "flexibleWidth": 1}]}]})");
    // Each vector holds the row's width and the widths expected of a and b. At 10 there is less
    // than the minimum, so both keep 20 and 30 and overflow. At 80, the 20 left above the minimum
    // total of 60 is half of what a wants, giving 20 + 40 / 2 = 40. At 200, a stops at its
    // preferred 60 and b, being flexible, takes the rest: 200 - 10 - 60 = 130.
    for (const Vector3& widths : {Vector3(10, 20, 30), Vector3(80, 40, 30), Vector3(200, 60, 130)}) {
        RectAt(row, "").SetSize({widths.x, 100});
        Layout::Flush();
        EXPECT_TRUE(IsNear({RectAt(row, "a").Size().x, RectAt(row, "b").Size().x}, {widths.y, widths.z}));
        // One spacing lies between a and b: the child that ignores the layout adds neither its 500
        // nor a second gap.
        EXPECT_EQ(RectAt(row, "b").OffsetMin().x, widths.y + 10);
    }
}

TEST_F(Layouts, AFittedColumnFollowsItsWrappedText) {
    const Handle<VerticalLayoutGroup> column = Add<VerticalLayoutGroup>({0, 0, 100, 10});
    column->SetControlsSize(RectAxis::Horizontal, true);
    column->SetControlsSize(RectAxis::Vertical, true);
    column->GetNode().AddComponent<ContentSizeFitter>()->SetFit(RectAxis::Vertical, FitMode::PreferredSize);
    Add<LayoutElement>({}, column)->SetMinSize(RectAxis::Vertical, 30);
    const Handle<Text> label = Add<Text>({}, column);
    support::RunFrames();
    // The label is still empty here, and an empty text is as high as one line.
    const float one_line = label->PreferredHeight();

    // Ten characters of 14 units need 140, more than the column's 100, so they wrap to two lines.
    // The width has to be settled before the height is asked for, or the text would count as one
    // line.
    label->SetText("一二三四五六七八九十");
    support::RunFrames();
    EXPECT_NEAR(column->GetRectTransform().Size().y, 30 + 2 * one_line, 1);
    label->GetNode().SetSiblingIndex(0);
    support::RunFrames();
    // The label is now the first child, so its top edge touches the column's top; a change of
    // order alone has to start a new layout.
    EXPECT_EQ(label->GetRectTransform().OffsetMax().y, 0);
}

TEST_F(Layouts, AGroupMakesRoomForAChildThatFitsItself) {
    const Handle<HorizontalLayoutGroup> row = Add<HorizontalLayoutGroup>({0, 0, 500, 50});
    const Handle<Text> label = Add<Text>({}, row);
    label->GetNode().AddComponent<ContentSizeFitter>()->SetFit(RectAxis::Horizontal, FitMode::PreferredSize);
    const Handle<RectTransform> next = Add<RectTransform>({}, row);
    label->SetText("一二三");
    // A single flush must size the label first and place its neighbour after it, though the row
    // itself does not control widths.
    Layout::Flush();
    EXPECT_EQ(next->OffsetMin().x, 3 * 14);
}

// A layout follows its children only while its group runs: disabled, destroyed or on an inactive node it
// leaves them where they are, and enabled or active again it places them at once.
TEST_F(Layouts, AGroupPlacesItsChildrenOnlyWhileItRuns) {
    // The extra parent lets the test switch the row off through an ancestor, not just on its own
    // node.
    const Handle<HorizontalLayoutGroup> row =
        Add<HorizontalLayoutGroup>({0, 0, 500, 50}, Add<RectTransform>({}));
    const Handle<RectTransform> first = Add<RectTransform>({0, 0, 40, 10}, row);
    const Handle<RectTransform> next = Add<RectTransform>({0, 0, 10, 10}, row);
    // Returns where the second child starts after the first gets a new width. If the row is at
    // work this equals the width, as there is no spacing; otherwise it keeps its last value.
    const auto next_after = [&](float width) {
        first->SetSize({width, 10});
        Layout::Flush();
        return next->OffsetMin().x;
    };
    EXPECT_EQ(next_after(40), 40);

    row->SetEnabled(false);
    EXPECT_EQ(next_after(60), 40);
    row->SetEnabled(true);
    Layout::Flush();
    // No size changed since the row was enabled, so enabling alone must have asked for a layout.
    EXPECT_EQ(next->OffsetMin().x, 60);

    // Off and on again with no flush between: the row must still hear of later changes to its
    // children.
    row->GetNode().Parent()->SetActive(false);
    row->GetNode().Parent()->SetActive(true);
    EXPECT_EQ(next_after(70), 70);
    row->GetNode().Parent()->SetActive(false);
    // This change happens while nothing listens, so the row has to measure its children again once
    // it is active.
    first->SetSize({80, 10});
    row->GetNode().Parent()->SetActive(true);
    Layout::Flush();
    EXPECT_EQ(next->OffsetMin().x, 80);

    // Destroys the component and not its node, so both children live on and the second stays at
    // 80.
    DestroyNow(row);
    EXPECT_EQ(next_after(90), 80);
}

}  // namespace

}  // namespace engine
