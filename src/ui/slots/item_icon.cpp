#include "ui/slots/item_icon.h"

#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"
#include "ui/slots/slot_item_base.h"
#include "ui/widgets/pointer/touch_event.h"

namespace CSGUI {

REGISTER_CLASS(ItemIcon, CSGUIWidgetBase);
REGISTER_CLASS(CSGUISlotItemPannel, engine::Component);
REGISTER_CLASS(ShopPackCell, engine::Component);

void ItemIcon::Describe(engine::Type<ItemIcon>& type) {
    type.Field("mIcon", &ItemIcon::mIcon)
        .Field("mQuality", &ItemIcon::mQuality)
        .Field("mHL", &ItemIcon::mHL)
        .Field("mNum", &ItemIcon::mNum)
        .Field("mMidNum", &ItemIcon::mMidNum)
        .Field("mLeftUp", &ItemIcon::mLeftUp)
        .Field("qualty", &ItemIcon::qualty)
        .Field("mLockObj", &ItemIcon::mLockObj)
        .Field("mBid", &ItemIcon::mBid)
        .Field("mOldBid", &ItemIcon::mOldBid);
}

void ItemIcon::SetCallBack(BtnCall btnClick) {
    SetBtnCall = std::move(btnClick);
    InitTouch();
}

void ItemIcon::SetItemTip() {
    mShowTip = true;
    InitTouch();
}

void ItemIcon::InitTouch() {
    if (!GetNode().GetComponent<TouchEvent>()) {
        GetNode().AddComponent<TouchEvent>()->OnClickListen =
            TouchEvent::NodeCallback(this, &ItemIcon::TouchHandle);
    }
}

void ItemIcon::TouchHandle(engine::Handle<engine::Node> /*obj*/) {
    if (SetBtnCall) {
        SetBtnCall(mBid);
    }
}

void ItemIcon::SetLimit(int curNum, int needNum) {
    engine::Text& label = engine::Require(mMidNum);
    label.SetText(curNum < needNum ? engine::Format("<color=#ff0000ff>{0}</color>/{1}", curNum, needNum)
                                   : engine::Format("<color=#00ff00ff>{0}</color>/{1}", curNum, needNum));
    label.GetNode().SetActive(true);
}

void ItemIcon::SetNum(int num, bool show) {
    engine::Text& label = engine::Require(mNum);
    label.SetText(engine::Format("{0}", num));
    label.GetNode().SetActive(show ? num >= 0 : num > 1);
}

void ItemIcon::SetRightNum(const std::string& str) {
    engine::Text& label = engine::Require(mNum);
    label.SetText(str);
    label.GetNode().SetActive(true);
}

void ItemIcon::SetLeftup(const std::string& str) {
    engine::Require(mLeftUp).SetText(str);
}

void ItemIcon::SetHL(bool isShow) {
    engine::Require(mHL).GetNode().SetActive(isShow);
}

void ItemIcon::AddParent(engine::Handle<engine::Node> parent) {
    GetNode().SetParent(parent);
    GetTransform().SetLocalScale({1, 1, 1});
    GetTransform().SetLocalPosition({0, 0, 0});
}

void ItemIcon::SetLockIcon(bool isShow) {
    engine::Require(mLockObj).SetActive(isShow);
    GetNode().SetActive(isShow);
}

void CSGUISlotItemPannel::Describe(engine::Type<CSGUISlotItemPannel>& type) {
    type.Field("prefab", &CSGUISlotItemPannel::prefab)
        .Field("prefab_Money", &CSGUISlotItemPannel::prefab_Money)
        .Field("prefab_Gold", &CSGUISlotItemPannel::prefab_Gold)
        .Field("prefab_Exp", &CSGUISlotItemPannel::prefab_Exp)
        .Field("lineCount", &CSGUISlotItemPannel::lineCount)
        .Field("space", &CSGUISlotItemPannel::space)
        .Field("SlotItems", &CSGUISlotItemPannel::SlotItems);
}

engine::Handle<engine::Node> CSGUISlotItemPannel::AddCopy(const engine::Handle<engine::Node>& original,
                                                          float scalX, float scalY) {
    if (!prefab || !original) {
        return nullptr;
    }
    const engine::Handle<engine::Node> copy = engine::Clone(*original);
    copy->SetParent(SlotItems);
    copy->SetActive(true);
    copy->GetTransform().SetLocalScale({scalX, scalY, 1});
    return copy;
}

engine::Handle<engine::Node> CSGUISlotItemPannel::AddItem(int /*itemId*/, float scalX, float scalY) {
    return AddCopy(prefab, scalX, scalY);
}

engine::Handle<engine::Node> CSGUISlotItemPannel::AddItemMoney(int /*count*/, int type, float scalX,
                                                               float scalY) {
    return AddCopy(type == 1 ? prefab_Money : prefab_Gold, scalX, scalY);
}

engine::Handle<engine::Node> CSGUISlotItemPannel::AddItemExp(int /*count*/, float scalX, float scalY) {
    return AddCopy(prefab_Exp, scalX, scalY);
}

void ShopPackCell::Describe(engine::Type<ShopPackCell>& type) {
    type.Field("slotItem", &ShopPackCell::slotItem)
        .Field("icon", &ShopPackCell::icon)
        .Field("txtMoney", &ShopPackCell::txtMoney)
        .Field("itemID", &ShopPackCell::itemID)
        .Field("id", &ShopPackCell::id)
        .Method("OnBtnClick", &ShopPackCell::OnBtnClick);
}

void ShopPackCell::OnBtnClick() {
    if (onBtnClickDelegate) {
        onBtnClickDelegate(itemID, this);
    }
}

}  // namespace CSGUI
