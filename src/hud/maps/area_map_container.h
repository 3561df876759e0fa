#pragma once

#include <string>
#include <vector>

#include "engine/canvas/events/handlers.h"
#include "hud/maps/map_container_base.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace CSGUI::UIMapSystem {

class UIAreaMapItem;

/// The full-scene map of the area-map window, which the scripts fill item by item: the picture, the main
/// player's marker and coordinates, a sign per item, the dots of the player's walk and behind its teleports,
/// and the flag, fly button and no-move marker of a walk the map asked for. The scripts decide whether those
/// three show.
class UIAreaMapContainer : public UIMapContainerBase, public engine::PointerClickHandler {
public:
    using FindMode = UIMapSystem::FindMode;

    /// The side of a good/evil area sign, and of the one area that is drawn larger.
    static constexpr float kGodevilSignSize = 40;
    static constexpr float kLargeGodevilSignSize = 60;
    static constexpr const char* kLargeGodevilArea = "1240007";
    /// How far from an off-grid click the nearest point of the mesh may lie.
    static constexpr float kNearestMeshPoint = 100;

    static void Describe(engine::Type<UIAreaMapContainer>& type);

    void InitMapView(int mId, const std::string& mapName, const engine::OptionalText& mapSourceName);
    /// The object's UIAreaMapItem, whose data is set, gets its sign; a second call for it does nothing.
    void AddMapItem(const engine::Handle<engine::Node>& go);
    void ShowOneActiveTransfer(int transferId);
    void HideOneActiveTransfer(int transferId);
    void ShowAllActiveTransfer();
    void HideAllActiveTransfer();
    /// Colour ids 1, 2 and 4 have sprites; any other changes nothing.
    void GodevilChange(int areaId, int colorId);
    void ShowOrHideSignByType(int ty, bool b);
    /// A walk toward world (x, z) that the scripts ask for.
    void LuaCall_WalkPath(engine::Vector2 targetPos);
    void WalkPath(engine::Vector2 mapPos, engine::Vector2 targetPos);
    void UpdatePlayerPosTxt(engine::Vector3 position);
    engine::Shared<engine::Sprite> GetGodevilSignSprite() const { return IconAtIndex(kGodevil); }

    void OnPointerClick(engine::EventData& event) override;

    const std::vector<engine::Handle<UIAreaMapItem>>& Items() const { return staticItemList; }

    engine::Handle<engine::RectTransform> flyBtn_tran;
    engine::Handle<engine::RectTransform> NoMove_tran;
    engine::Handle<engine::Text> map_Name_Txt;
    engine::Handle<engine::Text> player_pos_Txt;
    engine::Handle<engine::Text> flyNum_Txt;
    std::vector<engine::Handle<engine::Node>> transfer_ActiveList;
    std::vector<engine::Handle<engine::Node>> godevil_List;
    engine::Handle<engine::Camera> UICamera;

protected:
    void DidWake() override;
    void PlaceAllSigns() override;
    void DidPlacePlayer(engine::Vector3 position) override { UpdatePlayerPosTxt(position); }
    void GetTransferList(const engine::Values& message) override;
    void ArriveNextTransferPoint(const engine::Values& message) override;

private:
    void InitSign(UIAreaMapItem& _item);
    void ShowTransfers(const std::string* name, bool shown);

    std::vector<engine::Handle<UIAreaMapItem>> staticItemList;
};

}  // namespace CSGUI::UIMapSystem
