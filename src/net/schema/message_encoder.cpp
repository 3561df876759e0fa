/*
 * Turns the arguments of a script's call, as they lie on the Lua stack, into a packet laid out by
 * the schema. Encode takes the ids and the channel from the first three slots, looks the message
 * up among the sent ones and has one ValueWriter write the other values in schema order. The
 * writer calls itself through Write for structures and arrays, and remembers the last length
 * between fields. A value that does not match is logged where it is found, and false then travels
 * up to Encode, which raises. EncodeMessage logs the stack for errors that are not mismatches.
 */
#include "net/schema/message_encoder.h"

#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "net/network_manager.h"
#include "net/schema/protocol_info.h"

namespace NetWorkUnit {
namespace {

using enum eDataType;

/// The two ids and the channel.
constexpr int kLeadingArguments = 3;

/// An error whose text says all there is to say, so that the stack is not logged with it.
struct MismatchError : engine::Error {
    using Error::Error;
};

/// Such as "LUA_TSTRING".
std::string TypeConstant(const lua::Stack& stack, int index) {
    return "LUA_T" + engine::ToUpper(engine::EnumName(stack.TypeAt(index)));
}

void DumpStack(const lua::Stack& stack) {
    engine::LogWarning(" ----------------  Stack Dump ----------------");
    for (int index = stack.Top(); index >= 1; --index) {
        const std::string type = TypeConstant(stack, index);
        switch (stack.TypeAt(index)) {
            case lua::Type::Boolean:
                engine::LogWarning("{0}: {1} as {2}", index, stack.ToBool(index) ? "true" : "false", type);
                break;
            case lua::Type::Number:
                engine::LogWarning("{0}: {1} as {2}", index, stack.ToNumber(index), type);
                break;
            case lua::Type::String:
                engine::LogWarning("{0}:]\"{1}\" as {2}", index, stack.ToText(index), type);
                break;
            default:
                engine::LogWarning("{0}: {1}", index, type);
        }
    }
    engine::LogWarning("--------------- Stack Dump Finished ---------------");
}

/// Every write answers false after logging why.
class ValueWriter {
public:
    // Keeps references only, so the schema, the stack and the packet must outlive the writer. One
    // writer serves one message, because the remembered length and the depth carry over from field
    // to field.
    ValueWriter(const NetWorkProtocolInfo& schema, lua::Stack& stack, NetPacket& packet)
        : m_schema(schema), m_stack(stack), m_packet(packet) {}

    bool Write(int index, const ProtocelParams& param) {
        if (!m_packet.IsValid()) {
            // Full, and never sent: the rest would only repeat the warning.
            return true;
        }
        // Tested before anything is read or written, so the writes below can convert without
        // asking the type again.
        if (!HasRightType(index, param)) {
            return false;
        }
        if (param.type == Struct) {
            return WriteStruct(index, param);
        }
        if (param.type == Array) {
            return WriteArray(index, param);
        }
        WriteScalar(index, param.type);
        return true;
    }

private:
    bool HasRightType(int index, const ProtocelParams& param) const {
        const auto expect = [&](bool holds, std::string_view complaint) {
            if (!holds) {
                // The complaints pick their values by number, {0} the name, {1} the type found and
                // {2} the index, so a text may leave one out or change the order.
                engine::LogError(complaint, param.name, TypeConstant(m_stack, index), index);
            }
            return holds;
        };
        const lua::Type type = m_stack.TypeAt(index);
        // The range test relies on the order of the values in eDataType. Bool is in it, so a
        // script passes a number for it and a Lua boolean is refused.
        if ((param.type >= Bool && param.type <= UInt) || param.type == Float) {
            return expect(type == lua::Type::Number, "write {2} {0} expect number go {1}");
        }
        switch (param.type) {
            case Int64:
                return expect(m_stack.IsInt64(index), "write {2} {0} expect int64 go {1}");
            case UInt64:
                return expect(m_stack.IsUInt64(index), "write {2} {0} expect uint64 go {1}");
            case String:
                return expect(type == lua::Type::String, "write {0} expect string go {1}");
            case Struct:
            case Array:
                return expect(type == lua::Type::Table, "write {0} expect table go {1}");
            default:
                engine::LogWarning("unsupported type");
                return false;
        }
    }

    void WriteScalar(int index, eDataType type) {
        // Kept for a following array without a fixed length, which is left out when this is 0.
        // Fields of other types in between do not disturb it.
        if (type == UChar || type == UShort) {
            m_array_length = static_cast<int>(m_stack.ToInteger(index));
        }
        switch (type) {
            case Bool:
                // Inverted, which is how servers read it.
                return m_packet.WriteBool(m_stack.ToNumber(index) == 0);
            case Char:
            case UChar:
                // The cast keeps the low byte, so signed and unsigned values share one write: -1
                // goes out as 0xFF.
                return m_packet.WriteByte(static_cast<std::uint8_t>(m_stack.ToInteger(index)));
            case Short:
            case UShort:
                return m_packet.WriteUShort(static_cast<std::uint16_t>(m_stack.ToInteger(index)));
            case Int:
            case UInt:
                return m_packet.WriteUInt(static_cast<std::uint32_t>(m_stack.ToInteger(index)));
            case Float:
                return m_packet.WriteFloat(static_cast<float>(m_stack.ToNumber(index)));
            case String:
                return m_packet.WriteString(m_stack.ToTextView(index));
            default:
                // Int64 and UInt64 end here and share one write of 64 bits. HasRightType has
                // already refused the types it has no rule for.
                return m_packet.WriteUInt64(m_stack.ToInteger(index));
        }
    }

    bool WriteStruct(int index, const ProtocelParams& param) {
        const PFunction* structure = m_schema.FindStruct(param.typename_id);
        if (!structure) {
            engine::LogError("write {0} struct not found", param.name);
            return false;
        }
        const int length = m_stack.Length(index);
        if (length != std::ssize(structure->args)) {
            engine::LogWarning("not match struct {0}", structure->name);
            return false;
        }
        // Counts the structures now open, so 32 may lie in each other and the 33rd fails. Only
        // success counts back down, which is enough while Encode gives up the writer at the first
        // false.
        if (++m_depth > NetWorkProtocolInfo::kMaxDepth) {
            engine::LogError("write {0} is nested too deeply", param.name);
            return false;
        }
        for (int position = 0; position < length; ++position) {
            // Lua lists start at 1 and args at 0, so the item at key 1 is matched with args[0].
            // The fields are found by position, not by name.
            if (!WriteItem(index, position + 1, structure->args[position])) {
                engine::LogError("write {0} {1} struct error", index, position);
                return false;
            }
        }
        --m_depth;
        return true;
    }

    /// A counted array goes out whole, whatever its count field said, unless that was 0.
    bool WriteArray(int index, const ProtocelParams& param) {
        // With no fixed length and a preceding length of 0, the table is not even measured. After
        // a UChar of 3, a table of 5 items still goes out with all 5.
        if (param.count == 0 && m_array_length == 0) {
            return true;
        }
        const int length = m_stack.Length(index);
        if (param.count != 0 && length != param.count) {
            engine::LogError("write {0} lastwritecount error", param.name);
            return false;
        }
        // Used up before the elements are written, so that a structure among them starts without
        // the length that belonged to this array.
        m_array_length = 0;
        // An array without a subtype holds structures, found by the typename_id handed on here.
        // The name is handed on too, so that a complaint about an element names its array.
        const ProtocelParams element{.name = param.name,
                                     .type = param.subtype == None ? Struct : param.subtype,
                                     .typename_id = param.typename_id};
        for (int key = 1; key <= length; ++key) {
            if (!WriteItem(index, key, element)) {
                return false;
            }
        }
        return true;
    }

    bool WriteItem(int table, int key, const ProtocelParams& param) {
        // Nested tables are addressed as -1, the top of the stack. The item must therefore be gone
        // before the next one is fetched, or -1 would mean that item and not its table.
        const lua::StackGuard guard(m_stack);
        m_stack.PushItem(table, key);
        return Write(-1, param);
    }

    const NetWorkProtocolInfo& m_schema;
    lua::Stack& m_stack;
    NetPacket& m_packet;
    /// The last unsigned byte or short, unless an array has followed it.
    int m_array_length = 0;
    int m_depth = 0;
};

PacketPtr CreatePacket(int sid, int pid) {
    return NetworkManager::Instance().CreatePacket(static_cast<std::uint8_t>(sid),
                                                   static_cast<std::uint8_t>(pid));
}

// The packet is made before the tests because their messages show the ids as it holds them.
PacketPtr EncodeWithoutValues(const PFunction* message, int sid, int pid) {
    PacketPtr packet = CreatePacket(sid, pid);
    if (!message) {
        throw engine::Error("{0} {1} has no event found", packet->SysId, packet->MsgId);
    }
    if (!message->args.empty()) {
        throw engine::Error("{0} {1} {2} should have args {3}", packet->SysId, packet->MsgId,
                            "_CreateNetPacketNoParams", message->args.size());
    }
    return packet;
}

PacketPtr Encode(const NetWorkProtocolInfo& schema, lua::Stack& stack) {
    // A stack of 5 slots carries 2 values, and one of 3 carries none. With fewer than 3, the ids
    // or the channel are missing and nothing may be read yet.
    const int value_count = stack.Top() - kLeadingArguments;
    if (value_count < 0) {
        throw engine::Error("no overload for method '{0}' takes '{1}' arguments", "_CreateNetPacket",
                            stack.Top());
    }
    const auto sid = static_cast<int>(stack.ToInteger(1));
    const auto pid = static_cast<int>(stack.ToInteger(2));
    const auto channel = static_cast<int>(stack.ToInteger(3));
    const PFunction* message = schema.FindSent(sid, pid);
    // Settled before the test for null below, so an unknown message without values raises a plain
    // Error, and the stack is logged with it.
    if (value_count == 0) {
        return EncodeWithoutValues(message, sid, pid);
    }
    if (!message) {
        // No packet exists yet, so the ids are cut to a byte here, as CreatePacket does: 257 is
        // shown as 1.
        throw MismatchError("{0} {1} no Protocel found", sid & 0xFF, pid & 0xFF);
    }
    PacketPtr packet = CreatePacket(sid, pid);
    packet->ChannelIndex = channel;
    if (value_count != std::ssize(message->args)) {
        throw MismatchError("Protocel {0} {1} args expected {2} get {3}", packet->SysId, packet->MsgId,
                            message->args.size(), value_count);
    }
    ValueWriter writer(schema, stack, *packet);
    // Raised before each use, so the first value is read from slot 4.
    int index = kLeadingArguments;
    for (const ProtocelParams& param : message->args) {
        if (!writer.Write(++index, param)) {
            throw MismatchError("Protocel {0} {1} arg not match", packet->SysId, packet->MsgId);
        }
    }
    return packet;
}

}  // namespace

PacketPtr EncodeMessage(const NetWorkProtocolInfo& schema, lua::Stack& stack) {
    try {
        return Encode(schema, stack);
    } catch (const MismatchError&) {
        // This handler has to stand before the broader one, since the first that fits is taken and
        // a mismatch would otherwise have the stack logged too.
        throw;
    } catch (const std::exception&) {
        DumpStack(stack);
        throw;
    }
}

}  // namespace NetWorkUnit
