/*
 * Decodes a received packet into Lua values along the parameter list that the schema gives for its
 * message. MessageReader sorts a message once: if all its fields are plain, their bytes are read
 * straight through. Other messages, and plain packets that do not fit, go to the recursive
 * MessageDecoder. For a plain message both ways leave the same shape on the stack, up to five
 * separate values or else one table. The decoder carries a compared value, a depth and a step
 * count through the message, so each message needs a new one.
 */
#include "net/schema/message_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "net/schema/protocol_info.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {
namespace {

using enum eDataType;

// The largest number of parameters that go out as separate values. Both ways of decoding test
// against it, and must agree for a script to get one shape.
constexpr std::size_t readunpackcount = 5;
/// Eight for each byte of the longest frame. The packet's length is no limit, since a value can take no
/// bytes.
constexpr int kMaxSteps = 8 * 65536;

/// A value that a plain message may hold, read without a test.
bool IsPlainField(const ProtocelParams& param) {
    // eCompareValue skips nothing by itself. It marks a value for later conditions, and a message
    // of plain fields has no such condition, so the value need not be kept.
    const bool untested =
        param.condition == eSkipMethod::eNone || param.condition == eSkipMethod::eCompareValue;
    // Relies on the order of eDataType: the range up to Float leaves out structures and arrays,
    // and String, which lies beyond them, is added by name.
    return untested && param.type != None && (param.type <= Float || param.type == String);
}

/// Of a plain message's bytes. The offset may run one past the end, as a text's missing zero byte does.
class PlainBytes {
public:
    explicit PlainBytes(engine::ByteView bytes) : m_bytes(bytes) {}

    template <class Number>
    bool Take(Number& number) {
        // Written as a sum because the offset can be one past the end: with 10 bytes and an offset
        // of 11, a subtraction would wrap round to a huge number of bytes left.
        if (m_at + sizeof number > m_bytes.size()) {
            return false;
        }
        std::memcpy(&number, m_bytes.data() + m_at, sizeof number);
        m_at += sizeof number;
        return true;
    }

    /// As NetBitStream::ReadString: an empty text has no zero byte that must be there.
    bool TakeText(std::string_view& text) {
        std::uint16_t length = 0;
        if (!Take(length)) {
            return false;
        }
        // Asks for the letters but not for the zero byte. With 7 bytes and a length of 5 read from
        // the first two, 2 + 5 fits, and the offset moves on to 8.
        if (length > 0 && m_at + length > m_bytes.size()) {
            return false;
        }
        // A view into the packet's bytes, valid only as long as they are.
        text = engine::AsText(m_bytes.subspan(m_at, length));
        m_at += length + 1;
        return true;
    }

private:
    engine::ByteView m_bytes;
    std::size_t m_at = 0;
};

/// Eight letters at a time: every text of a message passes here.
bool IsAscii(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + sizeof seen <= text.size(); at += sizeof seen) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        // Gathers the bits of all words, so one test at the end finds a high bit in any letter.
        // Eleven letters take one word here and three single bytes below.
        seen |= word;
    }
    for (; at < text.size(); ++at) {
        seen |= static_cast<unsigned char>(text[at]);
    }
    return (seen & kHighBits) == 0;
}

/// Where the values of a parameter list go.
enum class Delivery { Arguments, ByPosition, ByName };

// These types fit a double exactly. The 64 bit ones are left out, since a double is exact only up
// to 2^53, and have pushes of their own.
bool IsInteger(eDataType type) {
    return type >= Char && type <= UInt;
}

// The types whose value may set the length of a later array, which is thus at most 65535.
bool CanBeLength(eDataType type) {
    return type >= Char && type <= UShort;
}

/// An array of any other subtype holds structures.
bool IsPlainElement(eDataType type) {
    return (type >= Char && type <= UInt64) || type == String;
}

class MessageDecoder {
public:
    MessageDecoder(const NetWorkProtocolInfo& schema, NetPacket& packet, lua::Stack& stack)
        : m_schema(schema), m_packet(packet), m_stack(stack) {}

    // Walks one parameter list and leaves its values on the stack or in the table on top of it, as
    // the delivery says. The array length belongs to this pass alone, whereas the compared value
    // carries over into nested structures and back.
    void RecvOnePass(const PFunction& start, Delivery delivery) {
        const PFunction* list = &start;
        int array_length = 0;
        std::size_t position = 0;
        while (list && position < list->args.size()) {
            // Counted before a switch as well, so that lists which switch to each other in a
            // circle end in an error.
            CountStep();
            const ProtocelParams& param = list->args[position];
            if (param.condition == eSkipMethod::eSwitchStruct) {
                // The position stays as it is: a switch at position 2 goes on with position 2 of
                // the chosen list. The switch itself reads no bytes and delivers no value.
                list = ChooseStruct(param);
                continue;
            }
            // An absent parameter ends this list, not just itself. Inside a structure, the list
            // around it goes on.
            if (!IsPresent(param)) {
                return;
            }
            PushField(param, array_length);
            if (delivery == Delivery::ByPosition) {
                // The value lies on top and its table right below, hence -2. Lua counts from 1, so
                // position 0 goes to key 1.
                m_stack.StoreItem(-2, static_cast<int>(position) + 1);
            } else if (delivery == Delivery::ByName && param.name.empty()) {
                // A parameter without a name goes under its position as text, counted from 0.
                m_stack.StoreField(-2, std::to_string(position));
            } else if (delivery == Delivery::ByName) {
                m_stack.StoreField(-2, param.name);
            }
            ++position;
        }
    }

private:
    void CountStep() {
        if (++m_steps > kMaxSteps) {
            throw engine::Error("netpacket {0} {1} has too many values", m_packet.SysId, m_packet.MsgId);
        }
    }

    bool IsPresent(const ProtocelParams& param) const {
        if (param.condition == eSkipMethod::eCompareValue) {
            return true;
        }
        // Tests the last value marked with eCompareValue, or 0 when none has been read yet.
        const std::optional<bool> present = param.IsPresent(m_compared);
        if (!present) {
            throw engine::Error("condition error {0} {1}", m_packet.SysId, m_packet.MsgId);
        }
        return *present;
    }

    /// Null ends the list.
    const PFunction* ChooseStruct(const ProtocelParams& param) const {
        const std::vector<int>& choices = param.condition_args.args;
        int index = engine::Narrow<int>(m_compared);
        // A value beyond the choices is logged and falls back to the first one.
        if (index >= std::ssize(choices)) {
            engine::LogError("unable to find eSwitchStruct index {0}", index);
            index = 0;
        }
        const int choice = engine::At(choices, index);
        // A negative choice means that nothing more follows for this value.
        if (choice < 0) {
            return nullptr;
        }
        const int id = engine::WrappingAdd(choice, NetWorkProtocolInfo::STRUCT_RECV_PREFIX);
        const PFunction* chosen = m_schema.FindStruct(id);
        if (!chosen) {
            engine::LogError("unable to find nextstructindex {0}", id);
        }
        return chosen;
    }

    void PushField(const ProtocelParams& param, int& array_length) {
        if (IsInteger(param.type)) {
            const std::int64_t number = ReadInteger(param.type);
            // A count above 0 marks an integer as the length of the next array. A UShort with
            // count 1 that reads 3 makes a following array with count 0 read three elements.
            if (param.count > 0 && CanBeLength(param.type)) {
                array_length = static_cast<int>(number);
            }
            if (param.condition == eSkipMethod::eCompareValue) {
                m_compared = number;
            }
            m_stack.PushNumber(static_cast<double>(number));
        } else if (param.type == Array) {
            // A fixed count in the schema wins over a length from the packet.
            ParseReadArrayOnePass(param, param.count > 0 ? param.count : array_length);
            // A length serves one array only: a second one without its own length gets nil.
            array_length = 0;
        } else if (param.type == Struct) {
            const PFunction* structure = m_schema.FindStruct(param.typename_id);
            if (!structure) {
                throw engine::Error("unable to find struct {0}", param.typename_id);
            }
            PushStruct(*structure);
        } else {
            PushScalar(param.type);
        }
    }

    std::int64_t ReadInteger(eDataType type) {
        switch (type) {
            case Char:
                return m_packet.ReadSByte();
            case UChar:
                return m_packet.ReadByte();
            case Short:
                return m_packet.ReadShort();
            case UShort:
                return m_packet.ReadUShort();
            case Int:
                return m_packet.ReadInt();
            case UInt:
                return m_packet.ReadUInt();
            default:
                throw engine::Error("unable to parse netpacket {0} {1}", m_packet.SysId, m_packet.MsgId);
        }
    }

    void PushScalar(eDataType type) {
        switch (type) {
            case Bool:
                return m_stack.PushBool(m_packet.ReadBool());
            case Int64:
                return m_stack.PushInt64(m_packet.ReadInt64());
            case UInt64:
                return m_stack.PushUInt64(m_packet.ReadUInt64());
            case Float:
                return m_stack.PushNumber(m_packet.ReadFloat());
            case String:
                return m_stack.PushText(m_packet.ReadString());
            default:
                return m_stack.PushNumber(static_cast<double>(ReadInteger(type)));
        }
    }

    void PushStruct(const PFunction& structure) {
        // The schema may let a structure contain itself, so the limit keeps the recursion from
        // using up the native stack.
        if (++m_depth > NetWorkProtocolInfo::kMaxDepth) {
            throw engine::Error("netpacket {0} {1} is nested too deeply", m_packet.SysId, m_packet.MsgId);
        }
        m_stack.PushTable(0, static_cast<int>(structure.args.size()));
        RecvOnePass(structure, Delivery::ByName);
        --m_depth;
    }

    void ParseReadArrayOnePass(const ProtocelParams& param, int length) {
        // An empty array becomes nil rather than an empty table, and so does one whose Char length
        // is negative.
        if (length <= 0) {
            m_stack.PushNil();
        } else if (IsPlainElement(param.subtype)) {
            // Plain subtypes come first. Otherwise the type id is looked up among the structures
            // and then among the variable attributes, so a structure wins where both know the id.
            PushElements(length, [&] { PushScalar(param.subtype); });
        } else if (const PFunction* structure = m_schema.FindStruct(param.typename_id)) {
            PushElements(length, [&] { PushStruct(*structure); });
        } else if (const PFunction* variable = m_schema.gameattr.Find(param.typename_id)) {
            PushElements(length, [&] { ParseVariableAttr(*variable); });
        } else {
            throw engine::Error("{0} {1} unable to find struct {2}", m_packet.SysId, m_packet.MsgId,
                                param.typename_id);
        }
    }

    template <class PushElement>
    void PushElements(int length, PushElement push_element) {
        // The length comes from the packet or the schema and may exceed what is there, so the
        // table is not sized beyond the bytes left.
        m_stack.PushTable(std::min(length, m_packet.BytesLeft()));
        for (int key = 1; key <= length; ++key) {
            // An element may take no bytes, so the end of the packet alone would not stop a long
            // array.
            CountStep();
            push_element();
            m_stack.StoreItem(-2, key);
        }
    }

    // Reads a value whose type the packet picks by its index in the list. Index 3, if the list has
    // Float there, gives a table with 3 as "type" and the float as "value".
    void ParseVariableAttr(const PFunction& variable) {
        const std::uint8_t index = m_packet.ReadByte();
        if (index >= variable.args.size()) {
            throw engine::Error("struct GAMEATTRSHORT utype overflows args.Count");
        }
        const eDataType type = variable.args[index].type;
        m_stack.PushTable(0, 2);
        m_stack.PushNumber(index);
        m_stack.StoreField(-2, "type");
        // Types other than UInt and Float are read as a four byte Int, whatever the list says of
        // their size.
        PushScalar(type == UInt || type == Float ? type : Int);
        m_stack.StoreField(-2, "value");
    }

    const NetWorkProtocolInfo& m_schema;
    NetPacket& m_packet;
    lua::Stack& m_stack;
    /// One for the whole message, shared by its structures.
    std::int64_t m_compared = 0;
    int m_depth = 0;
    int m_steps = 0;
};

}  // namespace

// Keeps a pointer to the message, which must outlive the reader. One field that is not plain
// leaves the list of types empty, as does a message without parameters, and Decode then takes the
// full decoder.
MessageReader::MessageReader(const PFunction& message) : m_message(&message) {
    if (std::ranges::all_of(message.args, IsPlainField)) {
        for (const ProtocelParams& param : message.args) {
            m_plain.push_back(param.type);
        }
    }
}

void MessageReader::Decode(const NetWorkProtocolInfo& schema, NetPacket& packet, lua::Stack& stack) const {
    const int top = stack.Top();
    // The quick way reads through an offset of its own and leaves the packet's position alone, so
    // the full decoder can start over from the same byte.
    if (!m_plain.empty() && PushPlainValues(packet, stack)) {
        return;
    }
    // The full decoder raises for the packet that does not fit, with the error that names the spot.
    stack.SetTop(top);
    DecodeMessage(schema, *m_message, packet, stack);
}

bool MessageReader::PushPlainValues(const NetPacket& packet, lua::Stack& stack) const {
    const bool as_sequence = m_plain.size() > readunpackcount;
    if (as_sequence) {
        stack.PushTable(static_cast<int>(m_plain.size()));
    }
    // Starts at the packet's read position, not at the start of its bytes.
    PlainBytes bytes(packet.Package().subspan(packet.Tell()));
    for (std::size_t position = 0; position < m_plain.size(); ++position) {
        // The argument only carries the type to read, and its value is overwritten.
        const auto push_number = [&]<class Number>(Number number) {
            if (!bytes.Take(number)) {
                return false;
            }
            stack.PushNumber(static_cast<double>(number));
            return true;
        };
        bool fits = false;
        switch (m_plain[position]) {
            case Bool: {
                std::uint8_t flag = 0;
                fits = bytes.Take(flag);
                // Pushed even if the byte was missing: Decode drops everything above the old top
                // after a failure.
                stack.PushBool(flag != 0);
                break;
            }
            case Char:
                fits = push_number(std::int8_t{});
                break;
            case UChar:
                fits = push_number(std::uint8_t{});
                break;
            case Short:
                fits = push_number(std::int16_t{});
                break;
            case UShort:
                fits = push_number(std::uint16_t{});
                break;
            case Int:
                fits = push_number(std::int32_t{});
                break;
            case UInt:
                fits = push_number(std::uint32_t{});
                break;
            case Float:
                fits = push_number(float{});
                break;
            case Int64: {
                std::int64_t number = 0;
                fits = bytes.Take(number);
                stack.PushInt64(number);
                break;
            }
            case UInt64: {
                std::uint64_t number = 0;
                fits = bytes.Take(number);
                stack.PushUInt64(number);
                break;
            }
            // Only String is left here, as IsPlainField lets no other type in.
            default: {
                std::string_view text;
                fits = bytes.TakeText(text);
                // Plain ASCII is valid UTF-8 already, so only other texts pay for the conversion.
                if (IsAscii(text)) {
                    stack.PushText(text);
                } else {
                    stack.PushText(engine::ToValidUtf8(text));
                }
                break;
            }
        }
        if (!fits) {
            return false;
        }
        if (as_sequence) {
            stack.StoreItem(-2, static_cast<int>(position) + 1);
        }
    }
    return true;
}

void DecodeMessage(const NetWorkProtocolInfo& schema, const PFunction& message, NetPacket& packet,
                   lua::Stack& stack) {
    MessageDecoder decoder(schema, packet, stack);
    // Goes by the message's own list, before any switch. Five parameters come out as up to five
    // values, and six as one table with keys from 1.
    if (message.args.size() <= readunpackcount) {
        decoder.RecvOnePass(message, Delivery::Arguments);
        return;
    }
    stack.PushTable(static_cast<int>(message.args.size()));
    decoder.RecvOnePass(message, Delivery::ByPosition);
}

}  // namespace NetWorkUnit
