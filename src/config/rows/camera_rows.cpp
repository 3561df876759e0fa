/*
 * Ties the camera and cut-scene row types to their tables, and turns the JSON text in a camera row
 * into typed data. DoneRead works on id and jsonData, so it has to run after Read has filled the
 * row. It then builds userData, using ReadEffect and ReadVector for the entries of the effect
 * list.
 */
#include "config/rows/camera_rows.h"

#include "config/table/declare_layout.h"
#include "config/table/json_document.h"
#include "engine/base/text/format.h"

namespace ConfigData {
namespace {

/// Whatever is missing is 0.
engine::Vector3 ReadVector(const engine::Authored& record, std::string_view member) {
    const std::optional<engine::Authored> vector = record.Find(member);
    const auto component = [&](std::string_view axis) {
        const std::optional<engine::Authored> value = vector ? vector->Find(axis) : std::nullopt;
        return value ? AsFloat(*value) : 0.0f;
    };
    return {component("x"), component("y"), component("z")};
}

camera_effect_data ReadEffect(const engine::Authored& record) {
    camera_effect_data effect;
    ReadOptional(record, "id", effect.id);
    effect.positon = ReadVector(record, "positon");
    effect.rotation = ReadVector(record, "rotation");
    return effect;
}

}  // namespace

TABLE_LAYOUT(camera_config, "config/rawdata/camera_config", "a1b4554f685e17dd4c271231f1930693", id, distance,
             min_distance, max_distance, angles, translateSmoothTime, rotatespeed, zoomspeed, secondTarget,
             angleYFixed, hightOffset, camera_space_eff, jsonData);

TABLE_LAYOUT(movieconfig, "config/rawdata/movieconfig", "9730ddbda1a884911fc444045d5ad4a8", id, bundleName,
             hideNPC, hideMonster, direction, type, jsonData);

// A row with empty jsonData leaves userData without a value, so readers have to test it first.
void camera_config::DoneRead() {
    if (jsonData.empty()) {
        return;
    }
    const JsonDocument json(jsonData, engine::Format("camera_config {0}, jsonData", id));
    // The value is created before any member is looked up, so a row with JSON but no effect list,
    // or a null one, still gets userData with an empty list.
    camera_user_data& data = userData.emplace();
    ReadOptional(json.Root(), "screenEffectID", data.screenEffectID);
    if (const auto effects = json.Root().Find("effectList"); effects && !effects->IsNull()) {
        for (const engine::Authored& effect : effects->Items()) {
            data.effectList.push_back(ReadEffect(effect));
        }
    }
}

}  // namespace ConfigData
