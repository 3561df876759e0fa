#include "canvas_fixture.h"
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

RectTransform& RectAt(Handle<Node> root, std::string_view path) {
    return *root->FindChild(path)->GetComponent<RectTransform>();
}

TEST_F(Rectangles, AScaledCanvasFitsTheScreenInEveryMode) {
    Screen::SetSize(1920, 1080);
    const Handle<Node> root = support::Instantiate(R"({
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
        "children": [{"name": "panel", "components": [{"type": "Image"}],
                      "transform": {"anchor": "Fill", "margins": [100, 50, 100, 50]}}]})");
    const Handle<Canvas> canvas = root->GetComponent<Canvas>();
    const RectTransform& panel = RectAt(root, "panel");
    const auto check = [&] {
        const Handle<Camera> camera = canvas->EventCamera();
        EXPECT_TRUE(IsNear(panel.Size(), {1080, 620}));
        EXPECT_TRUE(IsNear(RectTransform::WorldToScreenPoint(panel.WorldCorners()[0], camera), {150, 75}));
        EXPECT_TRUE(IsNear(RectTransform::WorldToScreenPoint(panel.WorldCorners()[2], camera), {1770, 1005}));
        EXPECT_TRUE(IsNear(panel.ScreenToLocalPoint({1110, 540}, camera).value(), {100, 0}));
    };
    check();

    const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetLocalEulerAngles({10, 40, 0});
    canvas->SetWorldCamera(camera);
    canvas->SetMode(CanvasMode::Camera);
    check();
    camera->SetOrthographic(true);
    support::RunFrames();
    check();
}

TEST_F(Rectangles, LocalAndAnchoredPositionAreOneState) {
    const Handle<RectTransform> parent = Add<RectTransform>({0, 0, 200, 100});
    const Handle<RectTransform> child = Add<RectTransform>({0, 0, 20, 20}, parent);
    parent->GetNode().SetActive(false);
    child->ApplyPreset(AnchorPreset::TopRight);
    child->SetLocalPosition({150, 90, 0});
    EXPECT_TRUE(IsNear(child->AnchoredPosition(), {-50, -10}));
    parent->SetSize({300, 100});
    EXPECT_TRUE(IsNear(child->LocalPosition(), {250, 90}));

    const Handle<RectTransform> other = Add<RectTransform>({10, 10, 50, 50});
    const Handle<RectTransform> copy = Clone(*child, other->GetNode());
    EXPECT_TRUE(IsNear(copy->Position(), {10, 50}));
    child->SetParent(other, Placement::KeepWorld);
    EXPECT_TRUE(IsNear(child->Position(), {250, 90}));
    EXPECT_TRUE(IsNear(child->AnchoredPosition(), {190, 30}));
}

TEST_F(Rectangles, TweensAndScriptsReachThem) {
    const Handle<Text> label = Add<Text>({0, 0, 20, 20});
    Tweens::MoveAnchoredAxis(label->GetRectTransform(), RectAxis::Vertical, 40, 0.1f);
    Tweens::Fade(*label, 0.5f, 0.1f);
    support::RunFor(0.2);

    support::LuaSandbox lua;
    lua.SetGlobal("label", label);
    lua.RunLua(R"(
        assert(label.Color.a == 0.5 and label.Transform.AnchoredPosition.y == 40)
        label.Text = "hello"
        label.RectTransform.Size = {x = label.PreferredWidth, y = 20})");
    EXPECT_GT(label->GetRectTransform().Size().x, 25);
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
    EXPECT_EQ(grid->MinHeight(), 250);
}

TEST_F(Layouts, ARowSharesItsRoomByMinimumPreferredAndFlexibleSize) {
    const Handle<Node> row = support::Instantiate(R"({
        "components": [{"type": "HorizontalLayoutGroup", "controlWidth": true, "spacing": 10}],
        "children": [
            {"name": "a", "components": [{"type": "LayoutElement", "minWidth": 20, "preferredWidth": 60}]},
            {"components": [{"type": "LayoutElement", "minWidth": 500, "ignoreLayout": true}]},
            {"name": "b", "components": [{"type": "LayoutElement", "minWidth": 30, "flexibleWidth": 1}]}]})");
    for (const Vector3& widths : {Vector3(10, 20, 30), Vector3(80, 40, 30), Vector3(200, 60, 130)}) {
        RectAt(row, "").SetSize({widths.x, 100});
        Layout::Flush();
        EXPECT_TRUE(IsNear({RectAt(row, "a").Size().x, RectAt(row, "b").Size().x}, {widths.y, widths.z}));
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
    const float one_line = label->PreferredHeight();

    label->SetText("一二三四五六七八九十");
    support::RunFrames();
    EXPECT_NEAR(column->GetRectTransform().Size().y, 30 + 2 * one_line, 1);
    label->GetNode().SetSiblingIndex(0);
    support::RunFrames();
    EXPECT_EQ(label->GetRectTransform().OffsetMax().y, 0);
}

TEST_F(Layouts, AGroupMakesRoomForAChildThatFitsItself) {
    const Handle<HorizontalLayoutGroup> row = Add<HorizontalLayoutGroup>({0, 0, 500, 50});
    const Handle<Text> label = Add<Text>({}, row);
    label->GetNode().AddComponent<ContentSizeFitter>()->SetFit(RectAxis::Horizontal, FitMode::PreferredSize);
    const Handle<RectTransform> next = Add<RectTransform>({}, row);
    label->SetText("一二三");
    Layout::Flush();
    EXPECT_EQ(next->OffsetMin().x, 3 * 14);
}

}  // namespace

}  // namespace engine
