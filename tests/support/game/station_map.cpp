/*
 * Builds one node that carries a station, a train centre listing that station and the map
 * information pointing to the centre, then hands the information to the map manager.
 */
#include "support/game/station_map.h"

#include "creatures/trains/train.h"
#include "engine/scene/node.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"

namespace support {

engine::Handle<SceneMap::MapResInfo> PlaceStationMap(int station_id) {
    const engine::Handle<engine::Node> map = engine::Node::Create("map");
    const auto station = map->AddComponent<GameLogic::TrainStation>();
    station->TrainStationID = station_id;
    const auto centre = map->AddComponent<GameLogic::TrainsServerCenter>();
    centre->_trainsStations = {station};
    const auto info = map->AddComponent<SceneMap::MapResInfo>();
    info->_trainServerCenter = centre;
    // An existing manager is reused, so a second call gives the same manager the new map
    // information.
    engine::Handle<SceneMap::MapManager> manager = SceneMap::MapManager::Instance();
    if (!manager) {
        manager = SceneMap::MapManager::Create();
    }
    manager->SetMapResInfo(info);
    return info;
}

}  // namespace support
