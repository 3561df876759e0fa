#pragma once

#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "hud/maps/map_container_base.h"

namespace engine::lua {
class Table;
}

namespace CSGUI::UIMapSystem {

/// One sign of the mini map: its kind (1 NPC, 2 monster, 3 teleport, 4 treasure), its state and the world
/// (x, z) it stands at.
class UIMiniMapSignData {
public:
    int mType = 0;
    int mState = 0;
    engine::Vector2 mPos{0, 0};
    engine::Handle<engine::RectTransform> mRTrans;
};

/// The mini map: the scene's picture with the main player's marker, the signs handed to it, the dots of the
/// player's walk and a destination flag. A click asks the scripts to walk to the world point under it.
class UIMiniMapContainer : public UIMapContainerBase, public engine::PointerClickHandler {
public:
    using FindMode = UIMapSystem::FindMode;

    static void Describe(engine::Type<UIMiniMapContainer>& type);

    /// Reads "mapId", "mapName", "map_rate", "map_offset", "rotOffset", "mapRot" and "map_image_name", then
    /// shows the map.
    void SetMapData(const engine::lua::Table& t);
    /// Reads "icon_type", "icon_state" and "icon_pos", and adds that sign.
    void SetSignData(const engine::lua::Table& t);
    /// `_pos` is the world (x, z) in its first two components. Signs are never removed.
    void AddMapItem(int _type, int _state, engine::Vector3 _pos);
    void InitMapView();
    void InitSign(UIMiniMapSignData& data);
    void ShowOrHideSignByType(int ty, bool b);

    /// A walk toward world (x, z) asked for from outside the map.
    void LuaCall_WalkPath(engine::Vector2 targetPos);
    /// The walk that a click at the map point starts.
    void WalkPath(engine::Vector2 mapPos, engine::Vector2 targetPos);

    void OnPointerClick(engine::EventData& event) override;

    const std::vector<UIMiniMapSignData>& Signs() const { return staticItemList; }

    std::string mapName;
    engine::OptionalText mapSourceName;

protected:
    void DidWake() override;
    void PlaceAllSigns() override;
    void DidRefreshPath(bool walking) override;
    void ShowLog(const std::string& s) override;
    void GetTransferList(const engine::Values& message) override;
    void ArriveNextTransferPoint(const engine::Values& message) override;

private:
    void ShowFlag(bool shown);

    std::vector<UIMiniMapSignData> staticItemList;
};

}  // namespace CSGUI::UIMapSystem
