/*
 * Gives scripts the protocol parser, the ping and the network manager's connection and callbacks,
 * as thin forwards to singletons. The manager needs its service before Connect or Disconnect is
 * called, since it passes both on without a check.
 */
#include "engine/lua/bindings.h"
#include "net/network_manager.h"
#include "net/ping.h"
#include "net/schema/protocol_parser.h"

namespace NetWorkUnit {
namespace {

void InitNetWorkProtocolParser(const std::string& file_name) {
    NetWorkProtocolParser::Instance().Init();
    NetWorkProtocolParser::Instance().Load(file_name);
}

// Scripts name a channel, but one connection serves all.
using Channel = std::optional<int>;

// The channel is accepted and ignored: connecting on channel 2 replaces the connection made on
// channel 1.
void Connect(const std::string& address, int port, Channel) {
    NetworkManager::Instance().Connect(address, port);
}

void Disconnect(Channel) {
    NetworkManager::Instance().Disconnect();
}

// The manager holds one callback of each kind, so a second call replaces the first.
void SetOnCommunicate(engine::Action callback) {
    NetworkManager::Instance().SetOnSocketCommunicateDelegate(std::move(callback));
}

// The callback gets the error's type and code as names, then the message.
void SetOnError(NetworkManager::OnSocketErrorEventDelegate callback) {
    NetworkManager::Instance().SetOnSocketErrorEventDelegate(std::move(callback));
}

void SetOnTimeout(NetworkManager::OnSocketTimeoutDelegate callback) {
    NetworkManager::Instance().SetOnSocketTimeoutDelegate(std::move(callback));
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("NetworkHelper")
        .Static("InitNetWorkProtocolParser", &InitNetWorkProtocolParser)
        .Static("Connect", &Connect)
        .Static("Disconnect", &Disconnect)
        .Static("SetOnSocketCommunicateDelegate", &SetOnCommunicate)
        .Static("SetOnSocketErrorEventDelegate", &SetOnError)
        .Static("SetOnSocketTimeoutDelegate", &SetOnTimeout)
        .Static("Ping", &Ping);
    // The hot call of the module "CS", which reads the packet from the script stack itself.
    lua.Module("CS").Static("SendNetPacket", &NetWorkProtocolParser::SendNetPacket);
}

}  // namespace NetWorkUnit
