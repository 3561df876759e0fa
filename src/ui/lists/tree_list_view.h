#pragma once

#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"

namespace engine {
class GridLayoutGroup;
}

namespace CSGUI {

/// A header with a grid of child rows that a click on the header shows or hides.
class TreeNode : public engine::Component {
public:
    using ItemChangeCallback = engine::Delegate<void(engine::Handle<TreeNode>)>;

    static void Describe(engine::Type<TreeNode>& type);

    /// True shows the rows. Does nothing when they are shown already, or hidden already.
    void OnTreeNodeExpand(bool close);
    void OnItemClicked(engine::Handle<engine::Node> render);
    /// Named TreeNode1, TreeNode2, ... in the order added. Rows added or removed while shown resize the node.
    engine::Handle<engine::Node> AddNewNode(engine::Handle<engine::Node> model);
    void RemoveAt(int index);
    void Remove(engine::Handle<engine::Node> node);
    std::vector<engine::Handle<engine::Node>>& NodeList() { return mNodeList; }
    bool IsActive() const;
    void SetIsActive(bool active);

    engine::Handle<engine::GridLayoutGroup> layout;
    std::vector<engine::Handle<engine::Node>> mNodeList;
    ItemChangeCallback OnItemChangeCallback;
    float defautHeight = 0;

protected:
    void DidStart() override;

private:
    /// Sizes the node to its shown rows and tells the view.
    void Fit();
    void RefitShown();

    bool m_started = false;
};

/// Stacks tree nodes top to bottom in a content object and restacks them when one grows or shrinks.
class TreeListView : public engine::Component {
public:
    static void Describe(engine::Type<TreeListView>& type);

    /// Named ListNode1, ListNode2, ...; it lands below the node that was last.
    void AddTreeNode(engine::Handle<TreeNode> node);
    /// Removing a node moves the nodes below it up.
    void RemoveAllItems();
    void RemoveAt(int index);
    void Remove(engine::Handle<TreeNode> node);
    /// Restacks from that node down and resizes the content.
    void OnItemChange(int index);
    void OnItemChange(engine::Handle<TreeNode> node);
    std::vector<engine::Handle<TreeNode>>& TreeNodeList() { return mTreeNodes; }

    engine::Handle<engine::Node> content;
    std::vector<engine::Handle<TreeNode>> mTreeNodes;

protected:
    void DidWake() override;
};

}  // namespace CSGUI
