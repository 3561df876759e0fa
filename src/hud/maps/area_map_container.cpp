/*
 * Turns each item the scripts add into a sign on the area map, and turns clicks or script calls
 * into walks. AddMapItem records the item and InitSign builds its sign; signs that are switched or
 * recoloured later are found through the name of their node, which holds a teleport id or an area
 * id. A walk stores its target and hands it to PlayerInput. Route messages then set the list of
 * teleports and the passed count, from which the base class computes and draws the legs. A new
 * walk drops the previous route.
 */
#include "hud/maps/area_map_container.h"

#include <algorithm>

#include "control/input/player_input.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/nav/navigation.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/maps/map_items.h"
#include "hud/maps/map_signs.h"
#include "scene/loading/load_scene.h"

namespace CSGUI::UIMapSystem {

REGISTER_CLASS(UIAreaMapContainer, UIMapContainerBase);

namespace {

// ShowOrHideSignByType compares its argument with the same ItemType values, so the numbers are
// shared with the callers that pass a type.
enum ItemKind : int { kNpc = 1, kMonsterItem = 2, kTransferItem = 3, kTreasureItem = 4, kGodevilItem = 5 };

/// A sign of this transfer type is shown and hidden by teleport id.
constexpr int kActiveTransferType = 3;

// The label node is switched on even when it carries no Text component; a missing label is
// skipped.
void ShowLabel(const engine::Handle<engine::Node>& label, const std::string& text) {
    if (!label) {
        return;
    }
    label->SetActive(true);
    if (const engine::Handle<engine::Text> words = label->GetComponent<engine::Text>()) {
        words->SetText(text);
    }
}

}  // namespace

void UIAreaMapContainer::Describe(engine::Type<UIAreaMapContainer>& type) {
    type.Field("flyBtn_tran", &UIAreaMapContainer::flyBtn_tran, engine::Scripted())
        .Field("NoMove_tran", &UIAreaMapContainer::NoMove_tran, engine::Scripted())
        .Field("map_Name_Txt", &UIAreaMapContainer::map_Name_Txt, engine::Scripted())
        .Field("player_pos_Txt", &UIAreaMapContainer::player_pos_Txt, engine::Scripted())
        .Field("flyNum_Txt", &UIAreaMapContainer::flyNum_Txt, engine::Scripted())
        .Field("transfer_ActiveList", &UIAreaMapContainer::transfer_ActiveList, engine::Scripted().AsList())
        .Field("godevil_List", &UIAreaMapContainer::godevil_List, engine::Scripted().AsList())
        .Field("UICamera", &UIAreaMapContainer::UICamera, engine::Scripted());
}

void UIAreaMapContainer::DidWake() {
    // Cleared before the base class wakes, so the duplicate check in AddMapItem starts from an
    // empty list.
    staticItemList.clear();
    UIMapContainerBase::DidWake();
}

// The widget is turned by mapRot and the three walk markers by -mapRot, so mapRot has to be set
// before this call. Signs get their counter-turn separately, in NewSign.
void UIAreaMapContainer::InitMapView(int mId, const std::string& mapName,
                                     const engine::OptionalText& mapSourceName) {
    mapId = mId;
    SetMapImg(mapSourceName);
    if (map_Name_Txt) {
        map_Name_Txt->SetText(mapName);
    }
    TurnMap({flagSign.Get(), flyBtn_tran.Get(), NoMove_tran.Get()});
}

void UIAreaMapContainer::AddMapItem(const engine::Handle<engine::Node>& go) {
    const engine::Handle<UIAreaMapItem> item = engine::Require(go, GetNode()).GetComponent<UIAreaMapItem>();
    if (!item) {
        throw engine::NullError("{0} has no UIAreaMapItem to put on the map", go->Name());
    }
    // The handle itself is compared, so two different items with equal data each get a sign.
    if (std::ranges::find(staticItemList, item) != staticItemList.end()) {
        return;
    }
    staticItemList.push_back(item);
    InitSign(*item);
}

// Builds the sign from the item's data as it is at this moment; of what is set here, PlaceAllSigns
// later repeats just the position. The name given to the sign node is a lookup key, so renaming
// the node would cut it off from ShowTransfers or GodevilChange.
void UIAreaMapContainer::InitSign(UIAreaMapItem& _item) {
    engine::RectTransform& sign = NewSign();
    engine::Node& sign_node = sign.GetNode();
    const engine::Handle<engine::Node> label = sign_node.FindChild("Text");
    // Signs of this transfer type start hidden and wait for a Show call with their id. The label
    // set further down may be active already, but it stays invisible while its parent node is off.
    if (_item.TransferType() == kActiveTransferType) {
        sign_node.SetName(std::to_string(_item.TransferId()));
        sign_node.SetActive(false);
        transfer_ActiveList.emplace_back(&sign_node);
    }
    _item.SetSignTrans(&sign);
    _item.SetName(_item.ItemName());
    _item.SetLv(_item.ItemLv());
    switch (_item.ItemType()) {
        case kNpc:
            _item.UpdateIcon(GetNpcSignSprite(_item.TaskType(), _item.IconType()));
            break;
        case kMonsterItem:
            _item.UpdateIcon(GetMonsterSignSprite(_item.IconType()));
            if (_item.NameShow()) {
                ShowLabel(label, _item.NameColor());
            } else if (label) {
                label->SetActive(false);
            }
            break;
        case kTransferItem:
            _item.UpdateIcon(GetTransferSignSprite());
            ShowLabel(label, _item.ItemName());
            break;
        case kTreasureItem:
            _item.UpdateIcon(GetTreasureSignSprite());
            // The node switched off here is the item's own, not the sign's.
            _item.GetNode().SetActive(false);
            break;
        case kGodevilItem: {
            _item.UpdateIcon(GetGodevilSignSprite());
            // The area id becomes the node name first, because the size test below reads that
            // name: area 1240007 gets a side of 60, other areas 40.
            sign_node.SetName(std::to_string(_item.AreaId()));
            const float side =
                sign_node.Name() == kLargeGodevilArea ? kLargeGodevilSignSize : kGodevilSignSize;
            sign.SetSize({side, side});
            godevil_List.emplace_back(&sign_node);
            ShowLabel(label, _item.ItemName());
            break;
        }
        default:
            break;
    }
    CalculationSignPosition(sign, _item.MapPos());
}

// A null name matches all signs in the list, otherwise just those whose node name equals the id
// text. Signs that no longer exist are skipped.
void UIAreaMapContainer::ShowTransfers(const std::string* name, bool shown) {
    for (const engine::Handle<engine::Node>& sign : transfer_ActiveList) {
        if (sign && (!name || sign->Name() == *name)) {
            sign->SetActive(shown);
        }
    }
}

void UIAreaMapContainer::ShowOneActiveTransfer(int transferId) {
    const std::string name = std::to_string(transferId);
    ShowTransfers(&name, true);
}

void UIAreaMapContainer::HideOneActiveTransfer(int transferId) {
    const std::string name = std::to_string(transferId);
    ShowTransfers(&name, false);
}

void UIAreaMapContainer::ShowAllActiveTransfer() {
    ShowTransfers(nullptr, true);
}

void UIAreaMapContainer::HideAllActiveTransfer() {
    ShowTransfers(nullptr, false);
}

// Maps colour 1 to sprite index 13, 2 to 12 and 4 to 11, then sets that sprite on each good/evil
// sign named after the area. For an iconList too short for the index, the sprite handed on is
// null.
void UIAreaMapContainer::GodevilChange(int areaId, int colorId) {
    int index = 0;
    switch (colorId) {
        case 1:
            index = kGodevilColour1;
            break;
        case 2:
            index = kGodevilColour2;
            break;
        case 4:
            index = kGodevil;
            break;
        default:
            return;
    }
    const std::string name = std::to_string(areaId);
    const engine::Shared<engine::Sprite> sprite = IconAtIndex(index);
    for (const engine::Handle<engine::Node>& sign : godevil_List) {
        if (!sign || sign->Name() != name) {
            continue;
        }
        if (const engine::Handle<engine::Image> image = SignImage(*sign)) {
            image->SetSprite(sprite);
        }
    }
}

void UIAreaMapContainer::ShowOrHideSignByType(int ty, bool b) {
    for (const engine::Handle<UIAreaMapItem>& item : staticItemList) {
        if (item && item->ItemType() == ty && item->SignTrans()) {
            item->SignTrans()->GetNode().SetActive(b);
        }
    }
}

// Recomputes positions from the current rate and offset. Both are read at placement, so a change
// to them does not move existing signs until this runs.
void UIAreaMapContainer::PlaceAllSigns() {
    for (const engine::Handle<UIAreaMapItem>& item : staticItemList) {
        if (!item) {
            continue;
        }
        if (const engine::Handle<engine::RectTransform> sign = item->SignRectTrans()) {
            CalculationSignPosition(*sign, item->MapPos());
        }
    }
}

// World x and z are shown; the height y is left out. Reached through DidPlacePlayer on each frame
// that has a player.
void UIAreaMapContainer::UpdatePlayerPosTxt(engine::Vector3 position) {
    if (player_pos_Txt) {
        player_pos_Txt->SetText(
            engine::Format("({0},{1})", engine::Truncate(position.x), engine::Truncate(position.z)));
    }
}

void UIAreaMapContainer::OnPointerClick(engine::EventData& event) {
    const std::optional<MapClick> click = ReadClick(event);
    if (!click) {
        // A click that cannot be projected resets the mode but leaves the stored target and route
        // as they are.
        findMode = FindMode::NoFind;
        return;
    }
    engine::Vector2 target = click->world;
    engine::NavMeshHit hit;
    // Off the walk grid of the scene shown, the walk goes to the nearest point of the mesh; on another map
    // the scripts get the clicked point as it is.
    if (click->off_grid && engine::Navigation::SamplePosition(click->ground, hit, kNearestMeshPoint) &&
        mapId == SceneMap::LoadScene::sceneID) {
        target = {hit.position.x, hit.position.z};
    }
    // The markers go to the clicked point even when the target was moved to the mesh. For a click
    // at world (10, 20) with a mesh hit at x 12, z 21, the walk heads for (12, 21) and the flag
    // stays at (10, 20).
    WalkPath(click->local, target);
}

void UIAreaMapContainer::WalkPath(engine::Vector2 mapPos, engine::Vector2 targetPos) {
    // Without a teleport list DrawPath skips the stored legs, so those of the previous route
    // vanish with the next drawing.
    allTransferPointList.reset();
    findMode = FindMode::ClickFind;
    for (const engine::Handle<engine::RectTransform>& marker : {flagSign, flyBtn_tran, NoMove_tran}) {
        if (marker) {
            marker->SetAnchoredPosition(mapPos);
        }
    }
    // Stored before the input call: CalculateCurTransferList ends the route at this point, so it
    // must be current by the time a route is announced. The vector's y carries world z.
    _curTargetPos = targetPos;
    Framework::PlayerInput::OnClickAreaMap({targetPos.x, targetPos.y, 0});
}

void UIAreaMapContainer::LuaCall_WalkPath(engine::Vector2 targetPos) {
    engine::Log("开始寻路！！！！！！！！！");
    allTransferPointList.reset();
    findMode = FindMode::ToggleFind;
    // The caller gives a world position, so the map position is derived here, and of the walk
    // markers just the fly button is moved.
    if (flyBtn_tran) {
        flyBtn_tran->SetAnchoredPosition(MapPosToLocalPos(targetPos));
    }
    _curTargetPos = targetPos;
    Framework::PlayerInput::OnClickAreaMap({targetPos.x, targetPos.y, 0});
}

// Replaces the route by the announced one. With ids (101, 102) and passed 0 the legs are computed;
// with passed 2 the route is already over and is dropped.
void UIAreaMapContainer::GetTransferList(const engine::Values& message) {
    std::optional<TransferRoute> route;
    try {
        route = FindTransferRoute(message, &RoundedInteger);
    } catch (const engine::FormatError& error) {
        engine::LogWarning("The area map ignores a teleport route: {0}", error.what());
        // An unreadable id leaves the previous route, its index and its legs untouched, since
        // nothing has been changed yet.
        return;
    }
    curTransferPointList.clear();
    const std::optional<int> passed = route ? RoundedInteger(route->passed) : std::nullopt;
    // No id array, or a passed count that does not read as an integer, ends the route.
    if (!passed) {
        curTransferIndex = 0;
        allTransferPointList.reset();
        return;
    }
    curTransferIndex = *passed;
    allTransferPointList = route->ids;
    // The size is cast to int so that a negative count compares as negative; as an unsigned
    // number, -1 would count as past the end. Index and list are set before the call because it
    // reads both.
    if (curTransferIndex < static_cast<int>(allTransferPointList->size())) {
        CalculateCurTransferList();
    } else {
        allTransferPointList.reset();
    }
}

// Moves the index along the known route without computing legs again: DrawPath then starts at a
// later entry of transferIndexlist. With two teleports, index 1 leaves the last leg to draw and
// index 2 ends the route.
void UIAreaMapContainer::ArriveNextTransferPoint(const engine::Values& message) {
    if (!allTransferPointList) {
        return;
    }
    const std::optional<int> index = message.empty() ? std::nullopt : RoundedInteger(message[0]);
    if (!index) {
        engine::LogWarning("The area map ignores a teleport progress without a number");
        return;
    }
    curTransferIndex = *index;
    if (curTransferIndex >= static_cast<int>(allTransferPointList->size())) {
        allTransferPointList.reset();
    }
}

}  // namespace CSGUI::UIMapSystem
