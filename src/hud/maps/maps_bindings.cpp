/*
 * Registers the map widgets with Lua: their described fields, click delegates and callable
 * methods. Calls about point-line maps go through the general widget class, which finds the map by
 * child index. The area map and the list entries are registered as classes of their own, with the
 * two specialised entries building on the single item.
 */
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "hud/maps/area_map_container.h"
#include "hud/maps/map_items.h"
#include "hud/maps/point_line_map.h"
#include "script/calls/data_prop.h"
#include "ui/core/child_setters.h"
#include "ui/images/image_variants.h"

namespace CSGUI::UIMapSystem {
namespace {

/// The point-line map on the widget's child at that index, or on the widget itself for a negative one.
CSGUIPointLineMap& PointLineMapOf(const CSGUIWidgetBase& widget, int index) {
    return ChildComponent<CSGUIPointLineMap>(widget, index, ChildAddressing::Lookup);
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Class<CSGUIWidgetBase, CSGUIResourceLoader>("CSGUIWidgetBase")
        .Method("SetPointLineMap",
                [](const CSGUIWidgetBase& widget, int index, const Lua::DataPropArray& PointData,
                   int ActiveCount) { PointLineMapOf(widget, index).SetPointData(PointData, ActiveCount); })
        .Method("SetMapHL", [](const CSGUIWidgetBase& widget, int index,
                               int ActiveNum) { PointLineMapOf(widget, index).SetHL(ActiveNum); })
        .Method("GetMapElement", [](const CSGUIWidgetBase& widget, int index, int MapIndex, bool isPoint) {
            return PointLineMapOf(widget, index).GetElement(MapIndex, isPoint);
        });

    // Looks for the item on the given node alone, not on its children, so the script must pass the
    // entry's own root.
    lua.Statics("UIHelper").Static("CSGUI_GetSingleItem", [](const engine::Node& root) {
        return root.GetComponent<SingleItem>();
    });

    using Map = UIAreaMapContainer;
    // The registered base is CSGUIWidgetBase, so the fields described by the container class in
    // between are added by naming UIMapContainerBase explicitly.
    lua.Class<Map, CSGUIWidgetBase>("UIAreaMapContainer")
        .DescribedFields()
        .DescribedFields<UIMapContainerBase>()
        .Method("InitMapView", &Map::InitMapView)
        .Method("AddMapItem", &Map::AddMapItem)
        .Method("ShowOneActiveTransfer", &Map::ShowOneActiveTransfer)
        .Method("HideOneActiveTransfer", &Map::HideOneActiveTransfer)
        .Method("ShowAllActiveTransfer", &Map::ShowAllActiveTransfer)
        .Method("HideAllActiveTransfer", &Map::HideAllActiveTransfer)
        .Method("GodevilChange", &Map::GodevilChange)
        .Method("ShowOrHideSignByType", &Map::ShowOrHideSignByType)
        .Method("LuaCall_WalkPath", &Map::LuaCall_WalkPath)
        .Method("ClearPath", &Map::ClearPath);

    // The delegate's signature must stay equal to SingleItem::OnBtnClickDelegate: the item, its
    // group index and its group ID. Scripts can set the callback through the field or through
    // SetBtnClickEvent; both write the same member, so the later one wins.
    lua.Class<SingleItem, CSGUIWidgetBase>("SingleItem")
        .DescribedFields()
        .DelegateType<void(engine::Handle<SingleItem>, int, int)>("OnBtnClickDelegate")
        .Field("_OnBtnClickDelegate", &SingleItem::_OnBtnClickDelegate)
        .Method("GetIdentity", &SingleItem::GetIdentity)
        .Method("GetIdentitySplit", &SingleItem::GetIdentitySplit)
        .Method("SetIcon", &SingleItem::SetIcon)
        .Method("EnabelCheckObj", &SingleItem::EnabelCheckObj)
        .Method("EnabelLockObj", &SingleItem::EnabelLockObj)
        .Method("SetName", &SingleItem::SetName)
        .Method("SetLv", &SingleItem::SetLv)
        .Method("SetBtnClickEvent", &SingleItem::SetBtnClickEvent)
        .Method("OnBtnClick", &SingleItem::OnBtnClick)
        .Method("SetGroupIndex", &SingleItem::SetGroupIndex)
        .Method("SetGroupID", &SingleItem::SetGroupID)
        .Method("SetMapPos", &SingleItem::SetMapPos)
        .Method("SetIconGray", &SingleItem::SetIconGray);

    // The fly callback takes two integers, the map position. MapPos is the only value from
    // SetItemData that is exposed here for reading; a script that needs another one, such as the
    // area ID, needs a further property.
    lua.Class<UIAreaMapItem, SingleItem>("UIAreaMapItem")
        .DescribedFields()
        .DelegateType<void(int, int)>("OnFlyBtnClickDelegate")
        .Field("_OnFlyBtnClickDelegate", &UIAreaMapItem::_OnFlyBtnClickDelegate)
        .Property("MapPos", &UIAreaMapItem::MapPos)
        .Method("SetItemData", &UIAreaMapItem::SetItemData)
        .Method("SetFlyBtnClickEvent", &UIAreaMapItem::SetFlyBtnClickEvent)
        .Method("OnFlyBtnClick", &UIAreaMapItem::OnFlyBtnClick);

    // The arrow's height and time are read when ShowArrowObj starts its tween, so a script should
    // set them before showing the arrow.
    lua.Class<UIWorldMapItem, SingleItem>("UIWorldMapItem")
        .DescribedFields()
        .Method("UpdateView", &UIWorldMapItem::UpdateView)
        .Method("ShowArrowObj", &UIWorldMapItem::ShowArrowObj);
}

}  // namespace CSGUI::UIMapSystem
