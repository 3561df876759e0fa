#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"
#include "engine/lua/overload.h"

namespace engine {

class Authored;

/// Leads from each node and component of a tree to its counterpart in a copy of that tree.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { m_copies.emplace(&original, &copy); }
    /// An object outside the tree stands for itself.
    Object* CounterpartOf(Object* original) const;

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

/// `owner` is the address of the Object, or of the record when that is no Object.
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Authored& value)> read;
    std::function<void(void* to, void* from, const CloneMap& map)> copy;
    /// Empty unless scripts see the field too.
    std::optional<lua::detail::ScriptedField> script;
};

struct MethodInfo {
    std::string name;
    /// None for a method without a parameter.
    Value::Kind parameter = Value::Kind::None;
    std::function<void(Object& target, const Value& argument)> call;
};

enum class Pass { Fixed, Frame, Late };
inline constexpr std::size_t kPassCount = 3;

/// What a class says about itself through Describe (see type.h), with all that it inherits.
class TypeInfo {
public:
    /// Null for a class that was not registered.
    static const TypeInfo* Find(const std::type_info& type);
    /// By bare name, or by full name with dots: "UpdateScript" or "GameDLL.UpdateScript".
    static const TypeInfo* Find(std::string_view name);
    /// Raises for a class that was not registered.
    static const TypeInfo& Of(const std::type_info& type);

    const std::string& Name() const { return m_name; }
    const std::type_info& NativeType() const { return *m_type; }
    bool DerivesFrom(const std::type_info& base) const;
    bool DerivesFrom(const TypeInfo& base) const { return DerivesFrom(base.NativeType()); }

    /// Raises for a class that has no public default constructor.
    std::unique_ptr<Object> Create() const;

    int Order() const { return m_order; }
    bool TakesPart(Pass pass) const { return m_passes[static_cast<std::size_t>(pass)]; }
    /// The class whose step the pass runs for this class: the one that declares the override that this class
    /// has. Null where the override cannot be seen from outside the class, and for a pass it takes no part
    /// in.
    const std::type_info* StepOwner(Pass pass) const { return m_step_owners[static_cast<std::size_t>(pass)]; }
    /// Whether the class overrides Component::DidMove: moving a node tells only such components.
    bool HearsMoves() const { return m_hears_moves; }
    const std::vector<const std::type_info*>& RequiredComponents() const { return m_required; }

    bool HasField(std::string_view name) const;
    /// In the order of their description, the inherited ones first.
    const std::vector<FieldInfo>& Fields() const { return m_fields; }
    /// Sets the fields that a JSON record names, in the order of their description. An unknown name is an
    /// error, unless it is one of `reserved`.
    void ReadFields(void* owner, const Authored& record,
                    std::initializer_list<std::string_view> reserved = {}) const;
    /// Sets the fields that a JSON record names and passes over other names. Anything but a record sets none.
    void ReadKnownFields(void* owner, const Authored& record) const;
    void CopyFields(void* to, void* from, const CloneMap& map) const;

    /// The overload for this kind of argument; a derived class's comes before its base's.
    const MethodInfo* FindMethod(std::string_view name, Value::Kind argument) const;

private:
    template <class>
    friend class Type;
    friend class TypeRegistry;

    std::string m_name;
    const std::type_info* m_type = nullptr;
    const TypeInfo* m_base = nullptr;
    Object* (*m_create)() = nullptr;
    int m_order = 0;
    bool m_passes[kPassCount] = {};
    const std::type_info* m_step_owners[kPassCount] = {};
    bool m_hears_moves = false;
    std::vector<const std::type_info*> m_required;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
};

/// Calls a described method: the overload that takes this kind of argument, else the one that takes none.
/// False when there is neither.
bool CallMethod(Object& target, std::string_view name, const Value& argument = {});

/// A deep copy of the described fields of a registered object, such as a data asset.
std::unique_ptr<Object> CopyDescribed(Object& original);

namespace detail {

/// Only noted while the program starts; a class is described when it is first asked for, after its base.
bool RegisterClass(const std::type_info& type, const std::type_info& base, void (*describe)(TypeInfo&));

}  // namespace detail
}  // namespace engine
