/*
 * Turns the messages that announce an entity into attribute records and settles who creates the
 * entity. ParseAttr picks a way of reading by the packet's two ids, the schema lists the fields,
 * and SetAttr moves each one from the packet into the record. The finished record goes to the host
 * or to the scripts' receiver. Reading moves the packet forward, so the order of the reads is the
 * format itself: one read too many or too few shifts every value behind it.
 */
#include "net/schema/announcements.h"

#include "config/models/common_config_model.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/wire_io.h"
#include "net/schema/protocol_info.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {
namespace {

constexpr int TYPE_PET = 4;
constexpr int TYPE_HUMAN_MONSTER = 14;
constexpr int TYPE_PLAYER_PET = 21;
constexpr int TYPE_DROP_ITEM_CLIENT = 22;

/// The main player's message opens with a handle, a size, the attribute block and a name.
constexpr std::size_t kMainPlayerHeadCount = 4;
/// More would overwrite the monster type, and then every other client key.
constexpr std::size_t kMaxNameParts = entity_def::C_ENTITY_NAME_POSTFIX - entity_def::C_MONSTER_TYPE;

// May be empty, so each use tests it first.
engine::Handle<IEntityHost> g_host;

// Whether the buff and effect lists follow the attributes on the wire.
enum class Lists { Absent, Present };

template <class Record>
engine::Shared<Record> PooledRecord() {
    engine::Shared<Record> record = PoolSystem::ContainerObjectPoolManager::Alloc<Record>();
    // A record that a script or a listener still holds would show them the next entity as theirs.
    return record.use_count() == 1 ? record : engine::MakeShared<Record>();
}

// The parameter's count serves as the key in the record here, not as a number of elements.
// Integers that fit an int share one setter; UInt and the 64 bit types have their own, which keeps
// their full range.
void SetAttr(EntityAttribute& record, const ProtocelParams& param, NetPacket& packet) {
    const int slot = param.count;
    switch (param.type) {
        case eDataType::Bool:
            return record.SetInt(slot, packet.ReadBool() ? 1 : 0, false);
        case eDataType::Char:
            return record.SetInt(slot, packet.ReadSByte(), false);
        case eDataType::UChar:
            return record.SetInt(slot, packet.ReadByte(), false);
        case eDataType::Short:
            return record.SetInt(slot, packet.ReadShort(), false);
        case eDataType::UShort:
            return record.SetInt(slot, packet.ReadUShort(), false);
        case eDataType::Int:
            return record.SetInt(slot, packet.ReadInt(), false);
        case eDataType::UInt:
            return record.SetUInt(slot, packet.ReadUInt(), false);
        case eDataType::Int64:
            return record.SetLong(slot, packet.ReadInt64(), false);
        case eDataType::UInt64:
            return record.SetULong(slot, packet.ReadUInt64(), false);
        case eDataType::Float:
            return record.SetFloat(slot, packet.ReadFloat(), false);
        case eDataType::String:
            return record.SetString(slot, packet.ReadString(), false);
        // Any other type reads no bytes and sets no slot.
        default:
            return;
    }
}

// The condition looks at a slot of the record that is being filled, so the field it depends on has
// to come earlier in the list. A condition that gives no answer is logged and counts as absent.
bool IsPresent(const ProtocelParams& param, const EntityAttribute& record) {
    if (param.condition == eSkipMethod::eNone) {
        return true;
    }
    const std::optional<bool> present = param.IsPresent(record.GetInt(param.condition_args.index));
    if (!present) {
        engine::Log("condition error");
    }
    return present.value_or(false);
}

/// "Ann\Guild" leaves "Ann" as the name, and "Guild" under the first key below the postfix key.
void ParesEntityName(entity_attr& record) {
    const std::vector<std::string> parts = engine::Split(record.name().value_or(""), "\\");
    record.set_name(parts.empty() ? "" : parts.front());
    // Part 0 is the name itself. Further parts go downwards: in "Ann\Guild\Rank", "Guild" lands
    // one below the postfix key and "Rank" two below. The bound keeps the lowest key one above the
    // monster type.
    for (std::size_t part = 1; part < std::min(parts.size(), kMaxNameParts); ++part) {
        record.SetString(entity_def::C_ENTITY_NAME_POSTFIX - static_cast<int>(part), parts[part], false);
    }
}

bool BelongsToMainPlayer(const entity_attr& record) {
    return g_host && g_host->MainPlayerHandle() == record.owner();
}

// Reads one packet. It holds references only, so the schema, the packet and the receiver must
// outlive it.
class Announcement {
public:
    Announcement(const NetWorkProtocolInfo& schema, NetPacket& packet, const lua::Function& receiver)
        : m_schema(schema), m_packet(packet), m_receiver(receiver) {}

    void NonPlayerRecvAttr(Lists lists, std::optional<int> type = {}, const char* name = nullptr) {
        const PFunction* message = Description(Reader::NonPlayer);
        if (!message) {
            return;
        }
        const auto record = PooledRecord<monster_attr>();
        ParseNonPlayerRecvAttr(*record, *message, lists);
        // Set after the parse, so that a given type or name overrules what the packet said, and
        // CreateNonPlayer goes by the given type.
        if (type) {
            record->set_type(*type);
        }
        if (name) {
            record->set_name(name);
        }
        CreateNonPlayer(record);
    }

    void OtherPlayerRecvAttr() {
        const PFunction* message = Description(Reader::OtherPlayer);
        if (!message) {
            return;
        }
        const auto record = PooledRecord<actor_attr>();
        ParseNonPlayerRecvAttr(*record, *message, Lists::Present);
        ParesEntityName(*record);
        // The host sees the record first, with its name already split. The scripts hear of it when
        // there is no host or when the host leaves the creation to them.
        if (!g_host || g_host->CanEntityCreate(record)) {
            TellScripts(record);
        }
    }

    void PlayerRecvAttr() {
        const PFunction* message = Description(Reader::NonPlayer);
        if (!message) {
            return;
        }
        const auto record = engine::MakeShared<actor_attr>();
        record->SetTypeLookup(m_schema.attrstruct_typelookup.At(message->name));
        record->set_handle(m_packet.ReadInt64());
        // The block's size is read only to get past it: the schema's list decides how many
        // attributes follow.
        m_packet.ReadUShort();
        if (message->args.size() < kMainPlayerHeadCount - 1) {
            throw engine::Error("the main player's message '{0}' has too few parameters", message->name);
        }
        // The block is described under the message's own name. Without that list nobody can tell
        // where the entity's name begins, so the record is given up.
        const PFunction* block = m_schema.FindAttrStruct(message->name);
        if (!block) {
            engine::LogError("ParsePlayerRecvAttr unable to find {0}", message->name);
            engine::LogError("NonPlayerRecvAttr error sid {0} pid {1}", m_packet.SysId, m_packet.MsgId);
            return;
        }
        for (const ProtocelParams& param : block->args) {
            SetAttr(*record, param, m_packet);
        }
        record->set_name(m_packet.ReadString());
        // The head took positions 0 to 3. A message of three or four parameters ends here, and one
        // of six has two more attributes, at positions 4 and 5.
        for (std::size_t position = kMainPlayerHeadCount; position < message->args.size(); ++position) {
            SetAttr(*record, message->args[position], m_packet);
        }
        ParesEntityName(*record);
        TellScripts(record);
    }

private:
    enum class Reader { NonPlayer, OtherPlayer };

    // Null when the schema does not describe the message. Callers then stop before they read a
    // byte. The reader only selects the wording of the log.
    const PFunction* Description(Reader reader) const {
        const PFunction* message = m_schema.FindReceived(m_packet.SysId, m_packet.MsgId);
        if (!message && reader == Reader::NonPlayer) {
            engine::LogError("NonPlayerRecvAttr not sid {0} pid {1}", m_packet.SysId, m_packet.MsgId);
        } else if (!message) {
            engine::LogError("OtherPlayerRecvAttr not sid {0} pid {1}", m_packet.SysId, m_packet.MsgId);
        }
        return message;
    }

    void ParseNonPlayerRecvAttr(EntityAttribute& record, const PFunction& message, Lists lists) {
        record.SetTypeLookup(m_schema.attrstruct_typelookup.At(message.name));
        for (const ProtocelParams& param : message.args) {
            if (param.subtype == eDataType::EndOfAttr) {
                break;
            }
            // An absent field ends the whole message, its lists included, whereas the end marker
            // above still lets the lists be read.
            if (!IsPresent(param, record)) {
                return;
            }
            SetAttr(record, param, m_packet);
        }
        if (lists == Lists::Present) {
            ReadFields(m_packet, record.buffs, record.effs);
        }
    }

    void CreateNonPlayer(const engine::Shared<monster_attr>& record) const {
        const int type = record->type();
        const auto* options = ConfigData::CommonConfigModel::GetEntityscriptoptions(type);
        if (!options) {
            engine::LogError("unknown entity type {0}", type);
            return;
        }
        // Without a host the scripts get the record even if the options leave the creation to the
        // host. A record for the host keeps its name unsplit.
        if (!options->createEntityInLua && g_host) {
            g_host->SpawnAndAddCreature(record, type);
            return;
        }
        // Changed after the options were looked up: they are those of the pet type, while the
        // scripts see the player's pet type.
        if (type == TYPE_PET && BelongsToMainPlayer(*record)) {
            record->set_type(TYPE_PLAYER_PET);
        }
        ParesEntityName(*record);
        TellScripts(record);
    }

    // Hands over the record itself beside its main values. The scripts may keep it, which is why
    // PooledRecord checks for other holders.
    void TellScripts(const engine::Shared<entity_attr>& record) const {
        m_receiver.Call(m_packet.SysId, m_packet.MsgId, record->handle(), record->name(), record->id(),
                        record->type(), record, std::to_string(record->handle()));
    }

    const NetWorkProtocolInfo& m_schema;
    NetPacket& m_packet;
    const lua::Function& m_receiver;
};

}  // namespace

void SetEntityHost(engine::Handle<IEntityHost> host) {
    g_host = host;
}

bool ParseAttr(const NetWorkProtocolInfo& schema, NetPacket& packet, const lua::Function& receiver) {
    const auto is = [&](int sid, int pid) { return packet.SysId == sid && packet.MsgId == pid; };
    // Making it reads nothing, so a packet with other ids leaves with its position unchanged.
    Announcement announcement(schema, packet, receiver);
    if (is(0, 2)) {
        announcement.NonPlayerRecvAttr(Lists::Present);
    } else if (is(0, 3)) {
        announcement.PlayerRecvAttr();
    } else if (is(0, 4)) {
        announcement.OtherPlayerRecvAttr();
    } else if (is(0, 52)) {
        announcement.NonPlayerRecvAttr(Lists::Absent, TYPE_HUMAN_MONSTER);
    } else if (is(15, 2)) {
        announcement.NonPlayerRecvAttr(Lists::Absent, TYPE_DROP_ITEM_CLIENT, "dropitem");
    } else {
        return false;
    }
    // Says that the ids were known, not that an entity came of it: a message that the schema lacks
    // is logged and still counts as taken.
    return true;
}

}  // namespace NetWorkUnit
