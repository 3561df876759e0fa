/*
 * Runs the mini map: script tables describe the picture and its signs, and clicks become walk
 * requests. Signs are kept with their world positions, so they can be placed again whenever the
 * map's layout changes. Each walk request records how it was started, and that mode later decides
 * whether a path refresh may show the destination flag. Teleport messages maintain an optional
 * list of route points with a progress index; a new walk drops the list, and so does reaching its
 * end.
 */
#include "hud/maps/mini_map_container.h"

#include "control/input/player_input.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/lua/reference.h"
#include "engine/nav/navigation.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "hud/maps/map_signs.h"
#include "hud/maps/script_fields.h"

namespace CSGUI::UIMapSystem {

REGISTER_CLASS(UIMiniMapContainer, UIMapContainerBase);

namespace {

// The numbers are compared with the icon_type integers that scripts send, so they must not be
// renumbered on this side alone.
enum SignKind : int { kNpc = 1, kMonsterSign = 2, kTransferSign = 3, kTreasureSign = 4 };

/// The mini map asks for every NPC's sprite with this task type.
constexpr int kMiniMapTaskType = 1;

}  // namespace

void UIMiniMapContainer::Describe(engine::Type<UIMiniMapContainer>& /*type*/) {}

void UIMiniMapContainer::DidWake() {
    // Starts from an empty list before the base class wakes, so no sign data from before is left
    // for it to work on.
    staticItemList.clear();
    UIMapContainerBase::DidWake();
}

// Keys that are absent keep their earlier values, so a later table may carry only what has
// changed.
void UIMiniMapContainer::SetMapData(const engine::lua::Table& t) {
    ForEachField(t, [this](const std::string& key, const ScriptField& value) {
        if (key == "mapId") {
            mapId = value.Integer();
        } else if (key == "mapName") {
            mapName = value.Text();
        } else if (key == "map_rate") {
            rate = value.Vector();
        } else if (key == "map_offset") {
            offset = value.Vector();
        } else if (key == "rotOffset") {
            rotOffset = value.Number();
        } else if (key == "mapRot") {
            mapRot = value.Number();
        } else if (key == "map_image_name") {
            mapSourceName = value.Text();
        }
    });
    // Called after the whole table is read, since keys may arrive in any order and the view
    // depends on several of them together.
    InitMapView();
}

// Collects the three values first and adds the sign once at the end, so the order of the keys does
// not matter. Missing keys count as 0: without icon_type, a sign is still added but gets no sprite
// here.
void UIMiniMapContainer::SetSignData(const engine::lua::Table& t) {
    int kind = 0;
    int state = 0;
    engine::Vector2 position{0, 0};
    ForEachField(t, [&](const std::string& key, const ScriptField& value) {
        if (key == "icon_type") {
            kind = value.Integer();
        } else if (key == "icon_state") {
            state = value.Integer();
        } else if (key == "icon_pos") {
            position = value.Vector();
        }
    });
    AddMapItem(kind, state, {position.x, position.y, 0});
}

void UIMiniMapContainer::AddMapItem(int _type, int _state, engine::Vector3 _pos) {
    staticItemList.push_back({.mType = _type, .mState = _state, .mPos = {_pos.x, _pos.y}, .mRTrans = {}});
    // Passes the element inside the list, not a copy, so that the handle InitSign stores is there
    // for later hiding and placing.
    InitSign(staticItemList.back());
}

void UIMiniMapContainer::InitMapView() {
    SetMapImg(mapSourceName);
    TurnMap({flagSign.Get()});
}

void UIMiniMapContainer::InitSign(UIMiniMapSignData& data) {
    engine::RectTransform& sign = NewSign();
    data.mRTrans = &sign;
    // Only an NPC in state 1 is grey; a treasure in state 1, for example, stays white.
    const engine::Color colour = data.mType == kNpc && data.mState == 1 ? kSignGrey : engine::kWhite;
    engine::Shared<engine::Sprite> sprite;
    switch (data.mType) {
        case kNpc:
            sprite = GetNpcSignSprite(kMiniMapTaskType, data.mState);
            break;
        case kTreasureSign:
            sprite = GetTreasureSignSprite();
            break;
        case kTransferSign:
            sprite = GetTransferSignSprite();
            break;
        case kMonsterSign:
            // The kind itself, 2, is the argument here; unlike for an NPC, the sign's state plays
            // no part.
            sprite = GetMonsterSignSprite(kMonsterSign);
            break;
        default:
            break;
    }
    // An unknown kind or a sprite that is not available skips the painting, but the sign is still
    // placed and stays in the list.
    if (sprite) {
        PaintSign(sign.GetNode(), sprite, colour);
    }
    CalculationSignPosition(sign, data.mPos);
}

// Applies to the signs present now. The choice is not remembered, so a sign of this kind added
// afterwards does not follow it.
void UIMiniMapContainer::ShowOrHideSignByType(int ty, bool b) {
    for (const UIMiniMapSignData& data : staticItemList) {
        if (data.mType == ty && data.mRTrans) {
            data.mRTrans->GetNode().SetActive(b);
        }
    }
}

void UIMiniMapContainer::PlaceAllSigns() {
    for (const UIMiniMapSignData& data : staticItemList) {
        if (data.mRTrans) {
            // Works from the stored world position each time, so repeated placing adds up no
            // error.
            CalculationSignPosition(*data.mRTrans, data.mPos);
        }
    }
}

void UIMiniMapContainer::ShowFlag(bool shown) {
    if (flagSign) {
        flagSign->GetNode().SetActive(shown);
    }
}

void UIMiniMapContainer::DidRefreshPath(bool walking) {
    // A walk that the map did not start leaves the flag as it is.
    if (!walking || findMode == FindMode::ClickFind) {
        ShowFlag(walking);
    }
}

void UIMiniMapContainer::OnPointerClick(engine::EventData& event) {
    const std::optional<MapClick> click = ReadClick(event);
    if (!click) {
        // A click that gives no map point withdraws the flag and the mode, but sends no request to
        // stop a walk.
        findMode = FindMode::NoFind;
        ShowFlag(false);
        return;
    }
    engine::Vector2 target = click->world;
    if (click->off_grid) {
        // Off the walk grid, the walk goes as far as the mesh lets a straight line from the player.
        const engine::Handle<GameLogic::Creature> player = Player();
        engine::NavMeshHit hit;
        if (!player || !engine::Navigation::Raycast(player->GetTransform().Position(), click->ground, hit)) {
            // Without a player or a hit there is no target, so the click is dropped, and the flag,
            // the mode and any current route stay as they were.
            return;
        }
        // World x and z become the two components of the target; the height is left out.
        target = {hit.position.x, hit.position.z};
    }
    // The flag goes to the clicked map point, while the walk uses the target, which off the grid
    // is the raycast's hit.
    WalkPath(click->local, target);
}

void UIMiniMapContainer::WalkPath(engine::Vector2 mapPos, engine::Vector2 targetPos) {
    // Drops the route of an earlier walk. Until a new route arrives, ArriveNextTransferPoint
    // ignores progress messages.
    allTransferPointList.reset();
    findMode = FindMode::ClickFind;
    if (flagSign) {
        flagSign->GetNode().SetActive(true);
        flagSign->SetAnchoredPosition(mapPos);
    }
    _curTargetPos = targetPos;
    // The second component carries world z, so a target at x 30, z 45 is sent as (30, 45, 0).
    Framework::PlayerInput::OnClickAreaMap({targetPos.x, targetPos.y, 0});
}

void UIMiniMapContainer::LuaCall_WalkPath(engine::Vector2 targetPos) {
    allTransferPointList.reset();
    // This mode keeps DidRefreshPath from showing the flag, which has no map point for a walk
    // started from outside.
    findMode = FindMode::ToggleFind;
    ShowFlag(false);
    _curTargetPos = targetPos;
    Framework::PlayerInput::OnClickAreaMap({targetPos.x, targetPos.y, 0});
}

void UIMiniMapContainer::ShowLog(const std::string& s) {
    if (isDebug) {
        engine::Log("<color=red>{0}</color>", s);
    }
}

// Replaces the current teleport route with the one in the message. A message that cannot be read
// leaves the old route in place, whereas an empty route or an unreadable passed count discards it.
void UIMiniMapContainer::GetTransferList(const engine::Values& message) {
    std::optional<TransferRoute> route;
    try {
        route = FindTransferRoute(message);
    } catch (const engine::FormatError& error) {
        engine::LogWarning("The mini map ignores a teleport route: {0}", error.what());
        return;
    }
    // Cleared only once the message has been read, so the points of the old route do not mix with
    // the new ones.
    curTransferPointList.clear();
    if (!route || route->ids.empty()) {
        allTransferPointList.reset();
        return;
    }
    const std::optional<int> passed = IntegerText(route->passed);
    if (!passed) {
        engine::LogWarning("The mini map ignores a teleport route whose passed count is {0}",
                           route->passed.ToString());
        allTransferPointList.reset();
        return;
    }
    allTransferPointList = route->ids;
    std::string line = "获得传送点:";
    for (const int id : route->ids) {
        line += std::to_string(id) + "   ";
    }
    ShowLog(line);
    curTransferIndex = *passed;
    // The passed count doubles as the index of the next point. With ids {5, 8}, a count of 1
    // leaves 8 to go, while 2 means that the route is finished and it is dropped. The index is set
    // first, before the remaining list is calculated.
    if (curTransferIndex < static_cast<int>(allTransferPointList->size())) {
        CalculateCurTransferList();
    } else {
        allTransferPointList.reset();
    }
}

void UIMiniMapContainer::ArriveNextTransferPoint(const engine::Values& message) {
    // Progress means something only while a route is held, so late messages after a new walk or a
    // finished route are ignored.
    if (!allTransferPointList) {
        return;
    }
    const std::optional<int> index = message.empty() ? std::nullopt : IntegerText(message[0]);
    if (!index) {
        engine::LogWarning("The mini map ignores a teleport progress without a whole number");
        return;
    }
    curTransferIndex = *index;
    // With three points, index 2 still has one to reach; 3 or more ends the route.
    if (curTransferIndex >= static_cast<int>(allTransferPointList->size())) {
        allTransferPointList.reset();
    }
    ShowLog(engine::Format("传送点新进度：{0}", curTransferIndex));
}

}  // namespace CSGUI::UIMapSystem
