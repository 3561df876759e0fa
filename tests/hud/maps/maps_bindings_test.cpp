/*
 * Drives the maps' items, the area map and the buff lists from Lua, to show that the names scripts
 * use reach the C++ objects. A test puts an object into a Lua global, runs a script on it and then
 * checks the C++ side, or evaluates a Lua expression to check the way back. Plain fields go
 * through tables of support::Field cases that are run against the global "subject", which
 * therefore has to be set first. Script functions are handed over as callbacks and note what they
 * hear in Lua globals, which are read afterwards.
 */
#include "engine/render/view/camera.h"
#include "hud/attributes/buff_icon_lists.h"
#include "hud/maps/area_map_container.h"
#include "map_fixture.h"
#include "support/engine/lua_fields.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

/// What the scripts reach: the area map and its items, the single item on any object, and the buff lists.
class MapBindings : public MapFixture {};

TEST_F(MapBindings, TheScriptsFillTheAreaMapItemByItemAndHearItsItemsClicks) {
    const engine::Handle<UIAreaMapContainer> map = MakeMap<UIAreaMapContainer>();
    const engine::Handle<UIAreaMapItem> gate = Item("{}");
    SetGlobal("map", map);
    SetGlobal("gate", &gate->GetNode());
    // The global gate is a node, so the script first asks GetSingleItem for its component, while
    // AddMapItem takes the node itself. The data goes in before AddMapItem, so the item already
    // has type 3 when ShowOrHideSignByType(3, false) picks the signs to hide.
    RunLua(R"lua(heard = {}
        local item = UIHelper.CSGUI_GetSingleItem(gate)
        item:SetItemData({_item_type = 3, _name = "Gate", pos = map.offset})
        item:SetGroupIndex(2)
        item:SetBtnClickEvent(function(self, index, group) heard[#heard + 1] = "click " .. index .. " " .. group end)
        item:SetFlyBtnClickEvent(function(x, y) heard[#heard + 1] = "fly " .. x .. " " .. y end)
        item:SetMapPos(7, 8)
        map.mapRot = 90
        map:InitMapView(3, "Vale", nil)
        map:AddMapItem(gate)
        map:ShowOrHideSignByType(3, false)
        item:OnBtnClick()
        item:OnFlyBtnClick())lua");
    // Index 2 comes from SetGroupIndex, and the group is 0 because the script sets none. The fly
    // callback hears the 7 and 8 given to SetMapPos.
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ', ')"), "click 2 0, fly 7 8");
    ASSERT_THAT(map->Items(), testing::SizeIs(1));
    // The item has a sign here without any call to SetSignTrans, because AddMapItem provided one.
    EXPECT_FALSE(gate->SignTrans()->GetNode().ActiveSelf());
    EXPECT_EQ(map->mapId, 3);
    EXPECT_FLOAT_EQ(map->GetTransform().LocalEulerAngles().z, 90);
    // MapPos holds the position from the pos key, here the map's offset. It is separate from the
    // whole numbers of SetMapPos, so it still reads (0, 0) after SetMapPos(7, 8).
    EXPECT_EQ(Eval<engine::Vector2>("UIHelper.CSGUI_GetSingleItem(gate).MapPos"), engine::Vector2(0, 0));
}

TEST_F(MapBindings, ABuffListTakesAScriptFunctionForItsClicks) {
    const engine::Handle<ActiverBuffMinList> list =
        engine::Node::Create("list")->AddComponent<ActiverBuffMinList>();
    SetGlobal("list", list);
    // The function is only stored here, not called, so m_buffClick is checked for holding
    // something rather than for what it does.
    RunLua(R"lua(list.Buff_IconPath = "buff_" list:SetTarget(5, function(id, time, count) end))lua");
    EXPECT_EQ(list->m_handle, 5);
    EXPECT_TRUE(list->m_buffClick);
    EXPECT_EQ(list->Buff_IconPath, "buff_");
    // Clear undoes SetTarget on both counts: the handle goes back to 0 and the script's function
    // is dropped, while the icon path is not checked again.
    RunLua("list:Clear()");
    EXPECT_EQ(list->m_handle, 0);
    EXPECT_FALSE(list->m_buffClick);
}

TEST_F(MapBindings, TheScriptsGiveTheBuffListsTheirRowAndGrid) {
    const engine::Handle<ActiverBuffMinList> icons =
        engine::Node::Create("icons")->AddComponent<ActiverBuffMinList>();
    const engine::Handle<BuffItemShowList> rows =
        engine::Node::Create("rows")->AddComponent<BuffItemShowList>();
    const engine::Handle<engine::Node> parts = Rect("parts", {}, {10, 10});
    ActiverBuffMinList& icon_list = *icons;
    BuffItemShowList& row_list = *rows;
    // Both lists have a field named m_GridRoot, but here it holds a Transform and in the row list
    // a RectTransform, so each list needs its own cases with a value of the right type.
    const std::vector<support::FieldCase> icon_fields = {
        support::Field("m_IteamPrefab", icon_list, &ActiverBuffMinList::m_IteamPrefab,
                       Rect("icon", parts, {5, 5})),
        support::Field("m_GridRoot", icon_list, &ActiverBuffMinList::m_GridRoot,
                       engine::Handle<engine::Transform>(&Rect("icon grid", parts, {5, 5})->GetTransform())),
    };
    SetGlobal("subject", icons);
    support::ExpectFieldsSetFromLua(*this, icon_fields);
    const std::vector<support::FieldCase> row_fields = {
        support::Field("m_IteamPrefab", row_list, &BuffItemShowList::m_IteamPrefab,
                       Rect("row", parts, {5, 5})),
        support::Field("m_GridRoot", row_list, &BuffItemShowList::m_GridRoot,
                       engine::RectTransform::Of(*Rect("row grid", parts, {5, 5}))),
    };
    // The global has to move to the second list before its cases run, because the helper is given
    // the fixture and the cases but not the object a script should write to.
    SetGlobal("subject", rows);
    support::ExpectFieldsSetFromLua(*this, row_fields);
}

TEST_F(MapBindings, TheScriptsSetEveryPartAndSettingOfTheAreaMap) {
    // MakeMap has already filled the container, the prefabs, the signs and the icons, so for those
    // fields the scripts replace an existing value and do not merely fill an empty one.
    const engine::Handle<UIAreaMapContainer> map = MakeMap<UIAreaMapContainer>();
    const engine::Handle<engine::Node> parts = Rect("parts", {}, {10, 10});
    // Each call makes a new node under parts, so no two fields are handed the same object and a
    // mix-up between them can be noticed.
    const auto rect = [&](const char* name) { return engine::RectTransform::Of(*Rect(name, parts, {5, 5})); };
    const auto text = [&](const char* name) {
        return Rect(name, parts, {5, 5})->AddComponent<engine::Text>();
    };
    UIAreaMapContainer& area = *map;
    // Fields of the same type get different values for the same reason: mapRot is 30 and rotOffset
    // 45, rate is (2, 3) and offset (-4, 5). The icon list shrinks from fourteen entries to icon3
    // followed by icon1, against their usual order, so that both length and order matter.
    const std::vector<support::FieldCase> fields = {
        support::Field("isDebug", area, &UIAreaMapContainer::isDebug, false),
        support::Field("Test", area, &UIAreaMapContainer::Test, true),
        support::Field("rate", area, &UIAreaMapContainer::rate, {2, 3}),
        support::Field("offset", area, &UIAreaMapContainer::offset, {-4, 5}),
        support::Field("mapRot", area, &UIAreaMapContainer::mapRot, 30),
        support::Field("rotOffset", area, &UIAreaMapContainer::rotOffset, 45),
        support::Field("roadPointLen", area, &UIAreaMapContainer::roadPointLen, 2.5f),
        support::Field("mapImg", area, &UIAreaMapContainer::mapImg,
                       Rect("image", parts, {5, 5})->AddComponent<engine::Image>()),
        support::Field("mapContainer", area, &UIAreaMapContainer::mapContainer, rect("signs")),
        support::Field("roadPointParent", area, &UIAreaMapContainer::roadPointParent,
                       engine::Handle<engine::Transform>(&Rect("dots", parts, {5, 5})->GetTransform())),
        support::Field("signPrefab", area, &UIAreaMapContainer::signPrefab, Rect("sign", parts, {5, 5})),
        support::Field("RoadPointPrefab", area, &UIAreaMapContainer::RoadPointPrefab,
                       Rect("dot", parts, {5, 5})),
        support::Field("myPlayerSign", area, &UIAreaMapContainer::myPlayerSign, rect("me")),
        support::Field("flagSign", area, &UIAreaMapContainer::flagSign, rect("flag")),
        support::Field("flyBtn_tran", area, &UIAreaMapContainer::flyBtn_tran, rect("fly")),
        support::Field("NoMove_tran", area, &UIAreaMapContainer::NoMove_tran, rect("no move")),
        support::Field("map_Name_Txt", area, &UIAreaMapContainer::map_Name_Txt, text("name")),
        support::Field("player_pos_Txt", area, &UIAreaMapContainer::player_pos_Txt, text("position")),
        support::Field("flyNum_Txt", area, &UIAreaMapContainer::flyNum_Txt, text("flights")),
        support::Field("UICamera", area, &UIAreaMapContainer::UICamera,
                       engine::Node::Create("camera")->AddComponent<engine::Camera>()),
        support::ListField("transfer_ActiveList", area, &UIAreaMapContainer::transfer_ActiveList,
                           {Rect("gate", parts, {5, 5})}),
        support::ListField("godevil_List", area, &UIAreaMapContainer::godevil_List,
                           {Rect("good", parts, {5, 5}), Rect("evil", parts, {5, 5})}),
        support::ListField("iconList", area, &UIAreaMapContainer::iconList, {icons[3], icons[1]}),
    };
    SetGlobal("subject", map);
    support::ExpectFieldsSetFromLua(*this, fields);
}

TEST_F(MapBindings, TheScriptsShowTransfersRecolourAreasAndWalkFromTheAreaMap) {
    // The fly button is set in the prepare step, while the map is still inactive, because MakeMap
    // does not wire one and the walk below has to place it.
    const engine::Handle<UIAreaMapContainer> map = MakeMap<UIAreaMapContainer>([](UIAreaMapContainer& area) {
        area.flyBtn_tran = engine::RectTransform::Of(*Rect("fly", &area.GetNode(), {10, 10}));
    });
    // The first two items differ only in their transfer id, which tells calls for one transfer
    // from calls for all of them. The third is reached through its area id.
    const auto gate = Item(R"({_item_type = 1, _transfer_type = 3, _transfer_id = 55})");
    const auto other = Item(R"({_item_type = 1, _transfer_type = 3, _transfer_id = 56})");
    const auto area = Item(R"({_item_type = 5, _area_id = 7})");
    // Adding an item gives it the sign that the checks below read, so this has to come before any
    // call that shows, hides or recolours.
    for (const auto& item : {gate, other, area}) {
        map->AddMapItem(&item->GetNode());
    }
    const auto shown = [](const engine::Handle<UIAreaMapItem>& item) {
        return item->SignTrans()->GetNode().ActiveSelf();
    };
    SetGlobal("map", map);
    // Showing one transfer also hides the others: 55 stays visible and 56 goes.
    RunLua("map:ShowOneActiveTransfer(55)");
    EXPECT_EQ(std::pair(shown(gate), shown(other)), std::pair(true, false));
    // Everything is shown again first, so that hiding 55 can be seen to leave 56 alone.
    RunLua("map:ShowAllActiveTransfer()  map:HideOneActiveTransfer(55)");
    EXPECT_EQ(std::pair(shown(gate), shown(other)), std::pair(false, true));
    RunLua("map:HideAllActiveTransfer()");
    EXPECT_EQ(std::pair(shown(gate), shown(other)), std::pair(false, false));

    // The area is found by its id 7, and the value 2 puts icon12 on its sign, the entry at index
    // 12 of the fixture's icon list.
    RunLua("map:GodevilChange(7, 2)");
    EXPECT_EQ(SignSprite(area->SignTrans()->GetNode()), "icon12");

    // Plain tables with x and y stand in for vectors. The walk request carries the point as given,
    // with z filled in as 0, while the fly button is placed in map units: with a rate of 2, the
    // point (3, 4) lands at (6, 8).
    RunLua("map.rate = {x = 2, y = 2}  map:LuaCall_WalkPath({x = 3, y = 4})");
    EXPECT_EQ(Walks(), "3.00,4.00,0.00");
    EXPECT_THAT(map->flyBtn_tran->AnchoredPosition(), Near2(6, 8));

    // A spacing of 1 on a straight path 6 long leaves room for dots between its ends.
    map->roadPointLen = 1;
    WalkAlong({{0, 0, 0}, {0, 0, 6}});
    map->DrawPath();
    // Without this the check after ClearPath would also pass if no dot had ever been drawn. Dots
    // counts active nodes only, so ClearPath may hide its dots or remove them.
    ASSERT_FALSE(Dots(*map).empty());
    RunLua("map:ClearPath()");
    EXPECT_THAT(Dots(*map), testing::IsEmpty());
}

TEST_F(MapBindings, TheScriptsFillAMapItemsPartsAndReadItsIdentity) {
    // The name carries the number that the identity calls below read, so it is part of the test
    // data and not just a label.
    const engine::Handle<engine::Node> node = Rect("item_31", {}, {50, 50});
    const engine::Handle<UIWorldMapItem> item = node->AddComponent<UIWorldMapItem>();
    const auto text = [&](const char* name) {
        return Rect(name, node, {5, 5})->AddComponent<engine::Text>();
    };
    // One object is seen through two references, so that the fields of SingleItem and those of
    // UIWorldMapItem are each paired with a member pointer of their own class. Scripts reach both
    // sets through the same subject.
    SingleItem& single = *item;
    UIWorldMapItem& world = *item;
    const std::vector<support::FieldCase> fields = {
        support::Field("nameTxt", single, &SingleItem::nameTxt, text("name")),
        support::Field("LvTxt", single, &SingleItem::LvTxt, text("level")),
        support::Field("checkObj", single, &SingleItem::checkObj, Rect("check", node, {5, 5})),
        support::Field("lockObj", single, &SingleItem::lockObj, Rect("lock", node, {5, 5})),
        support::Field("groupIndex", single, &SingleItem::groupIndex, 4),
        support::Field("groupID", single, &SingleItem::groupID, 6),
        support::Field("mapPosX", single, &SingleItem::mapPosX, -7),
        support::Field("mapPosY", single, &SingleItem::mapPosY, 8),
        support::Field("lockTxt", world, &UIWorldMapItem::lockTxt, text("locked")),
        support::Field("spliterObj", world, &UIWorldMapItem::spliterObj, Rect("split", node, {5, 5})),
        support::Field("arrowObj", world, &UIWorldMapItem::arrowObj, Rect("arrow", node, {5, 5})),
        support::Field("arrowValue", world, &UIWorldMapItem::arrowValue, 0.5f),
        support::Field("arrowTime", world, &UIWorldMapItem::arrowTime, 1.5f),
    };
    SetGlobal("subject", item);
    support::ExpectFieldsSetFromLua(*this, fields);

    // The calls build on the parts the field cases have just put in place; the texts and objects
    // checked below are those. SetGroupID also replaces the 6 from the cases with 9.
    RunLua(R"lua(
        subject:SetName("Smith")
        subject:SetLv("12")
        subject:EnabelCheckObj(false)
        subject:EnabelLockObj(false)
        subject:SetGroupID(9))lua");
    EXPECT_EQ(item->nameTxt->GetText(), "Smith");
    EXPECT_EQ(item->LvTxt->GetText(), "12");
    EXPECT_FALSE(item->checkObj->ActiveSelf());
    EXPECT_FALSE(item->lockObj->ActiveSelf());
    EXPECT_EQ(item->groupID, 9);
    // The check object was hidden just before, so this shows that the switch works both ways.
    RunLua("subject:EnabelCheckObj(true)");
    EXPECT_TRUE(item->checkObj->ActiveSelf());
    EXPECT_EQ(Eval<int>("subject:GetIdentitySplit()"), 31);
    // The name "item_31" is no number as a whole and would give 0 if GetIdentity were asked first.
    // Here it returns the 31 that the split reading stored, so the order of these two lines
    // matters.
    EXPECT_EQ(Eval<int>("subject:GetIdentity()"), 31) << "kept from the first reading";

    // A bare Lua function is wrapped in the delegate type before it is assigned to the field,
    // unlike SetBtnClickEvent, which takes the function directly.
    RunLua(R"lua(heard = ""
        subject._OnBtnClickDelegate = SingleItem.OnBtnClickDelegate(function(self, index, group)
            heard = index .. " " .. group
        end)
        subject:OnBtnClick())lua");
    // The 4 is the groupIndex left by the field cases and the 9 is from SetGroupID.
    EXPECT_EQ(Eval<std::string>("heard"), "4 9");
    EXPECT_TRUE(Eval<bool>("subject._OnBtnClickDelegate ~= nil"));
}

// A script gives an area item its kick mark and its fly callback as a delegate value, which the item's fly
// button then calls with the item's place on the map.
TEST_F(MapBindings, TheScriptsGiveAnAreaItemItsFlyCallbackAndKickMark) {
    const engine::Handle<UIAreaMapItem> item = Item("{}");
    item->mapPosX = 4;
    item->mapPosY = -6;
    SetGlobal("item", item);
    SetGlobal("kicks", Rect("kicks", &item->GetNode(), {5, 5}));
    // The script checks itself with assert: both fields read as nil before they are set, and
    // afterwards flyKicks compares equal to the very node that was assigned.
    RunLua(R"lua(
        assert(item.flyKicks == nil and item._OnFlyBtnClickDelegate == nil)
        item.flyKicks = kicks
        item._OnFlyBtnClickDelegate = UIAreaMapItem.OnFlyBtnClickDelegate(function(x, y) flown = x .. " " .. y end)
        assert(item.flyKicks == kicks and item._OnFlyBtnClickDelegate ~= nil))lua");
    EXPECT_EQ(item->flyKicks, Eval<engine::Handle<engine::Node>>("kicks"));
    item->OnFlyBtnClick();
    // The place comes from mapPosX and mapPosY, set directly on the item above, and the negative
    // value keeps its sign.
    EXPECT_EQ(Eval<std::string>("flown"), "4 -6");
}

// A world map item shows its name and its lock from a script, and bobs its arrow while shown.
TEST_F(MapBindings, TheScriptsNameAWorldMapItemAndShowItsArrow) {
    const engine::Handle<engine::Node> node = Rect("item_5", {}, {50, 50});
    const engine::Handle<UIWorldMapItem> item = node->AddComponent<UIWorldMapItem>();
    item->nameTxt = Rect("name", node, {5, 5})->AddComponent<engine::Text>();
    item->lockTxt = Rect("locked", node, {5, 5})->AddComponent<engine::Text>();
    item->spliterObj = Rect("split", node, {5, 5});
    item->arrowObj = Rect("arrow", node, {5, 5});
    // A lift of 10 in half a second is large enough to be told clearly from the resting height.
    item->arrowValue = 10;
    item->arrowTime = 0.5f;
    SetGlobal("item", item);
    RunLua(R"(item:UpdateView("Vale", "Level 20"))");
    EXPECT_EQ(item->nameTxt->GetText(), "Vale");
    EXPECT_EQ(item->lockTxt->GetText(), "Level 20");
    EXPECT_TRUE(item->spliterObj->ActiveSelf());
    // A nil lock reaches UpdateView as no lock at all, which empties the text left by the first
    // call and hides the splitter.
    RunLua(R"(item:UpdateView("Dale", nil))");
    EXPECT_EQ(item->nameTxt->GetText(), "Dale");
    EXPECT_EQ(item->lockTxt->GetText(), "");
    EXPECT_FALSE(item->spliterObj->ActiveSelf());

    // The resting height is read before the arrow is first shown, because from then on the tween
    // moves it.
    const float rest = item->arrowObj->GetTransform().LocalPosition().y;
    RunLua("item:ShowArrowObj(true)");
    EXPECT_TRUE(item->arrowObj->ActiveSelf());
    // One upward leg lasts arrowTime, so after 0.5 seconds the arrow is at its peak, arrowValue
    // above rest. The tolerance allows for the time being added up frame by frame.
    support::RunFor(0.5);
    EXPECT_NEAR(item->arrowObj->GetTransform().LocalPosition().y, rest + 10, 1e-3f);
    RunLua("item:ShowArrowObj(false)");
    EXPECT_FALSE(item->arrowObj->ActiveSelf());
    // Hiding the arrow at its peak brings it back to rest at once, so the next show starts from
    // the same height.
    EXPECT_FLOAT_EQ(item->arrowObj->GetTransform().LocalPosition().y, rest);
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
