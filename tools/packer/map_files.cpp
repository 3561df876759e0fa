/*
 * Turns six kinds of authored JSON into the binary files of a map. Each converter goes through
 * Convert, which parses the source and hands it to a callback that returns the packed bytes. Most
 * callbacks fill a data object and let its own Write lay out the fields, with Bytes supplying the
 * buffer; routes are written integer by integer here. Throughout, a member read with at() is
 * required and raises when absent, while one read with value() has a default.
 */
#include <nlohmann/json.hpp>

#include "core/io/raw_file.h"
#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/math/rotation.h"
#include "packer/converter.h"
#include "packer/data_file.h"
#include "scene/editor/se_scene_data.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/as_node_info.h"
#include "scene/loading/map_config.h"
#include "scene/routes/path_infomation.h"
#include "scene/routes/teleport_model.h"
#include "scene/streaming/scene_obj_config.h"

// The data files of maps from JSON sources; docs/maps.md describes both sides.

namespace packer {
namespace {

using Json = nlohmann::json;

// Callers pass a null Json for an absent member, so both a missing vector and an explicit null end
// in the fallback. A lone number goes through the same one-argument constructor that makes the
// default scale from 1, which spares a uniform scale its array.
engine::Vector3 VectorOf(const Json& value, engine::Vector3 fallback) {
    if (value.is_null()) {
        return fallback;
    }
    if (value.is_number()) {
        return engine::Vector3(value.get<float>());
    }
    // An array of fewer than three numbers raises here, and Convert reports it with the file's
    // path; elements after the third are ignored.
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

// Runs `write` on a fresh RawFile and returns what it wrote. The callback must only write:
// starting the buffer and packaging it are done here.
template <class Write>
engine::Bytes Bytes(const Write& write) {
    ConfigData::RawFile file;
    file.StartWrite(4096);
    write(file);
    // Package gives a view, so the bytes are copied out while `file` still exists.
    const engine::ByteView bytes = file.Package();
    return {bytes.begin(), bytes.end()};
}

/// Reads the source, and names it in the error of a malformed one.
template <class Make>
Entries Convert(const SourceFile& file, std::string_view suffix, const Make& make) {
    // Parsing stands outside the try because it is given the path itself; the catch below is for
    // members that are missing or of the wrong type.
    const Json source = engine::ParseAuthoredJson(file.content, file.path);
    try {
        return {DataEntry(file, suffix, make(source))};
    } catch (const Json::exception& error) {
        throw engine::FormatError("{0} of {1}: {2}", file.path, file.bundle, error.what());
    }
}

// A grid may come from a uniform "floor", from single "nodes" or from both, in that order in the
// array.
Entries ConvertGrid(const SourceFile& file) {
    return Convert(file, ".grid.json", [](const Json& source) {
        AStarPathFinder::ASNodeInfoList grid;
        grid.unitLength = source.value("unit", 1.0f);
        grid.numCol = source.at("columns").get<int>();
        grid.numRow = source.at("rows").get<int>();
        if (const auto floor = source.find("floor"); floor != source.end()) {
            // One node for each cell, x running fastest: 3 columns and 2 rows give (0,0), (1,0),
            // (2,0), (0,1), (1,1), (2,1) as x and z. All of them share the floor's height, prop,
            // area and event.
            for (int z = 0; z < grid.numRow; ++z) {
                for (int x = 0; x < grid.numCol; ++x) {
                    grid.nodeArray.push_back({.x = x,
                                              .y = floor->value("height", 0.0f),
                                              .z = z,
                                              .prop = floor->value("prop", 0),
                                              .areaID = floor->value("area", 0),
                                              .eventID = floor->value("event", 0)});
                }
            }
        }
        // These are appended and do not replace a floor node of the same cell, so a 2 x 2 floor
        // and one listed node make five entries.
        for (const Json& node : source.value("nodes", Json::array())) {
            grid.nodeArray.push_back({.x = node.at("x").get<int>(),
                                      .y = node.value("height", 0.0f),
                                      .z = node.at("z").get<int>(),
                                      .prop = node.value("prop", 0),
                                      .areaID = node.value("area", 0),
                                      .eventID = node.value("event", 0)});
        }
        // Counts the entries whatever their prop, so it has to come after both the floor and the
        // listed nodes are in.
        grid.walkableNum = static_cast<int>(grid.nodeArray.size());
        return Bytes([&](ConfigData::RawFile& out) { grid.Write(out); });
    });
}

// Shared by effects, chunks and sounds, and keeps the order of the source. Only "name" is
// required; an object without "scale" gets 1, while position, rotation and offset start from 0.
SceneEditor::SceneObjList ObjectsOf(const Json& list) {
    SceneEditor::SceneObjList objects;
    for (const Json& item : list) {
        const auto config = engine::MakeShared<SceneMap::SceneObjConfig>();
        config->name = item.at("name").get<std::string>();
        config->assetBundleName = item.value("bundle", "");
        config->position = VectorOf(item.value("position", Json()), engine::Vector3(0));
        config->rotation = engine::FromEuler(VectorOf(item.value("rotation", Json()), engine::Vector3(0)));
        config->scale = VectorOf(item.value("scale", Json()), engine::Vector3(1));
        config->isTriggerReferenced = item.value("triggered", false);
        config->activeBoundRadius = item.value("radius", 0.0f);
        config->activeBoundOffset = VectorOf(item.value("offset", Json()), engine::Vector3(0));
        objects.push_back(config);
    }
    return objects;
}

Entries ConvertSceneData(const SourceFile& file) {
    return Convert(file, ".scenedata.json", [](const Json& source) {
        SceneEditor::SESceneData data;
        data.sceneID = source.value("sceneID", 0);
        data.sceneName = source.value("sceneName", "");
        data.gridUnit = source.value("gridUnit", 1.0f);
        data.maxTriggerID = source.value("maxTriggerID", 0);
        for (const Json& item : source.value("wayPoints", Json::array())) {
            SceneEditor::SEWayPointData point{.id = item.at("id").get<int>(), .edges = {}};
            for (const Json& edge : item.value("edges", Json::array())) {
                point.edges.push_back({.type = edge.value("type", 0),
                                       .nextID = edge.at("next").get<int>(),
                                       .distance = edge.value("distance", 0)});
            }
            // Taken beforehand so that nothing reads `point` once it is being moved from.
            const int id = point.id;
            data.wayPoints.Add(id, std::move(point));
        }
        for (const Json& item : source.value("rects", Json::array())) {
            const auto rectangle = engine::MakeShared<SceneEditor::SETriggerRectData>();
            rectangle->id = item.at("id").get<int>();
            rectangle->name = item.value("name", "");
            rectangle->tag = item.at("tag").get<int>();
            rectangle->left = item.at("left").get<float>();
            rectangle->bottom = item.at("bottom").get<float>();
            rectangle->right = item.at("right").get<float>();
            rectangle->top = item.at("top").get<float>();
            // The only optional list here that is tested for: without "objects", `args` stays as
            // the new rectangle has it.
            if (item.contains("objects")) {
                rectangle->args = item.at("objects").get<std::vector<std::string>>();
            }
            data.triggetRects.Add(rectangle->id, rectangle);
        }
        data.SceneEffectList = ObjectsOf(source.value("effects", Json::array()));
        data.SceneChunkList = ObjectsOf(source.value("chunks", Json::array()));
        data.SceneAudioList = ObjectsOf(source.value("sounds", Json::array()));
        data.clientTriggerAssetbundleName = source.value("clientTriggerBundle", "");
        data.selectiveObstacleAssetbundleName = source.value("selectiveObstacleBundle", "");
        return Bytes([&](ConfigData::RawFile& out) { data.Write(out); });
    });
}

Entries ConvertAreaRegion(const SourceFile& file) {
    return Convert(file, ".arearegion.json", [](const Json& source) {
        SceneEditor::SEAreaRegionData data;
        data.sceneID = source.value("sceneID", 0);
        data.sceneName = source.value("sceneName", "");
        data.sceneWidth = source.at("width").get<int>();
        data.sceneHeight = source.at("height").get<int>();
        data.regionIdxs = source.at("regions").get<std::vector<int>>();
        // The regions must fill the area exactly: 4 x 3 cells need 12 of them. The signs are
        // checked first because the casts wrap: -2 x -3 would come out as 6 and let six regions
        // pass. Casting before multiplying also keeps a large area from overflowing int.
        if (data.sceneWidth < 0 || data.sceneHeight < 0 ||
            data.regionIdxs.size() !=
                static_cast<std::size_t>(data.sceneWidth) * static_cast<std::size_t>(data.sceneHeight)) {
            throw engine::FormatError("{0} regions do not fill {1} x {2} cells", data.regionIdxs.size(),
                                      data.sceneWidth, data.sceneHeight);
        }
        return Bytes([&](ConfigData::RawFile& out) { data.Write(out); });
    });
}

Entries ConvertRoutes(const SourceFile& file) {
    return Convert(file, ".routes.json", [](const Json& source) {
        ConfigData::RawFile out;
        out.StartWrite(4096);
        // The layout is the number of rows, then for each row from, to, both areas, the number of
        // teleports and their ids. A single row from 1 to 2 with teleports [7, 8] and no areas is
        // written as 1, 1, 2, 0, 0, 2, 7, 8. An empty teleport list is valid and writes a count of
        // 0.
        out.WriteInt(static_cast<std::int32_t>(source.size()));
        for (const Json& row : source) {
            out.WriteInt(row.at("from").get<int>());
            out.WriteInt(row.at("to").get<int>());
            out.WriteInt(row.value("fromArea", 0));
            out.WriteInt(row.value("toArea", 0));
            const std::vector<int> ids = row.at("teleports").get<std::vector<int>>();
            out.WriteInt(static_cast<std::int32_t>(ids.size()));
            for (const int id : ids) {
                out.WriteInt(id);
            }
        }
        const engine::ByteView bytes = out.Package();
        return engine::Bytes(bytes.begin(), bytes.end());
    });
}

Entries ConvertPaths(const SourceFile& file) {
    return Convert(file, ".paths.json", [](const Json& source) {
        return Bytes([&](ConfigData::RawFile& out) {
            // The version and the count come once, ahead of all paths; each path then follows as
            // its id and whatever its own Write puts out. This order is fixed here, so a reader
            // has to match it.
            out.WriteInt(SceneMap::PathInfomation::FileVersion);
            out.WriteInt(static_cast<std::int32_t>(source.size()));
            for (const Json& item : source) {
                SceneMap::PathInfomation path;
                path.id = item.at("id").get<int>();
                path.name = item.value("name", "");
                path.distance = item.value("distance", 0.0f);
                for (const Json& point : item.value("points", Json::array())) {
                    // A point is given as x and z with an optional third number, and its height is
                    // always 0: [3, 5] becomes (3, 0, 5) with 1 as the second argument, [3, 5, 2]
                    // the same place with 2.
                    path.points.push_back(
                        SceneMap::PathPoint({point.at(0).get<float>(), 0, point.at(1).get<float>()},
                                            point.size() > 2 ? point.at(2).get<float>() : 1.0f));
                }
                out.WriteInt(path.id);
                path.Write(out);
            }
        });
    });
}

Entries ConvertMapConfig(const SourceFile& file) {
    return Convert(file, ".mapconfig.json", [](const Json& source) {
        SceneMap::MapConfig config;
        config.id = source.value("id", "");
        // A map must at least name itself and its bundle; the id and the navigation entries may be
        // left out and are then empty.
        config.name = source.at("name").get<std::string>();
        config.assetBundleName = source.at("bundle").get<std::string>();
        config.navConfig = source.value("navConfig", "");
        config.navConfigAssetBundleName = source.value("navConfigBundle", "");
        return Bytes([&](ConfigData::RawFile& out) { config.Write(out); });
    });
}

// Each suffix is written twice, here and in its converter's call of Convert, and the two must
// change together. The chain runs from left to right and stops at the first registration that
// returns false.
[[maybe_unused]] const bool kRegistered = RegisterConverter(".grid.json", &ConvertGrid) &&
                                          RegisterConverter(".scenedata.json", &ConvertSceneData) &&
                                          RegisterConverter(".arearegion.json", &ConvertAreaRegion) &&
                                          RegisterConverter(".routes.json", &ConvertRoutes) &&
                                          RegisterConverter(".paths.json", &ConvertPaths) &&
                                          RegisterConverter(".mapconfig.json", &ConvertMapConfig);

}  // namespace
}  // namespace packer
