#include "ui/slots/tip_panels.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"
#include "ui/widgets/bars/progressbars.h"

namespace CSGUI {
namespace {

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
    row->SetAttrExtValue(0);
    EXPECT_FALSE(row->attrExtValue->GetNode().ActiveSelf());
    EXPECT_EQ(row->attrExtValue->GetText(), "+0");
    row->SetAttrExtValue(-5);
    EXPECT_TRUE(row->attrExtValue->GetNode().ActiveSelf());
    EXPECT_EQ(row->attrExtValue->GetText(), "+-5");

    const engine::Handle<skillTipsCMP> skill = node->AddComponent<skillTipsCMP>();
    skill->txtActive = &Part<engine::Image>(*node, "Inactive")->GetNode();
    skill->txtActiveDesc = Part<engine::Text>(*node, "Condition");
    skill->SetSkillActive(true);
    EXPECT_FALSE(skill->txtActive->ActiveSelf());
    EXPECT_FALSE(skill->txtActiveDesc->GetNode().ActiveSelf());
    skill->SetSkillActive(false);
    EXPECT_TRUE(skill->txtActiveDesc->GetNode().ActiveSelf());
    skill->SetActiveInfo("剑", 3);
    EXPECT_EQ(skill->txtActiveDesc->GetText(), "剑进阶至3阶激活");
}

class SkillTips : public support::GameFixture {};

TEST_F(SkillTips, AttributeRowsStepDownFromTheFirstAndStayWhenALevelIsMissing) {
    support::WriteTable(
        "skillconfig",
        R"([{"id": 7, "name": "Slash", "tipsAttr": [[[1, 2, 30, 0], [3, 4, 50, 5], [5, 6, 70, 0]]]}])");
    const engine::Handle<engine::Node> node = engine::Node::Create("Tips");
    const engine::Handle<engine::RectTransform> panel = node->AddComponent<engine::RectTransform>();
    const engine::Handle<skillTipsCMP> tips = node->AddComponent<skillTipsCMP>();
    tips->checkRtf = Part<engine::RectTransform>(*node, "First");
    tips->checkRtf->GetTransform().SetLocalPosition({5, -10, 0});
    const engine::Handle<engine::Node> row = engine::Node::CreateDormant("Row");
    row->AddComponent<engine::RectTransform>();
    const engine::Handle<skillTipsItem> item = row->AddComponent<skillTipsItem>();
    item->icon = Part<engine::Image>(*row, "Icon");
    item->attr = Part<engine::Text>(*row, "Attr");
    item->attrValue = Part<engine::Text>(*row, "Value");
    item->attrExtValue = Part<engine::Text>(*row, "Extra");
    tips->prefabs = row;
    const float height = panel->Size().y;

    tips->SetSkillAttrList(7, 1);
    const std::vector<engine::Handle<skillTipsItem>> rows = node->GetComponentsInChildren<skillTipsItem>();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->GetTransform().LocalPosition(), engine::Vector3(5, -10 - 40.0f * i, 0)) << i;
    }
    EXPECT_EQ(rows[1]->attrValue->GetText(), "50");
    EXPECT_EQ(rows[1]->attrExtValue->GetText(), "+5");
    EXPECT_TRUE(rows[1]->attrExtValue->GetNode().ActiveSelf());
    EXPECT_FALSE(rows[2]->attrExtValue->GetNode().ActiveSelf());
    EXPECT_EQ(panel->Size().y, height + 120);

    EXPECT_THROW(tips->SetSkillAttrList(7, 2), std::exception);
    EXPECT_THROW(tips->SetSkillAttrList(99, 1), std::exception);
    EXPECT_EQ(node->GetComponentsInChildren<skillTipsItem>().size(), 3u);
}

TEST(TipPanels, StarsShowUpToTheCountAndUnprovidedInfoRaises) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Equip");
    const engine::Handle<EquipTipsCMP> equip = node->AddComponent<EquipTipsCMP>();
    for (int i = 0; i < 2; ++i) {
        equip->starlist.push_back(Part<engine::Image>(*node, "Star"));
        equip->starlist.back()->GetNode().SetActive(false);
    }
    equip->SetStarCount(0);
    EXPECT_FALSE(equip->starlist[0]->GetNode().ActiveSelf());
    EXPECT_THROW(equip->SetStarCount(3), std::exception);
    EXPECT_TRUE(equip->starlist[1]->GetNode().ActiveSelf());

    equip->lhBar = Part<CSGUIProgressbar>(*node, "Strength");
    equip->SetStrongProgress(1, 3);
    EXPECT_EQ(equip->lhBar->Value(), 33);
    equip->SetStrongProgress(2, 3);
    EXPECT_EQ(equip->lhBar->Value(), 66) << "truncated, not rounded";

    const engine::Handle<ItemTipsCMP> item = node->AddComponent<ItemTipsCMP>();
    item->levelText = Part<engine::Text>(*node, "Level");
    item->SetLevel(12);
    EXPECT_EQ(item->levelText->GetText(), "使用等级:12级");
    EXPECT_THROW(item->SetTipsInfo(1), std::exception);
}

}  // namespace
}  // namespace CSGUI
