#include "core/io/raw_file.h"
#include "engine/math/rotation.h"
#include "scene/editor/raw_values.h"
#include "scene/streaming/scene_obj_config.h"

// The file format of a scene object's placement, which the packer writes: apart from the loading and
// streaming of the object, so that the packer links without them.

namespace SceneMap {

using SceneEditor::ReadVector3;
using SceneEditor::WriteVector3;

void SceneObjConfig::Read(ConfigData::RawFile& file) {
    name = file.ReadString();
    templateName = file.ReadString();
    assetBundleName = file.ReadString();
    position = ReadVector3(file);
    rotation = engine::FromEuler(ReadVector3(file));
    scale = ReadVector3(file);
    isTriggerReferenced = file.ReadBool();
    // An entry takes at least an empty key, an index and four floats.
    const int count = SceneEditor::ReadListCount(file, 22);
    if (count > 0) {
        lightMapping.emplace();
        for (int i = 0; i < count; ++i) {
            std::string key = file.ReadString();
            LightMapConfig entry;
            entry.Read(file);
            (*lightMapping)[std::move(key)] = entry;
        }
    }
    activeBoundRadius = file.ReadFloat();
    activeBoundOffset = ReadVector3(file);
    activeLOD = file.ReadInt();
    for (int i = 0; i < 3; ++i) {
        file.ReadInt();
    }
    file.ReadString();
}

void SceneObjConfig::Write(ConfigData::RawFile& file) const {
    file.WriteString(name);
    file.WriteString(templateName);
    file.WriteString(assetBundleName);
    WriteVector3(file, position);
    WriteVector3(file, engine::ToEuler(rotation));
    WriteVector3(file, scale);
    file.WriteBool(isTriggerReferenced);
    file.WriteInt(lightMapping ? static_cast<std::int32_t>(lightMapping->size()) : 0);
    if (lightMapping) {
        for (const auto& [key, entry] : *lightMapping) {
            file.WriteString(key);
            entry.Write(file);
        }
    }
    file.WriteFloat(activeBoundRadius);
    WriteVector3(file, activeBoundOffset);
    file.WriteInt(activeLOD);
    for (int i = 0; i < 3; ++i) {
        file.WriteInt(0);
    }
    file.WriteString("");
}

}  // namespace SceneMap
