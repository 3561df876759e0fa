/*
 * Keeps a column of tree nodes stacked as they open and close. A click on a header runs
 * OnTreeNodeExpand, which switches the row grid and lets Fit resize the node; Fit then calls
 * OnItemChangeCallback, through which the view moves the nodes below and resizes the content. The
 * order of mTreeNodes is the order on screen, and a restack starts from its first node's current
 * position, so that one must be right already.
 */
#include "ui/lists/tree_list_view.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/canvas/layout/grid_layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/widgets/pointer/touch_event.h"

namespace CSGUI {

REGISTER_CLASS(TreeNode, engine::Component);
REGISTER_CLASS(TreeListView, engine::Component);

namespace {

engine::RectTransform& RectOf(const engine::Component& component) {
    return engine::Require(engine::RectTransform::Of(component.GetNode()));
}

}  // namespace

void TreeNode::Describe(engine::Type<TreeNode>& type) {
    type.Field("layout", &TreeNode::layout).Field("mNodeList", &TreeNode::mNodeList);
}

// The height is measured before OnTreeNodeExpand hides the rows, since Fit builds on it. If the
// grid is switched off already, that call returns early and the callback does not run.
void TreeNode::DidStart() {
    m_started = true;
    defautHeight = RectOf(*this).Size().y;
    OnTreeNodeExpand(false);
}

bool TreeNode::IsActive() const {
    return engine::Require(layout).GetNode().ActiveSelf();
}

// Switches the grid alone: the node keeps its height and the view is not told, unlike with
// OnTreeNodeExpand.
void TreeNode::SetIsActive(bool active) {
    engine::Require(layout).GetNode().SetActive(active);
}

void TreeNode::OnTreeNodeExpand(bool close) {
    engine::GridLayoutGroup& grid = engine::Require(layout);
    if (close == grid.GetNode().ActiveSelf()) {
        return;
    }
    grid.GetNode().SetActive(close);
    Fit();
}

void TreeNode::RefitShown() {
    // Before the start the node's height is still its header's, to be measured then.
    if (m_started && IsActive()) {
        Fit();
    }
}

// Counts one grid line for each row. A header of 50 with 3 rows of 40, padding of 5 above and
// below and spacing of 2 comes to 50 + 120 + 10 + 4 = 184; with no rows, or hidden ones, it is 50.
void TreeNode::Fit() {
    const engine::GridLayoutGroup& grid = engine::Require(layout);
    float height = defautHeight;
    const int rows = static_cast<int>(mNodeList.size());
    if (grid.GetNode().ActiveSelf() && rows > 0) {
        height += grid.CellSize().y * static_cast<float>(rows) + grid.GetPadding().top +
                  grid.GetPadding().bottom + static_cast<float>(rows - 1) * grid.Spacing().y;
    }
    RectOf(*this).SetSize(engine::RectAxis::Vertical, height);
    if (OnItemChangeCallback) {
        OnItemChangeCallback(this);
    }
}

void TreeNode::OnItemClicked(engine::Handle<engine::Node> /*render*/) {
    OnTreeNodeExpand(!IsActive());
}

engine::Handle<engine::Node> TreeNode::AddNewNode(engine::Handle<engine::Node> model) {
    const engine::Handle<engine::Node> row = engine::Clone(engine::Require(model));
    mNodeList.push_back(row);
    row->SetName(engine::Format("TreeNode{0}", mNodeList.size()));
    row->SetParent(&engine::Require(layout).GetNode(), engine::Placement::KeepLocal);
    // Shown rows take room at once, or they would lie over the nodes below.
    RefitShown();
    return row;
}

void TreeNode::RemoveAt(int index) {
    if (index >= 0 && index < static_cast<int>(mNodeList.size())) {
        Remove(mNodeList[static_cast<std::size_t>(index)]);
    }
}

// The handle is taken by value because RemoveAt passes an element of mNodeList, which the erase
// would overwrite before Destroy reads it.
void TreeNode::Remove(engine::Handle<engine::Node> node) {
    std::erase(mNodeList, node);
    engine::Destroy(node);
    RefitShown();
}

void TreeListView::Describe(engine::Type<TreeListView>& type) {
    type.Field("content", &TreeListView::content);
}

void TreeListView::DidWake() {
    if (!content) {
        return;
    }
    for (const engine::Handle<TreeNode>& node : content->GetComponentsInChildren<TreeNode>()) {
        mTreeNodes.push_back(node);
        node->GetNode().AddComponent<TouchEvent>()->OnClickListen =
            TouchEvent::NodeCallback(node, &TreeNode::OnItemClicked);
        // The callback holds a handle instead of a bare this, so a node that outlives the view
        // calls nothing.
        const engine::Handle<TreeListView> self = this;
        node->OnItemChangeCallback = [self](engine::Handle<TreeNode> changed) {
            if (self) {
                self->OnItemChange(changed);
            }
        };
    }
}

void TreeListView::OnItemChange(int index) {
    if (index < 0 || index >= static_cast<int>(mTreeNodes.size())) {
        return;
    }
    // Offsets grow downwards as positive y here, but as negative anchored y on the rects. With
    // node 1 at -50 grown to 184 and node 2 of 50 below it, node 2 moves to -234 and the content
    // becomes 284 high.
    float y = -RectOf(engine::Require(mTreeNodes[static_cast<std::size_t>(index)])).AnchoredPosition().y;
    for (std::size_t i = static_cast<std::size_t>(index); i < mTreeNodes.size(); ++i) {
        engine::RectTransform& rect = RectOf(engine::Require(mTreeNodes[i]));
        rect.SetAnchoredPosition3D({rect.AnchoredPosition().x, -y, 0});
        y += rect.Size().y;
    }
    engine::Require(engine::RectTransform::Of(engine::Require(content)))
        .SetSize(engine::RectAxis::Vertical, y);
    engine::Log("On Tree Content Size Change{0}", y);
}

void TreeListView::OnItemChange(engine::Handle<TreeNode> node) {
    const auto found = std::find(mTreeNodes.begin(), mTreeNodes.end(), node);
    OnItemChange(found == mTreeNodes.end() ? -1 : static_cast<int>(found - mTreeNodes.begin()));
}

void TreeListView::AddTreeNode(engine::Handle<TreeNode> node) {
    TreeNode& added = engine::Require(node);
    mTreeNodes.push_back(node);
    const engine::Handle<TreeListView> self = this;
    added.OnItemChangeCallback = [self](engine::Handle<TreeNode> changed) {
        if (self) {
            self->OnItemChange(changed);
        }
    };
    added.GetNode().SetName(engine::Format("ListNode{0}", mTreeNodes.size()));
    added.GetNode().SetParent(content, engine::Placement::KeepLocal);
    // Starts from the former last node, whose own place stays, so the new one lands right below
    // it; for the first node the index is -1 and nothing moves.
    OnItemChange(static_cast<int>(mTreeNodes.size()) - 2);
}

void TreeListView::RemoveAllItems() {
    for (int i = static_cast<int>(mTreeNodes.size()) - 1; i >= 0; --i) {
        RemoveAt(i);
    }
}

void TreeListView::RemoveAt(int index) {
    if (index >= 0 && index < static_cast<int>(mTreeNodes.size())) {
        Remove(mTreeNodes[static_cast<std::size_t>(index)]);
    }
}

void TreeListView::Remove(engine::Handle<TreeNode> node) {
    const auto found = std::find(mTreeNodes.begin(), mTreeNodes.end(), node);
    if (found == mTreeNodes.end()) {
        return;
    }
    // Kept as a number, because the erase invalidates the iterator; afterwards it is the index of
    // the next node.
    const auto index = found - mTreeNodes.begin();
    // The nodes below close the gap, from where the removed one began.
    float top = 0;
    if (node) {
        top = RectOf(*node).AnchoredPosition().y;
        engine::Destroy(&node->GetNode());
    }
    mTreeNodes.erase(found);
    if (index < std::ssize(mTreeNodes)) {
        engine::RectTransform& next = RectOf(engine::Require(mTreeNodes[static_cast<std::size_t>(index)]));
        // Gives the restack its starting point. With nodes of 50 at 0, -50 and -100, removing the
        // middle one puts the last at -50 and the content shrinks to 100.
        next.SetAnchoredPosition({next.AnchoredPosition().x, top});
        OnItemChange(static_cast<int>(index));
    } else if (content) {
        engine::Require(engine::RectTransform::Of(*content)).SetSize(engine::RectAxis::Vertical, -top);
    }
}

}  // namespace CSGUI
