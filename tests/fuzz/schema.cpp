// The message schema file "config/protocol/protocols.bytes", as a download brings it. A file that is read
// must also describe every message it claims to, which the look-ups check.

#include <cstdint>

#include "core/io/raw_file.h"
#include "engine/base/log.h"
#include "net/schema/protocol_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SetLogEnabled(false);
    ConfigData::RawFile file;
    file.ReadFromBytes(engine::Bytes(data, data + size));
    engine::Guarded([&] {
        const auto schema = NetWorkUnit::NetWorkProtocolInfo::Read(file);
        for (const auto& [sid, system] : schema.protos) {
            for (const auto& [pid, message] : system.recv) {
                (void)schema.FindReceived(sid, pid);
                for (const auto& field : message.args) {
                    (void)schema.FindStruct(field.typename_id);
                }
            }
        }
        for (const auto& [name, lookup] : schema.attrstruct_typelookup) {
            (void)schema.FindAttrStruct(name);
        }
    });
    return 0;
}
