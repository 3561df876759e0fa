#pragma once

#include <vector>

#include "engine/lua/stack.h"
#include "net/schema/data_type.h"

namespace NetWorkUnit {

class NetPacket;
struct NetWorkProtocolInfo;
struct PFunction;

/// Pushes the fields of a received message: one by one for up to five parameters, and else as one sequence.
/// Raises when the packet does not match, leaving the stack for the caller to put back.
void DecodeMessage(const NetWorkProtocolInfo& schema, const PFunction& message, NetPacket& packet,
                   lua::Stack& stack);

/// The decoder of one received message, made once for its schema. A message of plain values only (numbers,
/// booleans and texts, with no test on them) is read straight from the packet's bytes; any other goes
/// through DecodeMessage.
class MessageReader {
public:
    /// Keeps a reference to the message.
    explicit MessageReader(const PFunction& message);

    /// As DecodeMessage, which leaves the packet's cursor behind the fields; this one may leave it in place.
    void Decode(const NetWorkProtocolInfo& schema, NetPacket& packet, lua::Stack& stack) const;

private:
    /// False, with what it pushed still on the stack, when a value does not fit.
    bool PushPlainValues(const NetPacket& packet, lua::Stack& stack) const;

    const PFunction* m_message;
    /// The type of each field, when they are all plain.
    std::vector<eDataType> m_plain;
};

}  // namespace NetWorkUnit
