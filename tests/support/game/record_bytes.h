#pragma once

#include "core/io/raw_file.h"
#include "engine/base/bytes.h"

namespace support {

/// What a record's `Write` makes of it, as the bytes of a file.
template <class Data>
engine::Bytes Written(const Data& data) {
    ConfigData::RawFile file;
    file.StartWrite(0);
    data.Write(file);
    const engine::ByteView written = file.Package();
    return {written.begin(), written.end()};
}

}  // namespace support
