#pragma once

#include <optional>

#include "config/table/raw_data.h"
#include "engine/math/vector.h"

namespace ConfigData {

/// An effect that is attached to the camera.
struct camera_effect_data {
    int id = 0;
    engine::Vector3 positon{0};
    engine::Vector3 rotation{0};
};

struct camera_user_data {
    int screenEffectID = -1;
    std::vector<camera_effect_data> effectList;
};

/// The settings of the map camera.
struct camera_config : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    float distance = 0;
    float min_distance = 0;
    float max_distance = 0;
    std::vector<float> angles;
    float translateSmoothTime = 0;
    float rotatespeed = 0;
    float zoomspeed = 0;
    std::vector<float> secondTarget;
    float angleYFixed = 0;
    float hightOffset = 0;
    std::vector<int> camera_space_eff;
    std::string jsonData;

    /// From jsonData, unless that is empty.
    std::optional<camera_user_data> userData;
};

/// A cut-scene.
struct movieconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::vector<std::string> bundleName;  ///< at job - 1
    int hideNPC = 0;
    int hideMonster = 0;
    std::vector<int> direction;  ///< at job - 1; 0 or less keeps the facing
    int type = 0;
    std::string jsonData;
};

}  // namespace ConfigData
