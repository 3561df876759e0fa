#include "net/schema/protocol_parser.h"

#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/lua/state.h"
#include "net/network_manager.h"
#include "net/schema/announcements.h"
#include "net/schema/message_decoder.h"
#include "net/schema/message_encoder.h"
#include "net/schema/message_routes.h"
#include "net/schema/protocol_info.h"

namespace NetWorkUnit {
namespace {

/// A packet that does not match its description is logged and lost. The script's own error is the caller's.
void ParseOnePass(const lua::Function& receiver, const MessageRoutes& routes,
                  const MessageRoutes::Route& route, NetPacket& packet) {
    lua::PendingCall call(receiver);
    call.Push(packet.SysId, packet.MsgId);
    if (!route.has_fields ||
        engine::Guarded([&] { route.reader->Decode(routes.Schema(), packet, call.GetStack()); })) {
        call.Run();
    }
}

}  // namespace

NetWorkProtocolParser::NetWorkProtocolParser() = default;

NetWorkProtocolParser::~NetWorkProtocolParser() = default;

void NetWorkProtocolParser::Init() {
    m_receiver = engine::Require(lua::State::Current()).GetFunction("OnRecvPacket");
    if (!m_receiver) {
        engine::LogWarning("the scripts have no OnRecvPacket, so all packets go to the native handlers");
    }
    // Called for every packet, so without what a method delegate does to keep a shared object alive: the
    // parser lives as long as the process.
    NetworkManager::Instance().SetOnSocketReceviePacketDelegate(
        [parser = engine::Handle<NetWorkProtocolParser>(this)](NetPacket& packet, bool& is_expensive) {
            return parser && parser->Parse(packet, is_expensive);
        });
}

void NetWorkProtocolParser::Load(std::string_view file_name) {
    const auto file = ConfigData::RawFile::CreateFromFileSystem(file_name, false);
    if (!file) {
        return;
    }
    engine::Shared<NetWorkProtocolInfo> info;
    try {
        info = engine::MakeShared<NetWorkProtocolInfo>(NetWorkProtocolInfo::Read(*file));
    } catch (const engine::Error& error) {
        throw engine::FormatError("{0}: the message schema cannot be read at byte {1}: {2}", file->FileName(),
                                  file->Tell(), error.what());
    }
    if (m_routes) {
        m_retired.push_back(std::move(m_routes));
    }
    m_routes = std::make_unique<MessageRoutes>(info);
    m_info = std::move(info);
    for (const auto& [id, structure] : m_info->attrstruct.recv) {
        if (!m_attr_names.insert(structure.name).second) {
            engine::LogWarning("NetWorkProtocolParser struct dup {0}", structure.name);
        }
    }
    engine::Log("Proto read Done");
}

bool NetWorkProtocolParser::Parse(NetPacket& packet, bool& is_expensive) {
    // The script may load a schema, and take another receiver, while it is being called: the call has its
    // function by then, and the routes it began with stay until the next packet.
    m_retired.clear();
    if (!m_routes || !m_receiver) {
        return false;
    }
    const MessageRoutes* const routes = m_routes.get();
    const lua::Function& receiver = m_receiver;
    const MessageRoutes::Route& route = routes->Find(packet.SysId, packet.MsgId);
    switch (route.kind) {
        case MessageRoutes::Kind::Native:
            return false;
        case MessageRoutes::Kind::Announcement:
            ParseAttr(routes->Schema(), packet, receiver);
            is_expensive = true;
            return true;
        case MessageRoutes::Kind::Script:
            break;
    }
    const int begin_top = receiver.GetStack().Top();
    ParseOnePass(receiver, *routes, route, packet);
    // The call puts the stack back as it found it, so what is left on it was there before the packet.
    if (begin_top != 0) {
        engine::LogError("{0} {1} Lua Stack Error beginTop = {2} endTop = {3}", packet.SysId, packet.MsgId,
                         begin_top, begin_top);
    }
    return true;
}

int NetWorkProtocolParser::SendNetPacket(lua::Stack& stack) {
    const auto schema = Instance().m_info;
    if (!schema) {
        throw engine::Error("no message schema has been loaded");
    }
    NetworkManager::Instance().SendPacket(EncodeMessage(*schema, stack));
    return 0;
}

}  // namespace NetWorkUnit
