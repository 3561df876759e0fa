/*
 * Gathers the declared members by global name and turns them into Lua tables and metatables. Open
 * finds or makes the entry that the bindings fill, and Publish then builds the global tables from
 * all entries. Objects are served lazily: ClassOf records a run-time class when first asked for
 * it, and PushMetatable builds its metatable on first use. Both paths rest on LineageOf, whose
 * order from derived to base decides which member wins. Publishing again recomputes the lineages
 * and drops the built metatables, so later declarations show.
 */
#include "engine/lua/class_registry.h"

#include <algorithm>
#include <span>

#include <cxxabi.h>
#include <lua.hpp>

#include "engine/lua/runtime.h"
#include "engine/lua/userdata.h"

namespace engine::lua {
namespace {

constexpr std::string_view kGlobalsName = "_G";
constexpr std::string_view kConstructorName = "New";

/// The class and all its bases, each after everything that derives from it. The compiler's own records tell
/// the bases, so a chain holds even where the classes in its middle are not bound.
void CollectBases(const std::type_info& type, std::vector<const std::type_info*>& found) {
    // Moves a class met before to the end, and the recursion then moves its bases behind it. With
    // D deriving from B and C, and both from A, the list grows to D, B, A, then D, B, A, C, and
    // ends as D, B, C, A.
    std::erase(found, &type);
    found.push_back(&type);
    // The C++ ABI uses this record for a single, public, non-virtual base and the one below for
    // other inheritance. A class without bases is neither, which ends the recursion.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type)) {
        CollectBases(*single->__base_type, found);
    } else if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (const auto& base : std::span(&multiple->__base_info[0], multiple->__base_count)) {
            CollectBases(*base.__base_type, found);
        }
    }
}

bool IsNativeCallable(const std::type_info& type) {
    std::vector<const std::type_info*> bases;
    CollectBases(type, bases);
    return std::ranges::any_of(
        bases, [](const std::type_info* base) { return *base == typeid(detail::NativeCallable); });
}

int CallNative(Stack& stack) {
    const auto* callable = dynamic_cast<const detail::NativeCallable*>(stack.TryObject(1));
    if (!callable) {
        throw NullError("the callback has been destroyed");
    }
    const detail::Overload* call = callable->ScriptCall();
    if (!call) {
        throw Error("this callback takes arguments that a script cannot give");
    }
    // The callable stays at index 1, where the overload expects its first argument.
    return call->invoke(stack, call->target);
}

int DescribeObject(Stack& stack) {
    // Printing a destroyed object must still give some text, so a null object is answered with the
    // type's name instead of an error.
    const Object* object = stack.TryObject(1);
    stack.PushText(object ? object->ToString() : "destroyed " + stack.TypeName(1));
    return 1;
}

void RegisterModule(Stack& stack, std::string_view name, int table) {
    // This registry table is what scripts see as package.loaded, where `require` looks first.
    // `table` must be an absolute index, because the push here shifts relative ones.
    lua_getfield(stack.Thread(), LUA_REGISTRYINDEX, "_LOADED");
    stack.PushCopy(table);
    stack.StoreField(-2, name);
    stack.Pop();
}

}  // namespace

std::string ObjectClass::Name() const {
    return m_lineage.empty() ? BareClassName(m_type) : m_lineage.front()->name;
}

void* ObjectClass::LearnCast(Object& object, const ClassKey& key) {
    void* cast = key.cast(&object);
    // The distance from the Object part to the wanted part is the same in every complete object of
    // one run-time class, so one measurement serves them all. If an object at 0x1000 casts to
    // 0x1010, the offset is 16, and one at 0x2000 gives 0x2010. Failed casts are remembered too.
    const std::ptrdiff_t offset = cast ? static_cast<char*>(cast) - reinterpret_cast<char*>(&object) : 0;
    m_casts.push_back({&key, cast != nullptr, offset});
    return cast;
}

const detail::Conversion* ObjectClass::FindConversion(const ClassKey& key) const {
    // The lineage starts at the most derived class, so its conversion wins over one that a base
    // declares for the same target.
    for (const detail::BoundClass* bound : m_lineage) {
        const auto found = std::ranges::find(bound->conversions, &key, &detail::Conversion::to);
        if (found != bound->conversions.end()) {
            return &*found;
        }
    }
    return nullptr;
}

detail::BoundClass& ClassRegistry::Open(std::string_view name, const std::type_info* type) {
    // An existing entry is kept, so opening a name again adds to it. Map nodes do not move, which
    // keeps the pointers in m_by_type and in the lineages valid.
    detail::BoundClass& bound =
        m_classes.try_emplace(std::string(name), m_runtime, std::string(name)).first->second;
    // A name first opened without a type may gain one later, but never a second, different one.
    // One type may have several names, hence the multimap.
    if (type && !bound.type) {
        bound.type = type;
        m_by_type.emplace(*type, &bound);
    } else if (type && *type != *bound.type) {
        throw KeyError("{0} and {1} are both bound as '{2}'", FullClassName(*bound.type),
                       FullClassName(*type), name);
    }
    return bound;
}

Lineage ClassRegistry::LineageOf(const std::type_info& type) const {
    std::vector<const std::type_info*> bases;
    CollectBases(type, bases);
    Lineage lineage;
    // Classes that are not bound drop out here, while the order of the rest is kept.
    for (const std::type_info* base : bases) {
        for (auto [entry, end] = m_by_type.equal_range(*base); entry != end; ++entry) {
            lineage.push_back(entry->second);
        }
    }
    return lineage;
}

std::string ClassRegistry::NameOf(const std::type_info& type) const {
    const auto found = m_by_type.find(type);
    return found != m_by_type.end() ? found->second->name : BareClassName(type);
}

void ClassRegistry::Publish() {
    for (auto& [name, bound] : m_classes) {
        PublishClass(bound);
    }
    // The remembered casts stay, since they depend on the native types alone. A metatable key of 0
    // makes PushMetatable build anew.
    for (auto& [type, object_class] : m_object_classes) {
        object_class.m_lineage = LineageOf(*type);
        object_class.m_metatable = 0;
    }
}

void ClassRegistry::PublishClass(detail::BoundClass& bound) {
    Stack stack = m_runtime.GetStack();
    const StackGuard guard(stack);
    const Lineage lineage = bound.type ? LineageOf(*bound.type) : Lineage{&bound};

    m_runtime.globals.PushTo(stack);
    // Global functions go straight into the globals table, so this entry needs no table or
    // metatable of its own.
    if (bound.name == kGlobalsName) {
        StoreFunctions(stack, lineage, {Role::Static});
        return;
    }
    // Made once and then refilled, so a reference that a script took before a later Publish still
    // sees the new members.
    if (bound.table == 0) {
        stack.PushTable();
        bound.table = Anchor(stack);
    }
    PushAnchored(stack, bound.table);
    stack.StoreField(-2, bound.name);

    PushAnchored(stack, bound.table);
    const int table = stack.Top();
    StoreFunctions(stack, lineage, {Role::Static, Role::Method});
    // Runs from the furthest base to the class itself, so that a derived constant overwrites an
    // inherited one.
    for (auto owner = lineage.rbegin(); owner != lineage.rend(); ++owner) {
        for (const auto& [name, value] : (*owner)->constants) {
            stack.SetField(table, name, value);
        }
    }
    if (bound.is_module) {
        RegisterModule(stack, bound.name, table);
    }

    // The metatable maker takes the name, the getters and the setters, in this order.
    PendingCall call(m_runtime.make_class_metatable);
    call.Push(bound.name);
    PushAccessors(stack, lineage, Role::StaticGetter);
    PushAccessors(stack, lineage, Role::StaticSetter);
    call.Run(1);
    lua_setmetatable(stack.Thread(), table);
}

void ClassRegistry::StoreFunctions(Stack& stack, const Lineage& lineage, std::initializer_list<Role> roles) {
    std::map<std::string_view, Member*> functions;
    for (detail::BoundClass* bound : lineage) {
        for (const Role role : roles) {
            for (auto& [name, member] : bound->MembersIn(role)) {
                // An inherited constructor would make `Derived.New()` return a Base, so only the
                // first class of the lineage gives its own.
                if (name == kConstructorName && bound != lineage.front()) {
                    continue;
                }
                const auto [entry, is_first] = functions.emplace(name, &member);
                if (!is_first) {
                    // The overloads are copied into a new Member and the declared ones left alone,
                    // so that a base's own table does not gain those of a derived class. If
                    // Derived has Blink(int) and Base has Blink(), the pool holds both, the
                    // derived one first. A third class with that name pools this pool again. The
                    // deque does not move its members as it grows, so the pointers in `functions`
                    // hold.
                    Member& pooled = m_unlisted_members.emplace_back(m_runtime, entry->second->Label());
                    pooled.AddAllOf(*entry->second);
                    pooled.AddAllOf(member);
                    entry->second = &pooled;
                }
            }
        }
    }
    for (const auto& [name, member] : functions) {
        member->PushFunction(stack);
        stack.StoreField(-2, name);
    }
}

void ClassRegistry::PushAccessors(Stack& stack, const Lineage& lineage, Role role) {
    stack.PushTable();
    // Bases come first, so a derived accessor replaces the inherited one. Unlike functions,
    // accessors do not pool their overloads across classes.
    for (auto bound = lineage.rbegin(); bound != lineage.rend(); ++bound) {
        for (auto& [name, member] : (*bound)->MembersIn(role)) {
            member.PushFunction(stack);
            stack.StoreField(-2, name);
        }
    }
}

ObjectClass& ClassRegistry::ClassOf(const Object& object) {
    const std::type_info& type = typeid(object);
    // Growing an unordered_map leaves its elements in place, so the returned reference outlasts
    // later insertions.
    const auto [entry, is_new] = m_object_classes.try_emplace(&type, type);
    if (is_new) {
        entry->second.m_lineage = LineageOf(type);
    }
    return entry->second;
}

void ClassRegistry::PushMetatable(Stack& stack, ObjectClass& object_class) {
    if (object_class.m_metatable == 0) {
        PendingCall call(m_runtime.make_object_metatable);
        Stack& arguments = call.GetStack();
        call.Push(object_class.Name());
        arguments.PushTable();
        StoreFunctions(arguments, object_class.m_lineage, {Role::Method});
        PushAccessors(arguments, object_class.m_lineage, Role::Getter);
        PushAccessors(arguments, object_class.m_lineage, Role::Setter);
        call.Run(1);

        // The finished metatable is on top after Run, so each function pushed is stored into it at
        // -2.
        PushFunction(arguments, "tostring", &DescribeObject);
        arguments.StoreField(-2, "__tostring");
        PushFunction(arguments, "collect", &CollectObject);
        arguments.StoreField(-2, "__gc");
        if (IsNativeCallable(object_class.m_type)) {
            PushFunction(arguments, "call", &CallNative);
            arguments.StoreField(-2, "__call");
        }
        // The registry keeps the metatable for later objects of this class, and the push below
        // goes through that key whichever stack built it.
        object_class.m_metatable = Anchor(arguments);
    }
    PushAnchored(stack, object_class.m_metatable);
}

void ClassRegistry::PushFunction(Stack& stack, std::string label, RawFunction function) {
    Member& member = m_unlisted_members.emplace_back(m_runtime, std::move(label));
    member.Add(detail::DescribeRaw(function));
    member.PushFunction(stack);
}

std::vector<BoundMember> ClassRegistry::ListMembers() const {
    // The cast below needs both enums in the same order. This checks the last enumerator alone, so
    // a reordering in the middle would pass unnoticed.
    static_assert(static_cast<int>(BoundMember::Kind::StaticSetter) == static_cast<int>(Role::StaticSetter));
    std::vector<BoundMember> listed;
    // Lists members under the class that declares them. Inherited ones are not repeated, and
    // pooled or classless functions do not appear.
    for (const auto& [owner, bound] : m_classes) {
        for (std::size_t role = 0; role < bound.members.size(); ++role) {
            for (const auto& [name, member] : bound.members[role]) {
                listed.push_back(
                    {owner, name, static_cast<BoundMember::Kind>(role), member.ParameterCount()});
            }
        }
    }
    return listed;
}

}  // namespace engine::lua
