/*
 * Collects floors, boxes and free triangles into one vertex list and one index list, then bakes
 * them into a navigation mesh. A source reaches BakeNavMeshSource in two ways, as a converted
 * source file or through the "navmesh" command, and both give the same bytes for the same text.
 * Both ways are registered during static initialization.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "engine/nav/nav_mesh_bake.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "packer/data_file.h"
#include "packer/navmesh_source.h"

namespace packer {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kSuffix = ".navmesh.json";

// Needs three numbers; a shorter array raises a JSON error, which BakeNavMeshSource turns into a
// FormatError with the location.
engine::Vector3 Point(const Json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

Entries ConvertNavMesh(const SourceFile& file) {
    return {DataEntry(file, kSuffix, BakeNavMeshSource(file.content, file.path))};
}

void BakeNavMeshFile(const Arguments& arguments) {
    const engine::Path source = arguments.at("source");
    WriteOutput(arguments, BakeNavMeshSource(engine::ReadTextFile(source), source.string()));
}

[[maybe_unused]] const bool kConverterRegistered = RegisterConverter(kSuffix, &ConvertNavMesh);

[[maybe_unused]] const bool kCommandRegistered = RegisterCommand({
    .name = "navmesh",
    .help = "Bake a map's navigation mesh from its walkable geometry",
    .parameters = {{"source", "The geometry, a .navmesh.json", std::nullopt},
                   {"output", "The file to write", std::nullopt}},
    .run = &BakeNavMeshFile,
});

}  // namespace

engine::Bytes BakeNavMeshSource(std::string_view text, std::string_view location) {
    const Json source = engine::ParseAuthoredJson(text, location);
    try {
        engine::NavMeshBakeSettings settings;
        // A setting that the source leaves out keeps the default of NavMeshBakeSettings, since
        // each field is its own fallback.
        const Json agent = source.value("settings", Json::object());
        settings.cell_size = agent.value("cellSize", settings.cell_size);
        settings.cell_height = agent.value("cellHeight", settings.cell_height);
        settings.agent_height = agent.value("agentHeight", settings.agent_height);
        settings.agent_radius = agent.value("agentRadius", settings.agent_radius);
        settings.agent_max_climb = agent.value("agentClimb", settings.agent_max_climb);
        settings.agent_max_slope = agent.value("agentSlope", settings.agent_max_slope);
        settings.tile_size = agent.value("tileSize", settings.tile_size);

        std::vector<engine::Vector3> vertices;
        std::vector<int> triangles;
        // Takes the corners in order around the edge and splits along a-c: with four vertices
        // already present, the triangles are 4, 5, 6 and 4, 6, 7. Each quad brings its own four
        // vertices, even where it touches another.
        const auto quad = [&](engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d) {
            const int first = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {a, b, c, d});
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        };
        for (const Json& floor : source.value("floors", Json::array())) {
            const engine::Vector3 min = Point(floor.at("min"));
            const engine::Vector3 max = Point(floor.at("max"));
            // A floor may slope along x: its height goes from min.y to max.y.
            quad({min.x, min.y, min.z}, {min.x, min.y, max.z}, {max.x, max.y, max.z}, {max.x, max.y, min.z});
        }
        for (const Json& box : source.value("boxes", Json::array())) {
            const engine::Vector3 min = Point(box.at("min"));
            const engine::Vector3 max = Point(box.at("max"));
            // The top comes first, then the sides at min.z, max.z, min.x and max.x; there is no
            // underside. With min below max, the top's corners run so that (b - a) x (c - a)
            // points up, as for a floor.
            quad({min.x, max.y, min.z}, {min.x, max.y, max.z}, {max.x, max.y, max.z}, {max.x, max.y, min.z});
            quad({min.x, min.y, min.z}, {min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, min.y, min.z});
            quad({min.x, min.y, max.z}, {min.x, max.y, max.z}, {max.x, max.y, max.z}, {max.x, min.y, max.z});
            quad({min.x, min.y, min.z}, {min.x, max.y, min.z}, {min.x, max.y, max.z}, {min.x, min.y, max.z});
            quad({max.x, min.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {max.x, min.y, max.z});
        }
        // The source numbers its own vertices from 0, so this must be taken after the floors and
        // boxes and before those vertices are added. One floor and one box make 4 + 20 = 24
        // vertices, and the source's index 0 becomes 24.
        const int offset = static_cast<int>(vertices.size());
        for (const Json& vertex : source.value("vertices", Json::array())) {
            vertices.push_back(Point(vertex));
        }
        // A flat list, three numbers in a row for each triangle; a nested array raises.
        for (const Json& corner : source.value("triangles", Json::array())) {
            triangles.push_back(offset + corner.get<int>());
        }
        return engine::BakeNavMesh(vertices, triangles, settings);
    } catch (const Json::exception& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    }
}

}  // namespace packer
