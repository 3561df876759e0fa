/*
 * Builds the class descriptions that loading, cloning and event calls work from. Registration
 * stores type ids and a function pointer; the first lookup of a class copies its base's
 * description, building that one first if need be, and lets the class's own function add to it.
 * Fields and methods are thus flat lists with the inherited ones in front, and searching them
 * needs no walk up the bases.
 */
#include "engine/scene/types/type_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeindex>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/scene/types/authored.h"

namespace engine {

class TypeRegistry {
public:
    void Add(const std::type_info& type, const std::type_info& base, void (*describe)(TypeInfo&)) {
        if (!m_entries.emplace(type, Entry{&type, &base, describe, nullptr}).second) {
            // Classes of anonymous namespaces in two files share one mangled name, and so one type index: the
            // second would silently be made as the first. This runs before main, where nothing could catch.
            std::fprintf(stderr,
                         "the class %s is registered twice; a class in an anonymous namespace needs a name "
                         "of its own\n",
                         FullClassName(type).c_str());
            std::abort();
        }
        // The index is stale once a class is added, since a bare name may have become ambiguous.
        // Left empty, it is rebuilt by the next lookup by name.
        m_by_name.clear();
    }

    const TypeInfo* Find(const std::type_info& type) {
        const auto found = m_entries.find(type);
        if (found == m_entries.end()) {
            return nullptr;
        }
        Entry& entry = found->second;
        if (!entry.info) {
            entry.info = Describe(entry);
        }
        return entry.info.get();
    }

    const TypeInfo* Find(std::string_view name) {
        if (m_by_name.empty()) {
            IndexNames();
        }
        const auto found = m_by_name.find(name);
        if (found == m_by_name.end()) {
            return nullptr;
        }
        if (!found->second) {
            throw KeyError("several classes are called {0}: give its full name", name);
        }
        return Find(*found->second);
    }

private:
    struct Entry {
        const std::type_info* type;
        const std::type_info* base;
        void (*describe)(TypeInfo&);
        std::unique_ptr<TypeInfo> info;
    };

    std::unique_ptr<TypeInfo> Describe(const Entry& entry) {
        auto info = std::make_unique<TypeInfo>();
        if (*entry.base != typeid(Object)) {
            const TypeInfo& base = TypeInfo::Of(*entry.base);
            *info = base;
            info->m_base = &base;
            // The copied function would make an object of the base class. `describe` sets the
            // class's own only if it can be default-constructed; otherwise it stays null and
            // Create raises.
            info->m_create = nullptr;
        }
        info->m_name = BareClassName(*entry.type);
        info->m_type = entry.type;
        // Last, so that the class's fields land behind the copied ones and an order it sets
        // replaces the inherited one.
        entry.describe(*info);
        return info;
    }

    // With A.Door and B.Door registered, the bare Door leads to null and each full name to its
    // class. Full names come second and overwrite, so one that equals an ambiguous bare name still
    // finds its class.
    void IndexNames() {
        for (const auto& [key, entry] : m_entries) {
            const auto [bare, is_new] = m_by_name.emplace(BareClassName(*entry.type), entry.type);
            if (!is_new) {
                bare->second = nullptr;
            }
        }
        for (const auto& [key, entry] : m_entries) {
            m_by_name[FullClassName(*entry.type)] = entry.type;
        }
    }

    std::unordered_map<std::type_index, Entry> m_entries;
    /// Null for a bare name that several classes have.
    std::map<std::string, const std::type_info*, std::less<>> m_by_name;
};

bool detail::RegisterClass(const std::type_info& type, const std::type_info& base,
                           void (*describe)(TypeInfo&)) {
    Immortal<TypeRegistry>().Add(type, base, describe);
    return true;
}

// Null is never a key, so a null reference stays null in the copy.
Object* CloneMap::CounterpartOf(Object* original) const {
    const auto copy = m_copies.find(original);
    return copy == m_copies.end() ? original : copy->second;
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
    return Immortal<TypeRegistry>().Find(type);
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    return Immortal<TypeRegistry>().Find(name);
}

const TypeInfo& TypeInfo::Of(const std::type_info& type) {
    const TypeInfo* info = Find(type);
    if (!info) {
        throw KeyError("the class {0} lacks its REGISTER_CLASS", FullClassName(type));
    }
    return *info;
}

bool TypeInfo::DerivesFrom(const std::type_info& base) const {
    return *m_type == base || (m_base && m_base->DerivesFrom(base));
}

std::unique_ptr<Object> TypeInfo::Create() const {
    if (!m_create) {
        throw Error("the class {0} cannot be created", m_name);
    }
    return std::unique_ptr<Object>(m_create());
}

bool TypeInfo::HasField(std::string_view name) const {
    return std::ranges::find(m_fields, name, &FieldInfo::name) != m_fields.end();
}

void TypeInfo::ReadFields(void* owner, const Authored& record,
                          std::initializer_list<std::string_view> reserved) const {
    // Checked before any field is written, so an unknown name is reported while the owner is still
    // as it was.
    for (const std::string& key : record.Keys()) {
        if (!HasField(key) && std::ranges::find(reserved, key) == reserved.end()) {
            // A nested record has no name, since OfRecord fills its description without the
            // registry.
            record[key].Fail(m_name.empty() ? "there is no such field"
                                            : Format("{0} has no such field", m_name));
        }
    }
    ReadKnownFields(owner, record);
}

void TypeInfo::ReadKnownFields(void* owner, const Authored& record) const {
    if (!record.IsRecord()) {
        return;
    }
    // A name that both base and derived class describe is read twice, the derived one last. Fields
    // that the record leaves out keep their values.
    for (const FieldInfo& field : m_fields) {
        if (const std::optional<Authored> value = record.Find(field.name)) {
            field.read(owner, *value);
        }
    }
}

void TypeInfo::CopyFields(void* to, void* from, const CloneMap& map) const {
    for (const FieldInfo& field : m_fields) {
        field.copy(to, from, map);
    }
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name, Value::Kind argument) const {
    // From the back, where the class's own methods follow the inherited ones. Of two with the same
    // name and kind, the one described later wins.
    for (auto method = m_methods.rbegin(); method != m_methods.rend(); ++method) {
        if (method->parameter == argument && method->name == name) {
            return &*method;
        }
    }
    return nullptr;
}

bool CallMethod(Object& target, std::string_view name, const Value& argument) {
    using enum Value::Kind;
    const TypeInfo* type = TypeInfo::Find(typeid(target));
    if (!type) {
        return false;
    }
    // JSON does not tell 2 from 2.0, and a missing object has no kind.
    const Value::Kind exact = argument.GetKind();
    // The argument 2 tries an Int32 overload, then a Float one, then one without a parameter; 2.5
    // never reaches an Int32 one. An empty argument tries the method without a parameter first,
    // then one that takes an object.
    const Value::Kind related = exact == Int32 ? Float : exact == None ? Object : exact;
    for (const Value::Kind kind : {exact, related, None}) {
        if (const MethodInfo* method = type->FindMethod(name, kind)) {
            method->call(target, argument);
            return true;
        }
    }
    return false;
}

std::unique_ptr<Object> CopyDescribed(Object& original) {
    const TypeInfo& type = TypeInfo::Of(typeid(original));
    std::unique_ptr<Object> copy = type.Create();
    // With an empty map each reference stands for itself, so the copy refers to the same objects
    // as the original.
    type.CopyFields(copy.get(), &original, {});
    return copy;
}

}  // namespace engine
