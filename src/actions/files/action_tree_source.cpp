#include "actions/files/action_tree_source.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "actions/files/action_file_reader.h"
#include "actions/runtime/action_define.h"
#include "actions/runtime/action_type.h"
#include "actions/runtime/action_value.h"
#include "engine/assets/json.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"

namespace ActionSystem {
namespace {

using nlohmann::json;

/// The members of a typed value, by type code. "object" has no payload.
constexpr const char* kTypeMembers[] = {"int",  "bool", "float",   "string", "vector3",
                                        "long", "ints", "vector4", "object"};
constexpr std::int32_t kLocalSlot = -1;
constexpr int kMaxCount = 255;

class Writer {
public:
    explicit Writer(std::string location) : m_location(std::move(location)) {}

    engine::Bytes Tree(const json& source) {
        const json& defaults = List(source, "defaults");
        Count(defaults, "defaults");
        for (const json& entry : defaults) {
            Int32(Key(Require(entry, "key")));
            Value(entry);
        }
        Node(Require(source, "root"), 1);
        Int64(source.value("skipped", std::int64_t{0}));
        String(source.value("instance", std::string()));
        return std::move(m_bytes);
    }

private:
    void Node(const json& node, int depth) {
        if (depth > ActionFileReader::kMaxDepth) {
            Fail("the tree nests deeper than {0} nodes", ActionFileReader::kMaxDepth);
        }
        UInt16(Kind(Require(node, "kind")));
        const json& data = List(node, "data");
        Count(data, "data");
        for (const json& item : data) {
            Value(item);
        }
        const json& slots = List(node, "slots");
        Count(slots, "slots");
        for (const json& slot : slots) {
            Int32(slot == "local" ? kLocalSlot : Key(slot));
        }
        const json& locals = List(node, "locals");
        Count(locals, "locals");
        for (const json& local : locals) {
            Int32(Integer<std::int32_t>(Require(local, "slot")));
            Value(local);
        }
        const json& children = List(node, "children");
        Count(children, "children");
        for (const json& child : children) {
            Node(child, depth + 1);
        }
    }

    /// An object with one member named after a type, and perhaps "key" or "slot".
    void Value(const json& item) {
        for (std::size_t index = 0; index < std::size(kTypeMembers); ++index) {
            if (!item.contains(kTypeMembers[index])) {
                continue;
            }
            const json& payload = item[kTypeMembers[index]];
            const auto code = static_cast<std::uint8_t>(index);
            m_bytes.push_back(code);
            switch (static_cast<TypeIndex>(code)) {
                case TypeIndex::eTypeInt32:
                    Int32(Integer<std::int32_t>(payload));
                    return;
                case TypeIndex::eTypeBool:
                    m_bytes.push_back(payload.get<bool>() ? 1 : 0);
                    return;
                case TypeIndex::eTypeFloat:
                    Float(payload.get<float>());
                    return;
                case TypeIndex::eTypeString:
                    String(payload.get<std::string>());
                    return;
                case TypeIndex::eTypeVector3:
                    Floats(payload, 3);
                    return;
                case TypeIndex::eTypeLong:
                    Int64(Integer<std::int64_t>(payload));
                    return;
                case TypeIndex::eTypeInt32List:
                    Int32(static_cast<std::int32_t>(payload.size()));
                    for (const json& number : payload) {
                        Int32(Integer<std::int32_t>(number));
                    }
                    return;
                case TypeIndex::eTypeVector4:
                    Floats(payload, 4);
                    return;
                case TypeIndex::eTypeGameObject:
                    return;
            }
        }
        Fail("{0} has no member that names a type", item.dump());
    }

    std::int32_t Key(const json& key) {
        return key.is_string() ? ActionDefine::GetSharedVariablesIndex(key.get<std::string>())
                               : Integer<std::int32_t>(key);
    }

    std::uint16_t Kind(const json& kind) {
        if (kind.is_number()) {
            return Integer<std::uint16_t>(kind);
        }
        const auto parsed = engine::ParseEnum<ActionType>(kind.get<std::string>());
        if (!parsed) {
            Fail("there is no node kind {0}", kind.dump());
        }
        return static_cast<std::uint16_t>(*parsed);
    }

    /// Raises for a number that is no integer or does not fit a T.
    template <class T>
    T Integer(const json& number) {
        if (number.is_number_unsigned()) {
            const auto value = number.get<std::uint64_t>();
            if (std::in_range<T>(value)) {
                return static_cast<T>(value);
            }
        } else if (number.is_number_integer()) {
            const auto value = number.get<std::int64_t>();
            if (std::in_range<T>(value)) {
                return static_cast<T>(value);
            }
        }
        Fail("{0} is no integer that fits {1} bytes", number.dump(), sizeof(T));
    }

    void Count(const json& list, const char* what) {
        if (!list.is_array() || list.size() > kMaxCount) {
            Fail("\"{0}\" must be an array of at most {1} entries", what, kMaxCount);
        }
        m_bytes.push_back(static_cast<std::uint8_t>(list.size()));
    }

    void Floats(const json& numbers, std::size_t count) {
        if (!numbers.is_array() || numbers.size() != count) {
            Fail("{0} must be {1} numbers", numbers.dump(), count);
        }
        for (const json& number : numbers) {
            Float(number.get<float>());
        }
    }

    void UInt16(std::uint16_t value) { Little(value, 2); }
    void Int32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    void Int64(std::int64_t value) { Little(static_cast<std::uint64_t>(value), 8); }
    void Float(float value) { Little(std::bit_cast<std::uint32_t>(value), 4); }

    void String(const std::string& text) {
        constexpr unsigned kGroupBits = 7;
        constexpr std::uint8_t kMoreBit = 0x80;
        std::uint64_t length = text.size();
        while (length >= kMoreBit) {
            m_bytes.push_back(static_cast<std::uint8_t>(length | kMoreBit));
            length >>= kGroupBits;
        }
        m_bytes.push_back(static_cast<std::uint8_t>(length));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }

    void Little(std::uint64_t bits, int count) {
        for (int i = 0; i < count; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }

    /// The member, or an empty array when there is none.
    static const json& List(const json& object, const char* name) {
        static const json kNone = json::array();
        return object.is_object() && object.contains(name) ? object[name] : kNone;
    }

    const json& Require(const json& object, const char* name) {
        if (!object.is_object() || !object.contains(name)) {
            Fail("{0} has no \"{1}\"", object.dump(), name);
        }
        return object[name];
    }

    template <class... Args>
    [[noreturn]] void Fail(std::string_view pattern, const Args&... args) {
        throw engine::FormatError("{0}: {1}", m_location, engine::Format(pattern, args...));
    }

    std::string m_location;
    engine::Bytes m_bytes;
};

class Reader {
public:
    explicit Reader(ActionFileReader& reader) : m_reader(reader) {}

    json Tree() {
        json tree = json::object();
        json defaults = json::array();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            json entry = {{"key", Key(m_reader.ReadInt32())}};
            Value(entry);
            defaults.push_back(std::move(entry));
        }
        if (!defaults.empty()) {
            tree["defaults"] = std::move(defaults);
        }
        tree["root"] = Node();
        if (const std::int64_t skipped = m_reader.ReadInt64(); skipped != 0) {
            tree["skipped"] = skipped;
        }
        if (std::string instance = m_reader.ReadString(); !instance.empty()) {
            tree["instance"] = std::move(instance);
        }
        if (m_reader.Remaining() != 0) {
            throw engine::FormatError("{0}: {1} bytes follow the tree", m_reader.FileName(),
                                      m_reader.Remaining());
        }
        return tree;
    }

private:
    json Node() {
        m_reader.EnterNode();
        json node = json::object();
        const auto kind = static_cast<ActionType>(m_reader.ReadUInt16());
        const std::string kind_name = engine::EnumName(kind);
        if (engine::ParseEnum<ActionType>(kind_name)) {
            node["kind"] = kind_name;
        } else {
            node["kind"] = static_cast<std::uint16_t>(kind);
        }
        json data = json::array();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            json item = json::object();
            Value(item);
            data.push_back(std::move(item));
        }
        json slots = json::array();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            const std::int32_t key = m_reader.ReadInt32();
            slots.push_back(key == kLocalSlot ? json("local") : Key(key));
        }
        json locals = json::array();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            json local = {{"slot", m_reader.ReadInt32()}};
            Value(local);
            locals.push_back(std::move(local));
        }
        json children = json::array();
        for (std::size_t count = m_reader.ReadByte(); count > 0; --count) {
            children.push_back(Node());
        }
        for (auto [name, list] :
             {std::pair{"data", &data}, {"slots", &slots}, {"locals", &locals}, {"children", &children}}) {
            if (!list->empty()) {
                node[name] = std::move(*list);
            }
        }
        m_reader.LeaveNode();
        return node;
    }

    void Value(json& item) {
        const std::uint8_t code = m_reader.ReadByte();
        if (code >= std::size(kTypeMembers)) {
            throw engine::FormatError("{0}: the type code {1} at byte {2} has no known length",
                                      m_reader.FileName(), code, m_reader.Offset() - 1);
        }
        json& payload = item[kTypeMembers[code]];
        switch (static_cast<TypeIndex>(code)) {
            case TypeIndex::eTypeInt32:
                payload = m_reader.ReadInt32();
                return;
            case TypeIndex::eTypeBool:
                payload = m_reader.ReadBool();
                return;
            case TypeIndex::eTypeFloat:
                payload = Finite(m_reader.ReadFloat());
                return;
            case TypeIndex::eTypeString:
                payload = m_reader.ReadString();
                return;
            case TypeIndex::eTypeVector3: {
                const engine::Vector3 vector = m_reader.ReadVector3();
                payload = {Finite(vector.x), Finite(vector.y), Finite(vector.z)};
                return;
            }
            case TypeIndex::eTypeLong:
                payload = m_reader.ReadInt64();
                return;
            case TypeIndex::eTypeInt32List: {
                const std::int32_t count = m_reader.ReadInt32();
                if (count < 0) {
                    throw engine::FormatError("{0}: a list has {1} items", m_reader.FileName(), count);
                }
                m_reader.ExpectItems(static_cast<std::size_t>(count), sizeof(std::int32_t), "list items");
                payload = json::array();
                for (std::int32_t i = 0; i < count; ++i) {
                    payload.push_back(m_reader.ReadInt32());
                }
                return;
            }
            case TypeIndex::eTypeVector4: {
                const engine::Vector4 vector = m_reader.ReadVector4();
                payload = {Finite(vector.x), Finite(vector.y), Finite(vector.z), Finite(vector.w)};
                return;
            }
            case TypeIndex::eTypeGameObject:
                payload = nullptr;
                return;
        }
    }

    static json Key(std::int32_t key) {
        const std::string& text = ActionDefine::GetSharedVariablesName(key);
        return text.empty() ? json(key) : json(text);
    }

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
    const json tree = engine::ParseAuthoredJson(source, location);
    try {
        return Writer(std::string(location)).Tree(tree);
    } catch (const json::exception& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    } catch (const engine::KeyError& error) {
        throw engine::FormatError("{0}: {1}", location, error.what());
    }
}

std::string UnpackActionTree(engine::ByteView file, std::string_view location) {
    ActionFileReader reader(file, location);
    return Reader(reader).Tree().dump(4);
}

}  // namespace ActionSystem
