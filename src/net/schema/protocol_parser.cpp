#include "net/schema/protocol_parser.h"

#include "core/io/raw_file.h"
#include "engine/base/log.h"
#include "engine/lua/state.h"
#include "net/network_manager.h"
#include "net/schema/announcements.h"
#include "net/schema/message_decoder.h"
#include "net/schema/message_encoder.h"
#include "net/schema/protocol_info.h"

namespace NetWorkUnit {
namespace {

/// A packet that does not match its description is logged and lost. The script's own error is the caller's.
void ParseOnePass(const lua::Function& receiver, const NetWorkProtocolInfo& schema, const PFunction& message,
                  NetPacket& packet) {
    lua::PendingCall call(receiver);
    call.Push(packet.SysId, packet.MsgId);
    if (engine::Guarded([&] { DecodeMessage(schema, message, packet, call.GetStack()); })) {
        call.Run();
    }
}

}  // namespace

void NetWorkProtocolParser::Init() {
    m_receiver = engine::Require(lua::State::Current()).GetFunction("OnRecvPacket");
    if (!m_receiver) {
        engine::LogWarning("the scripts have no OnRecvPacket, so all packets go to the native handlers");
    }
    NetworkManager::Instance().SetOnSocketReceviePacketDelegate({this, &NetWorkProtocolParser::Parse});
}

void NetWorkProtocolParser::Load(std::string_view file_name) {
    const auto file = ConfigData::RawFile::CreateFromFileSystem(file_name, false);
    if (!file) {
        return;
    }
    m_info = engine::MakeShared<NetWorkProtocolInfo>(NetWorkProtocolInfo::Read(*file));
    engine::Log("Proto read Done");
}

bool NetWorkProtocolParser::Parse(NetPacket& packet, bool& is_expensive) {
    if (!m_info || !m_receiver) {
        return false;
    }
    // Copies, since the script may replace both while it is being called.
    const auto schema = m_info;
    const lua::Function receiver = m_receiver;
    if (ParseAttr(*schema, packet, receiver)) {
        is_expensive = true;
        return true;
    }
    const PFunction* message = schema->FindReceived(packet.SysId, packet.MsgId);
    if (!message) {
        return false;
    }
    const lua::Stack stack = receiver.GetStack();
    const int begin_top = stack.Top();
    ParseOnePass(receiver, *schema, *message, packet);
    if (const int end_top = stack.Top(); end_top != 0) {
        engine::LogError("{0} {1} Lua Stack Error beginTop = {2} endTop = {3}", packet.SysId, packet.MsgId,
                         begin_top, end_top);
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
