#pragma once

#include <type_traits>

#include "engine/lua/callback.h"
#include "engine/lua/list.h"
#include "engine/scene/component.h"
#include "engine/scene/types/field_codec.h"

/// Makes a class known by name to templates, clones and AddComponent. It stands in the class's .cpp file,
/// inside its namespace. `Base` is the nearest base that is registered itself. A class with authored fields,
/// callable methods or an order also has a public
///
///     static void Describe(engine::Type<Class>& type);
#define REGISTER_CLASS(Class, Base) \
    [[maybe_unused]] static const bool kRegistered##Class = ::engine::Type<Class>::Register<Base>()

namespace engine {
namespace detail {

template <class P>
constexpr Value::Kind KindOfParameter() {
    if constexpr (std::same_as<P, bool>) {
        return Value::Kind::Bool;
    } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
        return Value::Kind::Int32;
    } else if constexpr (std::same_as<P, float>) {
        return Value::Kind::Float;
    } else if constexpr (std::is_constructible_v<P, std::string>) {
        return Value::Kind::Text;
    } else if constexpr (std::same_as<P, Vector2>) {
        return Value::Kind::Vector2;
    } else {
        return Value::Kind::Object;
    }
}

template <class T>
Handle<T> ObjectArgument(const Value& argument, std::type_identity<Handle<T>>) {
    return argument.AsObject<T>();
}

template <class T>
Shared<T> ObjectArgument(const Value& argument, std::type_identity<Shared<T>>) {
    T* asset = argument.AsObject<T>();
    return asset ? ShareOf(*asset) : nullptr;
}

template <class P>
P ArgumentAs(const Value& argument) {
    constexpr Value::Kind kKind = KindOfParameter<P>();
    if constexpr (kKind == Value::Kind::Object) {
        return ObjectArgument(argument, std::type_identity<P>());
    } else if constexpr (kKind == Value::Kind::Int32) {
        return static_cast<P>(argument.As<int>());
    } else if constexpr (kKind == Value::Kind::Float) {
        return static_cast<float>(argument.ToDouble());
    } else if constexpr (kKind == Value::Kind::Text) {
        return P(argument.As<std::string>());
    } else {
        return argument.As<P>();
    }
}

/// The class that declares a step, from the step's member pointer.
template <class Step>
struct StepOf;
template <class Owner>
struct StepOf<void (Owner::*)()> {
    using Class = Owner;
};
template <class Step>
using StepClass = typename StepOf<Step>::Class;

template <class V>
inline constexpr bool kIsVector = false;
template <class Item>
inline constexpr bool kIsVector<std::vector<Item>> = true;

}  // namespace detail

/// Marks a described field that scripts see too, once the class's binding takes its `DescribedFields()`:
///
///     type.Field("m_label", &BlinkLabel::m_label, engine::Scripted())
///         .Field("m_times", &BlinkLabel::m_times, engine::Scripted("Times").ReadOnly())
///         .Field("m_colors", &BlinkLabel::m_colors, engine::Scripted().AsList());
class Scripted {
public:
    /// Under its described name.
    constexpr Scripted() = default;
    /// Under the name that scripts know it by.
    constexpr explicit Scripted(std::string_view name) : m_name(name) {}

    /// Scripts may read it but not assign it.
    constexpr Scripted ReadOnly() const {
        Scripted marked = *this;
        marked.m_read_only = true;
        return marked;
    }

    /// A vector that scripts change in place, as a native list; otherwise it is copied both ways.
    constexpr Scripted AsList() const {
        Scripted marked = *this;
        marked.m_as_list = true;
        return marked;
    }

    std::string_view NameFor(std::string_view described) const { return m_name.empty() ? described : m_name; }
    bool IsReadOnly() const { return m_read_only; }
    bool IsList() const { return m_as_list; }

private:
    std::string_view m_name;
    bool m_read_only = false;
    bool m_as_list = false;
};

/// What a class fills in to describe itself, once, for both loading and cloning.
template <class T>
class Type {
public:
    template <class V, class Owner>
    Type& Field(std::string_view name, V Owner::* member) {
        return AddField(
            name,
            [member](void* owner, const Authored& value) { FieldCodec<V>::Read(Self(owner).*member, value); },
            [member](void* to, void* from, const CloneMap& map) {
                FieldCodec<V>::Copy(Self(to).*member, Self(from).*member, map);
            });
    }

    /// A field that scripts see too, with the conversions of a binding's own fields.
    template <class V, class Owner>
    Type& Field(std::string_view name, V Owner::* member, Scripted script) {
        using Pointer = V T::*;
        const auto read = [&] {
            if constexpr (detail::kIsVector<V>) {
                if (script.IsList()) {
                    return lua::detail::MakeAccessor<Pointer>(
                        &lua::detail::ReadListField<T, typename V::value_type>, member);
                }
            }
            if (script.IsList()) {
                throw Error("{0}.{1} is no vector, so it cannot be a list", BareClassName(typeid(T)), name);
            }
            return lua::detail::MakeAccessor<Pointer>(&lua::detail::ReadField<T, V>, member);
        };
        Field(name, member);
        return Script(name, script, read(),
                      lua::detail::MakeAccessor<Pointer>(&lua::detail::WriteField<T, V>, member));
    }

    /// A field that goes through its setter. The setter must be safe on a node that is not awake yet.
    template <class Getter, class Setter>
    Type& Property(std::string_view name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;
        return AddField(
            name,
            [setter](void* owner, const Authored& value) {
                std::invoke(setter, Self(owner), ReadAs<V>(value));
            },
            [getter, setter](void* to, void* from, const CloneMap& map) {
                V copy{};
                FieldCodec<V>::Copy(copy, std::invoke(getter, Self(from)), map);
                std::invoke(setter, Self(to), std::move(copy));
            });
    }

    /// Scripts reach it through the same getter and setter.
    template <class Getter, class Setter>
    Type& Property(std::string_view name, Getter getter, Setter setter, Scripted script) {
        if (script.IsList()) {
            throw Error("{0}.{1} is a property, so it cannot be a list", BareClassName(typeid(T)), name);
        }
        Property(name, getter, setter);
        return Script(name, script, lua::detail::MakeOverload<T>(getter),
                      lua::detail::MakeOverload<T>(setter));
    }

    /// Lets wired events and animation events call a method by name.
    template <class R, class Owner>
    Type& Method(std::string_view name, R (Owner::*method)()) {
        return AddMethod(name, Value::Kind::None,
                         [method](Object& target, const Value&) { (Self(&target).*method)(); });
    }

    /// The parameter is a bool, an integer, an enumeration, a float, a text, a Vector2, a Handle or a Shared.
    /// Choose among overloads with `Method<int>("Name", &T::Name)`.
    template <class Parameter, class R, class Owner>
    Type& Method(std::string_view name, R (Owner::*method)(Parameter)) {
        using P = std::remove_cvref_t<Parameter>;
        return AddMethod(name, detail::KindOfParameter<P>(), [method](Object& target, const Value& argument) {
            (Self(&target).*method)(detail::ArgumentAs<P>(argument));
        });
    }

    /// Lower numbers wake, start and step first. 0 unless set or inherited.
    Type& Order(int order) {
        m_info.m_order = order;
        return *this;
    }

    /// Adding this component first adds a U to a node that has none.
    template <class U>
    Type& Requires() {
        m_info.m_required.push_back(&typeid(U));
        return *this;
    }

    template <class Base>
    static bool Register() {
        static_assert(std::derived_from<T, Base> && std::derived_from<Base, Object>);
        return detail::RegisterClass(typeid(T), typeid(Base), &Fill);
    }

    /// The description of a nested record, which needs no registration.
    static const TypeInfo& OfRecord() {
        static const TypeInfo* const info = [] {
            auto* record = new TypeInfo();
            Fill(*record);
            return record;
        }();
        return *info;
    }

    static void* AddressOf(const T& owner) {
        using Stored = std::conditional_t<std::derived_from<T, Object>, Object, T>;
        return static_cast<Stored*>(const_cast<T*>(&owner));
    }

private:
    explicit Type(TypeInfo& info) : m_info(info) {}

    static T& Self(void* owner) {
        using Stored = std::conditional_t<std::derived_from<T, Object>, Object, T>;
        return static_cast<T&>(*static_cast<Stored*>(owner));
    }

    /// The class whose step of the pass T runs, where T overrides it and the override can be seen from here.
    template <std::size_t kPass>
    static const std::type_info* StepOwnerOf(const TypeInfo& info) {
        if (!info.m_passes[kPass]) {
            return nullptr;
        }
        if constexpr (kPass == 0 && requires { &T::FixedStep; }) {
            return &typeid(detail::StepClass<decltype(&T::FixedStep)>);
        } else if constexpr (kPass == 1 && requires { &T::FrameStep; }) {
            return &typeid(detail::StepClass<decltype(&T::FrameStep)>);
        } else if constexpr (kPass == 2 && requires { &T::LateStep; }) {
            return &typeid(detail::StepClass<decltype(&T::LateStep)>);
        } else {
            return nullptr;
        }
    }

    static void Fill(TypeInfo& info) {
        if constexpr (std::derived_from<T, Object> && std::default_initializable<T>) {
            info.m_create = []() -> Object* { return new T(); };
        }
        if constexpr (std::derived_from<T, Component>) {
            // An override has another class in its type, or is not accessible from here at all.
            using Inherited = void (Component::*)();
            info.m_passes[0] = !requires { requires std::same_as<decltype(&T::FixedStep), Inherited>; };
            info.m_passes[1] = !requires { requires std::same_as<decltype(&T::FrameStep), Inherited>; };
            info.m_passes[2] = !requires { requires std::same_as<decltype(&T::LateStep), Inherited>; };
            info.m_hears_moves = !requires { requires std::same_as<decltype(&T::DidMove), Inherited>; };
            // A base's owner, copied in with the rest of its description, does not hold for a class that
            // hides its own override.
            info.m_step_owners[0] = StepOwnerOf<0>(info);
            info.m_step_owners[1] = StepOwnerOf<1>(info);
            info.m_step_owners[2] = StepOwnerOf<2>(info);
        }
        if constexpr (requires(Type& type) { T::Describe(type); }) {
            Type type(info);
            T::Describe(type);
        }
    }

    Type& AddField(std::string_view name, decltype(FieldInfo::read) read, decltype(FieldInfo::copy) copy) {
        m_info.m_fields.push_back({std::string(name), std::move(read), std::move(copy), std::nullopt});
        return *this;
    }

    Type& Script(std::string_view name, Scripted script, const lua::detail::Overload& read,
                 const lua::detail::Overload& write) {
        std::optional<lua::detail::Overload> writes;
        if (!script.IsReadOnly()) {
            writes = write;
        }
        m_info.m_fields.back().script =
            lua::detail::ScriptedField{&typeid(T), std::string(script.NameFor(name)), read, writes};
        return *this;
    }

    Type& AddMethod(std::string_view name, Value::Kind parameter, decltype(MethodInfo::call) call) {
        m_info.m_methods.push_back({std::string(name), parameter, std::move(call)});
        return *this;
    }

    TypeInfo& m_info;
};

/// A nested record: a JSON record of the fields that it describes.
template <class V>
    requires requires(Type<V>& type) { V::Describe(type); }
struct FieldCodec<V> {
    static void Read(V& field, const Authored& value) {
        Type<V>::OfRecord().ReadFields(Type<V>::AddressOf(field), value);
    }
    static void Copy(V& to, const V& from, const CloneMap& map) {
        Type<V>::OfRecord().CopyFields(Type<V>::AddressOf(to), Type<V>::AddressOf(from), map);
    }
};

}  // namespace engine
