/*
 * Packs a JSON message schema into the bytes of a schema file. PackSchema parses the text and
 * hands its root to a SchemaWriter, which first gathers the ids of variable types and structures
 * by name and then writes the sections, in a fixed order, into one m_file. Variables, structures,
 * attributes and the messages of a system share one record layout, so all of them pass through
 * WriteFunctions, WriteField and WriteCondition. Lists go out behind their count, and a mistake
 * raises before a package is returned.
 */
#include "net/schema/schema_source.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "config/table/json_document.h"
#include "core/io/raw_file.h"
#include "net/schema/protocol_info.h"

namespace NetWorkUnit {
namespace {

using ConfigData::AsInt;
using engine::Authored;
using Records = std::vector<Authored>;

// The top id of systems, of the messages in a system and of lookup slots. Variables, structures
// and attributes may go up to the largest int.
constexpr int kMaxId = 255;

// The words that "when" accepts. A new one must also go into the error text of WriteCondition, and
// needs "args" unless it is exempted there as "compare" is.
const std::map<std::string, eSkipMethod> kConditions = {
    {"compare", eSkipMethod::eCompareValue}, {"less", eSkipMethod::eLess},
    {"greater", eSkipMethod::eGreater},      {"equal", eSkipMethod::eEqual},
    {"in", eSkipMethod::eContain},           {"notIn", eSkipMethod::eNot_Contain},
    {"switch", eSkipMethod::eSwitchStruct},
};

/// A misspelt member would otherwise pass for one that was left out.
void AllowOnly(const Authored& record, std::initializer_list<std::string_view> members) {
    for (const std::string& key : record.Keys()) {
        if (std::ranges::find(members, key) == members.end()) {
            record.Fail(engine::Format("there is no member \"{0}\"", key));
        }
    }
}

std::string NameOf(const Authored& record) {
    const auto name = record.Find("name");
    return name ? name->AsText() : "";
}

/// The records of an optional list, each located by its name where it has one.
Records ListOf(const std::optional<Authored>& owner, std::string_view member) {
    // A missing owner and a missing member both give an empty list, so the callers write a count
    // of 0 and need no case of their own.
    const auto list = owner ? owner->Find(member) : std::nullopt;
    Records records = list ? list->Items() : Records();
    for (Authored& record : records) {
        if (const std::string name = NameOf(record); !name.empty()) {
            record = Authored(record.Json(), engine::Format("{0} \"{1}\"", record.Location(), name));
        }
    }
    return records;
}

eDataType TypeOf(const Authored& value) {
    const auto type = value.IsText() ? engine::ParseEnum<eDataType>(value.AsText()) : std::nullopt;
    if (!type) {
        value.Fail("expected a type, such as \"Int\" or \"String\"");
    }
    return *type;
}

// The caller's `used` sets the scope in which an id must be unique: the same id may return under
// another set.
int UniqueId(const Authored& record, int max, std::set<int>& used) {
    const auto id = static_cast<int>(record["id"].AsInteger(0, max));
    if (!used.insert(id).second) {
        record.Fail(engine::Format("the id {0} is used twice", id));
    }
    return id;
}

class SchemaWriter {
public:
    engine::Bytes Write(const Authored& root) {
        AllowOnly(root, {"variables", "structs", "attributes", "lookups", "systems"});
        const auto structs = root.Find("structs");
        // Done before anything is written, so that a field can name a structure that stands later
        // in the source, or the one it belongs to. Attributes are not gathered, so no field can
        // refer to one.
        for (const Records& group :
             {ListOf(root, "variables"), ListOf(structs, "recv"), ListOf(structs, "send")}) {
            for (const Authored& record : group) {
                m_type_ids[NameOf(record)] = AsInt(record["id"]);
            }
        }
        m_file.StartWrite(0);
        m_file.WriteString("message schema");
        m_file.WriteString("variables");
        WriteFunctions(ListOf(root, "variables"), std::numeric_limits<int>::max());
        WriteSection(root, "structs");
        WriteSection(root, "attributes");
        WriteLookups(root.Find("lookups"));
        WriteSystems(ListOf(root, "systems"));
        m_file.WriteString("end");
        return engine::ToBytes(engine::AsText(m_file.Package()));
    }

private:
    void WriteCount(std::size_t count) { m_file.WriteInt(static_cast<int>(count)); }

    // A section that the source leaves out still gets its title and two counts of 0, which keeps
    // the sequence of sections the same for every schema.
    void WriteSection(const Authored& root, std::string_view title) {
        const auto group = root.Find(title);
        if (group) {
            AllowOnly(*group, {"send", "recv"});
        }
        m_file.WriteString(title);
        WriteGroup(group, std::numeric_limits<int>::max());
    }

    // Send goes before recv. Each call of WriteFunctions starts its own set of ids, so a sent and
    // a received message may both have id 5.
    void WriteGroup(const std::optional<Authored>& group, int max_id) {
        WriteFunctions(ListOf(group, "send"), max_id);
        WriteFunctions(ListOf(group, "recv"), max_id);
    }

    void WriteLookups(const std::optional<Authored>& lookups) {
        const auto names = lookups ? lookups->Keys() : std::vector<std::string>();
        m_file.WriteString("lookups");
        WriteCount(names.size());
        for (const std::string& name : names) {
            const Records slots = ListOf(lookups, name);
            std::set<int> used;
            m_file.WriteString(name);
            WriteCount(slots.size());
            for (const Authored& slot : slots) {
                AllowOnly(slot, {"id", "name", "type"});
                m_file.WriteInt(UniqueId(slot, kMaxId, used));
                m_file.WriteInt(static_cast<int>(TypeOf(slot["type"])));
            }
        }
    }

    void WriteSystems(const Records& systems) {
        std::set<int> used;
        m_file.WriteString("systems");
        WriteCount(systems.size());
        for (const Authored& system : systems) {
            AllowOnly(system, {"id", "name", "send", "recv"});
            m_file.WriteInt(UniqueId(system, kMaxId, used));
            WriteGroup(system, kMaxId);
        }
    }

    void WriteFunctions(const Records& functions, int max_id) {
        std::set<int> used;
        WriteCount(functions.size());
        for (const Authored& function : functions) {
            AllowOnly(function, {"id", "name", "fields"});
            const Records fields = ListOf(function, "fields");
            // The number of fields stands between the id and the name, not directly before the
            // fields.
            m_file.WriteInt(UniqueId(function, max_id, used));
            WriteCount(fields.size());
            m_file.WriteString(NameOf(function));
            for (const Authored& field : fields) {
                WriteField(field);
            }
        }
    }

    void WriteField(const Authored& field) {
        AllowOnly(field,
                  {"name", "type", "of", "struct", "count", "slot", "end", "when", "args", "testSlot"});
        const eDataType type = TypeOf(field["type"]);
        const auto element = field.Find("of");
        const auto end = field.Find("end");
        // "slot" and "count" share one place in the file; when a field has both, "slot" wins.
        const auto count = field.Find(field.Find("slot") ? "slot" : "count");
        const eDataType subtype = element ? TypeOf(*element) : eDataType::None;
        // An array without "of" counts as an array of structures: {"type": "Array", "struct":
        // "Item"} writes Array, None, 0, an empty name and the id of Item, and then its condition.
        const bool names_struct = type == eDataType::Struct ||
                                  (type == eDataType::Array && (!element || subtype == eDataType::Struct));
        using Count = std::numeric_limits<std::int16_t>;

        m_file.WriteByte(static_cast<std::uint8_t>(type));
        // A true "end" takes the place of the element type, which is then not written, though it
        // still decides above whether "struct" is read.
        m_file.WriteByte(static_cast<std::uint8_t>(end && end->AsBool() ? eDataType::EndOfAttr : subtype));
        // Written as a full int, but asked for within the range of 16 bits.
        m_file.WriteInt(count ? static_cast<int>(count->AsInteger(Count::min(), Count::max())) : 0);
        m_file.WriteString(NameOf(field));
        m_file.WriteInt(names_struct ? TypeId(field["struct"]) : 0);
        WriteCondition(field);
    }

    int TypeId(const Authored& name) const {
        const auto found = m_type_ids.find(name.AsText());
        if (found == m_type_ids.end()) {
            name.Fail(engine::Format("there is no structure \"{0}\"", name.AsText()));
        }
        return found->second;
    }

    // Without "when" a lone eNone is written and nothing follows it. Otherwise come the method,
    // the tested slot, the number of values and the values: "in" with testSlot 3 and args [1, 2]
    // gives eContain, 3, 2, 1, 2.
    void WriteCondition(const Authored& field) {
        const auto when = field.Find("when");
        if (!when) {
            m_file.WriteInt(static_cast<int>(eSkipMethod::eNone));
            return;
        }
        const auto condition = kConditions.find(when->AsText());
        if (condition == kConditions.end()) {
            when->Fail("expected compare, less, greater, equal, in, notIn or switch");
        }
        // "compare" alone takes no values. Its "args" are not read, and a count of 0 is written so
        // that the layout stays that of the others.
        const bool has_args = condition->second != eSkipMethod::eCompareValue;
        const Records args = has_args ? field["args"].Items() : Records();
        if (has_args && args.empty()) {
            field.Fail("the condition needs at least one value in \"args\"");
        }
        int tested_slot = 0;
        ConfigData::ReadOptional(field, "testSlot", tested_slot);
        m_file.WriteInt(static_cast<int>(condition->second));
        m_file.WriteInt(tested_slot);
        WriteCount(args.size());
        for (const Authored& arg : args) {
            m_file.WriteInt(AsInt(arg));
        }
    }

    ConfigData::RawFile m_file;
    /// Of structures and variable types, by name.
    std::map<std::string, int> m_type_ids;
};

}  // namespace

engine::Bytes PackSchema(std::string_view json, const std::string& location) {
    // The location goes into the document, from which the records take theirs for error messages.
    const ConfigData::JsonDocument document(json, location);
    return SchemaWriter().Write(document.Root());
}

}  // namespace NetWorkUnit
