/*
 * Places things on a map from world positions and keeps the player's marker and route dots up to
 * date. FrameStep moves the marker each frame and, at a slower period, lets RefreshPath draw or
 * clear the dots. DrawPath joins two sources into one dotted line: the player's live path and the
 * legs that CalculateCurTransferList stored earlier. That calculation reads allTransferPointList
 * and _curTargetPos, so the derived map must set both first. Derived maps also get their signs,
 * sprites and click positions from here.
 */
#include "hud/maps/map_container_base.h"

#include <cmath>
#include <limits>

#include "config/rows/scene_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "control/player/player_avatar_control.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/canvas/events/event_data.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/math/rotation.h"
#include "engine/nav/navigation.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "scene/helpers/physics_util.h"
#include "ui/core/gui_manager.h"

namespace CSGUI::UIMapSystem {

REGISTER_CLASS(UIMapContainerBase, CSGUIWidgetBase);

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

namespace {

// Height is dropped so that dot spacing is measured on the ground plane, which is what the map
// shows.
engine::Vector3 Flat(engine::Vector3 point) {
    return {point.x, 0, point.z};
}

/// Lays dots along a polyline every `spacing` units, carrying the distance walked since the last dot from one
/// stretch to the next.
class DotWalker {
public:
    // No dot is placed at the start itself; the first one lands a full spacing along the line.
    // DrawPath builds a walker only for a spacing above 0.
    DotWalker(engine::Vector3 start, float spacing, std::function<void(engine::Vector3)> place)
        : m_prev(start), m_spacing(spacing), m_place(std::move(place)) {}

    // Example with spacing 5: a first stretch of 12 gets dots at 5 and 10 and leaves 2 walked. If
    // the next stretch is 4 long, its dot comes after the missing 3, and 1 is carried on. Corners
    // themselves get no dot unless the spacing happens to end there.
    void WalkTo(engine::Vector3 corner) {
        const engine::Vector3 node = Flat(corner);
        const float m = m_spacing;
        float d = glm::distance(m_prev, node);
        // Distance carried over from earlier stretches shortens the way to the next dot. If this
        // stretch does not reach it, the length is just added up.
        if (m_walked > 0) {
            if (d < m - m_walked) {
                m_walked += d;
            } else {
                d = PlaceToward(node, (m - m_walked) / d);
                // A rest of a full spacing or more is left to the loop below, which sets the
                // carried distance itself; hence the 0 here.
                m_walked = d < m ? d : 0;
            }
        } else if (d < m) {
            m_walked += d;
        }
        while (d >= m) {
            const float before = d;
            d = PlaceToward(node, m / d);
            if (d < m) {
                m_walked = d;
            }
            // Where the spacing is too fine for the coordinates, a step no longer gets nearer.
            if (!(d < before)) {
                break;
            }
        }
        // The next stretch is measured from this corner, not from the last dot, which may lie
        // before it.
        m_prev = node;
    }

private:
    /// The remaining distance to the node.
    float PlaceToward(engine::Vector3 node, float share) {
        m_prev = m_prev + (node - m_prev) * share;
        m_place(m_prev);
        return glm::distance(m_prev, node);
    }

    engine::Vector3 m_prev;
    float m_spacing;
    float m_walked = 0;
    std::function<void(engine::Vector3)> m_place;
};

}  // namespace

// Looks at the first two elements and takes the first one that is an array. One unreadable id
// rejects the whole route by exception, so a caller never gets a partial list.
std::optional<TransferRoute> FindTransferRoute(const engine::Values& message,
                                               std::optional<int> (*read)(const engine::Value&)) {
    for (std::size_t i = 0; i < message.size() && i < 2; ++i) {
        if (!message[i].Is<engine::Values>()) {
            continue;
        }
        TransferRoute route;
        // With i either 0 or 1 this is the index of the partner: 1 for (ids, passed), 0 for
        // (passed, ids). A message with the array alone yields an empty passed value.
        const std::size_t other = 1 - i;
        route.passed = other < message.size() ? message[other] : engine::Value();
        for (const engine::Value& id : message[i].As<engine::Values>()) {
            const std::optional<int> number = read(id);
            if (!number) {
                throw engine::FormatError("the teleport id {0} is no whole number", id.ToString());
            }
            route.ids.push_back(*number);
        }
        return route;
    }
    return std::nullopt;
}

std::optional<int> IntegerText(const engine::Value& value) {
    if (value.IsNumber()) {
        const double number = value.ToDouble();
        // The range is tested on the double before the cast, because casting a value that does not
        // fit an int is undefined. NaN fails the first comparison and infinities fail the range.
        if (number == std::trunc(number) && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    return value.Is<std::string>() ? engine::TryParse<int>(value.As<std::string>()) : std::nullopt;
}

std::optional<int> RoundedInteger(const engine::Value& value) {
    if (value.IsNumber()) {
        const double rounded = engine::RoundHalfToEven(value.ToDouble());
        // Rounding comes before the range test, so the value tested is the one that is cast: 2.5
        // gives 2, 3.5 gives 4. NaN fails both comparisons and gives none.
        if (rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()) {
            return static_cast<int>(rounded);
        }
        return std::nullopt;
    }
    return value.Is<std::string>() ? engine::TryParse<int>(value.As<std::string>()) : std::nullopt;
}

void UIMapContainerBase::Describe(engine::Type<UIMapContainerBase>& type) {
    type.Field("isDebug", &UIMapContainerBase::isDebug, engine::Scripted())
        .Field("Test", &UIMapContainerBase::Test, engine::Scripted())
        .Field("rate", &UIMapContainerBase::rate, engine::Scripted())
        .Field("offset", &UIMapContainerBase::offset, engine::Scripted())
        .Field("mapRot", &UIMapContainerBase::mapRot, engine::Scripted())
        .Field("rotOffset", &UIMapContainerBase::rotOffset, engine::Scripted())
        .Field("roadPointLen", &UIMapContainerBase::roadPointLen, engine::Scripted())
        .Field("mapImg", &UIMapContainerBase::mapImg, engine::Scripted())
        .Field("mapContainer", &UIMapContainerBase::mapContainer, engine::Scripted())
        .Field("roadPointParent", &UIMapContainerBase::roadPointParent, engine::Scripted())
        .Field("signPrefab", &UIMapContainerBase::signPrefab, engine::Scripted())
        .Field("RoadPointPrefab", &UIMapContainerBase::RoadPointPrefab, engine::Scripted())
        .Field("myPlayerSign", &UIMapContainerBase::myPlayerSign, engine::Scripted())
        .Field("flagSign", &UIMapContainerBase::flagSign, engine::Scripted())
        .Field("iconList", &UIMapContainerBase::iconList, engine::Scripted().AsList());
}

// The player is taken once, here; later frames work with this weak pointer. Without a player the
// marker is hidden.
void UIMapContainerBase::DidWake() {
    CSGUIWidgetBase::DidWake();
    const engine::Handle<GameLogic::Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    const bool has_player = GameState::PlayerAvatarControl::HasPlayer();
    if (has_player) {
        myPlayer = player->ThisWeakPtr();
    }
    if (myPlayerSign) {
        myPlayerSign->GetNode().SetActive(has_player);
    }
    // The handlers are virtual, so the bus reaches the override of the derived map through these
    // base-class pointers.
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_AREAMAP_GET_TRANSFER_LIST,
                                    {this, &UIMapContainerBase::GetTransferList});
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_AREAMAP_ARRIVE_NEXT_TRANSFER_POINT,
                                    {this, &UIMapContainerBase::ArriveNextTransferPoint});
    m_listening = true;
}

void UIMapContainerBase::WillDestroy() {
    CSGUIWidgetBase::WillDestroy();
    // Removal names the same object and method pairs as DidWake. A widget that never got as far as
    // registering them has nothing to remove.
    if (m_listening) {
        MsgDispatcher::RemoveEventListener(GlobalEventType::EVT_AREAMAP_GET_TRANSFER_LIST,
                                           {this, &UIMapContainerBase::GetTransferList});
        MsgDispatcher::RemoveEventListener(GlobalEventType::EVT_AREAMAP_ARRIVE_NEXT_TRANSFER_POINT,
                                           {this, &UIMapContainerBase::ArriveNextTransferPoint});
    }
}

// Gives null once the creature is gone, so callers check the result each time they ask.
engine::Handle<GameLogic::Creature> UIMapContainerBase::Player() const {
    return myPlayer.Object();
}

void UIMapContainerBase::FrameStep() {
    // Signs do not depend on the player, so this comes before the early return for a missing one.
    if (Test) {
        PlaceAllSigns();
    }
    const engine::Handle<GameLogic::Creature> player = Player();
    if (!player) {
        return;
    }
    const engine::Transform& body = player->GetTransform();
    const engine::Vector3 position = body.Position();
    if (myPlayerSign) {
        CalculationSignPosition(*myPlayerSign, {position.x, position.z});
        const float heading = body.EulerAngles().y;
        // The heading is subtracted and the map's own turn added: with rotOffset 0, heading 90 and
        // mapRot 45 the marker stands at -45 degrees.
        myPlayerSign->SetRotation(engine::FromEuler({0, 0, rotOffset - heading + mapRot}));
    }
    DidPlacePlayer(position);

    const float now = engine::Time::Now();
    // UpdateRoadPointTimer holds the time of the last refresh, not a countdown. After a refresh at
    // 10.0 and a period of 0.6, the next comes on the first frame at 10.6 or later, and the period
    // then restarts from that frame's time.
    if (now < UpdateRoadPointTimer + UpdateRoadPointTime) {
        return;
    }
    UpdateRoadPointTimer = now;
    RefreshPath(*player);
}

// Walking means both a node left on the path and actual movement. The dots are cleared once, on
// the first refresh after walking stops, while DidRefreshPath is told the state on each refresh.
void UIMapContainerBase::RefreshPath(GameLogic::Creature& player) {
    const bool walking = player.NavMeshPathEx().HasNextNode() && player.IsMoving();
    if (walking) {
        isFindingPath = true;
        DidRefreshPath(true);
        DrawPath();
        return;
    }
    if (isFindingPath) {
        isFindingPath = false;
        ClearPath();
    }
    DidRefreshPath(false);
}

void UIMapContainerBase::CalculationSignPosition(engine::RectTransform& targetRT,
                                                 engine::Vector2 _mapPos) const {
    targetRT.SetAnchoredPosition(MapPosToLocalPos(_mapPos));
}

// The y of the argument is world z. With rate (2, 2) and offset (100, 50), world (30, 10) lands at
// (160, 70).
engine::Vector2 UIMapContainerBase::MapPosToLocalPos(engine::Vector2 _mapPos) const {
    return {_mapPos.x * rate.x + offset.x, _mapPos.y * rate.y + offset.y};
}

// Inverse of MapPosToLocalPos: (160, 70) gives (30, 10) back with the same numbers. Both parts of
// rate must be nonzero, as they are divisors.
engine::Vector2 UIMapContainerBase::LocalPosToMapPos(engine::Vector2 _pos) const {
    return {(_pos.x - offset.x) / rate.x, (_pos.y - offset.y) / rate.y};
}

// Lays the dots anew on each call, reusing the children of roadPointParent. A missing player or a
// spacing of 0 or less places no dots and so switches all existing ones off.
void UIMapContainerBase::DrawPath() {
    engine::Transform& parent = engine::Require(roadPointParent, GetNode());
    // The child count is taken before any dot is added, since GetOrCreateRoadPathChild decides by
    // it whether to reuse or to clone.
    int c0 = parent.ChildCount();
    int n = 0;
    const engine::Handle<GameLogic::Creature> player = Player();
    if (player && roadPointLen > 0) {
        DotWalker walker(Flat(player->GetTransform().Position()), roadPointLen, [&](engine::Vector3 dot) {
            ++n;
            CalculationSignPosition(GetOrCreateRoadPathChild(n, c0), {dot.x, dot.z});
        });
        const SceneMap::NavMeshPathEx& path = player->NavMeshPathEx();
        engine::Vector3 corner;
        // Nodes already behind the player are left out by starting at the current index; the loop
        // ends when the path has no node for i.
        for (int i = path.CurIndex(); path.GetNode(i, corner); ++i) {
            walker.WalkTo(corner);
        }
        // A leg that failed to compute leaves no entry for its index: nothing is drawn past the live path.
        if (allTransferPointList && curTransferIndex >= 0 &&
            curTransferIndex < static_cast<int>(transferIndexlist.size())) {
            // The entry is where the legs still ahead begin. If the legs have 4 and 3 corners,
            // transferIndexlist is {0, 4}: with no teleport passed all 7 corners are walked, after
            // the first one corners 4 to 6. The same walker goes on, so the spacing carries over
            // from the live path.
            const auto first = static_cast<std::size_t>(transferIndexlist[curTransferIndex]);
            for (std::size_t i = first; i < curTransferPointList.size(); ++i) {
                walker.WalkTo(curTransferPointList[i]);
            }
        }
    }
    // Surplus dots from a longer layout are hidden, not destroyed. With 8 children and 5 dots
    // placed, children 7, 6 and 5 go off; when dots were added, n is above c0 and nothing happens.
    while (n < c0) {
        --c0;
        parent.Child(c0)->GetNode().SetActive(false);
    }
}

engine::RectTransform& UIMapContainerBase::GetOrCreateRoadPathChild(int idx, int c) {
    engine::Transform& parent = engine::Require(roadPointParent, GetNode());
    engine::Handle<engine::Node> dot;
    if (c < idx) {
        dot = engine::Clone(engine::Require(RoadPointPrefab, GetNode()), &parent.GetNode());
        dot->GetTransform().SetLocalScale({1, 1, 1});
    } else {
        // A reused dot may have been switched off by ClearPath or a shorter layout, so it is
        // switched on again.
        dot = &parent.Child(idx - 1)->GetNode();
        dot->SetActive(true);
    }
    engine::RectTransform* rect = engine::RectTransform::Of(*dot);
    if (!rect) {
        throw engine::NullError("the route dot {0} has no rectangle", dot->Name());
    }
    return *rect;
}

// The dots stay as inactive children, ready for the next DrawPath.
void UIMapContainerBase::ClearPath() {
    if (!roadPointParent) {
        return;
    }
    for (const engine::Handle<engine::Node>& dot : roadPointParent->GetNode().Children()) {
        dot->SetActive(false);
    }
}

// Collects the points of the route, then computes a mesh path for each leg and appends its corners
// to curTransferPointList. transferIndexlist records where the legs start in that list. An empty
// route leaves no corners and the single entry 0.
void UIMapContainerBase::CalculateCurTransferList() {
    const ConfigData::RawDataIntDictionary<ConfigData::teleportconfig> table;
    curTransferPointList.clear();
    std::vector<engine::Vector3> nodes;
    const int id_count = allTransferPointList ? static_cast<int>(allTransferPointList->size()) : 0;
    if (id_count > 0) {
        for (const int id : *allTransferPointList) {
            // An id without a row in the table contributes neither entry nor exit, so the points
            // stay in pairs.
            if (const ConfigData::teleportconfig* row = table.Get(id)) {
                nodes.emplace_back(static_cast<float>(row->posx), 0, static_cast<float>(row->posy));
                nodes.emplace_back(static_cast<float>(row->toPosx), 0, static_cast<float>(row->toPosy));
            }
        }
        nodes.emplace_back(_curTargetPos.x, 0, _curTargetPos.y);
    }
    transferIndexlist = {0};
    engine::NavMeshPath path;
    int corners = 0;
    int k = 1;
    // For two teleports the points are entry 1, exit 1, entry 2, exit 2, destination. Starting at
    // 1 in steps of 2 gives the legs exit 1 to entry 2 and exit 2 to destination. The way to entry
    // 1 is left out because the player's live path covers it.
    for (std::size_t d = 1; d + 1 < nodes.size(); d += 2) {
        // The collected points have height 0, so both ends are replaced by their terrain positions
        // before the mesh is asked for a path.
        const engine::Vector3 from = Common::PhysicsUtil::GetTerrainPosition(nodes[d]);
        const engine::Vector3 to = Common::PhysicsUtil::GetTerrainPosition(nodes[d + 1]);
        if (!engine::Navigation::CalculatePath(from, to, engine::Navigation::kAllAreas, path)) {
            continue;
        }
        curTransferPointList.insert(curTransferPointList.end(), path.corners.begin(), path.corners.end());
        corners += static_cast<int>(path.corners.size());
        // The running corner total is the start of the following leg, so it is stored while a
        // further teleport remains; nothing follows the last leg. With two ids, the total after
        // the first leg is stored and the second is not.
        if (id_count >= k + 1) {
            transferIndexlist.push_back(corners);
        }
        ++k;
    }

    std::string line = "最新传送点:";
    for (const engine::Vector3& node : nodes) {
        line += engine::Format("({0},{1})   ", node.x, node.z);
    }
    // The text is put together on each calculation, also for a map whose ShowLog does nothing, as
    // in this class.
    ShowLog(line);
    line = "最新传送点路径:";
    for (const engine::Vector3& corner : curTransferPointList) {
        line += engine::Format("({0},{1})   ", corner.x, corner.z);
    }
    ShowLog(line);
    ShowLog(engine::Format("传送点新进度：{0}", curTransferIndex));
}

// Projects the screen point into mapContainer, the frame the signs are placed in, so
// LocalPosToMapPos applies to it directly.
std::optional<MapClick> UIMapContainerBase::ReadClick(const engine::EventData& event) const {
    const engine::RectTransform& container = engine::Require(mapContainer, GetNode());
    const engine::Handle<CSGUIManager> manager = CSGUIManager::Instance();
    const std::optional<engine::Vector2> local =
        container.ScreenToLocalPoint(event.position, manager ? manager->UICamera : nullptr);
    if (!local) {
        return std::nullopt;
    }
    MapClick click{.local = *local, .world = LocalPosToMapPos(*local)};
    const engine::Vector3 flat(click.world.x, 0, click.world.y);
    // A negative area marks a point off the walk grid. The ground position is filled in for that
    // case alone; on the grid it keeps its default and must not be read.
    click.off_grid = AStarPathFinder::GridMap::Instance().GetAstarGridArea(flat) < 0;
    if (click.off_grid) {
        click.ground = Common::PhysicsUtil::GetTerrainPosition(flat);
    }
    return click;
}

engine::Shared<engine::Sprite> UIMapContainerBase::IconAtIndex(int index) const {
    return index >= 0 && index < static_cast<int>(iconList.size()) ? iconList[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

// Task types 1 to 3 each own two neighbouring sprites: state 0 takes the first, states 1 and 2 the
// second. Type 1 in state 2 gives index 4 + 1 = 5. Any other type or state falls back to
// kNpcOther.
engine::Shared<engine::Sprite> UIMapContainerBase::GetNpcSignSprite(int ty, int _state) const {
    if (_state != 0 && _state != 1 && _state != 2) {
        return IconAtIndex(kNpcOther);
    }
    const int reached = _state == 0 ? 0 : 1;
    switch (ty) {
        case 1:
            return IconAtIndex(kNpcTask1 + reached);
        case 2:
            return IconAtIndex(kNpcTask2 + reached);
        case 3:
            return IconAtIndex(kNpcTask3 + reached);
        default:
            return IconAtIndex(kNpcOther);
    }
}

engine::Shared<engine::Sprite> UIMapContainerBase::GetMonsterSignSprite(int ty) const {
    return IconAtIndex(ty == 0 ? kMonsterPlain : kMonster);
}

// Without a name or an image the current picture stays.
void UIMapContainerBase::SetMapImg(const engine::OptionalText& n) {
    if (n && mapImg) {
        spriteLoader().LoadIconAsset(*mapImg, *n, false, false);
    }
}

// Angles are set, not added, so repeated calls do not pile up. A child at -30 inside a widget at
// 30 ends up at 0. Null entries are skipped, and signs made earlier are not turned again here.
void UIMapContainerBase::TurnMap(std::initializer_list<engine::RectTransform*> upright) {
    const auto turn = [](engine::Transform& transform, float degrees) {
        const engine::Vector3 euler = transform.LocalEulerAngles();
        transform.SetLocalEulerAngles({euler.x, euler.y, degrees});
    };
    turn(GetTransform(), mapRot);
    for (engine::RectTransform* each : upright) {
        if (each) {
            turn(*each, -mapRot);
        }
    }
}

engine::RectTransform& UIMapContainerBase::NewSign() {
    engine::RectTransform& container = engine::Require(mapContainer, GetNode());
    const engine::Handle<engine::Node> sign =
        engine::Clone(engine::Require(signPrefab, GetNode()), &container.GetNode());
    // Each new sign goes in as first child, so it also lies beneath the signs added before it.
    sign->SetSiblingIndex(0);
    engine::Transform& transform = sign->GetTransform();
    transform.SetLocalScale({1, 1, 1});
    const engine::Vector3 euler = transform.LocalEulerAngles();
    // The counter-turn uses mapRot as it is now; a later change of mapRot does not reach signs
    // that already exist.
    transform.SetLocalEulerAngles({euler.x, euler.y, -mapRot});
    engine::RectTransform* rect = engine::RectTransform::Of(*sign);
    if (!rect) {
        throw engine::NullError("the sign template {0} has no rectangle", signPrefab->Name());
    }
    return *rect;
}

}  // namespace CSGUI::UIMapSystem
