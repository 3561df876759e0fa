#pragma once

#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "engine/lua/convert.h"

// Turns a C++ callable into plain data. Code is made once for each signature, not for each member.

namespace engine::lua::detail {

struct Parameter {
    /// Null for an out-parameter, which is not passed.
    Match (*fits)(Stack& stack, int index) = nullptr;
    bool may_be_absent = false;
};

/// A pointer to a function, a member or a variable, with its type taken off.
// Pointer is itself the pointer type whose bytes are kept, so its size is meant wherever it is taken.
// NOLINTBEGIN(bugprone-sizeof-expression)
class ErasedPointer {
public:
    template <class Pointer>
    explicit ErasedPointer(Pointer pointer) {
        static_assert(sizeof(Pointer) <= sizeof(m_bytes));
        std::memcpy(m_bytes, static_cast<const void*>(&pointer), sizeof(Pointer));
    }

    template <class Pointer>
    Pointer As() const {
        Pointer pointer;
        std::memcpy(static_cast<void*>(&pointer), m_bytes, sizeof(Pointer));
        return pointer;
    }

private:
    char m_bytes[2 * sizeof(void*)] = {};
};
// NOLINTEND(bugprone-sizeof-expression)

/// One way to call a member.
struct Overload {
    int (*invoke)(Stack& stack, const ErasedPointer& target);
    ErasedPointer target;
    std::span<const Parameter> parameters = {};
    bool takes_rest = false;
};

/// The object of a member, which stays an object even where its class has a conversion of its own.
template <class T>
struct Self {
    static T& Get(Stack& stack, int index) {
        return *static_cast<T*>(RequireObject(stack, index, kClassKey<T>));
    }
    static Match Fits(Stack& stack, int index) { return stack.FitsObject(index, kClassKey<T>); }
};

}  // namespace engine::lua::detail

namespace engine::lua {

template <class T>
struct Convert<detail::Self<T>> : detail::Self<T> {};

}  // namespace engine::lua

namespace engine::lua::detail {

template <class P>
concept OutParameter = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> &&
                       !ObjectLike<std::remove_reference_t<P>>;

/// Holds the argument for a parameter of type P while the call runs.
template <class P>
struct Argument {
    using Plain = std::remove_cvref_t<P>;
    using Held = decltype(Convert<Plain>::Get(std::declval<Stack&>(), 0));
    using Passed = std::conditional_t<std::is_lvalue_reference_v<P>, Held&, Held&&>;
    static constexpr Parameter kParameter{&Fits<Plain>, requires {requires Convert<Plain>::kMayBeAbsent;
}
};  // namespace engine::lua::detail

Argument(Stack& stack, int& index) : value(Convert<Plain>::Get(stack, ++index)) {}

Held value;
}
;

template <OutParameter P>
struct Argument<P> {
    using Passed = P;
    static constexpr Parameter kParameter{};

    Argument(Stack&, int&) {}

    std::remove_reference_t<P> value{};
};

template <std::size_t Position, class P>
struct ArgumentAt : Argument<P> {
    using Argument<P>::Argument;
};

template <class Function, class... Args>
decltype(auto) Apply(Function* function, Args&&... args) {
    return function(static_cast<Args&&>(args)...);
}

template <class Member, class Class, class T, class... Args>
decltype(auto) Apply(Member Class::* method, T& self, Args&&... args) {
    return (self.*method)(static_cast<Args&&>(args)...);
}

template <class Target, class R, class Positions, class... P>
struct Invoker;

/// Its bases are the arguments, so they are read from left to right.
template <class Target, class R, std::size_t... I, class... P>
struct Invoker<Target, R, std::index_sequence<I...>, P...> : ArgumentAt<I, P>... {
    static constexpr Parameter kParameters[sizeof...(P) + 1] = {Argument<P>::kParameter...};

    Invoker([[maybe_unused]] Stack& stack, [[maybe_unused]] int index) : ArgumentAt<I, P>(stack, index)... {}

    static int Invoke(Stack& stack, const ErasedPointer& erased) {
        [[maybe_unused]] Invoker held(stack, 0);
        const auto target = erased.As<Target>();
        if constexpr (std::is_void_v<R>) {
            Apply(target, static_cast<typename Argument<P>::Passed>(held.ArgumentAt<I, P>::value)...);
        } else {
            stack.Push(
                Apply(target, static_cast<typename Argument<P>::Passed>(held.ArgumentAt<I, P>::value)...));
        }
        if constexpr ((OutParameter<P> || ...)) {
            (PushIfOut<P>(stack, held.ArgumentAt<I, P>::value), ...);
        }
        return (int{!std::is_void_v<R>} + ... + int{OutParameter<P>});
    }

    template <class Declared, class T>
    static void PushIfOut(Stack& stack, T& value) {
        if constexpr (OutParameter<Declared>) {
            stack.Push(value);
        }
    }
};

template <class Target, class R, class... P>
Overload Describe(Target target) {
    using Call = Invoker<Target, R, std::index_sequence_for<P...>, P...>;
    return {&Call::Invoke,
            ErasedPointer(target),
            {Call::kParameters, sizeof...(P)},
            (std::same_as<std::remove_cvref_t<P>, Rest> || ...)};
}

/// A member of a plain base is reached through the bound class.
template <class Bound, class Class>
using SelfOf = Self<std::conditional_t<ObjectLike<Class>, Class, Bound>>;

Overload DescribeRaw(RawFunction function);

template <class Bound, class R, class... P>
Overload MakeOverload(R (*function)(P...)) {
    if constexpr (std::same_as<R (*)(P...), RawFunction>) {
        return DescribeRaw(function);
    } else {
        return Describe<R (*)(P...), R, P...>(function);
    }
}

template <class Bound, class R, class Class, class... P>
Overload MakeOverload(R (Class::*method)(P...)) {
    return Describe<decltype(method), R, SelfOf<Bound, Class>, P...>(method);
}

template <class Bound, class R, class Class, class... P>
Overload MakeOverload(R (Class::*method)(P...) const) {
    return Describe<decltype(method), R, SelfOf<Bound, Class>, P...>(method);
}

template <class Bound, class Lambda>
    requires std::is_class_v<Lambda>
Overload MakeOverload(Lambda lambda) {
    static_assert(requires { +lambda; }, "a bound lambda captures nothing and has no auto parameter");
    return MakeOverload<Bound>(+lambda);
}

/// For the accessors of fields, whose arguments the binding itself passes.
template <class Pointer>
Overload MakeAccessor(int (*invoke)(Stack&, const ErasedPointer&), Pointer pointer) {
    return {.invoke = invoke, .target = ErasedPointer(pointer), .takes_rest = true};
}

template <class T, class Member>
int ReadField(Stack& stack, const ErasedPointer& field) {
    stack.Push(Self<T>::Get(stack, 1).*field.As<Member T::*>());
    return 1;
}

template <class T, class Member>
int WriteField(Stack& stack, const ErasedPointer& field) {
    Self<T>::Get(stack, 1).*field.As<Member T::*>() = stack.Get<Member>(2);
    return 0;
}

template <class Variable>
int ReadVariable(Stack& stack, const ErasedPointer& variable) {
    stack.Push(*variable.As<Variable*>());
    return 1;
}

template <class Variable>
int WriteVariable(Stack& stack, const ErasedPointer& variable) {
    *variable.As<Variable*>() = stack.Get<Variable>(1);
    return 0;
}

/// How scripts reach a field that a class describes; engine/scene/types/type.h makes these.
struct ScriptedField {
    /// The class whose description declares the field.
    const std::type_info* described_by;
    std::string name;
    Overload read;
    /// None when scripts may only read the field.
    std::optional<Overload> write;
};

/// Lets an object of one class stand in for another.
struct Conversion {
    const ClassKey* to;
    Object* (*convert)(Object& from, const ErasedPointer& target);
    ErasedPointer target;
};

}  // namespace engine::lua::detail
