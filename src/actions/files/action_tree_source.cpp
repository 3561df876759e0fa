/*
 * Converts action trees between a JSON source and the binary file format, in both directions.
 * PackActionTree walks the parsed source with Writer, which appends to one byte buffer;
 * UnpackActionTree runs Reader over an ActionFileReader and dumps the JSON it builds. The two
 * classes mirror each other field by field, so a change to the order or the encoding in one must
 * be made in the other, and in the code that loads the files. Both share kTypeMembers, whose order
 * ties member names to type codes.
 */
#include "actions/files/action_tree_source.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "actions/files/action_file_reader.h"
#include "actions/runtime/action_define.h"
#include "actions/runtime/action_type.h"
#include "actions/runtime/action_value.h"
#include "engine/assets/json.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"

namespace ActionSystem {
namespace {

using engine::Authored;
using engine::JsonValue;

/// The members of a typed value, by type code. "object" has no payload.
constexpr const char* kTypeMembers[] = {"int",  "bool", "float",   "string", "vector3",
                                        "long", "ints", "vector4", "object"};
// The one negative slot that is written as the word "local". Reader passes other negative numbers
// through Key like any variable key.
constexpr std::int32_t kLocalSlot = -1;
// Counts are stored in a single byte.
constexpr int kMaxCount = 255;

// Appends each field as it is visited, so the order of the calls is the layout of the file. One
// object serves for one tree, because Tree moves the buffer out at the end.
class Writer {
public:
    engine::Bytes Tree(const Authored& source) {
        for (const Authored& entry : CountedList(source, "defaults")) {
            Int32(Key(entry["key"]));
            Value(entry);
        }
        // Depth starts at 1, as it does after the first EnterNode of the file reader, so both
        // sides refuse the same trees.
        Node(source["root"], 1);
        const auto skipped = source.Find("skipped");
        // A missing member is written as 0 and a missing instance as an empty text, since the file
        // has a fixed place for both. Reader leaves out exactly these values again.
        Int64(skipped ? Integer<std::int64_t>(*skipped) : 0);
        const auto instance = source.Find("instance");
        String(instance ? instance->AsText() : std::string());
        return std::move(m_bytes);
    }

private:
    void Node(const Authored& node, int depth) {
        if (depth > ActionFileReader::kMaxDepth) {
            node.Fail(engine::Format("the tree nests deeper than {0} nodes", ActionFileReader::kMaxDepth));
        }
        UInt16(Kind(node["kind"]));
        // The call writes the count and returns the items, and a range-based for evaluates it
        // once, so the count stands directly before the items.
        for (const Authored& item : CountedList(node, "data")) {
            Value(item);
        }
        for (const Authored& slot : CountedList(node, "slots")) {
            // The word "local" is taken before any name lookup, so a shared variable of that name
            // could be given here only by its number.
            Int32(slot.IsText() && slot.AsText() == "local" ? kLocalSlot : Key(slot));
        }
        for (const Authored& local : CountedList(node, "locals")) {
            Int32(Integer<std::int32_t>(local["slot"]));
            Value(local);
        }
        for (const Authored& child : CountedList(node, "children")) {
            Node(child, depth + 1);
        }
    }

    /// A record with one member named after a type, and perhaps "key" or "slot".
    void Value(const Authored& item) {
        // The first type name found wins, in the order of the table: a record with both "int" and
        // "float" is packed as an int. Other members such as "key" and "slot" are not looked at
        // here.
        for (std::size_t index = 0; index < std::size(kTypeMembers); ++index) {
            // Something that is no record finds no member in any round and so ends at the failure
            // below the loop.
            const auto payload = item.IsRecord() ? item.Find(kTypeMembers[index]) : std::nullopt;
            if (!payload) {
                continue;
            }
            // The position in the table is itself the type code. Reordering kTypeMembers would
            // change the meaning of files already packed.
            const auto code = static_cast<std::uint8_t>(index);
            m_bytes.push_back(code);
            switch (static_cast<TypeIndex>(code)) {
                case TypeIndex::eTypeInt32:
                    Int32(Integer<std::int32_t>(*payload));
                    return;
                case TypeIndex::eTypeBool:
                    m_bytes.push_back(payload->AsBool() ? 1 : 0);
                    return;
                case TypeIndex::eTypeFloat:
                    Float(engine::AsFloat(*payload));
                    return;
                case TypeIndex::eTypeString:
                    String(payload->AsText());
                    return;
                case TypeIndex::eTypeVector3:
                    Floats(*payload, 3);
                    return;
                case TypeIndex::eTypeLong:
                    Int64(Integer<std::int64_t>(*payload));
                    return;
                case TypeIndex::eTypeInt32List: {
                    const std::vector<Authored> numbers = payload->Items();
                    // This length takes four bytes, unlike the other counts, so the limit of 255
                    // does not apply to it.
                    Int32(static_cast<std::int32_t>(numbers.size()));
                    for (const Authored& number : numbers) {
                        Int32(Integer<std::int32_t>(number));
                    }
                    return;
                }
                case TypeIndex::eTypeVector4:
                    Floats(*payload, 4);
                    return;
                case TypeIndex::eTypeGameObject:
                    // The code byte alone makes up this value.
                    return;
            }
        }
        item.Fail("no member names a type");
    }

    // Accepts a variable by name or by number. Reader falls back to the number for a key without a
    // name, so both forms must stay readable.
    static std::int32_t Key(const Authored& key) {
        return key.IsText() ? ActionDefine::GetSharedVariablesIndex(key.AsText())
                            : Integer<std::int32_t>(key);
    }

    static std::uint16_t Kind(const Authored& kind) {
        // A number is taken as it stands, without a check that such a kind exists. Reader writes
        // kinds without a name in this way, and they must survive being packed again.
        if (kind.IsNumber()) {
            return Integer<std::uint16_t>(kind);
        }
        const auto parsed = engine::ParseEnum<ActionType>(kind.AsText());
        if (!parsed) {
            kind.Fail(engine::Format("there is no node kind {0}", kind.Dump()));
        }
        return static_cast<std::uint16_t>(*parsed);
    }

    /// Raises for a number that is no integer or does not fit a T.
    template <class T>
    static T Integer(const Authored& number) {
        // The bounds are those of T, so the cast cannot cut anything off: for a 16-bit kind 65535
        // passes and 65536 is refused.
        return static_cast<T>(number.AsInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    }

    /// The member's items behind their count, and no items when it is missing.
    std::vector<Authored> CountedList(const Authored& object, const char* name) {
        std::vector<Authored> items;
        if (const auto list = object.IsRecord() ? object.Find(name) : std::nullopt) {
            items = list->Items();
            // Without this check 256 entries would be stored as the count 0, and their bytes would
            // be read as the next field.
            if (items.size() > kMaxCount) {
                list->Fail(engine::Format("expected at most {0} entries", kMaxCount));
            }
        }
        // Written even for a missing list, because the file has no other way to say that there are
        // no items. The caller must write the items next, with nothing in between.
        m_bytes.push_back(static_cast<std::uint8_t>(items.size()));
        return items;
    }

    // Writes no count, as the type code already fixes the length at 3 or 4.
    void Floats(const Authored& numbers, std::size_t count) {
        const std::vector<Authored> items = numbers.Items();
        if (items.size() != count) {
            numbers.Fail(engine::Format("expected {0} numbers", count));
        }
        for (const Authored& number : items) {
            Float(engine::AsFloat(number));
        }
    }

    void UInt16(std::uint16_t value) { Little(value, 2); }
    // The cast to the unsigned type of the same width keeps the bits: -1 becomes FF FF FF FF.
    void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void Int64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }
    void Float(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }

    void String(const std::string& text) {
        constexpr unsigned kGroupBits = 7;
        constexpr std::uint8_t kMoreBit = 0x80;
        std::uint64_t length = text.size();
        // Lengths up to 127 take one byte. For 200 the loop writes C8, the low 7 bits with the top
        // bit set, and 200 >> 7 = 1 follows as the last byte.
        while (length >= kMoreBit) {
            m_bytes.push_back(static_cast<std::uint8_t>(length | kMoreBit));
            length >>= kGroupBits;
        }
        m_bytes.push_back(static_cast<std::uint8_t>(length));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    // Low byte first: 0x1234 with a count of 2 is written as 34 12.
    void Little(std::uint64_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    engine::Bytes m_bytes;
};

// Reads the file in the order in which Writer wrote it. It is stricter than ActionData, which
// drops some typed values with a log message: here each known type is kept wherever it occurs, so
// that packing the result again loses nothing.
class Reader {
public:
    explicit Reader(ActionFileReader& reader) : m_reader(reader) {}

    JsonValue Tree() {
        JsonValue tree = JsonValue::Record();
        JsonValue defaults = JsonValue::List();
        // These one-byte counts need no ExpectItems: they are at most 255, nothing is reserved for
        // them, and a read past the end raises by itself.
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            JsonValue entry = JsonValue::Record().Set("key", Key(m_reader.ReadInt32()));
            // Adds the type member to the entry that already holds the key, the form that Writer's
            // Value looks for.
            Value(entry);
            defaults.Add(std::move(entry));
        }
        // An empty list is left out to keep the source short. Writer stores a missing list as
        // count 0, so the bytes come out the same.
        if (!defaults.IsEmpty()) {
            tree.Set("defaults", std::move(defaults));
        }
        tree.Set("root", Node());
        if (const std::int64_t skipped = m_reader.ReadInt64(); skipped != 0) {
            tree.Set("skipped", skipped);
        }
        if (std::string instance = m_reader.ReadString(); !instance.empty()) {
            tree.Set("instance", std::move(instance));
        }
        // Bytes after the instance text have no place in the JSON and would be lost on packing, so
        // they raise.
        if (m_reader.Remaining() != 0) {
            throw engine::FormatError("{0}: {1} bytes follow the tree", m_reader.FileName(),
                                      m_reader.Remaining());
        }
        return tree;
    }

private:
    JsonValue Node() {
        m_reader.EnterNode();
        JsonValue node = JsonValue::Record();
        const auto kind = static_cast<ActionType>(m_reader.ReadUInt16());
        const std::string kind_name = engine::EnumName(kind);
        // The name is used only if it parses back to a kind; otherwise the bare number is written,
        // which Writer's Kind accepts.
        if (engine::ParseEnum<ActionType>(kind_name)) {
            node.Set("kind", kind_name);
        } else {
            node.Set("kind", static_cast<std::uint16_t>(kind));
        }
        JsonValue data = JsonValue::List();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            JsonValue item = JsonValue::Record();
            Value(item);
            data.Add(std::move(item));
        }
        JsonValue slots = JsonValue::List();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            const std::int32_t key = m_reader.ReadInt32();
            slots.Add(key == kLocalSlot ? JsonValue("local") : Key(key));
        }
        JsonValue locals = JsonValue::List();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            JsonValue local = JsonValue::Record().Set("slot", m_reader.ReadInt32());
            Value(local);
            locals.Add(std::move(local));
        }
        JsonValue children = JsonValue::List();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            children.Add(Node());
        }
        // The lists are attached after all four have been read, since their order in the file is
        // fixed while empty ones are dropped.
        for (auto [name, list] :
             {std::pair{"data", &data}, {"slots", &slots}, {"locals", &locals}, {"children", &children}}) {
            if (!list->IsEmpty()) {
                node.Set(name, std::move(*list));
            }
        }
        // Gives the level back, so the limit counts nesting and not nodes: a root with 100 leaf
        // children reaches level 2 only.
        m_reader.LeaveNode();
        return node;
    }

    void Value(JsonValue& item) {
        const std::uint8_t code = m_reader.ReadByte();
        // Checked before the code is used as an index. The table has nine names, so the codes 0 to
        // 8 pass.
        if (code >= std::size(kTypeMembers)) {
            throw engine::FormatError("{0}: the type code {1} at byte {2} has no known length",
                                      m_reader.FileName(), code, m_reader.Offset() - 1);
        }
        item.Set(kTypeMembers[code], Payload(static_cast<TypeIndex>(code)));
    }

    JsonValue Payload(TypeIndex type) {
        switch (type) {
            case TypeIndex::eTypeInt32:
                return m_reader.ReadInt32();
            case TypeIndex::eTypeBool:
                return m_reader.ReadBool();
            case TypeIndex::eTypeFloat:
                return Finite(m_reader.ReadFloat());
            case TypeIndex::eTypeString:
                return m_reader.ReadString();
            case TypeIndex::eTypeVector3: {
                const engine::Vector3 vector = m_reader.ReadVector3();
                return JsonValue::List().Add(Finite(vector.x)).Add(Finite(vector.y)).Add(Finite(vector.z));
            }
            case TypeIndex::eTypeLong:
                return m_reader.ReadInt64();
            case TypeIndex::eTypeInt32List: {
                const std::int32_t count = m_reader.ReadInt32();
                // Must come before the cast to an unsigned size; the check after it then bounds
                // the loop by the bytes left.
                if (count < 0) {
                    throw engine::FormatError("{0}: a list has {1} items", m_reader.FileName(), count);
                }
                m_reader.ExpectItems(static_cast<std::size_t>(count), sizeof(std::int32_t), "list items");
                JsonValue numbers = JsonValue::List();
                for (std::int32_t i = 0; i < count; ++i) {
                    numbers.Add(m_reader.ReadInt32());
                }
                return numbers;
            }
            case TypeIndex::eTypeVector4: {
                const engine::Vector4 vector = m_reader.ReadVector4();
                return JsonValue::List()
                    .Add(Finite(vector.x))
                    .Add(Finite(vector.y))
                    .Add(Finite(vector.z))
                    .Add(Finite(vector.w));
            }
            case TypeIndex::eTypeGameObject:
                // The null only fills the place of a payload; the member name "object" carries the
                // type.
                return nullptr;
        }
        return nullptr;
    }

    // The reverse of Writer's Key: the variable's name where there is one, else the number itself.
    static JsonValue Key(std::int32_t key) {
        const std::string& text = ActionDefine::GetSharedVariablesName(key);
        return text.empty() ? JsonValue(key) : JsonValue(text);
    }

    // JSON has no form for NaN or infinity. The byte in the message is where the reader stands,
    // which for a vector is behind its last component.
    float Finite(float value) const {
        if (!std::isfinite(value)) {
            throw engine::FormatError("{0}: the number {1} at byte {2} cannot be written in JSON",
                                      m_reader.FileName(), value, m_reader.Offset());
        }
        return value;
    }

    ActionFileReader& m_reader;
};

}  // namespace

engine::Bytes PackActionTree(std::string_view source, std::string_view location) {
    const engine::JsonDocument tree(source, std::string(location));
    // The KeyError text is given the location here, and callers see it as a FormatError like other
    // format problems.
    try {
        return Writer().Tree(tree.Root());
    } catch (const engine::KeyError& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    }
}

std::string UnpackActionTree(engine::ByteView file, std::string_view location) {
    ActionFileReader reader(file, location);
    // Stays outside the try block because the reader's errors already begin with the location,
    // which it was given as its file name. Only errors from the dump need it put in front.
    const JsonValue tree = Reader(reader).Tree();
    try {
        // Sorted keys let two unpacked sources compare line by line.
        return tree.Dump({.indent = 4, .sorted_keys = true});
    } catch (const engine::FormatError& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    }
}

}  // namespace ActionSystem
