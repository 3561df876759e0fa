/*
 * Exercises the map items on their own, outside a map container: the number read from a node's
 * name, texts and click callbacks, icons, script data and the bobbing arrow. A test builds its
 * item in code, wires only the parts it needs and then looks at what the item did to them. Area
 * items get their data from a Lua table through the fixture's Item, while world map items are
 * driven by direct calls. Where a sprite load or a tween is involved, Settle or RunFrames has to
 * run before the result is checked.
 */
#include "hud/maps/map_items.h"

#include "engine/tween/tweens.h"
#include "map_fixture.h"
#include "support/engine/frames.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

class MapItems : public MapFixture {};

TEST_F(MapItems, AnItemsIdentityIsItsNameParsedOnceAndCached) {
    const engine::Handle<SingleItem> item = engine::Node::Create("1005")->AddComponent<SingleItem>();
    EXPECT_EQ(item->GetIdentity(), 1005);
    // Renaming after the first read leaves 1005 in place, so a node needs its final name before
    // its identity is first asked for.
    item->GetNode().SetName("2000");
    EXPECT_EQ(item->GetIdentity(), 1005);

    // The whole reading takes the full name as one number, the split reading takes the number
    // after an underscore, and a name that does not fit gives 0 instead of an error. So "item_12"
    // reads 0 whole and 12 split, "a_b_3" with its two underscores reads 0 split, and "7" is found
    // only by the whole reading.
    struct Case {
        const char* name;
        int whole;
        int split;
    };
    for (const Case& each :
         {Case{"npc", 0, 0}, Case{"item_12", 0, 12}, Case{"a_b_3", 0, 0}, Case{"7", 7, 0}}) {
        const auto plain = engine::Node::Create(each.name)->AddComponent<SingleItem>();
        EXPECT_EQ(plain->GetIdentity(), each.whole) << each.name;
        EXPECT_EQ(plain->GetIdentity(), each.whole) << each.name << ", asked again";
        // A fresh node keeps the two readings apart, because an item can answer GetIdentity with a
        // number that GetIdentitySplit found earlier.
        const auto split = engine::Node::Create(each.name)->AddComponent<SingleItem>();
        EXPECT_EQ(split->GetIdentitySplit(), each.split) << each.name;
    }
}

TEST_F(MapItems, MissingPartsAreLeftAloneAndCallbacksHearTheItemsPlace) {
    const engine::Handle<SingleItem> item = engine::Node::Create("item")->AddComponent<SingleItem>();
    // Only the level text is wired, so the other setters below meet null parts and the first click
    // has no listener; none of that may keep the level from being set.
    item->LvTxt = Rect("level", &item->GetNode(), {10, 10})->AddComponent<engine::Text>();
    item->SetName("Smith");
    item->SetLv("12");
    item->EnabelCheckObj(true);
    item->SetIconGray(true);
    item->SetIcon("icon_1");
    item->OnBtnClick();
    EXPECT_EQ(item->LvTxt->GetText(), "12");

    std::vector<std::string> heard;
    item->SetGroupIndex(3);
    item->SetGroupID(8);
    item->SetBtnClickEvent([&heard](engine::Handle<SingleItem> self, int index, int group) {
        heard.push_back(self->GetNode().Name() + " " + std::to_string(index) + " " + std::to_string(group));
    });
    item->OnBtnClick();
    // There is one entry, not two: the click made before the callback was set is not replayed.
    EXPECT_THAT(heard, testing::ElementsAre("item 3 8"));

    const engine::Handle<UIAreaMapItem> area = Item("{}");
    area->SetMapPos(4, 5);
    area->OnFlyBtnClick();
    area->SetFlyBtnClickEvent(
        [&heard](int x, int y) { heard.push_back(std::to_string(x) + "," + std::to_string(y)); });
    area->OnFlyBtnClick();
    EXPECT_THAT(heard, testing::ElementsAre("item 3 8", "4,5"));
}

TEST_F(MapItems, AnIconTheScriptsAskForArrivesAsTheOverrideSpriteOfAShownImageKeepingItsSize) {
    // The bundle is registered before the script runs, so that the name "A" can be resolved when
    // SetIcon asks for it.
    AddSpriteBundle("A");
    const engine::Handle<UIAreaMapItem> item = Item("{}");
    item->icon->GetNode().SetActive(false);
    item->icon->SetEnabled(false);
    SetGlobal("subject", item);
    RunLua(R"lua(subject:SetIcon(nil)
        subject:SetIcon("A")
        subject:SetIconGray(true)
        spare = subject.icon)lua");
    Settle();
    EXPECT_TRUE(item->icon->_gray);
    EXPECT_EQ(Eval<engine::Handle<ImageEx>>("spare"), item->icon);
    ASSERT_TRUE(item->icon->OverrideSprite());
    EXPECT_EQ(item->icon->OverrideSprite()->Name(), "A");
    EXPECT_TRUE(item->icon->GetNode().ActiveSelf());
    EXPECT_TRUE(item->icon->Enabled());
    // The sprite is 2 × 2, so a size still at 10 × 10 shows that its arrival does not resize the
    // icon.
    EXPECT_EQ(engine::RectTransform::Of(item->icon->GetNode())->Size(), engine::Vector2(10, 10));
}

TEST_F(MapItems, AreaItemDataReadsScriptNumbersAsPrinted) {
    SetGlobal("spot", engine::Vector2(1.5f, -2));
    // Whole numbers may come as floats or as strings: 3.0 is read as 3 and "2" as 2, while a level
    // of 40 ends as the text "40". The key named unknown is passed over without an error.
    const engine::Handle<UIAreaMapItem> item = Item(R"({_item_type = 3.0, _icon_type = "2", _task_type = 1,
        _name = "Gate", _lv = 40, _transfer_type = 3, _transfer_id = 9, pos = spot, _area_id = 7, mapId = 12,
        name_color = "red", name_show = true, unknown = 5})");
    EXPECT_EQ(item->ItemType(), 3);
    EXPECT_EQ(item->IconType(), 2);
    EXPECT_EQ(item->TaskType(), 1);
    EXPECT_EQ(item->ItemName(), "Gate");
    EXPECT_EQ(item->ItemLv(), "40");
    EXPECT_EQ(item->TransferType(), 3);
    EXPECT_EQ(item->TransferId(), 9);
    EXPECT_EQ(item->MapPos(), engine::Vector2(1.5f, -2));
    EXPECT_EQ(item->AreaId(), 7);
    EXPECT_EQ(item->MapId(), 12);
    EXPECT_EQ(item->NameColor(), "red");
    EXPECT_TRUE(item->NameShow());
    // A fraction is refused, not rounded, and the exception passes out through Item.
    EXPECT_THROW(Item("{_item_type = 2.5}"), engine::FormatError);
}

TEST_F(MapItems, AnNpcWithATaskUnderWayIsGreyOnItsIconAndItsSign) {
    for (const auto& [data, grey] : std::vector<std::pair<std::string, bool>>{
             {"{_item_type = 1, _icon_type = 1}", true}, {"{_item_type = 2, _icon_type = 1}", false}}) {
        const engine::Handle<UIAreaMapItem> item = Item(data);
        const engine::Handle<engine::Node> sign = Rect("sign", {}, {5, 5});
        sign->AddComponent<engine::Image>();
        item->SetSignTrans(&sign->GetTransform());
        item->UpdateIcon(icons[3]);
        // A null sprite keeps the one before it, so both images still show icon3 below.
        item->UpdateIcon(nullptr);
        const engine::Image& on_sign = *sign->GetComponent<engine::Image>();
        EXPECT_EQ(item->icon->OverrideSprite()->Name(), "icon3");
        EXPECT_EQ(on_sign.GetSprite()->Name(), "icon3");
        EXPECT_EQ(item->icon->GetColor().r < 1, grey) << data;
        EXPECT_EQ(on_sign.GetColor().r < 1, grey) << data;
        // The fixture gives icon i a side of 8 + i, so icon3 measures 11 and the sign grows from 5
        // × 5 to 11 × 11.
        EXPECT_EQ(engine::RectTransform::Of(*sign)->Size(), engine::Vector2(11, 11))
            << "the sprite's own size";
        EXPECT_EQ(item->SignRectTrans().Get(), engine::RectTransform::Of(*sign));
    }
}

TEST_F(MapItems, AWorldMapItemShowsItsLockOrNone) {
    const engine::Handle<UIWorldMapItem> item = engine::Node::Create("world")->AddComponent<UIWorldMapItem>();
    item->nameTxt = Rect("name", &item->GetNode(), {10, 10})->AddComponent<engine::Text>();
    item->lockTxt = Rect("lock text", &item->GetNode(), {10, 10})->AddComponent<engine::Text>();
    item->lockObj = Rect("lock", &item->GetNode(), {10, 10});
    item->spliterObj = Rect("split", &item->GetNode(), {10, 10});
    // Starts the name off centre, so that UpdateView can be seen moving it back to (0, 0).
    engine::RectTransform::Of(item->nameTxt->GetNode())->SetAnchoredPosition({5, 5});

    item->UpdateView("Vale", std::string("Level 30"));
    EXPECT_EQ(item->nameTxt->GetText(), "Vale");
    EXPECT_EQ(item->lockTxt->GetText(), "Level 30");
    EXPECT_FALSE(item->lockObj->ActiveSelf());
    EXPECT_TRUE(item->spliterObj->ActiveSelf());
    EXPECT_EQ(Anchored(item->nameTxt->GetNode()), engine::Vector2(0, 0));
    item->UpdateView("Vale", std::nullopt);
    EXPECT_EQ(item->lockTxt->GetText(), "");
    EXPECT_FALSE(item->spliterObj->ActiveSelf());
}

TEST_F(MapItems, TheArrowBobsFromItsRestingHeightHoweverOftenItIsShownAndHidden) {
    const engine::Handle<UIWorldMapItem> item = engine::Node::Create("world")->AddComponent<UIWorldMapItem>();
    item->arrowObj = engine::Node::Create("arrow", &item->GetNode());
    item->arrowObj->GetTransform().SetLocalPosition({0, 2, 0});
    float lowest = 100;
    float highest = -100;
    // Odd rounds hide the arrow between two shows, even rounds show it three times running; then
    // seven frames of 0.05 seconds are sampled. If a show took the arrow's current height as its
    // base, the range would creep away from 2 to 2.1 over the rounds.
    for (int round = 0; round < 6; ++round) {
        item->ShowArrowObj(true);
        item->ShowArrowObj(round % 2 == 0);
        item->ShowArrowObj(true);
        for (int frame = 0; frame < 7; ++frame) {
            support::RunFrames(1, 0.05);
            const float y = item->arrowObj->GetTransform().LocalPosition().y;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
    }
    EXPECT_GE(lowest, 2 - 1e-4f);
    EXPECT_LE(highest, 2.1f + 1e-4f);
    EXPECT_GT(highest, 2.05f) << "it does bob";
    // Repeated shows must not stack tweens, since several would compete for the same height.
    EXPECT_EQ(engine::Tweens::Select({.target = &item->arrowObj->GetTransform()}).size(), 1U);

    item->ShowArrowObj(false);
    EXPECT_FALSE(item->arrowObj->ActiveSelf());
    EXPECT_FLOAT_EQ(item->arrowObj->GetTransform().LocalPosition().y, 2);
    support::RunFrames(3, 0.05);
    EXPECT_FLOAT_EQ(item->arrowObj->GetTransform().LocalPosition().y, 2)
        << "no tween runs while it is hidden";
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
