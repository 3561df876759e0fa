#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/math/vector.h"

namespace ConfigData {
class RawFile;
}

namespace SceneMap {

struct PathPoint {
    PathPoint() = default;
    PathPoint(engine::Vector3 point, float point_weight) : position(point.x, point.z), weight(point_weight) {}

    /// x and z of the ground plane.
    engine::Vector2 position{0};
    float weight = 0;
};

/// A named ground path that scene traps follow, from "config/setting/objpath.bytes".
class PathInfomation : public engine::Object {
public:
    static constexpr std::int32_t FileVersion = 0;
    static constexpr std::string_view cDataPath = "config/setting/objpath.bytes";

    using Paths = std::unordered_map<int, engine::Shared<PathInfomation>>;

    /// None, with an error, for a wrong version or bytes left over; raises for a file that ends early.
    static std::optional<Paths> CreateFromFile(const std::string& root, const std::string& fileName);
    static std::optional<Paths> ReadPaths(ConfigData::RawFile& file);
    static void SaveToFile(const std::string& fileName,
                           const std::vector<std::pair<int, engine::Shared<PathInfomation>>>& paths);

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;

    std::int32_t id = 0;
    std::string name;
    float distance = 0;
    std::vector<PathPoint> points;
};

}  // namespace SceneMap
