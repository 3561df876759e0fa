#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/lua/bindings.h"
#include "engine/lua/member.h"
#include "engine/lua/state.h"

// Internal to this folder.

namespace engine::lua {

/// What the bindings have declared under one global name.
struct detail::BoundClass {
    static constexpr std::size_t kRoleCount = static_cast<std::size_t>(Role::StaticSetter) + 1;
    using Members = std::map<std::string, Member, std::less<>>;

    Members& MembersIn(Role role) { return members[static_cast<std::size_t>(role)]; }

    Runtime& runtime;
    std::string name;
    const std::type_info* type = nullptr;
    bool is_module = false;
    std::array<Members, kRoleCount> members;
    std::vector<std::pair<std::string, Value>> constants;
    std::vector<Conversion> conversions;
    /// The global table's key in the Lua registry; 0 until published.
    int table = 0;
};

/// The bound classes among a class and its bases, the most derived first.
using Lineage = std::vector<detail::BoundClass*>;

/// What is known of one run-time class whose objects have crossed, be it bound or not.
class ObjectClass {
public:
    explicit ObjectClass(const std::type_info& type) : m_type(type) {}

    bool IsClassOf(const Object& object) const { return &typeid(object) == &m_type; }
    /// The nearest bound class's name.
    std::string Name() const;

    /// What dynamic_cast would give for an object of this class, remembered.
    void* Cast(Object& object, const ClassKey& key) {
        for (const KnownCast& known : m_casts) {
            if (known.key == &key) {
                return known.possible ? reinterpret_cast<char*>(&object) + known.offset : nullptr;
            }
        }
        return LearnCast(object, key);
    }

    const detail::Conversion* FindConversion(const ClassKey& key) const;

private:
    friend class ClassRegistry;

    struct KnownCast {
        const ClassKey* key;
        bool possible;
        std::ptrdiff_t offset;
    };

    void* LearnCast(Object& object, const ClassKey& key);

    const std::type_info& m_type;
    Lineage m_lineage;
    std::vector<KnownCast> m_casts;
    int m_metatable = 0;
};

/// Collects what the bindings declare, and makes the global tables and the objects' metatables from it.
class ClassRegistry {
public:
    explicit ClassRegistry(Runtime& runtime) : m_runtime(runtime) {}

    detail::BoundClass& Open(std::string_view name, const std::type_info* type);
    /// Shows the scripts all that has been declared so far.
    void Publish();
    std::vector<BoundMember> ListMembers() const;

    ObjectClass& ClassOf(const Object& object);
    void PushMetatable(Stack& stack, ObjectClass& object_class);
    /// The class's script name if it has one.
    std::string NameOf(const std::type_info& type) const;

    /// Makes a script function that belongs to no class.
    void PushFunction(Stack& stack, std::string label, RawFunction function);

private:
    using Role = detail::Role;

    Lineage LineageOf(const std::type_info& type) const;
    void PublishClass(detail::BoundClass& bound);
    /// Stores the members into the table on top. Functions of one name pool their overloads.
    void StoreFunctions(Stack& stack, const Lineage& lineage, std::initializer_list<Role> roles);
    /// Pushes a table of getters or setters, in which a derived class hides its bases.
    void PushAccessors(Stack& stack, const Lineage& lineage, Role role);

    Runtime& m_runtime;
    std::map<std::string, detail::BoundClass, std::less<>> m_classes;
    std::multimap<std::type_index, detail::BoundClass*> m_by_type;
    std::unordered_map<const std::type_info*, ObjectClass> m_object_classes;
    std::deque<Member> m_unlisted_members;
};

}  // namespace engine::lua
