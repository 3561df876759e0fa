#pragma once

#include "engine/lua/stack.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {

struct NetWorkProtocolInfo;

/// The packet for a script's arguments: system id, message id, channel, and a value for each parameter.
/// Raises when they do not match the schema, after logging which value is wrong.
PacketPtr EncodeMessage(const NetWorkProtocolInfo& schema, lua::Stack& stack);

}  // namespace NetWorkUnit
