#pragma once

#include "engine/base/handle.h"

namespace SceneMap {
class MapResInfo;
}

namespace support {

/// Gives the map manager, made if there is none, a map whose train centre knows one station, numbered
/// `station_id`.
engine::Handle<SceneMap::MapResInfo> PlaceStationMap(int station_id);

}  // namespace support
