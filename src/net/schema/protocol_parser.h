#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/lua/reference.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {

class MessageRoutes;
struct NetWorkProtocolInfo;

/// The scripts' message codec. By the schema it turns packets into calls of "OnRecvPacket", and the
/// arguments of "SendNetPacket" into packets.
class NetWorkProtocolParser final : public GameCore::Singleton<NetWorkProtocolParser> {
public:
    static constexpr std::string_view cDataPath = "config/protocol/protocols.bytes";

    NetWorkProtocolParser();
    ~NetWorkProtocolParser() override;

    /// Takes "OnRecvPacket" from the current script state, and from now on sees every packet first.
    void Init();
    /// A file that is missing from the folder changes nothing. A damaged one raises, and changes nothing.
    void Load(std::string_view file_name);
    void OnLuaQuit() { m_receiver.Reset(); }

    /// Empty before the first load.
    const engine::Shared<const NetWorkProtocolInfo>& netWorkProtocolInfo() const { return m_info; }

    /// False when the packet is left to the native handlers, as all are without a schema or a receiver.
    bool Parse(NetPacket& packet, bool& is_expensive);

    /// The script function (system id, message id, channel, values...). Raises, and sends nothing, when the
    /// values do not match the message.
    static int SendNetPacket(lua::Stack& stack);

private:
    engine::Shared<const NetWorkProtocolInfo> m_info;
    /// Of m_info.
    std::unique_ptr<const MessageRoutes> m_routes;
    /// Replaced while a packet was being dispatched, which may still be using them.
    std::vector<std::unique_ptr<const MessageRoutes>> m_retired;
    lua::Function m_receiver;
    /// Of the received attribute structures of every schema loaded: a later load that names one again is
    /// told of it.
    std::unordered_set<std::string> m_attr_names;
};

}  // namespace NetWorkUnit
