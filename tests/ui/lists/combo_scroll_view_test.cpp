/*
 * Opens and closes an expandable panel of sub items beside a main item in a scrolling list, and
 * checks the panel's size, the sub items' places and the shift of the main items behind it. The
 * fixture creates a vertical list of 12 main items with 3 sub items each, and one panel is shared
 * by them all. A click starts an animation and the view ignores further clicks until it is done,
 * so tests run time between clicks unless they test just that. Closed sub items go to a pool and
 * are used again. Lengths follow one rule: 85 for each sub item plus 55.
 */
#include "ui/lists/combo_scroll_view.h"

#include <gmock/gmock.h>

#include "list_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

// The template fields and the closed panel must be in place before CreateGridsWithStyle copies the
// main items. The first callback records clicks in m_clicked, which shows the clicks that the view
// accepted; the third gives each main item its 3 sub items.
class Combo : public ListFixture {
protected:
    Combo() {
        const engine::Handle<engine::Node> main = Template({94, 94});
        main->AddComponent<CSGUIComboMainItem>();
        const engine::Handle<engine::Node> sub = Template({94, 80});
        sub->AddComponent<CSGUIComboSubItem>();
        m_combo->slotItem = main;
        m_combo->subPrefab = sub;
        m_combo->content = &m_content->GetNode();
        m_combo->cachRrect = m_content;
        m_combo->subItemHight = 80;
        m_combo->standardGridRtf = TopLeftRect("Reference", &m_viewport->GetNode(), {94, 94});
        m_combo->insertRtf = TopLeftRect("Panel", &m_content->GetNode(), {94, 0});
        m_combo->insertPanel = &m_combo->insertRtf->GetNode();
        m_combo->insertPanel->SetActive(false);
        support::RunFrames(1);
        m_combo->CreateGridsWithStyle(
            false, 12, 1, false, true,
            [this](engine::Handle<CSGUIComboMainItem> item) { m_clicked.push_back(item->Index()); }, nullptr,
            [](engine::Handle<CSGUIComboMainItem> item) { item->SetAddExpandColumCount(3); }, nullptr);
    }

    CSGUIComboMainItem& Main(int index) {
        return *m_combo->gridList.at(index)->GetComponent<CSGUIComboMainItem>();
    }

    // Returns the heights in the order of mSubItemList, so a comparison checks the order of the
    // sub items as well as their spacing.
    std::vector<float> SubItemYs() const {
        std::vector<float> ys;
        for (const engine::Handle<CSGUIComboSubItem>& sub : m_combo->mSubItemList) {
            ys.push_back(sub->GetTransform().LocalPosition().y);
        }
        return ys;
    }

    engine::Handle<CSGUIComboScrollView> m_combo = m_viewport->GetNode().AddComponent<CSGUIComboScrollView>();
    std::vector<int> m_clicked;
};

TEST_F(Combo, OpensOnePanelAndIgnoresClicksWhileBusy) {
    const float second_y = Main(1).GetRectTransform().AnchoredPosition().y;
    m_combo->OnItemClick(&Main(0));
    // The second click comes while the panel is still opening, so it's dropped: the callback has
    // run once, and the panel isn't closed again.
    m_combo->OnItemClick(&Main(0));
    EXPECT_THAT(m_clicked, ElementsAre(0));
    support::RunFor(1);

    // Three sub items take 3 x 85 + 55 = 310, where 85 is the height of 80 and a gap of 5. The
    // first lies at -25 and the others follow at -25 - 85 = -110 and -195. The next main item
    // moves down by the same 310.
    EXPECT_EQ(m_combo->_insertHight, 310);
    EXPECT_EQ(m_combo->insertRtf->SizeDelta().y, 310);
    EXPECT_THAT(SubItemYs(), ElementsAre(-25, -110, -195));
    EXPECT_FLOAT_EQ(Main(1).GetRectTransform().AnchoredPosition().y, second_y - 310);
    EXPECT_TRUE(Main(0).isExpanded);
    EXPECT_FALSE(m_combo->mIsExpending);

    // Another item closes this panel first, then opens its own with the recycled sub items.
    m_combo->OnItemClick(&Main(2));
    // This click arrives while the view is busy switching from item 0 to item 2 and is ignored.
    // Closing and opening run one after the other, hence the longer wait of 2 seconds.
    m_combo->OnItemClick(&Main(3));
    support::RunFor(2);
    EXPECT_THAT(m_clicked, ElementsAre(0, 2));
    EXPECT_EQ(m_combo->_insertStarIndex, 2);
    EXPECT_EQ(m_combo->mSubItemList.size(), 3u);
    // Inactive nodes are counted too, so sub items created anew instead of recycled would raise
    // the number above 3.
    EXPECT_EQ(
        m_content->GetNode().GetComponentsInChildren<CSGUIComboSubItem>(engine::Inactive::Include).size(),
        3u);
    // Item 1 lies before item 2, so with the panel now behind item 2 it's back at its first place.
    EXPECT_FLOAT_EQ(Main(1).GetRectTransform().AnchoredPosition().y, second_y);

    // A click on the item whose panel is open only closes it.
    m_combo->OnItemClick(&Main(2));
    support::RunFor(1);
    EXPECT_FALSE(m_combo->insertPanel->ActiveSelf());
    EXPECT_FALSE(m_combo->mIsCollapsing);
    EXPECT_FALSE(Main(2).isExpanded);
}

TEST_F(Combo, RebindingResizesTheOpenPanelAndMovesTheLaterItems) {
    const float second_y = Main(1).GetRectTransform().AnchoredPosition().y;
    m_combo->OnItemClick(&Main(0));
    support::RunFor(1);

    std::vector<int> bound;
    const auto note = [&bound](engine::Handle<CSGUIComboMainItem> main,
                               engine::Handle<CSGUIComboSubItem> sub) {
        EXPECT_EQ(main->Index(), 0);
        bound.push_back(sub->Index());
    };
    // Binding happens within the call, once for each sub item from 0 to 4, those already shown
    // included. The panel has its new height of 480 at once, while the main items take time to
    // slide, so their place is checked after RunFor.
    m_combo->RebindSubItemCountVertical(0, 5, note, nullptr);
    EXPECT_THAT(bound, ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(m_combo->insertRtf->SizeDelta().y, 5 * 85 + 55);
    EXPECT_THAT(SubItemYs(), ElementsAre(-25, -110, -195, -280, -365));
    support::RunFor(1);
    EXPECT_FLOAT_EQ(Main(1).GetRectTransform().AnchoredPosition().y, second_y - 480);

    // Shrinking from 5 to 1 moves 4 sub items into the pool. The shift becomes 1 x 85 + 55 = 140,
    // counted from the place with the panel closed. Empty callbacks are accepted.
    m_combo->RebindSubItemCountVertical(0, 1, nullptr, nullptr);
    EXPECT_EQ(m_combo->mSubItemList.size(), 1u);
    EXPECT_EQ(m_combo->mSubItemPool.size(), 4u);
    support::RunFor(1);
    EXPECT_FLOAT_EQ(Main(1).GetRectTransform().AnchoredPosition().y, second_y - 140);
}

// No main item follows the last one, so nothing has to slide, but the opening must still run to
// its end: the item is marked as expanded and the panel reaches its full scale.
TEST_F(Combo, TheLastItemOpensItsPanelWithoutMovingAnyOther) {
    std::vector<float> ys;
    for (int i = 0; i < 12; ++i) {
        ys.push_back(Main(i).GetRectTransform().AnchoredPosition().y);
    }
    m_combo->OnItemClick(&Main(11));
    support::RunFor(1);
    EXPECT_TRUE(Main(11).isExpanded);
    EXPECT_EQ(m_combo->insertRtf->GetTransform().LocalScale().y, 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(Main(i).GetRectTransform().AnchoredPosition().y, ys[static_cast<std::size_t>(i)]);
    }
}

TEST_F(Combo, OneOfTheLastFiveFillsTheVisibleHeightAndItsHeightPicksTheClosingPace) {
    // With 12 items the last five are those from 12 - 5 = 7 on. Item 8 is one of them and has
    // items 9, 10 and 11 behind it.
    m_combo->ScollRectHight = 800;
    m_combo->OnItemClick(&Main(8));
    support::RunFor(1);
    // 3 sub items take 310; the 3 main items behind leave 800 - 310 - 3 x 94 = 208 of the visible height.
    EXPECT_EQ(m_combo->_insertHight, 518);
    EXPECT_EQ(m_combo->insertRtf->SizeDelta().y, 518);
    // contentHight holds the height of the main items alone; the open panel is added to the
    // content's size and taken off again on closing.
    EXPECT_EQ(m_combo->cachRrect->SizeDelta().y, static_cast<float>(m_combo->contentHight + 518));

    // Closing an item that lies below the origin is quicker, and the pace stays for what follows.
    const auto move_main_to = [this](float world_y) {
        engine::Transform& content = m_content->GetTransform();
        content.SetPosition(content.Position() +
                            engine::Vector3(0, world_y - Main(8).GetTransform().Position().y, 0));
    };
    move_main_to(-50);
    // The item is at -50, below 0, so closing takes 0.2 seconds. At exactly 0, further down, it
    // takes 0.3, so the comparison is a strict one.
    m_combo->OnItemClick(&Main(8));
    EXPECT_FLOAT_EQ(m_combo->_duration, 0.2f);
    support::RunFor(1);
    EXPECT_EQ(m_combo->cachRrect->SizeDelta().y, static_cast<float>(m_combo->contentHight));
    m_combo->OnItemClick(&Main(8));
    support::RunFor(1);
    move_main_to(0);
    m_combo->OnItemClick(&Main(8));
    EXPECT_FLOAT_EQ(m_combo->_duration, 0.3f);

    // Not one of the last five: the area is what its sub items need.
    support::RunFor(1);
    // Item 6 is the first before the last five, so its panel isn't stretched to fill the view and
    // has the plain 3 x 85 + 55 = 310.
    m_combo->OnItemClick(&Main(6));
    support::RunFor(1);
    EXPECT_EQ(m_combo->_insertHight, 310);
}

TEST_F(Combo, AHorizontalViewOpensToTheRightAndSlidesTheLaterItemsRight) {
    // The vertical list from the fixture has to go first, or its items would come before the new
    // ones in gridList. The new list has one row of 4 and a sub item width of 80.
    m_combo->ReMoveAllGrids();
    m_combo->subItemWildth = 80;
    m_combo->CreateGridsWithStyle(
        true, 1, 4, false, true, nullptr, nullptr,
        [](engine::Handle<CSGUIComboMainItem> item) { item->SetAddExpandColumCount(3); }, nullptr);
    const float second_x = Main(1).GetRectTransform().AnchoredPosition().x;
    m_combo->OnItemClick(&Main(0));
    support::RunFor(1);
    // The vertical arithmetic holds along x: 3 x 85 + 55 = 310, with sub items at 25, 110 and 195.
    // The signs are positive because x grows to the right, while the vertical list goes down into
    // negative y.
    EXPECT_EQ(m_combo->_insertWildth, 310);
    std::vector<float> xs;
    for (const engine::Handle<CSGUIComboSubItem>& sub : m_combo->mSubItemList) {
        xs.push_back(sub->GetTransform().LocalPosition().x);
    }
    EXPECT_THAT(xs, ElementsAre(25, 110, 195));
    // The panel starts at the right edge of the clicked item, one item width past its left edge.
    EXPECT_EQ(m_combo->insertRtf->AnchoredPosition().x,
              Main(0).GetRectTransform().AnchoredPosition().x + static_cast<float>(m_combo->mainItemWildth));
    EXPECT_EQ(m_combo->insertRtf->GetTransform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Main(1).GetRectTransform().AnchoredPosition().x, second_x + 310);

    m_combo->OnItemClick(&Main(0));
    support::RunFor(1);
    EXPECT_FLOAT_EQ(Main(1).GetRectTransform().AnchoredPosition().x, second_x);
    EXPECT_FALSE(m_combo->insertPanel->ActiveSelf());
}

class ScriptedCombo : public Combo, public support::LuaSandbox {};

// A script reads a main item's identity and its count of sub items, changes the count before the item opens,
// and reads which main item each sub item belongs to.
TEST_F(ScriptedCombo, AScriptSizesAPanelAndReadsTheItemsIdentities) {
    Main(1)._mainId = 42;
    SetGlobal("main", engine::Handle(&Main(1)));
    // The fixture's callback gave this item 3 sub items. The count is read when the panel opens,
    // so a change made before the click decides how many are created.
    RunLua(R"(
        assert(main.MainId == 42 and main.addExpandColumCount == 3 and not main.isExpanded)
        main:SetAddExpandColumCount(2))");
    EXPECT_EQ(Main(1).addExpandColumCount(), 2);
    m_combo->OnItemClick(&Main(1));
    support::RunFor(1);
    ASSERT_EQ(m_combo->mSubItemList.size(), 2u);
    EXPECT_TRUE(Eval<bool>("main.isExpanded"));
    m_combo->mSubItemList[1]->_subId = 7;
    SetGlobal("sub", m_combo->mSubItemList[1]);
    // Opening the panel wrote the main item's index into each sub item, here 1 for the second main
    // item.
    EXPECT_TRUE(Eval<bool>("sub.Mainindex == 1 and sub.SubId == 7"));
    // Both properties can be written from a script as well, and the C++ side reads the new values
    // back.
    RunLua("sub.Mainindex = 4  main.isExpanded = false");
    EXPECT_EQ(m_combo->mSubItemList[1]->Mainindex(), 4);
    EXPECT_FALSE(Main(1).isExpanded);
}

}  // namespace
}  // namespace CSGUI
