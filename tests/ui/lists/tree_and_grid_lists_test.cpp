#include <gmock/gmock.h>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "ui/lists/grid_list_view.h"
#include "ui/lists/tree_list_view.h"

namespace CSGUI {
namespace {

engine::Handle<engine::RectTransform> TopRect(const std::string& name, engine::Handle<engine::Node> parent,
                                              engine::Vector2 size) {
    const engine::Handle<engine::RectTransform> rect =
        engine::Node::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

TEST(TreeList, ExpandingANodeMovesTheNodesBelowAndGrowsTheContent) {
    const engine::Handle<engine::RectTransform> content = TopRect("Content", nullptr, {300, 160});
    std::vector<engine::Handle<TreeNode>> nodes;
    for (int i = 0; i < 2; ++i) {
        const engine::Handle<engine::RectTransform> header = TopRect("Node", &content->GetNode(), {300, 80});
        header->SetAnchoredPosition({0, -80.f * static_cast<float>(i)});
        const engine::Handle<TreeNode> node = header->GetNode().AddComponent<TreeNode>();
        node->layout =
            TopRect("Rows", &header->GetNode(), {300, 0})->GetNode().AddComponent<engine::GridLayoutGroup>();
        node->layout->SetCellSize({300, 60});
        node->layout->SetSpacing({0, 10});
        node->layout->SetPadding({.left = 0, .right = 0, .top = 5, .bottom = 5});
        nodes.push_back(node);
    }
    const engine::Handle<engine::Node> holder = engine::Node::Create("Tree");
    holder->SetActive(false);
    const engine::Handle<TreeListView> view = holder->AddComponent<TreeListView>();
    view->content = &content->GetNode();
    holder->SetActive(true);
    ASSERT_EQ(view->TreeNodeList().size(), 2u);
    support::RunFrames(1);
    EXPECT_FALSE(nodes[0]->IsActive());

    const engine::Handle<engine::Node> row = engine::Node::CreateDormant("Row");
    row->AddComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i) {
        nodes[0]->AddNewNode(row);
    }
    EXPECT_EQ(nodes[0]->NodeList()[2]->Name(), "TreeNode3");
    nodes[0]->OnItemClicked(nullptr);
    EXPECT_EQ(engine::RectTransform::Of(nodes[0]->GetNode())->Size().y, 290);
    EXPECT_EQ(engine::RectTransform::Of(nodes[1]->GetNode())->AnchoredPosition().y, -290);
    EXPECT_EQ(content->Size().y, 370);
    // Rows added or removed while shown resize the node.
    nodes[0]->AddNewNode(row);
    EXPECT_EQ(engine::RectTransform::Of(nodes[0]->GetNode())->Size().y, 360);
    EXPECT_EQ(engine::RectTransform::Of(nodes[1]->GetNode())->AnchoredPosition().y, -360);
    nodes[0]->RemoveAt(3);
    EXPECT_EQ(content->Size().y, 370);

    int told = 0;
    nodes[0]->OnItemChangeCallback = [&told](engine::Handle<TreeNode>) { ++told; };
    nodes[0]->OnTreeNodeExpand(true);
    EXPECT_EQ(told, 0);

    // The nodes below a removed one close the gap.
    view->Remove(nodes[0]);
    EXPECT_EQ(engine::RectTransform::Of(nodes[1]->GetNode())->AnchoredPosition().y, 0);
    EXPECT_EQ(content->Size().y, 80);
    view->RemoveAt(0);
    EXPECT_EQ(content->Size().y, 0);
}

TEST(TreeList, AddedNodesAreNamedInTurnAndStackBelowTheLastOne) {
    const engine::Handle<engine::RectTransform> content = TopRect("Content", nullptr, {300, 50});
    const engine::Handle<TreeListView> view = engine::Node::Create("Tree")->AddComponent<TreeListView>();
    view->content = &content->GetNode();
    std::vector<engine::Handle<TreeNode>> nodes;
    for (int i = 0; i < 2; ++i) {
        const engine::Handle<engine::RectTransform> header = TopRect("Node", nullptr, {300, 80});
        header->SetAnchoredPosition({0, -10});
        const engine::Handle<TreeNode> node = header->GetNode().AddComponent<TreeNode>();
        node->layout =
            TopRect("Rows", &header->GetNode(), {300, 0})->GetNode().AddComponent<engine::GridLayoutGroup>();
        view->AddTreeNode(node);
        nodes.push_back(node);
    }
    EXPECT_EQ(nodes[0]->GetNode().Name(), "ListNode1");
    EXPECT_EQ(nodes[1]->GetNode().Name(), "ListNode2");
    EXPECT_EQ(nodes[0]->GetNode().Parent().Get(), &content->GetNode());
    // The first keeps its place; the second lands below it.
    EXPECT_EQ(engine::RectTransform::Of(nodes[0]->GetNode())->AnchoredPosition().y, -10);
    EXPECT_EQ(engine::RectTransform::Of(nodes[1]->GetNode())->AnchoredPosition().y, -90);
    EXPECT_EQ(content->Size().y, 170);

    // A node without rows keeps its height when it opens, and the view restacks all the same.
    support::RunFrames(1);
    engine::RectTransform::Of(nodes[1]->GetNode())->SetAnchoredPosition({0, -500});
    nodes[0]->OnTreeNodeExpand(true);
    EXPECT_EQ(engine::RectTransform::Of(nodes[0]->GetNode())->Size().y, 80);
    EXPECT_EQ(engine::RectTransform::Of(nodes[1]->GetNode())->AnchoredPosition().y, -90);
}

TEST(GridListView, GrowsWithItsItemsButNeverBelowItsFirstSize) {
    const engine::Handle<engine::RectTransform> rect = TopRect("List", nullptr, {300, 300});
    const engine::Handle<ListView> list = rect->GetNode().AddComponent<ListView>();
    list->InitPartData({300, 100}, {0, 10}, {.left = 0, .right = 0, .top = 20, .bottom = 20}, 0, 1);
    list->SetItemModel(engine::Node::CreateDormant("Item"));
    list->PushBackDefaultItem();
    list->PushBackDefaultItem();
    EXPECT_EQ(rect->Size().y, 300);
    for (int i = 0; i < 3; ++i) {
        list->PushBackDefaultItem();
    }
    EXPECT_EQ(rect->Size().y, 5 * 110 - 10 + 40);

    // A removal shrinks it again, down to its first size.
    list->RemoveItemByIndex(0);
    EXPECT_EQ(rect->Size().y, 4 * 110 - 10 + 40);
    list->RemoveItemByIndex(0);
    list->RemoveItemByIndex(0);
    EXPECT_EQ(rect->Size().y, 300);
    for (int i = 0; i < 3; ++i) {
        list->PushBackDefaultItem();
    }

    support::LogCapture log;
    EXPECT_FALSE(list->AddItemByIndex(engine::Node::Create("Extra"), 7));
    list->RemoveItemByIndex(5);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_FALSE(list->GetItemByIndex(5));
    EXPECT_THROW(list->InitPartData({1, 1}, {0, 0}, {}, 7, 1), std::exception);
}

TEST(GridListView, FixedCountsGiveTheLinesThatTheListGrowsBy) {
    // Cells of 100 by 50 with a gap of 10 and no padding, measured first at 10 by 10.
    const struct {
        int constraint, count, items;
        engine::Vector2 size;
    } cases[] = {{0, 1, 3, {10, 3 * 60 - 10}}, {1, 3, 7, {10, 3 * 60 - 10}}, {2, 2, 5, {3 * 110 - 10, 10}}};
    for (const auto& each : cases) {
        const engine::Handle<engine::RectTransform> rect = TopRect("List", nullptr, {10, 10});
        const engine::Handle<ListView> list = rect->GetNode().AddComponent<ListView>();
        list->InitPartData({100, 50}, {10, 10}, {}, each.constraint, each.count);
        list->SetItemModel(engine::Node::CreateDormant("Item"));
        for (int i = 0; i < each.items; ++i) {
            list->PushBackDefaultItem();
        }
        EXPECT_EQ(rect->Size(), each.size) << each.constraint;
        EXPECT_EQ(list->AddItemByIndex(engine::Node::Create("Last"), list->GetItemCount()),
                  list->GetItemByIndex(each.items))
            << "appends at the count";
    }
}

TEST(LayoutEx, SlidesOutByOneCellForEveryCellAdded) {
    const engine::Handle<engine::RectTransform> rect = TopRect("Grid", nullptr, {300, 100});
    const engine::Handle<engine::GridLayoutGroup> grid =
        rect->GetNode().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({80, 80});
    grid->SetSpacing({10, 10});
    const engine::Handle<LayoutEx> layout = rect->GetNode().AddComponent<LayoutEx>();
    EXPECT_FALSE(layout->AddItem());
    layout->InitGrid(grid, engine::Node::CreateDormant("Cell"));
    const float home = layout->orginPos.x;
    for (int i = 0; i < 3; ++i) {
        layout->AddItem();
    }
    EXPECT_EQ(layout->movePos.x, home - 270);
    layout->ShowGrid(false);
    support::RunFor(0.2);
    EXPECT_NEAR(rect->GetTransform().LocalPosition().x, home - 270, 0.01);
    layout->SetMovePos(0, 50);
    layout->AddItem();
    EXPECT_EQ(layout->movePos, engine::Vector3(home - 270, 50, layout->orginPos.z));
}

}  // namespace
}  // namespace CSGUI
