/*
 * Exercises item slots, the team grid, the item icon and the reward panel on nodes put together by
 * hand, without templates. The ItemSlots fixture gives them two sprites whose bundles arrive at
 * different times, so a test can empty a slot while its picture is still on the way. Settle lets
 * pending work finish, and Deliver releases the late bundle. Most other checks call a method and
 * read the effect straight from the nodes, with LogCapture for calls that report an error.
 */
#include <limits>

#include <gmock/gmock.h>

#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"
#include "ui/lists/bag_scroll_view.h"
#include "ui/slots/bag_grid_item.h"
#include "ui/slots/item_icon.h"
#include "ui/slots/slot_item_legacy.h"
#include "ui/slots/team_slot_view.h"
#include "ui/widgets/pointer/touch_event.h"

namespace CSGUI {
namespace {

using support::Arrival;
using testing::ElementsAre;

// Makes a child with a RectTransform and the wanted component and returns the component, so
// callers that need the node go through GetNode. The parent owns the child in the scene; the
// handle only refers to it.
template <class T>
engine::Handle<T> Part(engine::Node& parent, const std::string& name) {
    const engine::Handle<engine::Node> node = engine::Node::Create(name, &parent);
    node->AddComponent<engine::RectTransform>();
    return node->AddComponent<T>();
}

// The slot's parts are plain nodes assigned one by one, so a test that needs a further part, such
// as the scroll view, has to set it itself.
class ItemSlots : public support::ResourceFixture {
protected:
    ItemSlots() {
        // Tells the loader which bundle holds a sprite. Names other than "A" and "B" get an empty
        // result, so they have no bundle to load from.
        Loaders::AssetLoader::SetSpriteLookup([](const std::string& name) -> engine::OptionalText {
            return name == "A" ? "a.ab" : name == "B" ? "b.ab" : engine::OptionalText();
        });
        // Each bundle holds a sheet with one sprite, named like the key, and a real 2 by 2 PNG for
        // it to be cut from. "A" comes in during Settle, while "B" is held back until
        // Deliver("b.ab"), which opens the gap that the superseding tests need.
        for (const std::string name : {"A", "B"}) {
            const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
            AddBundle(name == "A" ? "a.ab" : "b.ab",
                      {{"sheet.sprite", R"({"sprites": {")" + name + R"(": {}}})"}, {"sheet.png", png}},
                      name == "A" ? Arrival::Cold : Arrival::Late);
        }
        const engine::Handle<engine::Node> node = engine::Node::Create("Slot");
        node->AddComponent<engine::RectTransform>();
        m_slot = node->AddComponent<BagGridItem>();
        m_slot->icon = &Part<engine::Image>(*node, "Icon")->GetNode();
        m_slot->qualityIcon = &Part<engine::Image>(*node, "Quality")->GetNode();
        m_slot->txtCount = &Part<engine::Text>(*node, "Count")->GetNode();
        m_slot->lockPanel = &Part<engine::Image>(*node, "Lock")->GetNode();
        m_slot->prefixIcon = &Part<engine::Image>(*node, "Prefix")->GetNode();
    }

    // Sums up the icon in one word. An inactive node gives "hidden" even if it still carries a
    // sprite, and an active one without a sprite gives "none", so tests that care about a leftover
    // sprite must look at the image as well.
    std::string Shown() const {
        const engine::Shared<engine::Sprite>& sprite =
            m_slot->icon->GetComponent<engine::Image>()->OverrideSprite();
        return m_slot->icon->ActiveSelf() ? (sprite ? sprite->Name() : "none") : "hidden";
    }

    engine::Handle<BagGridItem> m_slot;
};

// The rule is that the last call wins, whatever order the loads finish in.
TEST_F(ItemSlots, ClearingSupersedesAnIconStillLoading) {
    m_slot->SetIcon("A");
    Settle();
    EXPECT_EQ(Shown(), "A");

    m_slot->SetIcon("B");
    // The slot is cleared while "B" is still held back. If the load were not superseded,
    // delivering the bundle would bring the icon back on a slot that is meant to be empty.
    m_slot->ClearItem();
    Settle();
    Deliver("b.ab");
    Settle();
    EXPECT_EQ(Shown(), "hidden");

    // By now the bundle of "B" has been delivered, so this repeats the race with a load that has
    // nothing left to wait for.
    m_slot->SetIcon("B");
    m_slot->SetIcon("");
    Settle();
    EXPECT_EQ(Shown(), "hidden");
    // Shown would say "hidden" with the sprite still set, hence the separate check that the sprite
    // is gone too.
    EXPECT_FALSE(m_slot->icon->GetComponent<engine::Image>()->OverrideSprite());
}

// SlotItemBase has two ways to set an icon, and each must drop its own pending load when given no
// name. The icon sits inside the frame here, so hiding the frame hides the icon with it.
TEST_F(ItemSlots, EmptyingAnOlderSlotSupersedesItsLoadsToo) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Old");
    node->AddComponent<engine::RectTransform>();
    const engine::Handle<SlotItemBase> old = node->AddComponent<SlotItemBase>();
    const engine::Handle<engine::Image> frame = Part<engine::Image>(*node, "Frame");
    const engine::Handle<engine::Image> icon = Part<engine::Image>(frame->GetNode(), "Icon");
    old->qualityIcon = &frame->GetNode();
    old->icon = &icon->GetNode();
    old->SetIcon("B");
    old->SetIcon(std::nullopt);
    old->SetIconNoQuality("B");
    old->SetIconNoQuality(std::nullopt);
    Settle();
    Deliver("b.ab");
    Settle();
    EXPECT_FALSE(icon->OverrideSprite());
    EXPECT_FALSE(frame->OverrideSprite());
    EXPECT_FALSE(frame->GetNode().ActiveSelf());

    // After being emptied twice the slot must still be usable: a new name brings back both the
    // sprite and the frame.
    old->SetIcon("A");
    Settle();
    EXPECT_TRUE(icon->OverrideSprite());
    EXPECT_TRUE(frame->GetNode().ActiveSelf());
}

TEST_F(ItemSlots, CountsFramesAndMarks) {
    const engine::Handle<engine::Text> count = m_slot->txtCount->GetComponent<engine::Text>();
    // The qualified name calls the base class version directly, bypassing an override in
    // BagGridItem. A count of 1 is not worth a label and hides it; 2 shows "2".
    m_slot->CSGUISlotItemBase::SetItemCount(1);
    EXPECT_FALSE(count->GetNode().ActiveSelf());
    m_slot->CSGUISlotItemBase::SetItemCount(2);
    EXPECT_TRUE(count->GetNode().ActiveSelf());
    EXPECT_EQ(count->GetText(), "2");

    m_slot->SetIconQuality(-1);
    EXPECT_FALSE(m_slot->qualityIcon->ActiveSelf());
    // The frame is switched on by hand because the call with -1 has just hidden it. Only then does
    // the check after SetIconQuality(3) show that a failing call does not hide it.
    m_slot->qualityIcon->SetActive(true);
    support::LogCapture log;
    m_slot->SetIconQuality(3);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(m_slot->qualityIcon->ActiveSelf());

    m_slot->SetIconPrefix(2);
    EXPECT_TRUE(m_slot->prefixIcon->ActiveSelf());
    m_slot->SetIconPrefix(0);
    EXPECT_FALSE(m_slot->prefixIcon->ActiveSelf());

    m_slot->itemId = 5;
    m_slot->index = 4;
    m_slot->SetIsLock(true);
    // Clearing resets what the slot holds but not what the slot is: itemId goes back to -1, while
    // the index and the lock stay.
    m_slot->ClearItem();
    EXPECT_EQ(m_slot->itemId, -1);
    EXPECT_EQ(m_slot->index, 4);
    EXPECT_TRUE(m_slot->lockPanel->ActiveSelf());

    // The error from the quality check is still in the log and would break the exact match below,
    // which includes the trailing space.
    log.Clear();
    m_slot->SetIconGray(true);
    EXPECT_THAT(log.Errors(), ElementsAre("unable "));
}

// The three handlers write to one string, so the test checks order as well as presence. While
// scrolling, the press and the click get through and the release is dropped; the same release is
// heard once scrolling stops.
TEST_F(ItemSlots, ABagCellIgnoresOnlyReleasesWhileItsBagScrolls) {
    m_slot->scrollView = engine::Node::Create("Bag")->AddComponent<BagScrollView>();
    m_slot->scrollView->isScrolling = true;
    std::string heard;
    m_slot->SetClickDownEvent([&heard](int, int, engine::Handle<CSGUISlotItemBase>) { heard += "down "; });
    m_slot->SetClickUpEvent([&heard](int, int, engine::Handle<CSGUISlotItemBase>) { heard += "up "; });
    m_slot->SetClickEvent([&heard](int, int, engine::Handle<CSGUISlotItemBase>) { heard += "click "; });
    engine::EventData event;
    m_slot->OnPointerDown(event);
    m_slot->OnPointerUp(event);
    m_slot->OnPointerClick(event);
    m_slot->scrollView->isScrolling = false;
    m_slot->OnPointerUp(event);
    EXPECT_EQ(heard, "down click up ");
}

TEST_F(ItemSlots, APrefabReplacesAListedChildBesideTheIcon) {
    const engine::Handle<engine::Node> old = engine::Node::Create("Old", &m_slot->GetNode());
    m_slot->ChildTransformArray = {&m_slot->icon->GetTransform(), &old->GetTransform()};
    const engine::Handle<engine::Node> prefab = engine::Node::CreateDormant("Mark");
    // Index 2 is one past the two listed entries. The call must throw before it touches anything,
    // so the old child is still alive afterwards.
    EXPECT_THROW(m_slot->InstantiatePrefab(prefab, 2, 0), std::exception);
    EXPECT_TRUE(old);

    m_slot->InstantiatePrefab(prefab, 1, 1);
    EXPECT_FALSE(old);
    const engine::Node& copy = m_slot->ChildTransformArray[1]->GetNode();
    EXPECT_EQ(copy.Name(), "Mark(Clone)");
    EXPECT_EQ(copy.Parent(), m_slot->icon->Parent());
    // The copy goes right behind the icon and does not take over the old child's place. The icon
    // was made first and has index 0, the old child came after five parts at index 5, and the copy
    // ends up at 1.
    EXPECT_EQ(copy.SiblingIndex(), m_slot->icon->SiblingIndex() + 1);

    // With no prefab the listed child is removed and its entry stays in the array, empty, so the
    // positions of other entries do not shift.
    m_slot->InstantiatePrefab(nullptr, 1, 0);
    EXPECT_FALSE(m_slot->ChildTransformArray[1]);
}

TEST_F(ItemSlots, AClickerRaisesOnlyItsEvent) {
    const engine::Handle<CSGUISlotItemClicker> clicker =
        engine::Node::Create("Clicker")->AddComponent<CSGUISlotItemClicker>();
    std::string heard;
    // The handler is set only to prove that it stays silent: the clicker answers a click through
    // OnClickEvent alone.
    clicker->SetClickEvent([&heard](int, int, engine::Handle<CSGUISlotItemBase>) { heard += "handler "; });
    clicker->OnClickEvent.Add([&heard] { heard += "event "; });
    engine::EventData event;
    clicker->OnPointerClick(event);
    EXPECT_EQ(heard, "event ");
}

TEST_F(ItemSlots, TeamGridPlacesItsAddPanelBelowTheLastRow) {
    const engine::Handle<engine::Node> root = engine::Node::Create("Team");
    const engine::Handle<TeamSlotView> team = root->AddComponent<TeamSlotView>();
    team->slotItem = engine::Node::CreateDormant("Cell");
    team->content = engine::Node::Create("Content", root);
    team->AddPanel = &engine::Node::Create("Add", root)->GetTransform();
    team->CreateGrids(2, 3);
    std::vector<engine::Vector3> places;
    for (const engine::Handle<engine::Node>& cell : team->gridList) {
        places.push_back(cell->GetTransform().LocalPosition());
    }
    // Cells start at (3, -3) and are 104 apart, so the columns are at 3, 107 and 211 and the
    // second row is at -107. The list runs row by row, with y going down.
    EXPECT_THAT(places, ElementsAre(engine::Vector3(3, -3, 0), engine::Vector3(107, -3, 0),
                                    engine::Vector3(211, -3, 0), engine::Vector3(3, -107, 0),
                                    engine::Vector3(107, -107, 0), engine::Vector3(211, -107, 0)));
    // The panel takes the first place of the row after the last one: with two rows that is -(3 + 2
    // * 104) = -211.
    EXPECT_EQ(team->AddPanel->LocalPosition(), engine::Vector3(3, -211, 0));
    // An index past the end gives an empty handle, but a negative one throws.
    EXPECT_FALSE(team->GetGrid(6));
    EXPECT_THROW(team->GetGrid(-1), std::exception);

    // An inactive cell is treated differently on removal: it is detached from its parent but not
    // destroyed. The frame that follows gives a delayed destruction the chance to happen before
    // the check.
    const engine::Handle<engine::Node> hidden = team->gridList[0];
    hidden->SetActive(false);
    team->ReMoveAllGrids();
    support::RunFrames(1);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(hidden->Parent());
    EXPECT_FALSE(places.empty() ? nullptr : team->GetGrid(0));
    // With no rows left the panel returns to the very first place, where cell 0 used to be.
    EXPECT_EQ(team->AddPanel->LocalPosition(), engine::Vector3(3, -3, 0));
    EXPECT_TRUE(team->AddPanel->GetNode().ActiveSelf());

    // Sizes come from the template and the scripts: huge ones wrap, and no columns means no rows to walk.
    team->itemWidth = std::numeric_limits<int>::max();
    team->itemHeight = std::numeric_limits<int>::max();
    team->CreateGrids(2, 2);
    EXPECT_EQ(team->gridList.size(), 4U);
    team->ReMoveAllGrids();
    team->CreateGrids(std::numeric_limits<int>::max(), -1);
    EXPECT_TRUE(team->gridList.empty());
}

TEST_F(ItemSlots, ItemIconShowsCountsAndReportsItsId) {
    const engine::Handle<engine::Node> node = engine::Node::Create("ItemIcon");
    node->AddComponent<engine::RectTransform>();
    const engine::Handle<ItemIcon> icon = node->AddComponent<ItemIcon>();
    icon->mNum = Part<engine::Text>(*node, "Num");
    icon->mMidNum = Part<engine::Text>(*node, "Mid");
    icon->mLockObj = &Part<engine::Image>(*node, "Lock")->GetNode();
    struct Case {
        int num;
        bool show;
        bool shown;
    };
    // A count above 1 shows by itself. The flag also brings out 0 and 1, but a negative count
    // stays hidden even with the flag.
    for (const Case& c : {Case{1, false, false}, Case{2, false, true}, Case{1, true, true},
                          Case{0, true, true}, Case{-1, true, false}}) {
        icon->SetNum(c.num, c.show);
        EXPECT_EQ(icon->mNum->GetNode().ActiveSelf(), c.shown) << c.num << " " << c.show;
    }
    icon->SetLimit(3, 5);
    EXPECT_EQ(icon->mMidNum->GetText(), "<color=#ff0000ff>3</color>/5");
    // Reaching the limit exactly already counts as enough, so 5 of 5 is green while 3 of 5 is red.
    icon->SetLimit(5, 5);
    EXPECT_EQ(icon->mMidNum->GetText(), "<color=#00ff00ff>5</color>/5");

    icon->mBid = 77;
    std::vector<int> heard;
    icon->SetCallBack([&heard](int id) { heard.push_back(id); });
    // A second callback replaces the first and reuses the same TouchEvent. With both still
    // connected, one click would record 77 and -77.
    icon->SetCallBack([&heard](int id) { heard.push_back(-id); });
    EXPECT_EQ(node->GetComponents<TouchEvent>().size(), 1u);
    node->GetComponent<TouchEvent>()->ClickInvoke();
    EXPECT_THAT(heard, ElementsAre(-77));

    icon->SetLockIcon(false);
    // It is the node carrying the ItemIcon that goes inactive here, not just mLockObj.
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(ItemSlots, RewardPanelCopiesTheTemplateOfTheKind) {
    const engine::Handle<CSGUISlotItemPannel> panel =
        engine::Node::Create("Rewards")->AddComponent<CSGUISlotItemPannel>();
    // Without templates the call returns an empty handle instead of failing, so a panel that is
    // not set up yet can be asked.
    EXPECT_FALSE(panel->AddItemMoney(100, 2, 1, 1));
    panel->prefab = engine::Node::CreateDormant("Item");
    panel->prefab_Gold = engine::Node::CreateDormant("Gold");
    panel->SlotItems = &panel->GetNode();
    const engine::Handle<engine::Node> gold = panel->AddItemMoney(100, 2, 0.5f, 2);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Name(), "Gold(Clone)");
    EXPECT_EQ(gold->GetTransform().LocalScale(), engine::Vector3(0.5f, 2, 1));
    // The second argument picks the template. Kind 2 has one, prefab_Gold, and kind 1 has none
    // here; the general item template does not step in for it.
    EXPECT_FALSE(panel->AddItemMoney(100, 1, 1, 1));
}

}  // namespace
}  // namespace CSGUI
