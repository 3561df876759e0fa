#pragma once

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "ui/core/widget_base.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {

class CSGUIIcon;
class CSGUISlotItemBase;

/// A light item icon with count texts, a highlight, a lock, and a click that reports the item's id.
class ItemIcon : public CSGUIWidgetBase {
public:
    using BtnCall = engine::Delegate<void(int)>;

    static void Describe(engine::Type<ItemIcon>& type);

    int ItemBid() const { return mBid; }
    /// Replaces the callback that the touch tracker already calls.
    void SetCallBack(BtnCall btnClick);
    void SetItemTip();
    /// Adds the touch tracker once.
    void InitTouch();
    void TouchHandle(engine::Handle<engine::Node> obj);
    void SetLimit(int curNum, int needNum);
    void SetNum(int num, bool show = false);
    void SetRightNum(const std::string& str);
    void SetLeftup(const std::string& str);
    void SetHL(bool isShow);
    void AddParent(engine::Handle<engine::Node> parent);
    /// Hides the whole icon together with the lock mark.
    void SetLockIcon(bool isShow);
    void SetItemCnf() {}

    engine::Handle<engine::Image> mIcon;
    engine::Handle<engine::Image> mQuality;
    engine::Handle<engine::Image> mHL;
    engine::Handle<engine::Text> mNum;
    engine::Handle<engine::Text> mMidNum;
    engine::Handle<engine::Text> mLeftUp;
    std::vector<engine::Shared<engine::Sprite>> qualty;
    engine::Handle<engine::Node> mLockObj;
    int mBid = 0;
    int mOldBid = 0;
    bool mShowTip = false;
    BtnCall SetBtnCall;
};

/// A reward panel that adds item, money and experience cells from templates.
class CSGUISlotItemPannel : public engine::Component {
public:
    static void Describe(engine::Type<CSGUISlotItemPannel>& type);

    // Each returns the new cell for the caller to fill, or none without `prefab` or the template it copies.
    engine::Handle<engine::Node> AddItem(int itemId, float scalX, float scalY);
    /// Type 1 is money, any other gold.
    engine::Handle<engine::Node> AddItemMoney(int count, int type, float scalX, float scalY);
    engine::Handle<engine::Node> AddItemExp(int count, float scalX, float scalY);

    engine::Handle<engine::Node> prefab;
    engine::Handle<engine::Node> prefab_Money;
    engine::Handle<engine::Node> prefab_Gold;
    engine::Handle<engine::Node> prefab_Exp;
    int lineCount = 0;
    float space = 0;
    engine::Handle<engine::Node> SlotItems;

private:
    engine::Handle<engine::Node> AddCopy(const engine::Handle<engine::Node>& original, float scalX,
                                         float scalY);
};

/// A shop cell that reports its button's click with its item id.
class ShopPackCell : public engine::Component {
public:
    using OnBtnClickDelegate = engine::Delegate<void(int, engine::Handle<ShopPackCell>)>;

    static void Describe(engine::Type<ShopPackCell>& type);

    void SetBtnClickEvent(OnBtnClickDelegate e) { onBtnClickDelegate = std::move(e); }
    void OnBtnClick();

    engine::Handle<CSGUISlotItemBase> slotItem;
    engine::Handle<CSGUIIcon> icon;
    engine::Handle<engine::Text> txtMoney;
    int itemID = 0;
    int id = 0;
    OnBtnClickDelegate onBtnClickDelegate;
};

}  // namespace CSGUI
