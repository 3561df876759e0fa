#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/slots/slot_item_base.h"

namespace engine {
class Text;
}

namespace CSGUI {

class BagScrollView;
class IStarLabel;

/// A bag cell: an item slot with a lock, a name and marks. Its lock survives clearing.
class BagGridItem : public CSGUISlotItemBase {
public:
    static void Describe(engine::Type<BagGridItem>& type);

    void SetIsLock(bool b);
    /// No text leaves the caption as it was, but shows it.
    void SetLockText(const std::optional<std::string>& text);
    /// No text hides the name.
    void SetItemName(const std::optional<std::string>& text);
    void SetUpIconActive(bool b);
    void SetBindIconActive(bool b);
    void SetNewFlag(bool b);
    /// The lock, the "new" mark, the prefix and the number stay.
    void ClearItem() override;

    /// Ignored while the bag scrolls.
    void OnPointerUp(engine::EventData& event) override;

    engine::Handle<BagScrollView> scrollView;
    engine::Handle<engine::Node> lockPanel;
    engine::Handle<engine::Node> unlockPanel;
    engine::Handle<engine::Node> upIcon;
    engine::Handle<engine::Node> bindIcon;
    bool isLock = true;
    engine::Handle<engine::Text> lockText;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Node> newFlag;
};

/// A bag cell with a row of stars.
class CSGUIStarItemSlot : public BagGridItem {
public:
    static void Describe(engine::Type<CSGUIStarItemSlot>& type);

    /// Found on `starLabelObj` on first use; null when it carries none. Raises without `starLabelObj`.
    IStarLabel* starLabel();
    void SetStarlabel(int totalNum, int solidNum);
    void InitStarItem(int totalNum, int solidNum, const std::optional<std::string>& iconName);

    engine::Handle<engine::Node> starLabelObj;

private:
    engine::Handle<engine::Component> _starlabel;
};

/// Holds a row of bag cells.
class BagSlotItemCell : public engine::Component {
public:
    static void Describe(engine::Type<BagSlotItemCell>& type);

    std::vector<engine::Handle<BagGridItem>>& GetGirdItemList() { return girdItemList; }

    std::vector<engine::Handle<BagGridItem>> girdItemList;
    int cellIndex = 0;
};

}  // namespace CSGUI
