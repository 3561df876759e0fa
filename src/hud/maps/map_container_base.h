#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/math/vector.h"
#include "entity/creature/creature_ptr.h"
#include "ui/core/widget_base.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace engine {
struct EventData;
}

namespace CSGUI::UIMapSystem {

/// Where a click on a map landed: the point in the sign rectangle, the world (x, z) under it, whether that
/// lies off the walk grid, and the ground there.
struct MapClick {
    engine::Vector2 local;
    engine::Vector2 world;
    bool off_grid = false;
    engine::Vector3 ground;
};

/// How the walk that a map draws was started.
enum class FindMode : int { NoFind = 0, ClickFind = 1, ToggleFind = 2 };

/// The teleport ids of a route and how many of them are passed, as the scripts announce a route that crosses
/// teleports. They send the two in either order: (ids, passed) or (passed, ids).
struct TransferRoute {
    std::vector<int> ids;
    engine::Value passed;
};

/// A number or a text that reads as a whole number, as the mini map takes script values: 3.0 is 3, 3.5 none.
std::optional<int> IntegerText(const engine::Value& value);
/// A number rounded to the nearest integer, halves to the even one, or a text that reads as an integer; none
/// for anything else and for what does not fit.
std::optional<int> RoundedInteger(const engine::Value& value);

/// The array of the payload, its ids read by `read`, with the other element as the passed count; none when
/// neither element is one. Raises FormatError for an id that does not read.
std::optional<TransferRoute> FindTransferRoute(
    const engine::Values& message, std::optional<int> (*read)(const engine::Value&) = &IntegerText);

/// What the mini map and the area map share: the world-to-map transform, the sign sprites, the player's
/// marker, the route dots along the player's path and the legs of a route behind its teleports.
///
/// A world position (x, y, z) is drawn at the anchored position (x · rate.x + offset.x, z · rate.y +
/// offset.y) inside `mapContainer` (signs) and `roadPointParent` (dots), which share one local frame.
class UIMapContainerBase : public CSGUIWidgetBase {
public:
    /// Sprite indexes of `iconList`.
    enum SignSprite : int {
        kMonsterPlain = 0,
        kMonster = 1,
        kNpcTask2 = 2,
        kNpcTask1 = 4,
        kNpcTask3 = 6,
        kNpcOther = 8,
        kTransfer = 9,
        kTreasure = 10,
        kGodevil = 11,
        kGodevilColour2 = 12,
        kGodevilColour1 = 13,
    };

    static void Describe(engine::Type<UIMapContainerBase>& type);

    void CalculationSignPosition(engine::RectTransform& targetRT, engine::Vector2 _mapPos) const;
    /// The world (x, z) under a map-local point.
    engine::Vector2 LocalPosToMapPos(engine::Vector2 _pos) const;
    engine::Vector2 MapPosToLocalPos(engine::Vector2 _mapPos) const;

    /// Dots every `roadPointLen` world units along the player's path from where it stands, and on over the
    /// legs behind the route's teleports. A spacing of 0 or less places none.
    void DrawPath();
    void ClearPath();
    /// The idx-th dot, counted from 1; c is how many dots there were before this layout.
    engine::RectTransform& GetOrCreateRoadPathChild(int idx, int c);

    /// The legs behind the route's teleports: from each teleport's exit to the next entry or the destination.
    void CalculateCurTransferList();

    // Sprites of iconList; none past its end.
    engine::Shared<engine::Sprite> GetNpcSignSprite(int ty, int _state) const;
    engine::Shared<engine::Sprite> GetMonsterSignSprite(int ty) const;
    engine::Shared<engine::Sprite> GetTransferSignSprite() const { return IconAtIndex(kTransfer); }
    engine::Shared<engine::Sprite> GetTreasureSignSprite() const { return IconAtIndex(kTreasure); }

    bool isDebug = true;
    /// Every frame, every sign is placed again, for tuning rate and offset live.
    bool Test = false;
    engine::Vector2 rate{1, 1};
    engine::Vector2 offset{0, 0};
    /// Degrees about the widget's normal.
    float mapRot = 0;
    /// Degrees added to the player marker's angle.
    float rotOffset = 0;
    /// World units between two route dots.
    float roadPointLen = 5;
    engine::Handle<engine::Image> mapImg;
    engine::Handle<engine::RectTransform> mapContainer;
    engine::Handle<engine::Transform> roadPointParent;
    engine::Handle<engine::Node> signPrefab;
    engine::Handle<engine::Node> RoadPointPrefab;
    engine::Handle<engine::RectTransform> myPlayerSign;
    engine::Handle<engine::RectTransform> flagSign;
    std::vector<engine::Shared<engine::Sprite>> iconList;

    // The state of the walk and the route, for the scripts and the tests to read.
    float UpdateRoadPointTime = 0.6f;
    float UpdateRoadPointTimer = 0;
    bool isFindingPath = false;
    std::optional<std::vector<int>> allTransferPointList;
    std::vector<engine::Vector3> curTransferPointList;
    int curTransferIndex = 0;
    std::vector<int> transferIndexlist;
    FindMode findMode = FindMode::NoFind;
    engine::Vector2 _curTargetPos{0, 0};
    int mapId = 0;

protected:
    void DidWake() override;
    void WillDestroy() override;
    void FrameStep() override;

    /// Loads the sprite into mapImg, keeping the image's size; nothing for none.
    void SetMapImg(const engine::OptionalText& n);
    /// The widget about its normal to mapRot, and each of these the other way, so that they stay upright.
    void TurnMap(std::initializer_list<engine::RectTransform*> upright);
    /// A copy of the sign template under mapContainer, beneath its other children, upright on the map.
    engine::RectTransform& NewSign();
    /// None when the click cannot be projected onto the sign rectangle's plane.
    std::optional<MapClick> ReadClick(const engine::EventData& event) const;
    /// The main player, while its life lasts.
    engine::Handle<GameLogic::Creature> Player() const;

    /// Signs placed again in Test mode.
    virtual void PlaceAllSigns() = 0;
    /// After the player marker moved.
    virtual void DidPlacePlayer(engine::Vector3 /*position*/) {}
    /// A refresh found the player walking its path (or not).
    virtual void DidRefreshPath(bool /*walking*/) {}
    /// The route's debug lines; the mini map writes them.
    virtual void ShowLog(const std::string& /*s*/) {}

    // The bus events 26 and 27.
    virtual void GetTransferList(const engine::Values& message) = 0;
    virtual void ArriveNextTransferPoint(const engine::Values& message) = 0;

    /// The sprite of iconList at that index; none past its end.
    engine::Shared<engine::Sprite> IconAtIndex(int index) const;

private:
    /// One refresh of the dots, when its period has passed.
    void RefreshPath(GameLogic::Creature& player);

    CreaturePtr myPlayer;
    bool m_listening = false;
};

}  // namespace CSGUI::UIMapSystem
