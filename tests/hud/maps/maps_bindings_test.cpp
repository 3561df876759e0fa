#include "hud/attributes/buff_icon_lists.h"
#include "hud/maps/area_map_container.h"
#include "map_fixture.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

/// What the scripts reach: the area map and its items, the single item on any object, and the buff lists.
class MapBindings : public MapFixture {};

TEST_F(MapBindings, TheScriptsFillTheAreaMapItemByItemAndHearItsItemsClicks) {
    const engine::Handle<UIAreaMapContainer> map = MakeMap<UIAreaMapContainer>();
    const engine::Handle<UIAreaMapItem> gate = Item("{}");
    SetGlobal("map", map);
    SetGlobal("gate", &gate->GetNode());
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
    EXPECT_EQ(Eval<std::string>("table.concat(heard, ', ')"), "click 2 0, fly 7 8");
    ASSERT_THAT(map->Items(), testing::SizeIs(1));
    EXPECT_FALSE(gate->SignTrans()->GetNode().ActiveSelf());
    EXPECT_EQ(map->mapId, 3);
    EXPECT_FLOAT_EQ(map->GetTransform().LocalEulerAngles().z, 90);
    EXPECT_EQ(Eval<engine::Vector2>("UIHelper.CSGUI_GetSingleItem(gate).MapPos"), engine::Vector2(0, 0));
}

TEST_F(MapBindings, ABuffListTakesAScriptFunctionForItsClicks) {
    const engine::Handle<ActiverBuffMinList> list =
        engine::Node::Create("list")->AddComponent<ActiverBuffMinList>();
    SetGlobal("list", list);
    RunLua(R"lua(list.Buff_IconPath = "buff_" list:SetTarget(5, function(id, time, count) end))lua");
    EXPECT_EQ(list->m_handle, 5);
    EXPECT_TRUE(list->m_buffClick);
    EXPECT_EQ(list->Buff_IconPath, "buff_");
    RunLua("list:Clear()");
    EXPECT_EQ(list->m_handle, 0);
    EXPECT_FALSE(list->m_buffClick);
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
