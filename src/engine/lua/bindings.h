#pragma once

#include <string_view>

#include "engine/lua/callback.h"
#include "engine/lua/list.h"
#include "engine/lua/overload.h"

/// Opens native members to the scripts. A file may have any number of these blocks; State::BindAll runs them
/// all, in no particular order.
///
///     LUA_BINDINGS(lua) {
///         lua.Class<BlinkLabel, engine::Component>("BlinkLabel")
///             .Method("Blink", &BlinkLabel::Blink)
///             .Method("Twice", [](BlinkLabel& self) { self.Blink(2); })
///             .Property("Speed", &BlinkLabel::Speed, &BlinkLabel::SetSpeed)
///             .DescribedFields();
///         lua.Statics("GamePath").StaticProperty("WritablePath", &GamePath::WritablePath);
///     }
///
/// Wherever a callable is taken, it is a function, a member function (whose object is the first argument), a
/// lambda without captures, or a lua::RawFunction. A repeated name adds an overload. A non-const reference
/// to anything but an object is an out-parameter: it is not passed, and follows the result.
#define LUA_BINDINGS(binder) LUA_BINDINGS_NUMBERED(binder, __COUNTER__)
#define LUA_BINDINGS_NUMBERED(binder, number) LUA_BINDINGS_NAMED(binder, number)
// `binder` names a parameter, which parentheses would spoil.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define LUA_BINDINGS_NAMED(binder, number)                                                       \
    static void BindToLua##number(::engine::lua::Binder&);                                       \
    static const ::engine::lua::detail::Registration g_lua_bindings##number(&BindToLua##number); \
    static void BindToLua##number(::engine::lua::Binder& binder)
// NOLINTEND(bugprone-macro-parentheses)

namespace engine::lua {

class Binder;

namespace detail {

struct BoundClass;

enum class Role { Method, Getter, Setter, Static, StaticGetter, StaticSetter };

void AddMember(BoundClass& owner, Role role, std::string_view name, const Overload& overload);
void AddConstant(BoundClass& owner, std::string_view name, const Value& value);
void AddConversion(BoundClass& owner, const Conversion& conversion);
void AddDescribedFields(BoundClass& owner, const std::type_info& type);

struct Registration {
    explicit Registration(void (*block)(Binder&));
};

}  // namespace detail

/// Adds members to one global table, and to the objects of class T unless that is void.
template <class T>
class ClassBinder {
public:
    explicit ClassBinder(detail::BoundClass& bound) : m_class(&bound) {}

    template <class Callable>
    ClassBinder& Method(std::string_view name, Callable callable) {
        return Add(Role::Method, name, detail::MakeOverload<T>(callable));
    }

    template <class Member, class Owner>
    ClassBinder& ReadOnlyField(std::string_view name, Member Owner::* field) {
        return Add(Role::Getter, name,
                   detail::MakeAccessor<Member T::*>(&detail::ReadField<T, Member>, field));
    }

    /// A vector is copied both ways; see ListField.
    template <class Member, class Owner>
    ClassBinder& Field(std::string_view name, Member Owner::* field) {
        ReadOnlyField(name, field);
        return Add(Role::Setter, name,
                   detail::MakeAccessor<Member T::*>(&detail::WriteField<T, Member>, field));
    }

    /// A vector that scripts read and change in place, as a lua::List.
    template <class Item, class Owner>
    ClassBinder& ListField(std::string_view name, std::vector<Item> Owner::* field) {
        using Items = std::vector<Item>;
        Add(Role::Getter, name, detail::MakeAccessor<Items T::*>(&detail::ReadListField<T, Item>, field));
        return Add(Role::Setter, name,
                   detail::MakeAccessor<Items T::*>(&detail::WriteField<T, Items>, field));
    }

    /// The fields and properties that the class's own description marks `engine::Scripted`
    /// (engine/scene/types/type.h). A bound base's show already; those of a base that is not bound are taken
    /// by naming it. Raises for a class that marks none.
    template <class Described = T>
    ClassBinder& DescribedFields() {
        static_assert(std::derived_from<T, Described>);
        detail::AddDescribedFields(*m_class, typeid(Described));
        return *this;
    }

    template <class Getter>
    ClassBinder& Property(std::string_view name, Getter getter) {
        return Add(Role::Getter, name, detail::MakeOverload<T>(getter));
    }

    template <class Getter, class Setter>
    ClassBinder& Property(std::string_view name, Getter getter, Setter setter) {
        return Property(name, getter).Add(Role::Setter, name, detail::MakeOverload<T>(setter));
    }

    template <class Callable>
    ClassBinder& Static(std::string_view name, Callable callable) {
        return Add(Role::Static, name, detail::MakeOverload<T>(callable));
    }

    /// A callback type nested in the class. `Class.Name(f)` and `Class.Name(f, self)` make one of the kind
    /// that a script could also pass as `f` or `{f, self}`.
    template <class Signature>
    ClassBinder& DelegateType(std::string_view name) {
        return Static(name, [](Delegate<Signature> callback) { return callback; })
            .Static(name, [](Function function, Table self) {
                return MakeDelegate<Signature>({std::move(function), std::move(self)});
            });
    }

    /// Read-only when the variable is const.
    template <class Variable>
    ClassBinder& StaticField(std::string_view name, Variable* variable) {
        if constexpr (!std::is_const_v<Variable>) {
            Add(Role::StaticSetter, name, detail::MakeAccessor(&detail::WriteVariable<Variable>, variable));
        }
        return Add(Role::StaticGetter, name, detail::MakeAccessor(&detail::ReadVariable<Variable>, variable));
    }

    template <class Getter>
    ClassBinder& StaticProperty(std::string_view name, Getter getter) {
        return Add(Role::StaticGetter, name, detail::MakeOverload<T>(getter));
    }

    template <class Getter, class Setter>
    ClassBinder& StaticProperty(std::string_view name, Getter getter, Setter setter) {
        return StaticProperty(name, getter).Add(Role::StaticSetter, name, detail::MakeOverload<T>(setter));
    }

    ClassBinder& Constant(std::string_view name, const Value& value) {
        detail::AddConstant(*m_class, name, value);
        return *this;
    }

    /// `Class.New(...)` and `Class(...)`. The script shares the new object.
    template <class... Args>
    ClassBinder& Constructor() {
        return Static("New",
                      [](Args... args) { return std::shared_ptr<T>(new T(std::forward<Args>(args)...)); });
    }

    /// Lets a T be passed where a To is wanted. `convert` takes the T and gives a pointer or a handle to a
    /// To that somebody else owns.
    template <class To, class Callable>
    ClassBinder& ConvertsTo(Callable convert) {
        if constexpr (std::is_class_v<Callable>) {
            return ConvertsTo<To>(+convert);
        } else {
            const auto run = [](Object& from, const detail::ErasedPointer& erased) -> Object* {
                return Handle<To>(detail::Apply(erased.As<Callable>(), dynamic_cast<T&>(from))).Get();
            };
            detail::AddConversion(*m_class, {&kClassKey<To>, run, detail::ErasedPointer(convert)});
            return *this;
        }
    }

private:
    using Role = detail::Role;

    ClassBinder& Add(Role role, std::string_view name, const detail::Overload& overload) {
        detail::AddMember(*m_class, role, name, overload);
        return *this;
    }

    detail::BoundClass* m_class;
};

/// What a LUA_BINDINGS block is given. A name may be opened any number of times.
class Binder {
public:
    explicit Binder(Runtime& runtime) : m_runtime(&runtime) {}

    /// An object has the members of every bound class and interface that it derives from, so naming the base
    /// is only a checked hint to the reader.
    template <ObjectLike T, class Base = T>
    ClassBinder<T> Class(std::string_view name) {
        static_assert(std::derived_from<T, Base>);
        return ClassBinder<T>(Open(name, &typeid(T)));
    }

    /// A class without objects.
    ClassBinder<void> Statics(std::string_view name) { return ClassBinder<void>(Open(name, nullptr)); }

    /// A global table that `require` finds too.
    ClassBinder<void> Module(std::string_view name);

    /// A global function.
    template <class Callable>
    Binder& Function(std::string_view name, Callable callable) {
        Statics("_G").Static(name, callable);
        return *this;
    }

private:
    detail::BoundClass& Open(std::string_view name, const std::type_info* type);

    Runtime* m_runtime;
};

}  // namespace engine::lua
