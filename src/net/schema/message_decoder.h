#pragma once

#include "engine/lua/stack.h"

namespace NetWorkUnit {

class NetPacket;
struct NetWorkProtocolInfo;
struct PFunction;

/// Pushes the fields of a received message: one by one for up to five parameters, and else as one sequence.
/// Raises when the packet does not match, leaving the stack for the caller to put back.
void DecodeMessage(const NetWorkProtocolInfo& schema, const PFunction& message, NetPacket& packet,
                   lua::Stack& stack);

}  // namespace NetWorkUnit
