#include "net/schema/message_decoder.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "net/schema/protocol_info.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {
namespace {

using enum eDataType;

constexpr std::size_t readunpackcount = 5;
/// Eight for each byte of the longest frame. The packet's length is no limit, since a value can take no
/// bytes.
constexpr int kMaxSteps = 8 * 65536;

/// Where the values of a parameter list go.
enum class Delivery { Arguments, ByPosition, ByName };

bool IsInteger(eDataType type) {
    return type >= Char && type <= UInt;
}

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

    void RecvOnePass(const PFunction& start, Delivery delivery) {
        const PFunction* list = &start;
        int array_length = 0;
        std::size_t position = 0;
        while (list && position < list->args.size()) {
            CountStep();
            const ProtocelParams& param = list->args[position];
            if (param.condition == eSkipMethod::eSwitchStruct) {
                list = ChooseStruct(param);
                continue;
            }
            if (!IsPresent(param)) {
                return;
            }
            PushField(param, array_length);
            if (delivery == Delivery::ByPosition) {
                m_stack.StoreItem(-2, static_cast<int>(position) + 1);
            } else if (delivery == Delivery::ByName && param.name.empty()) {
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
        if (index >= std::ssize(choices)) {
            engine::LogError("unable to find eSwitchStruct index {0}", index);
            index = 0;
        }
        const int choice = engine::At(choices, index);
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
            if (param.count > 0 && CanBeLength(param.type)) {
                array_length = static_cast<int>(number);
            }
            if (param.condition == eSkipMethod::eCompareValue) {
                m_compared = number;
            }
            m_stack.PushNumber(static_cast<double>(number));
        } else if (param.type == Array) {
            ParseReadArrayOnePass(param, param.count > 0 ? param.count : array_length);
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
        if (++m_depth > NetWorkProtocolInfo::kMaxDepth) {
            throw engine::Error("netpacket {0} {1} is nested too deeply", m_packet.SysId, m_packet.MsgId);
        }
        m_stack.PushTable(0, static_cast<int>(structure.args.size()));
        RecvOnePass(structure, Delivery::ByName);
        --m_depth;
    }

    void ParseReadArrayOnePass(const ProtocelParams& param, int length) {
        if (length <= 0) {
            m_stack.PushNil();
        } else if (IsPlainElement(param.subtype)) {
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
        m_stack.PushTable(std::min(length, m_packet.BytesLeft()));
        for (int key = 1; key <= length; ++key) {
            CountStep();
            push_element();
            m_stack.StoreItem(-2, key);
        }
    }

    void ParseVariableAttr(const PFunction& variable) {
        const std::uint8_t index = m_packet.ReadByte();
        if (index >= variable.args.size()) {
            throw engine::Error("struct GAMEATTRSHORT utype overflows args.Count");
        }
        const eDataType type = variable.args[index].type;
        m_stack.PushTable(0, 2);
        m_stack.PushNumber(index);
        m_stack.StoreField(-2, "type");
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

void DecodeMessage(const NetWorkProtocolInfo& schema, const PFunction& message, NetPacket& packet,
                   lua::Stack& stack) {
    MessageDecoder decoder(schema, packet, stack);
    if (message.args.size() <= readunpackcount) {
        decoder.RecvOnePass(message, Delivery::Arguments);
        return;
    }
    stack.PushTable(static_cast<int>(message.args.size()));
    decoder.RecvOnePass(message, Delivery::ByPosition);
}

}  // namespace NetWorkUnit
