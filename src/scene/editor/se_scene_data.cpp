/*
 * Turns the scene editor's binary records into objects and back, one for a scene's contents and
 * one for its grid of region indices. The load functions wrap bytes or a file in a RawFile, create
 * an empty object and hand both to that object's Read, which passes the same file on to the nested
 * records. Saving runs the other way: SaveToFile opens a buffer, Write fills it, and EndWrite
 * takes the path. The records carry no field tags, so a value is known only by its position, and a
 * change to the order of reads in the scene data needs the same change in its writes.
 */
#include "scene/editor/se_scene_data.h"

#include "core/io/raw_file.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/log.h"
#include "scene/areas/area_region.h"
#include "scene/editor/raw_values.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/streaming/scene_obj_config.h"

namespace SceneEditor {
namespace {

constexpr int kStartCapacity = 4096;
/// The least bytes of a scene object record: three empty names and the numbers.
constexpr int kLeastObjectSize = 3 * 2 + 9 * 4 + 1 + 4 + 4 + 3 * 4 + 4 + 3 * 4 + 2;

// Copies the bytes into a RawFile of its own, then lets a new Data read itself from there. An
// exception from Read passes to the caller, and the half-filled object is dropped with it.
template <class Data>
engine::Shared<Data> Load(engine::ByteView bytes) {
    ConfigData::RawFile file;
    file.ReadFromBytes(engine::Bytes(bytes.begin(), bytes.end()));
    const engine::Shared<Data> data = engine::MakeShared<Data>();
    data->Read(file);
    return data;
}

template <class Data>
engine::Shared<Data> LoadFile(const std::string& full_path) {
    ConfigData::RawFile file;
    const engine::Shared<Data> data = engine::MakeShared<Data>();
    // The result is never null: a file that cannot be read gives an object with its default
    // values, so only the log tells a caller of the failure.
    if (!file.ReadFileOnly(full_path)) {
        engine::LogError("unable to load {0}", full_path);
        return data;
    }
    data->Read(file);
    return data;
}

// The least record size goes in with the count so that the count can be held against the data; by
// the sum above, an object takes at least 81 bytes.
SceneObjList ReadObjects(ConfigData::RawFile& file) {
    SceneObjList objects;
    const int count = ReadListCount(file, kLeastObjectSize);
    for (int i = 0; i < count; ++i) {
        const auto config = engine::MakeShared<SceneMap::SceneObjConfig>();
        config->Read(file);
        objects.push_back(config);
    }
    return objects;
}

// Writes the count first, as ReadObjects expects it. Each entry is dereferenced, so the list must
// hold no null.
void WriteObjects(ConfigData::RawFile& file, const SceneObjList& objects) {
    file.WriteInt(static_cast<std::int32_t>(objects.size()));
    for (const engine::Shared<SceneMap::SceneObjConfig>& config : objects) {
        config->Write(file);
    }
}

}  // namespace

void SEWayPointEdgeData::Read(ConfigData::RawFile& file) {
    type = file.ReadInt();
    nextID = file.ReadInt();
    distance = file.ReadInt();
    // The fourth integer is read only to step over it, and Write puts 0 in its place. Without this
    // read the next edge would start four bytes early.
    file.ReadInt();
}

void SEWayPointEdgeData::Write(ConfigData::RawFile& file) const {
    file.WriteInt(type);
    file.WriteInt(nextID);
    file.WriteInt(distance);
    file.WriteInt(0);
}

void SEWayPointData::Read(ConfigData::RawFile& file) {
    id = file.ReadInt();
    file.ReadInt();
    // An edge is four integers, hence 16 bytes.
    const int count = ReadListCount(file, 16);
    // A negative count gives no edges; cast to an unsigned size as it stands, it would ask for a
    // huge vector. The assignment also drops the edges held before.
    edges.assign(static_cast<std::size_t>(std::max(count, 0)), {});
    for (SEWayPointEdgeData& edge : edges) {
        edge.Read(file);
    }
}

void SEWayPointData::Write(ConfigData::RawFile& file) const {
    file.WriteInt(id);
    file.WriteInt(0);
    file.WriteInt(static_cast<std::int32_t>(edges.size()));
    for (const SEWayPointEdgeData& edge : edges) {
        edge.Write(file);
    }
}

engine::Shared<SESceneData> SESceneData::LoadFromBytes(const engine::TextAsset& asset) {
    return Load<SESceneData>(asset.GetBytes());
}

engine::Shared<SESceneData> SESceneData::LoadFromFile(const std::string& full_path) {
    return LoadFile<SESceneData>(full_path);
}

void SESceneData::Read(ConfigData::RawFile& file) {
    const std::int32_t version = file.ReadInt();
    // After a mismatch the object keeps the values it had, and the load functions still return it,
    // so a caller sees an empty scene and not an exception.
    if (version != FileVersion) {
        engine::LogError("File version not match {0} {1} {2}", version, FileVersion, file.FileName());
        return;
    }
    sceneID = file.ReadInt();
    sceneName = file.ReadString();
    gridUnit = file.ReadFloat();
    maxTriggerID = file.ReadInt();

    // A way point takes at least 16 bytes: its key, its id, an unused integer and its edge count.
    const int way_points = ReadListCount(file, 16);
    for (int i = 0; i < way_points; ++i) {
        const std::int32_t key = file.ReadInt();
        SEWayPointData point;
        point.Read(file);
        // The key is stored apart from the point's own id, and nothing here compares the two.
        // Entries are added to those already held, so Read expects a fresh object: a second read
        // of the same data would meet its own keys again.
        wayPoints.Add(key, std::move(point));
    }
    const int rectangles = ReadListCount(file, 36);
    for (int i = 0; i < rectangles; ++i) {
        const std::int32_t key = file.ReadInt();
        const auto rectangle = engine::MakeShared<SETriggerRectData>();
        rectangle->Read(file);
        triggetRects.Add(key, rectangle);
    }
    SceneEffectList = ReadObjects(file);
    SceneChunkList = ReadObjects(file);
    SceneAudioList = ReadObjects(file);
    clientTriggerAssetbundleName = file.ReadString();
    selectiveObstacleAssetbundleName = file.ReadString();
    // This string and the four integers after it are dropped, but must be consumed for the check
    // of the file's end to hold.
    file.ReadString();
    for (int i = 0; i < 4; ++i) {
        file.ReadInt();
    }
    // Bytes left over are only logged; everything read so far stays in the object.
    if (!file.EndOfFile()) {
        engine::LogError("RawFile error {0}", file.FileName());
    }
}

void SESceneData::Write(ConfigData::RawFile& file) const {
    file.WriteInt(FileVersion);
    file.WriteInt(sceneID);
    file.WriteString(sceneName);
    file.WriteFloat(gridUnit);
    file.WriteInt(maxTriggerID);
    file.WriteInt(static_cast<std::int32_t>(wayPoints.Size()));
    for (const auto& [key, point] : wayPoints) {
        file.WriteInt(key);
        point.Write(file);
    }
    file.WriteInt(static_cast<std::int32_t>(triggetRects.Size()));
    for (const auto& [key, rectangle] : triggetRects) {
        file.WriteInt(key);
        rectangle->Write(file);
    }
    WriteObjects(file, SceneEffectList);
    WriteObjects(file, SceneChunkList);
    WriteObjects(file, SceneAudioList);
    file.WriteString(clientTriggerAssetbundleName);
    file.WriteString(selectiveObstacleAssetbundleName);
    // Fills the places that Read steps over: an empty string and four zeros.
    file.WriteString("");
    for (int i = 0; i < 4; ++i) {
        file.WriteInt(0);
    }
}

// Moves maxTriggerID past the largest id in use before writing, which is why this method is not
// const. With maxTriggerID 7 and rectangles 3 and 9, the file gets 10.
void SESceneData::SaveToFile(const std::string& full_path) {
    std::int32_t largest = maxTriggerID;
    for (const auto& [key, rectangle] : triggetRects) {
        largest = std::max(largest, rectangle->id);
    }
    maxTriggerID = largest + 1;
    ConfigData::RawFile file;
    file.StartWrite(kStartCapacity);
    Write(file);
    file.EndWrite(full_path);
    engine::Log("SESceneData Saved to {0}", full_path);
}

engine::Shared<SEAreaRegionData> SEAreaRegionData::LoadFromBytes(const engine::TextAsset& asset) {
    return Load<SEAreaRegionData>(asset.GetBytes());
}

engine::Shared<SEAreaRegionData> SEAreaRegionData::LoadFromFile(const std::string& full_path) {
    return LoadFile<SEAreaRegionData>(full_path);
}

void SEAreaRegionData::Read(ConfigData::RawFile& file) {
    // The version is static, so reading one file changes what every later Write of any region
    // object puts out. No value is refused here.
    FileVersion = file.ReadInt();
    sceneID = file.ReadInt();
    sceneName = file.ReadString();
    const std::int32_t width = file.ReadInt();
    const std::int32_t height = file.ReadInt();
    // The product is taken in 64 bits, since 65536 x 65536 would already overflow 32. Each cell
    // needs four bytes, so 100 x 50 cells ask for 20000 bytes to be left. Checking this first
    // keeps a damaged size from causing a huge allocation.
    const std::int64_t cells = std::int64_t{width} * height;
    if (width < 0 || height < 0 || cells > file.BytesLeft() / 4) {
        throw engine::IoError("read excess sys={0} size={1}x{2} where={3}", file.FileName(), width, height,
                              file.Tell());
    }
    std::vector<std::int32_t> indices(static_cast<std::size_t>(cells));
    for (std::int32_t& index : indices) {
        index = file.ReadInt();
    }
    // Size and indices are set together, after the last index has been read, so a failure among
    // the indices leaves the old grid whole.
    sceneWidth = width;
    sceneHeight = height;
    regionIdxs = std::move(indices);
    for (int i = 0; i < 3; ++i) {
        file.ReadString();
    }
    for (int i = 0; i < 3; ++i) {
        file.ReadInt();
    }
}

void SEAreaRegionData::Write(ConfigData::RawFile& file) const {
    file.WriteInt(FileVersion);
    file.WriteInt(sceneID);
    file.WriteString(sceneName);
    file.WriteInt(sceneWidth);
    file.WriteInt(sceneHeight);
    // No count is written: the reader works it out as width times height, so regionIdxs must hold
    // exactly that many entries.
    for (const std::int32_t index : regionIdxs) {
        file.WriteInt(index);
    }
    for (int i = 0; i < 4; ++i) {
        file.WriteString("");
    }
    for (int i = 0; i < 3; ++i) {
        file.WriteInt(0);
    }
}

void SEAreaRegionData::SaveToFile(const std::string& full_path) const {
    ConfigData::RawFile file;
    file.StartWrite(kStartCapacity);
    Write(file);
    file.EndWrite(full_path);
    engine::Log("SEAreaRegionData Saved to {0}", full_path);
}

bool SEAreaRegionData::Fill(std::span<const engine::Vector2> points, int idx) {
    return SceneMap::AreaRegion::FillCells(regionIdxs, sceneWidth, sceneHeight, points, idx);
}

}  // namespace SceneEditor
