/*
 * Checks the panels that show details of skills, equipment, items, gems and money by wiring their
 * public fields by hand, calling the setters and reading back texts, sizes and visibility. Skill
 * attributes come from a table that must be written before the panel asks for it. Several tests
 * also pin down what is left behind when a setter raises, because the panels write step by step
 * and keep what they had written up to then.
 */
#include "ui/slots/tip_panels.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"
#include "ui/widgets/bars/progressbars.h"

namespace CSGUI {
namespace {

// Makes a child node that carries a RectTransform and a T, and returns the T; callers reach the
// node through GetNode. The rect goes on first, so the component finds one on its node when it is
// added.
template <class T>
engine::Handle<T> Part(engine::Node& parent, const std::string& name) {
    const engine::Handle<engine::Node> node = engine::Node::Create(name, &parent);
    node->AddComponent<engine::RectTransform>();
    return node->AddComponent<T>();
}

TEST(TipPanels, AttributeRowsAndActivationParts) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Row");
    node->AddComponent<engine::RectTransform>();
    const engine::Handle<skillTipsItem> row = node->AddComponent<skillTipsItem>();
    row->attrExtValue = Part<engine::Text>(*node, "Ext");
    // Zero hides the label but its text is still written, so a hidden label holds "+0" and not an
    // older value.
    row->SetAttrExtValue(0);
    EXPECT_FALSE(row->attrExtValue->GetNode().ActiveSelf());
    EXPECT_EQ(row->attrExtValue->GetText(), "+0");
    // The plus sign is put in front of the number without looking at its sign, so -5 reads "+-5"
    // and is shown like other values that aren't zero.
    row->SetAttrExtValue(-5);
    EXPECT_TRUE(row->attrExtValue->GetNode().ActiveSelf());
    EXPECT_EQ(row->attrExtValue->GetText(), "+-5");

    const engine::Handle<skillTipsCMP> skill = node->AddComponent<skillTipsCMP>();
    skill->txtActive = &Part<engine::Image>(*node, "Inactive")->GetNode();
    skill->txtActiveDesc = Part<engine::Text>(*node, "Condition");
    // Both parts say that the skill is not active yet, so an active skill hides them and an
    // inactive one brings them back.
    skill->SetSkillActive(true);
    EXPECT_FALSE(skill->txtActive->ActiveSelf());
    EXPECT_FALSE(skill->txtActiveDesc->GetNode().ActiveSelf());
    skill->SetSkillActive(false);
    EXPECT_TRUE(skill->txtActiveDesc->GetNode().ActiveSelf());
    skill->SetActiveInfo("剑", 3);
    EXPECT_EQ(skill->txtActiveDesc->GetText(), "剑进阶至3阶激活");
}

// Gives the tests that write a skill table their game environment; the tests that only wire fields
// use plain TEST.
class SkillTips : public support::GameFixture {};

TEST_F(SkillTips, AttributeRowsStepDownFromTheFirstAndStayWhenALevelIsMissing) {
    // Skill 7 has a single level with three rows of four numbers. In the middle row 4 ends up in
    // the name, 50 in the value and 5 in the extra value.
    support::WriteTable(
        "skillconfig",
        R"([{"id": 7, "name": "Slash", "tipsAttr": [[[1, 2, 30, 0], [3, 4, 50, 5], [5, 6, 70, 0]]]}])");
    const engine::Handle<engine::Node> node = engine::Node::Create("Tips");
    const engine::Handle<engine::RectTransform> panel = node->AddComponent<engine::RectTransform>();
    const engine::Handle<skillTipsCMP> tips = node->AddComponent<skillTipsCMP>();
    tips->checkRtf = Part<engine::RectTransform>(*node, "First");
    // The first row lands exactly on this position, and the later ones step down from it.
    tips->checkRtf->GetTransform().SetLocalPosition({5, -10, 0});
    // The row template is dormant and not a child of the panel, so the count of rows below sees
    // only the copies.
    const engine::Handle<engine::Node> row = engine::Node::CreateDormant("Row");
    row->AddComponent<engine::RectTransform>();
    const engine::Handle<skillTipsItem> item = row->AddComponent<skillTipsItem>();
    item->icon = Part<engine::Image>(*row, "Icon");
    item->attr = Part<engine::Text>(*row, "Attr");
    item->attrValue = Part<engine::Text>(*row, "Value");
    item->attrExtValue = Part<engine::Text>(*row, "Extra");
    tips->prefabs = row;
    // Taken before any row exists, since the panel is expected to grow by the rows' height from
    // here.
    const float height = panel->Size().y;
    tips->nameText = Part<engine::Text>(*node, "Name");
    tips->txtDesc = Part<engine::Text>(*node, "Desc");
    // Set before the rows are made, because each row receives the weapon id along with the skill
    // id when it is filled.
    tips->SetWeaponId(3);
    // No column fills the description, so the name is written and then the first description is missing.
    EXPECT_THROW(tips->SetSkillInfo(7), engine::IndexError);
    // The id is stored and the name written before the missing description raises, so a failed
    // call still leaves the panel on skill 7.
    EXPECT_EQ(tips->skillId(), 7);
    EXPECT_EQ(tips->nameText->GetText(), "Slash");

    // Levels count from 1, so level 1 reads the first and only entry of tipsAttr.
    tips->SetSkillAttrList(7, 1);
    const std::vector<engine::Handle<skillTipsItem>> rows = node->GetComponentsInChildren<skillTipsItem>();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are 40 apart: y is -10 for the first, -50 for the second and -90 for the third,
        // while x stays at 5.
        EXPECT_EQ(rows[i]->GetTransform().LocalPosition(), engine::Vector3(5, -10 - 40.0f * i, 0)) << i;
    }
    EXPECT_EQ(rows[1]->attr->GetText(), "tips_skillAttrName_4");
    EXPECT_EQ(rows[1]->_curSkillId, 7);
    EXPECT_EQ(rows[1]->_curWeaponId, 3);
    EXPECT_EQ(rows[1]->attrValue->GetText(), "50");
    EXPECT_EQ(rows[1]->attrExtValue->GetText(), "+5");
    // The fourth number decides this: 5 shows the extra value of the second row, and 0 hides it
    // for the third.
    EXPECT_TRUE(rows[1]->attrExtValue->GetNode().ActiveSelf());
    EXPECT_FALSE(rows[2]->attrExtValue->GetNode().ActiveSelf());
    // Three rows of 40 add 120 to the height.
    EXPECT_EQ(panel->Size().y, height + 120);

    // Level 2 lies past the end of the list and skill 99 has no row in the table. Both calls raise
    // before they touch the rows, so the three from the good call survive.
    EXPECT_THROW(tips->SetSkillAttrList(7, 2), std::exception);
    EXPECT_THROW(tips->SetSkillAttrList(99, 1), std::exception);
    EXPECT_EQ(node->GetComponentsInChildren<skillTipsItem>().size(), 3u);
}

TEST(TipPanels, StarsShowUpToTheCountAndUnprovidedInfoRaises) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Equip");
    const engine::Handle<EquipTipsCMP> equip = node->AddComponent<EquipTipsCMP>();
    // The stars start hidden, so a star seen active was switched on by SetStarCount.
    for (int i = 0; i < 2; ++i) {
        equip->starlist.push_back(Part<engine::Image>(*node, "Star"));
        equip->starlist.back()->GetNode().SetActive(false);
    }
    equip->SetStarCount(0);
    EXPECT_FALSE(equip->starlist[0]->GetNode().ActiveSelf());
    // Three stars are asked of a list of two. The existing ones are switched on before the call
    // raises, so the failure leaves both visible.
    EXPECT_THROW(equip->SetStarCount(3), std::exception);
    EXPECT_TRUE(equip->starlist[1]->GetNode().ActiveSelf());

    equip->lhBar = Part<CSGUIProgressbar>(*node, "Strength");
    equip->SetStrongProgress(1, 3);
    // The bar takes a whole percentage: 1 of 3 is 33.3 and is cut to 33.
    EXPECT_EQ(equip->lhBar->Value(), 33);
    equip->SetStrongProgress(2, 3);
    EXPECT_EQ(equip->lhBar->Value(), 66) << "truncated, not rounded";
    // In 32-bit floats 0.29 times 100 rounds to exactly 29. In doubles it comes to
    // 28.999999999999996, which would be cut to 28, so changing the type changes what players see.
    equip->SetStrongProgress(29, 100);
    EXPECT_EQ(equip->lhBar->Value(), 29) << "worked out in 32-bit floats";

    const engine::Handle<ItemTipsCMP> item = node->AddComponent<ItemTipsCMP>();
    item->levelText = Part<engine::Text>(*node, "Level");
    item->SetLevel(12);
    EXPECT_EQ(item->levelText->GetText(), "使用等级:12级");
    EXPECT_THROW(item->SetTipsInfo(1), std::exception);
}

TEST_F(SkillTips, ASkillWithoutAttributesSaysSoAndAddsNoRows) {
    support::WriteTable("skillconfig", R"([{"id": 8, "name": "Parry"}])");
    const engine::Handle<engine::Node> node = engine::Node::Create("Tips");
    node->AddComponent<engine::RectTransform>();
    const engine::Handle<skillTipsCMP> tips = node->AddComponent<skillTipsCMP>();
    // Must exist before the call to catch its message. The comparison is with the whole log, so
    // any extra line fails the test.
    const support::LogCapture log;
    // No template, first position or labels are wired, so the panel has to give up before it needs
    // them. A skill without the column is only logged, unlike a missing level, which raises.
    tips->SetSkillAttrList(8, 1);
    EXPECT_EQ(log.All(), std::vector<std::string>{"can't find skillConfig.tipsAttr,skillid:8"});
    EXPECT_EQ(node->ChildCount(), 0);
}

TEST(TipPanels, TheGemRowsFillTheirTwoEntriesAndShortListsRaise) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Equip");
    const engine::Handle<EquipTipsCMP> equip = node->AddComponent<EquipTipsCMP>();
    equip->stone1 = engine::Node::Create("Stone1", node);
    equip->stone2 = engine::Node::Create("Stone2", node);
    equip->stone1->SetActive(false);
    equip->stone2->SetActive(false);
    // Seven entries give a last index of 6. The two gem rows write to indexes 6 and 7, so the list
    // is one short for the second gem.
    for (int i = 0; i < 7; ++i) {
        equip->baseAttrKeylist.push_back(Part<engine::Text>(*node, "Key"));
        equip->baseAttrValuelist.push_back(Part<engine::Text>(*node, "Value"));
    }
    // The first gem is shown and written, the second is shown, and then index 7 raises; the checks
    // below follow that order.
    EXPECT_THROW(equip->SetStoneValue(), engine::IndexError);
    EXPECT_TRUE(equip->stone1->ActiveSelf());
    EXPECT_EQ(equip->baseAttrValuelist[6]->GetText(), "攻击999");
    EXPECT_TRUE(equip->stone2->ActiveSelf()) << "shown before its entries are written";

    // The eighth pair makes index 7 valid, and the repeated call then runs to its end over the
    // half-filled panel.
    equip->baseAttrKeylist.push_back(Part<engine::Text>(*node, "Key"));
    equip->baseAttrValuelist.push_back(Part<engine::Text>(*node, "Value"));
    equip->SetStoneValue();
    EXPECT_EQ(equip->baseAttrKeylist[6]->GetText(), "1级攻击宝石");
    EXPECT_EQ(equip->baseAttrKeylist[7]->GetText(), "1级防御宝石");
    EXPECT_EQ(equip->baseAttrValuelist[7]->GetText(), "防御999");
}

TEST(TipPanels, SettersWriteTheirCaptions) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Tips");
    // Each call makes a new child, so the setters can't overwrite each other's text even though
    // the nodes share a name.
    const auto label = [&] { return Part<engine::Text>(*node, "Label"); };
    const engine::Handle<EquipTipsCMP> equip = node->AddComponent<EquipTipsCMP>();
    const engine::Handle<ItemTipsCMP> item = node->AddComponent<ItemTipsCMP>();
    const engine::Handle<StoneTipsCMP> stone = node->AddComponent<StoneTipsCMP>();
    const engine::Handle<MoneyTipsCMP> money = node->AddComponent<MoneyTipsCMP>();
    equip->typeText = label();
    equip->fightValueText = label();
    equip->nameText = label();
    item->typeText = label();
    item->useText = label();
    item->moneyText = label();
    stone->levelText = label();
    stone->typeText = label();
    stone->useText = label();
    stone->moneyText = label();
    money->UseText = label();
    // A known width and a height too small for a line of text make it visible which of the two the
    // setter changes.
    money->UseText->GetRectTransform().SetSizeDelta({120, 5});

    equip->SetName("Blade");
    equip->SetType("sword");
    equip->SetFightValue(-3);
    item->SetType("potion");
    item->SetUseText("heals");
    item->SetMoneyCount(40);
    stone->SetLevel(2);
    stone->SetType("ruby");
    stone->SetUseText("inlay");
    stone->SetMoneyCount(7);
    money->SetUseText("buys things");
    // Captions differ by panel: equipment and item types get a prefix but the stone's type
    // doesn't, and likewise the use text is prefixed for items and money but bare for stones.
    const std::pair<engine::Handle<engine::Text>, std::string> expected[] = {
        {equip->nameText, "Blade"},
        {equip->typeText, "类型:sword"},
        {equip->fightValueText, "-3"},
        {item->typeText, "类型:potion"},
        {item->useText, "用途:heals"},
        {item->moneyText, "40"},
        {stone->levelText, "2"},
        {stone->typeText, "ruby"},
        {stone->useText, "inlay"},
        {stone->moneyText, "7"},
        {money->UseText, "用途:buys things"},
    };
    for (const auto& [text, caption] : expected) {
        EXPECT_EQ(text->GetText(), caption);
    }
    const engine::RectTransform& use = money->UseText->GetRectTransform();
    // The width stays as laid out and only the height follows the text, taking the label's
    // preferred height.
    EXPECT_EQ(use.SizeDelta().x, 120);
    EXPECT_EQ(use.SizeDelta().y, money->UseText->PreferredHeight());
    EXPECT_GT(use.SizeDelta().y, 5);

    const engine::Handle<engine::Node> link = engine::Node::Create("Link", node);
    // No link panel is set yet, so this call must pass without doing anything; the same call is
    // made again once there is a node to hide.
    money->SetLinkPanleIsActive(false);
    money->LinePanle = link;
    money->SetLinkPanleIsActive(false);
    EXPECT_FALSE(link->ActiveSelf());
    EXPECT_THROW(money->SetTipsInfo(1), std::exception);
    EXPECT_THROW(stone->SetTipsInfo(1), std::exception);
}

}  // namespace
}  // namespace CSGUI
