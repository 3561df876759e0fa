/*
 * Small helpers for raw files: vectors as three floats in x, y, z order, and list counts checked
 * before a caller allocates for them.
 */
#pragma once

#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/math/vector.h"

namespace SceneEditor {

inline engine::Vector3 ReadVector3(ConfigData::RawFile& file) {
    const float x = file.ReadFloat();
    const float y = file.ReadFloat();
    return {x, y, file.ReadFloat()};
}

inline void WriteVector3(ConfigData::RawFile& file, engine::Vector3 value) {
    file.WriteFloat(value.x);
    file.WriteFloat(value.y);
    file.WriteFloat(value.z);
}

/// A list's count, which must leave at least `least_size` bytes for each entry.
inline int ReadListCount(ConfigData::RawFile& file, int least_size) {
    const int count = file.ReadInt();
    // Dividing avoids the overflow that count * least_size could cause. With 100 bytes left and 8
    // per entry, 12 passes and 13 throws. Zero and negative counts are returned as they are, so
    // callers must handle them; least_size must not be 0.
    if (count > 0 && count > file.BytesLeft() / least_size) {
        throw engine::IoError("read excess sys={0} count={1} where={2}", file.FileName(), count, file.Tell());
    }
    return count;
}

}  // namespace SceneEditor
