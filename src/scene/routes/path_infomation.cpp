/*
 * Reads and writes a binary table of ground paths: a version, a count, then a key and a body for
 * each path. Read and Write mirror each other field by field, so a change to one needs the same
 * change to the other and a new FileVersion. A reader for the config model is installed at static
 * initialisation and gives an empty table where the file cannot be used.
 */
#include "scene/routes/path_infomation.h"

#include "config/models/common_config_model.h"
#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "scene/editor/raw_values.h"

namespace SceneMap {
namespace {

// The constant exists for its initialiser, which installs the reader; its value is not read, hence
// maybe_unused.
[[maybe_unused]] const bool kReaderInstalled = [] {
    // A game without object paths has no traps that follow them.
    ConfigData::CommonConfigModel::SetPathReader([](const std::string& root, const std::string& file_name) {
        try {
            // A wrong version or leftover bytes come back as none, while a file that cannot be
            // read raises; both end as an empty table.
            return PathInfomation::CreateFromFile(root, file_name).value_or(PathInfomation::Paths());
        } catch (const engine::IoError& error) {
            engine::LogError("{0}", error.what());
            return PathInfomation::Paths();
        }
    });
    return true;
}();

}  // namespace

std::optional<PathInfomation::Paths> PathInfomation::CreateFromFile(const std::string& root,
                                                                    const std::string& fileName) {
    ConfigData::RawFile file;
    file.ReadData(root, fileName);
    return ReadPaths(file);
}

std::optional<PathInfomation::Paths> PathInfomation::ReadPaths(ConfigData::RawFile& file) {
    const std::int32_t version = file.ReadInt();
    if (version != FileVersion) {
        engine::LogError("File version not match {0} {1} {2}", version, FileVersion, file.FileName());
        return std::nullopt;
    }
    // A path takes at least its key, id, empty name, distance and point count.
    const int count = SceneEditor::ReadListCount(file, 18);
    Paths paths;
    for (int i = 0; i < count; ++i) {
        const std::int32_t key = file.ReadInt();
        const auto path = engine::MakeShared<PathInfomation>();
        path->Read(file);
        // For a key that occurs twice, the later path replaces the earlier.
        paths[key] = path;
    }
    // Leftover bytes mean that the content does not fit this layout, so the whole table is
    // refused, including the paths already read.
    if (!file.EndOfFile()) {
        engine::LogError("RawFile error {0}", file.FileName());
        return std::nullopt;
    }
    return paths;
}

void PathInfomation::Read(ConfigData::RawFile& file) {
    id = file.ReadInt();
    name = file.ReadString();
    distance = file.ReadFloat();
    // A point takes 12 bytes, three floats of four, so a count of 2 stands for 24 bytes. Points
    // are appended, so Read expects a fresh object, as ReadPaths gives it.
    const int count = SceneEditor::ReadListCount(file, 12);
    for (int i = 0; i < count; ++i) {
        PathPoint point;
        point.position.x = file.ReadFloat();
        point.position.y = file.ReadFloat();
        point.weight = file.ReadFloat();
        points.push_back(point);
    }
}

void PathInfomation::Write(ConfigData::RawFile& file) const {
    file.WriteInt(id);
    file.WriteString(name);
    file.WriteFloat(distance);
    file.WriteInt(static_cast<std::int32_t>(points.size()));
    for (const PathPoint& point : points) {
        file.WriteFloat(point.position.x);
        file.WriteFloat(point.position.y);
        file.WriteFloat(point.weight);
    }
}

// The list of pairs fixes the order in the file, which a hash map would not. The path pointers
// must not be null.
void PathInfomation::SaveToFile(const std::string& fileName,
                                const std::vector<std::pair<int, engine::Shared<PathInfomation>>>& paths) {
    ConfigData::RawFile file;
    file.StartWrite(4096);
    file.WriteInt(FileVersion);
    file.WriteInt(static_cast<std::int32_t>(paths.size()));
    for (const auto& [key, path] : paths) {
        file.WriteInt(key);
        path->Write(file);
    }
    file.EndWrite(fileName);
}

}  // namespace SceneMap
