/*
 * Reads the message schema from a binary file and answers look-ups in it. Read goes through the
 * sections in their fixed order, and the helpers each consume one kind of record from the same
 * cursor, so a field read too much or too little shifts everything after it. The finders return
 * pointers into the tables, which are good only while the schema lives and its tables stay
 * unchanged.
 */
#include "net/schema/protocol_info.h"

#include <algorithm>
#include <unordered_set>

#include "core/io/raw_file.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"

namespace NetWorkUnit {
namespace {

using ConfigData::RawFile;

// The text is dropped; reading it moves the cursor to the section behind it.
void SkipTitle(RawFile& file) {
    file.ReadString();
}

ProtocelParams ReadParameter(RawFile& file) {
    ProtocelParams param;
    param.type = static_cast<eDataType>(file.ReadByte());
    param.subtype = static_cast<eDataType>(file.ReadByte());
    param.count = engine::Narrow<std::int16_t>(file.ReadInt());
    param.name = file.ReadString();
    param.typename_id = file.ReadInt();
    param.condition = static_cast<eSkipMethod>(file.ReadInt());
    // The file holds an index and a list of values only behind a condition other than eNone.
    // Reading them regardless would eat into the next parameter.
    if (param.condition != eSkipMethod::eNone) {
        param.condition_args.index = file.ReadInt();
        for (int left = file.ReadCount(); left > 0; --left) {
            param.condition_args.args.push_back(file.ReadInt());
        }
    }
    return param;
}

FunctionTable ReadFunctions(RawFile& file) {
    FunctionTable table;
    for (int left = file.ReadCount(); left > 0; --left) {
        const int id = file.ReadInt();
        const int parameter_count = file.ReadCount();
        // The parameter count stands before the name in the file, so it is already read when the
        // name is taken here.
        PFunction& function = table.Add(id, {.id = id, .name = file.ReadString()});
        for (int i = 0; i < parameter_count; ++i) {
            function.args.push_back(ReadParameter(file));
        }
    }
    return table;
}

Protocel ReadGroup(RawFile& file) {
    Protocel group;
    // The file has the sent table first, the other way round from the members of Protocel.
    group.send = ReadFunctions(file);
    group.recv = ReadFunctions(file);
    return group;
}

std::shared_ptr<const TypeLookup> ReadTypeLookup(RawFile& file) {
    auto lookup = std::make_shared<TypeLookup>();
    for (int left = file.ReadCount(); left > 0; --left) {
        const int slot = file.ReadInt();
        const int code = file.ReadInt();
        // A code outside 0 to 255, such as -1 or 300, is taken as None.
        const eDataType type = std::in_range<std::uint8_t>(code) ? eDataType(code) : eDataType::None;
        if (!lookup->Add(slot, type)) {
            throw engine::KeyError("the attribute slot {0} has two types", slot);
        }
    }
    return lookup;
}

// Names are compared across all the tables together. One that occurs three times is listed twice,
// once for each repeat.
std::vector<std::string> RepeatedNames(std::initializer_list<const FunctionTable*> tables) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> repeated;
    for (const FunctionTable* table : tables) {
        for (const auto& [id, function] : *table) {
            if (!seen.insert(function.name).second) {
                repeated.push_back(function.name);
            }
        }
    }
    return repeated;
}

void WarnOfRepeatedNames(std::initializer_list<const FunctionTable*> tables) {
    for (const std::string& name : RepeatedNames(tables)) {
        engine::LogWarning("NetWorkProtocolParser struct dup {0}", name);
    }
}

}  // namespace

// The field stands on the left of the comparison: eGreater with the argument 5 is true for 6 and
// false for 5. For a list of 1 and 2, eNot_Contain is true for 3. An empty list raises for both
// list tests, so it never counts as "not contained".
std::optional<bool> ProtocelParams::IsPresent(std::int64_t compared) const {
    const std::vector<int>& args = condition_args.args;
    const auto is_listed = [&] {
        if (args.empty()) {
            throw engine::Error("the condition of '{0}' has no values", name);
        }
        return std::ranges::find(args, engine::Narrow<int>(compared)) != args.end();
    };
    switch (condition) {
        case eSkipMethod::eNone:
            return true;
        case eSkipMethod::eLess:
            return compared < engine::At(args, 0);
        case eSkipMethod::eGreater:
            return compared > engine::At(args, 0);
        case eSkipMethod::eEqual:
            return compared == engine::At(args, 0);
        case eSkipMethod::eContain:
            return is_listed();
        case eSkipMethod::eNot_Contain:
            return !is_listed();
        default:
            return std::nullopt;
    }
}

NetWorkProtocolInfo NetWorkProtocolInfo::Read(RawFile& file) {
    NetWorkProtocolInfo info;
    SkipTitle(file);
    SkipTitle(file);
    info.gameattr = ReadFunctions(file);
    // A repeated variable type name ends the load, while repeated structure names are only warned
    // of below; FindStruct goes by id.
    if (const auto repeated = RepeatedNames({&info.gameattr}); !repeated.empty()) {
        throw engine::KeyError("there are two variable types named '{0}'", repeated.front());
    }
    SkipTitle(file);
    info.netstruct = ReadGroup(file);
    SkipTitle(file);
    info.attrstruct = ReadGroup(file);
    SkipTitle(file);
    for (int left = file.ReadCount(); left > 0; --left) {
        const std::string name = file.ReadString();
        // The name is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated, and the file has it before the look-up.
        info.attrstruct_typelookup.Set(name, ReadTypeLookup(file));
    }
    SkipTitle(file);
    for (int left = file.ReadCount(); left > 0; --left) {
        const int id = file.ReadInt();
        info.protos.Add(id, ReadGroup(file));
    }
    SkipTitle(file);

    WarnOfRepeatedNames({&info.netstruct.recv, &info.netstruct.send});
    return info;
}

const PFunction* NetWorkProtocolInfo::FindReceived(int sid, int pid) const {
    const Protocel* system = protos.Find(sid);
    return system ? system->recv.Find(pid) : nullptr;
}

const PFunction* NetWorkProtocolInfo::FindSent(int sid, int pid) const {
    const Protocel* system = protos.Find(sid);
    return system ? system->send.Find(pid) : nullptr;
}

const PFunction* NetWorkProtocolInfo::FindStruct(int id) const {
    const PFunction* sent = netstruct.send.Find(id);
    return sent ? sent : netstruct.recv.Find(id);
}

const PFunction* NetWorkProtocolInfo::FindAttrStruct(const std::string& name) const {
    const PFunction* found = nullptr;
    for (const auto& [id, function] : attrstruct.recv) {
        if (function.name == name) {
            // The loop runs on, so that a later structure of the same name wins. The binding is a
            // reference, so this is the address of the stored entry, not of a copy.
            found = &function;
        }
    }
    return found;
}

}  // namespace NetWorkUnit
