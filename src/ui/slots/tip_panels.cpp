/*
 * Fills the tip panels for skills, stones, equipment, items and money: a setter formats its value
 * and puts it into a label of the panel. Write insists on the label, so a panel with an unset one
 * raises at the first setter that needs it. The skill tip does more: it looks up the skill's
 * config row and clones one attribute row per entry of the chosen level. The ids it passes to
 * those rows are stored by earlier calls, so SetWeaponId and SetSkillInfo come before
 * SetSkillAttrList.
 */
#include "ui/slots/tip_panels.h"

#include "config/models/skill_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/slots/slot_item_legacy.h"
#include "ui/widgets/bars/progressbars.h"

namespace CSGUI {

REGISTER_CLASS(BaseTipsCMP, engine::Component);
REGISTER_CLASS(skillTipsItem, CSGUIWidgetBase);
REGISTER_CLASS(skillTipsCMP, BaseTipsCMP);
REGISTER_CLASS(StoneTipsCMP, BaseTipsCMP);
REGISTER_CLASS(EquipTipsCMP, BaseTipsCMP);
REGISTER_CLASS(ItemTipsCMP, BaseTipsCMP);
REGISTER_CLASS(MoneyTipsCMP, BaseTipsCMP);

namespace {

constexpr float kRowStep = 40;

// Raises when the label is not set. The text comes by value and is moved on, so a freshly
// formatted string is not copied on the way in.
void Write(const engine::Handle<engine::Text>& label, std::string text) {
    engine::Require(label).SetText(std::move(text));
}

/// The skill's row, with a warning when there is none; raises then.
const ConfigData::skillconfig& SkillRow(int id) {
    return engine::Require(ConfigData::SkillModel::Instance().GetSkill(id, true));
}

// Marked noreturn because it always throws; operation fills {0} of the message.
[[noreturn]] void NotProvided(const char* operation) {
    throw engine::Error("{0} is not implemented", operation);
}

}  // namespace

void BaseTipsCMP::Describe(engine::Type<BaseTipsCMP>& type) {
    type.Field("nameText", &BaseTipsCMP::nameText)
        .Field("slotItem", &BaseTipsCMP::slotItem)
        .Field("LinePanle", &BaseTipsCMP::LinePanle);
}

void BaseTipsCMP::SetName(const std::string& name) {
    Write(nameText, name);
}

void BaseTipsCMP::SetLinkPanleIsActive(bool b) {
    // Without a link panel the call does nothing, while SetName raises for a missing label.
    if (LinePanle) {
        LinePanle->SetActive(b);
    }
}

void skillTipsItem::Describe(engine::Type<skillTipsItem>& type) {
    type.Field("icon", &skillTipsItem::icon)
        .Field("attr", &skillTipsItem::attr)
        .Field("attrValue", &skillTipsItem::attrValue)
        .Field("attrExtValue", &skillTipsItem::attrExtValue);
}

void skillTipsItem::SetIcon(int id) {
    spriteLoader().LoadIconAsset(engine::Require(icon), ConfigData::SkillModel::GetSkillEffectIconName(id),
                                 false, true);
}

void skillTipsItem::SetAttr(int id) {
    Write(attr, ConfigData::SkillModel::GetSkillAttrName(id));
}

void skillTipsItem::SetAttrValue(int v) {
    Write(attrValue, engine::Format("{0}", v));
}

void skillTipsItem::SetAttrExtValue(int v) {
    // Visibility follows v, but the text is written either way, so the label has to be set even
    // for 0. A value of 5 shows as +5.
    engine::Require(attrExtValue).GetNode().SetActive(v != 0);
    Write(attrExtValue, engine::Format("+{0}", v));
}

void skillTipsCMP::Describe(engine::Type<skillTipsCMP>& type) {
    type.Field("txtDesc", &skillTipsCMP::txtDesc)
        .Field("txtActive", &skillTipsCMP::txtActive)
        .Field("txtActiveDesc", &skillTipsCMP::txtActiveDesc)
        .Field("prefabs", &skillTipsCMP::prefabs)
        .Field("checkRtf", &skillTipsCMP::checkRtf);
}

void skillTipsCMP::SetSkillInfo(int skillId) {
    // Stored before the lookup, so the new id stays even when the skill has no row and SkillRow
    // raises.
    _curSkillId = skillId;
    const ConfigData::skillconfig& row = SkillRow(skillId);
    Write(nameText, row.name);
    // Shows the first entry of desc; an empty desc raises, with the name already written.
    Write(txtDesc, engine::At(row.desc, 0));
}

void skillTipsCMP::SetSkillAttrList(int skillId, int level) {
    const ConfigData::skillconfig& skill = SkillRow(skillId);
    // A skill without attributes is logged and leaves the panel as it was, while an unknown skill
    // has already raised above.
    if (skill.tipsAttr.empty()) {
        engine::Log("can't find skillConfig.tipsAttr,skillid:{0}", skillId);
        return;
    }
    // Levels count from 1: level 3 reads entry 2. A level past the list raises before a row is
    // cloned.
    const std::vector<std::vector<int>>& rows = engine::At(skill.tipsAttr, level - 1);
    engine::RectTransform& panel = engine::Require(engine::RectTransform::Of(GetNode()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const std::vector<int>& row = rows[static_cast<std::size_t>(i)];
        const engine::Handle<engine::Node> copy = engine::Clone(engine::Require(prefabs));
        // Parented first, so that the local position set next is measured in this panel.
        copy->SetParent(&GetNode(), engine::Placement::KeepLocal);
        // Row 0 lies on checkRtf itself; row 2 sits at its y minus 80.
        copy->GetTransform().SetLocalPosition(engine::Require(checkRtf).GetTransform().LocalPosition() +
                                              engine::Vector3{0, -kRowStep * static_cast<float>(i), 0});
        panel.SetSize(engine::RectAxis::Vertical, panel.Size().y + kRowStep * static_cast<float>(i));
        skillTipsItem& item = engine::Require(copy->GetComponent<skillTipsItem>());
        // These are the stored ids, not skillId: the argument only picks the attribute rows. Both
        // are -1 until SetWeaponId and SetSkillInfo have run.
        item.SetWeaponId(_curWeaponId);
        item.SetSkillInfo(_curSkillId);
        // A row holds icon id, attribute id, value and extra value, in this order. One with fewer
        // than four numbers raises, with its clone already in the panel.
        item.SetIcon(engine::At(row, 0));
        item.SetAttr(engine::At(row, 1));
        item.SetAttrValue(engine::At(row, 2));
        item.SetAttrExtValue(engine::At(row, 3));
    }
}

void skillTipsCMP::SetSkillActive(bool b) {
    _isSkillActive = b;
    // Both parts tell how the skill gets activated, so they show while it is not active.
    engine::Require(txtActive).SetActive(!b);
    engine::Require(txtActiveDesc).GetNode().SetActive(!b);
}

void skillTipsCMP::SetActiveInfo(const std::string& n, int level) {
    // With the name A and level 3 the line reads A进阶至3阶激活.
    Write(txtActiveDesc, engine::Format("{0}进阶至{1}阶激活", n, level));
}

void StoneTipsCMP::Describe(engine::Type<StoneTipsCMP>& type) {
    type.Field("levelText", &StoneTipsCMP::levelText)
        .Field("typeText", &StoneTipsCMP::typeText)
        .Field("fightValueText", &StoneTipsCMP::fightValueText)
        .Field("attackValueText", &StoneTipsCMP::attackValueText)
        .Field("useText", &StoneTipsCMP::useText)
        .Field("moneyText", &StoneTipsCMP::moneyText);
}

void StoneTipsCMP::SetLevel(int level) {
    Write(levelText, engine::Format("{0}", level));
}

void StoneTipsCMP::SetMoneyCount(int count) {
    Write(moneyText, engine::Format("{0}", count));
}

void StoneTipsCMP::SetType(const std::string& type) {
    // Written bare, while the equipment and item tips put a caption before the type.
    Write(typeText, type);
}

void StoneTipsCMP::SetUseText(const std::string& s) {
    Write(useText, s);
}

void StoneTipsCMP::SetTipsInfo(int /*itemId*/) {
    NotProvided("StoneTipsCMP.SetTipsInfo");
}

void EquipTipsCMP::Describe(engine::Type<EquipTipsCMP>& type) {
    type.Field("typeText", &EquipTipsCMP::typeText)
        .Field("starText", &EquipTipsCMP::starText)
        .Field("fightValueText", &EquipTipsCMP::fightValueText)
        .Field("starlist", &EquipTipsCMP::starlist)
        .Field("lhBar", &EquipTipsCMP::lhBar)
        .Field("baseAttrKeylist", &EquipTipsCMP::baseAttrKeylist)
        .Field("baseAttrValuelist", &EquipTipsCMP::baseAttrValuelist)
        .Field("addAttrlist", &EquipTipsCMP::addAttrlist)
        .Field("stone1", &EquipTipsCMP::stone1)
        .Field("stone2", &EquipTipsCMP::stone2);
}

void EquipTipsCMP::SetType(const std::string& type) {
    // The caption is part of the written text, so callers pass just the type.
    Write(typeText, engine::Format("类型:{0}", type));
}

void EquipTipsCMP::SetStarCount(int count) {
    // A count of 0 or less does nothing. One above the size of starlist raises, after the stars
    // that exist have been shown.
    for (int i = 0; i < count; ++i) {
        engine::Require(engine::At(starlist, i)).GetNode().SetActive(true);
    }
}

void EquipTipsCMP::SetStrongProgress(int min, int max) {
    CSGUIProgressbar& bar = engine::Require(lhBar);
    // In 32-bit floats, as everywhere in the game: 29 of 100 shows 29, where doubles give 28.
    // Without a maximum there is no progress to show.
    const float share = max != 0 ? static_cast<float>(min) / static_cast<float>(max) : 0;
    // Truncated, not rounded: 2 of 3 with a Max of 100 gives 66. Nothing is clamped here, so a min
    // above max asks the bar for more than Max.
    bar.SetValue(engine::Truncate(share * static_cast<float>(bar.Max)));
}

void EquipTipsCMP::SetFightValue(int value) {
    Write(fightValueText, engine::Format("{0}", value));
}

void EquipTipsCMP::SetStoneValue() {
    constexpr int kLevel = 1;
    constexpr int kValue = 999;
    engine::Require(stone1).SetActive(true);
    // Entries 6 and 7 of the key and value lists belong to the two stones, so each list needs at
    // least eight labels or At raises.
    Write(engine::At(baseAttrKeylist, 6), engine::Format("{0}级攻击宝石", kLevel));
    Write(engine::At(baseAttrValuelist, 6), engine::Format("攻击{0}", kValue));
    engine::Require(stone2).SetActive(true);
    Write(engine::At(baseAttrKeylist, 7), engine::Format("{0}级防御宝石", kLevel));
    Write(engine::At(baseAttrValuelist, 7), engine::Format("防御{0}", kValue));
}

void ItemTipsCMP::Describe(engine::Type<ItemTipsCMP>& type) {
    type.Field("levelText", &ItemTipsCMP::levelText)
        .Field("typeText", &ItemTipsCMP::typeText)
        .Field("useText", &ItemTipsCMP::useText)
        .Field("moneyText", &ItemTipsCMP::moneyText);
}

void ItemTipsCMP::SetLevel(int level) {
    // A level of 12 reads 使用等级:12级, so the caller passes the bare number.
    Write(levelText, engine::Format("使用等级:{0}级", level));
}

void ItemTipsCMP::SetType(const std::string& type) {
    Write(typeText, engine::Format("类型:{0}", type));
}

void ItemTipsCMP::SetUseText(const std::string& s) {
    Write(useText, engine::Format("用途:{0}", s));
}

void ItemTipsCMP::SetMoneyCount(int count) {
    Write(moneyText, engine::Format("{0}", count));
}

void ItemTipsCMP::SetTipsInfo(int /*itemId*/) {
    NotProvided("ItemTipsCMP.SetTipsInfo");
}

void MoneyTipsCMP::Describe(engine::Type<MoneyTipsCMP>& type) {
    type.Field("UseText", &MoneyTipsCMP::UseText);
}

void MoneyTipsCMP::SetUseText(const std::string& s) {
    engine::Text& label = engine::Require(UseText);
    label.SetText(engine::Format("用途:{0}", s));
    engine::RectTransform& rect = label.GetRectTransform();
    // The height is read after the text is set, since it has to fit the new text. The x part of
    // the size delta is kept, so the label grows only downwards or upwards, not sideways.
    rect.SetSizeDelta({rect.SizeDelta().x, label.PreferredHeight()});
}

void MoneyTipsCMP::SetCount(const std::string& s) {
    // The count goes to the slot of the base class, which must be set here. It arrives as ready
    // text, so the caller decides how the number is written.
    engine::Require(slotItem).SetItemCount(engine::Format("当前持有:{0}", s));
}

void MoneyTipsCMP::SetTipsInfo(int /*moneyType*/) {
    NotProvided("MoneyTipsCMP.SetTipsInfo");
}

}  // namespace CSGUI
