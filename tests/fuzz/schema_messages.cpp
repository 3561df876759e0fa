// A hostile message schema and the packets it describes together: every message that the schema receives
// is decoded from the same body, as the script codec would before calling "OnRecvPacket", once by its fast
// reader and once by the full decoder, which must give the scripts the same values or the same error.
//
// Input: the schema file's length in two bytes, the schema file, then the body of the messages.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/io/raw_file.h"
#include "engine/base/log.h"
#include "engine/lua/reference.h"
#include "net/schema/message_decoder.h"
#include "net/schema/protocol_info.h"
#include "net/transport/net_packet.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/lua_values.h"

namespace {

using namespace NetWorkUnit;

/// Enough to reach every kind of message without spending the run on one schema.
constexpr int kMaxMessages = 16;

engine::Bytes FrameOf(int sid, int pid, engine::ByteView fields) {
    engine::Bytes frame(NetPacket::HEADER_LENGTH, 0);
    frame[0] = NetPacket::TAG_VALUE & 0xFF;
    frame[1] = NetPacket::TAG_VALUE >> 8;
    const std::size_t length = 2 + fields.size();
    frame[NetPacket::DATALEN_OFFSET] = length & 0xFF;
    frame[NetPacket::DATALEN_OFFSET + 1] = (length >> 8) & 0xFF;
    frame.push_back(static_cast<std::uint8_t>(sid));
    frame.push_back(static_cast<std::uint8_t>(pid));
    frame.insert(frame.end(), fields.begin(), fields.end());
    return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static support::LuaSandbox lua;
    static const engine::lua::Function receiver = [] {
        lua.RunLua(support::kShowValues);
        return lua.Lua().GetFunction("ShowValues");
    }();
    engine::SetLogEnabled(false);
    if (size < 2) {
        return 0;
    }
    const std::size_t schema_length = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    ConfigData::RawFile file;
    file.ReadFromBytes(engine::Bytes(data + 2, data + 2 + schema_length));
    NetWorkProtocolInfo schema;
    if (!engine::Guarded([&] { schema = NetWorkProtocolInfo::Read(file); })) {
        return 0;
    }
    const engine::ByteView fields(data + 2 + schema_length,
                                  std::min<std::size_t>(size - 2 - schema_length, 0xFFF0));

    int decoded = 0;
    for (const auto& [sid, system] : schema.protos) {
        for (const auto& [pid, message] : system.recv) {
            if (++decoded > kMaxMessages) {
                return 0;
            }
            const engine::Bytes frame = FrameOf(sid, pid, fields);
            const MessageReader reader(message);
            // What the script would be called with, or the error that kept it from being called.
            const auto seen = [&](bool fast) -> std::string {
                NetPacket packet;
                packet.UnPacket(frame);
                engine::lua::PendingCall call(receiver);
                call.Push(packet.SysId, packet.MsgId);
                try {
                    if (fast) {
                        reader.Decode(schema, packet, call.GetStack());
                    } else {
                        DecodeMessage(schema, message, packet, call.GetStack());
                    }
                } catch (const std::exception& error) {
                    return std::string("raised ") + error.what();
                }
                return call.Finish<std::string>();
            };
            if (seen(true) != seen(false)) {
                std::abort();
            }
        }
    }
    return 0;
}
