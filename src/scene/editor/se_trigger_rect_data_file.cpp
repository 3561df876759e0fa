#include "core/io/raw_file.h"
#include "scene/editor/raw_values.h"
#include "scene/editor/se_trigger_rect_data.h"

// The file format of a trigger rectangle, which the packer writes: apart from its behaviour on the map, so
// that the packer links without the map.

namespace SceneEditor {

void SETriggerRectData::Read(ConfigData::RawFile& file) {
    id = file.ReadInt();
    name = file.ReadString();
    tag = file.ReadInt();
    left = file.ReadFloat();
    bottom = file.ReadFloat();
    right = file.ReadFloat();
    top = file.ReadFloat();
    file.ReadInt();
    const int count = ReadListCount(file, 2);
    if (count > 0) {
        args.emplace();
        for (int i = 0; i < count; ++i) {
            args->push_back(file.ReadString());
        }
    }
}

void SETriggerRectData::Write(ConfigData::RawFile& file) const {
    file.WriteInt(id);
    file.WriteString(name);
    file.WriteInt(tag);
    file.WriteFloat(left);
    file.WriteFloat(bottom);
    file.WriteFloat(right);
    file.WriteFloat(top);
    file.WriteInt(0);
    file.WriteInt(args ? static_cast<std::int32_t>(args->size()) : 0);
    if (args) {
        for (const std::string& object_name : *args) {
            file.WriteString(object_name);
        }
    }
}

}  // namespace SceneEditor
