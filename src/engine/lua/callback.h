#pragma once

#include "engine/base/delegate.h"
#include "engine/lua/overload.h"
#include "engine/lua/reference.h"

// Script functions as delegates. A script passes `f`, or `{f, self}` to have a table passed first.

namespace engine::lua {

/// What a script gave for a callback.
struct Callback {
    Function function;
    /// May be empty.
    Table self;

    friend bool operator==(const Callback&, const Callback&) = default;
};

template <>
struct Convert<Callback> {
    static constexpr bool kMayBeAbsent = true;
    static Callback Get(Stack& stack, int index);
    static void Push(Stack& stack, const Callback& callback);
    static Match Fits(Stack& stack, int index);
};

template <class Signature>
class ScriptTarget;

/// The delegate target that calls a script, and does nothing once its state is closed. Derive from it and
/// override Call to pass the arguments another way.
template <class R, class... Args>
class ScriptTarget<R(Args...)> : public Delegate<R(Args...)>::Target {
public:
    explicit ScriptTarget(Callback callback) : m_callback(std::move(callback)) {}

    const Callback& GetCallback() const { return m_callback; }

    R Call(Args... args) override {
        if (!m_callback.function) {
            return R();
        }
        PendingCall call(m_callback.function);
        if (m_callback.self) {
            call.Push(m_callback.self);
        }
        call.Push(std::forward<Args>(args)...);
        return call.Finish<R>();
    }

    bool Equals(const typename Delegate<R(Args...)>::Target& other) const override {
        return m_callback == static_cast<const ScriptTarget&>(other).m_callback;
    }

    bool IsAlive() const override { return static_cast<bool>(m_callback.function); }

private:
    Callback m_callback;
};

/// Also asked when the script passed nil, with an empty function.
template <class Signature>
using DelegateCreator = Delegate<Signature> (*)(const Callback& callback);

namespace detail {

template <class Signature>
inline DelegateCreator<Signature> g_delegate_creator = nullptr;

/// A native delegate in a script's hands, which can pass it back or call it.
struct NativeCallable : Object {
    /// How a script calls it: the callable first, then the arguments. Null when they cannot come from a
    /// script.
    virtual const Overload* ScriptCall() const = 0;
};

template <class Signature>
struct NativeCallback;

template <class R, class... Args>
struct NativeCallback<R(Args...)> final : NativeCallable {
    explicit NativeCallback(Delegate<R(Args...)> held) : delegate(std::move(held)) {}

    const Overload* ScriptCall() const override {
        if constexpr (kCallable) {
            static const Overload call =
                Describe<R (*)(NativeCallback&, Args...), R, Self<NativeCallback>, Args...>(&Call);
            return &call;
        } else {
            return nullptr;
        }
    }

    Delegate<R(Args...)> delegate;

private:
    static constexpr bool kCallable =
        (requires(Stack& stack) { Convert<std::remove_cvref_t<Args>>::Get(stack, 1); } && ...) &&
        (std::is_void_v<R> ||
         requires(Stack& stack, const R& result) { Convert<std::remove_cvref_t<R>>::Push(stack, result); });

    static R Call(NativeCallback& self, Args... args) {
        // The delegate may be replaced inside its own call.
        const Delegate<R(Args...)> held = self.delegate;
        return held(std::forward<Args>(args)...);
    }
};

}  // namespace detail

/// From now on script functions become delegates of this signature through `creator`; null undoes it.
template <class Signature>
void SetDelegateCreator(DelegateCreator<Signature> creator) {
    detail::g_delegate_creator<Signature> = creator;
}

template <class Signature>
Delegate<Signature> MakeDelegate(const Callback& callback) {
    using Target = typename Delegate<Signature>::Target;
    if (const auto creator = detail::g_delegate_creator<Signature>) {
        return creator(callback);
    }
    if (!callback.function) {
        return nullptr;
    }
    return Delegate<Signature>(
        std::shared_ptr<Target>(static_cast<Target*>(new ScriptTarget<Signature>(callback))));
}

template <class Signature>
struct Convert<Delegate<Signature>> {
    using Native = detail::NativeCallback<Signature>;
    static constexpr bool kMayBeAbsent = true;

    static Delegate<Signature> Get(Stack& stack, int index) {
        if (const auto* native = dynamic_cast<Native*>(stack.TryObject(index))) {
            return native->delegate;
        }
        return MakeDelegate<Signature>(stack.Get<Callback>(index));
    }

    static void Push(Stack& stack, const Delegate<Signature>& delegate) {
        if (const auto* script = dynamic_cast<ScriptTarget<Signature>*>(delegate.GetTarget())) {
            stack.Push(script->GetCallback());
        } else if (delegate) {
            stack.Push(Native(delegate));
        } else {
            stack.PushNil();
        }
    }

    static Match Fits(Stack& stack, int index) {
        return dynamic_cast<Native*>(stack.TryObject(index)) ? Match::Exact
                                                             : lua::Fits<Callback>(stack, index);
    }
};

}  // namespace engine::lua
