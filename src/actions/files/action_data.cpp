/*
 * Turns the bytes of a node tree into ActionData records and later hands each record's parameters
 * to the nodes built from it. On loading, ReadAction takes the parts of a node in the order of the
 * file and calls itself for the children, while ReadData sorts the parameters into one list per
 * type. On building, BeginRead sets the cursors back and the Read methods without a reader walk
 * those lists. The cursors are part of the record, so one node must finish reading before another
 * starts on the same record.
 */
#include "actions/files/action_data.h"

#include "actions/files/action_file_reader.h"
#include "actions/runtime/action_type.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace ActionSystem {
namespace {

/// The smallest node record: a kind and four empty counts.
constexpr std::size_t kSmallestNode = 6;
/// A type code without payload.
constexpr std::size_t kSmallestItem = 1;
// Four bytes of slot number and one type code make 5 bytes.
constexpr std::size_t kSmallestEntry = sizeof(std::int32_t) + kSmallestItem;
constexpr std::size_t kVector4Bytes = 4 * sizeof(float);

void LogUnknownType(std::uint8_t code) {
    engine::LogError("unknow data type {0}", engine::EnumName(static_cast<TypeIndex>(code)));
}

// The code byte has been consumed by now, so one is taken off the offset: for a code at byte 40
// the reader already stands at 41.
[[noreturn]] void ThrowUnreadable(const ActionFileReader& reader, std::uint8_t code) {
    throw engine::FormatError("{0}: the type code {1} at byte {2} has no known length", reader.FileName(),
                              code, reader.Offset() - 1);
}

// A count is one byte, so it is at most 255. It is held against the bytes left before the caller
// reserves or resizes anything: 200 slots of 4 bytes need 800 bytes to follow.
std::size_t ReadCount(ActionFileReader& reader, std::size_t smallest, std::string_view what) {
    const std::size_t count = reader.ReadByte();
    reader.ExpectItems(count, smallest, what);
    return count;
}

std::size_t ReadListLength(ActionFileReader& reader) {
    const std::int32_t count = reader.ReadInt32();
    // Tested before the cast below, which would turn -1 into a huge unsigned size.
    if (count < 0) {
        throw engine::FormatError("{0}: a list at byte {1} has {2} items", reader.FileName(),
                                  reader.Offset() - sizeof(std::int32_t), count);
    }
    reader.ExpectItems(static_cast<std::size_t>(count), sizeof(std::int32_t), "list items");
    return static_cast<std::size_t>(count);
}

/// The next item of a list and its cursor, or the default past the end.
void LogMissing(const ActionData& record, const char* type, std::size_t index) {
    engine::LogWarning("{0} reads {1} parameter {2}, which its record lacks",
                       engine::EnumName(static_cast<ActionType>(record.typeid_)), type, index);
}

// Returns by value, which also suits std::vector<bool>, whose elements cannot be referred to as
// plain bools. The cursor stops at the size of the list. A record read once holds at most 255
// parameters, so the 8-bit cursor does not wrap.
template <class List>
typename List::value_type Next(const ActionData& record, const List& list, std::uint8_t& cursor,
                               const char* type, typename List::value_type fallback) {
    if (cursor >= list.size()) {
        LogMissing(record, type, cursor);
        return fallback;
    }
    return list[cursor++];
}

}  // namespace

void ActionData::ReadAction(ActionFileReader& reader) {
    reader.EnterNode();
    typeid_ = reader.ReadUInt16();
    for (std::size_t count = ReadCount(reader, kSmallestItem, "parameters"); count > 0; --count) {
        ReadData(reader);
    }
    const std::size_t slots = ReadCount(reader, sizeof(std::int32_t), "slots");
    sharedVariables.reserve(slots);
    for (std::size_t i = 0; i < slots; ++i) {
        sharedVariables.push_back(reader.ReadInt32());
    }
    for (std::size_t count = ReadCount(reader, kSmallestEntry, "local values"); count > 0; --count) {
        const std::int32_t slot = reader.ReadInt32();
        // A slot that occurs twice keeps the later value.
        nonSharedVariables.insert_or_assign(slot, ReadValue(reader));
    }
    const std::size_t child_count = ReadCount(reader, kSmallestNode, "children");
    // Sized once before the recursion, so no record moves while its subtree is being read.
    children.resize(child_count);
    for (ActionData& child : children) {
        child.ReadAction(reader);
    }
    reader.LeaveNode();
}

void ActionData::ReadData(ActionFileReader& reader) {
    const std::uint8_t code = reader.ReadByte();
    switch (static_cast<TypeIndex>(code)) {
        case TypeIndex::eTypeInt32:
            int32data.push_back(reader.ReadInt32());
            return;
        case TypeIndex::eTypeBool:
            booldata.push_back(reader.ReadBool());
            return;
        case TypeIndex::eTypeFloat:
            floatdata.push_back(reader.ReadFloat());
            return;
        case TypeIndex::eTypeString:
            stringdata.push_back(reader.ReadString());
            return;
        case TypeIndex::eTypeVector3:
            vector3data.push_back(reader.ReadVector3());
            return;
        case TypeIndex::eTypeLong:
            longdata.push_back(reader.ReadInt64());
            return;
        case TypeIndex::eTypeVector4:
            vector4data.push_back(reader.ReadVector4());
            return;
        case TypeIndex::eTypeInt32List:
            LogUnknownType(code);
            // The length must be read to know how far to skip: a list of three takes 12 bytes
            // after its count. Nothing is stored, so the parameters that follow keep their places
            // in their own lists.
            reader.Skip(ReadListLength(reader) * sizeof(std::int32_t));
            return;
        case TypeIndex::eTypeGameObject:
            LogUnknownType(code);
            return;
    }
    LogUnknownType(code);
    ThrowUnreadable(reader, code);
}

// Needs no record, since the default values of a file are read with it as well. Unlike ReadData it
// keeps integer lists, but not vector4 values.
ActionValue ActionData::ReadValue(ActionFileReader& reader) {
    const std::uint8_t code = reader.ReadByte();
    switch (static_cast<TypeIndex>(code)) {
        case TypeIndex::eTypeInt32:
            return reader.ReadInt32();
        case TypeIndex::eTypeBool:
            return reader.ReadBool();
        case TypeIndex::eTypeFloat:
            return reader.ReadFloat();
        case TypeIndex::eTypeString:
            return reader.ReadString();
        case TypeIndex::eTypeVector3:
            return reader.ReadVector3();
        case TypeIndex::eTypeLong:
            return reader.ReadInt64();
        case TypeIndex::eTypeInt32List: {
            const std::size_t count = ReadListLength(reader);
            IntList list = engine::MakeShared<std::vector<std::int32_t>>();
            // The count has already been checked against the bytes left, so the size of the file
            // bounds this allocation.
            list->reserve(count);
            for (std::size_t i = 0; i < count; ++i) {
                list->push_back(reader.ReadInt32());
            }
            return list;
        }
        case TypeIndex::eTypeVector4:
            LogUnknownType(code);
            // The 16 bytes must be consumed for the next entry to start in the right place. The
            // caller still files an entry, which holds 0.
            reader.Skip(kVector4Bytes);
            return std::int32_t{0};
        case TypeIndex::eTypeGameObject:
            LogUnknownType(code);
            return std::int32_t{0};
    }
    LogUnknownType(code);
    ThrowUnreadable(reader, code);
}

void ActionData::BeginRead() {
    int32data_index = 0;
    booldata_index = 0;
    floatdata_index = 0;
    stringdata_index = 0;
    vector3data_index = 0;
    longdata_index = 0;
    vector4data_index = 0;
}

// Each type has its own cursor, so only the order within a type matters: for the parameters int 5,
// float 1.5, int 7, two calls give 5 and then 7, wherever the float is read.
std::int32_t ActionData::ReadInt32(std::int32_t fallback) {
    return Next(*this, int32data, int32data_index, "int", fallback);
}

bool ActionData::ReadBool(bool fallback) {
    return Next(*this, booldata, booldata_index, "bool", fallback);
}

float ActionData::ReadFloat(float fallback) {
    return Next(*this, floatdata, floatdata_index, "float", fallback);
}

// Does not go through Next, which returns a copy. The reference must outlive the call even when
// the parameter is missing, hence the static empty text.
const std::string& ActionData::ReadString() {
    static const std::string kNone;
    if (stringdata_index >= stringdata.size()) {
        LogMissing(*this, "string", stringdata_index);
        return kNone;
    }
    return stringdata[stringdata_index++];
}

engine::Vector3 ActionData::ReadVector3(engine::Vector3 fallback) {
    return Next(*this, vector3data, vector3data_index, "vector3", fallback);
}

std::int64_t ActionData::ReadLong(std::int64_t fallback) {
    return Next(*this, longdata, longdata_index, "long", fallback);
}

engine::Vector4 ActionData::ReadVector4(engine::Vector4 fallback) {
    return Next(*this, vector4data, vector4data_index, "vector4", fallback);
}

// Shares its cursor with ReadVector4, so colors and vector4 parameters are taken from one list in
// the order of the calls.
engine::Color ActionData::ReadColor(engine::Color fallback) {
    const engine::Vector4 color = ReadVector4({fallback.r, fallback.g, fallback.b, fallback.a});
    return {color.x, color.y, color.z, color.w};
}

}  // namespace ActionSystem
