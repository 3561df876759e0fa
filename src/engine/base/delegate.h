#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/handle.h"

namespace engine {

template <class Signature>
class Delegate;

/// A class whose objects no shared_ptr ever owns, and whose memory outlasts any call made on them, declares
/// `static constexpr bool kNeverShared = true;`. A delegate calls such an object's methods without a hold.
template <class T>
concept NeverShared = requires { requires T::kNeverShared; };

/// A callback that can be compared, is cheap to copy, and may be replaced or destroyed inside its own call.
///
///     Delegate<void(int)>{this, &Door::OnKnock}     does nothing once the object is gone
///     Delegate<void(int)>{shared, &Door::OnKnock}   keeps the object alive; equal to the one above
///     Delegate<void(int)>{&OnKnock}                 equal to any other made from that function
///     Delegate<void(int)>{[=](int) { ... }}         equal to its own copies only
///
/// Script functions arrive as delegates too, and compare by function and self.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    /// What a delegate calls. Derive from it to give a new kind of callback an identity.
    class Target {
    public:
        /// A call that needs nothing of its target but an object whose memory outlasts the call: `call` on
        /// `object` while `id` is alive, and nothing once it is gone. Empty when the target must be called.
        struct DirectCall {
            R (*call)(void* object, Args... args) = nullptr;
            void* object = nullptr;
            ObjectId id;

            explicit operator bool() const { return call != nullptr; }
        };

        virtual ~Target() = default;
        virtual R Call(Args... args) = 0;
        /// `other` is of the same class.
        virtual bool Equals(const Target& /*other*/) const { return false; }
        virtual bool IsAlive() const { return true; }
        /// Asked once, by a list that keeps the delegate: it may then reach the object without reading the
        /// target, which lies elsewhere in memory. Fixed for the target's life.
        virtual DirectCall Direct() const { return {}; }
    };

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    explicit Delegate(std::shared_ptr<Target> target) : m_target(std::move(target)) {}

    template <class F>
        requires(!std::same_as<F, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F function) : Delegate(Own(new FunctionTarget<F>(std::move(function)))) {}

    template <std::derived_from<Object> T, class Method, class Owner>
    Delegate(T* object, Method Owner::* method)
        : Delegate(Own(new MethodTarget<Owner, Method>(object, method, nullptr))) {}

    template <std::derived_from<Object> T, class Method, class Owner>
    Delegate(const Handle<T>& object, Method Owner::* method) : Delegate(&*object, method) {}

    template <std::derived_from<Object> T, class Method, class Owner>
    Delegate(const std::shared_ptr<T>& object, Method Owner::* method)
        : Delegate(Own(new MethodTarget<Owner, Method>(object.get(), method, object))) {}

    explicit operator bool() const { return m_target != nullptr; }
    /// False when empty, and when the object whose method it calls is gone.
    bool IsAlive() const { return m_target && m_target->IsAlive(); }
    Target* GetTarget() const { return m_target.get(); }

    /// Raises NullError when empty.
    R operator()(Args... args) const {
        const std::shared_ptr<Target> target = m_target;
        if (!target) {
            detail::ThrowEmptyReference();
        }
        return target->Call(std::forward<Args>(args)...);
    }

    /// Without a hold of its own on the target: for a caller whose copy of the delegate lasts, unchanged,
    /// through the call, as a list that is walked from a snapshot. Raises NullError when empty.
    R CallInPlace(Args... args) const {
        if (!m_target) {
            detail::ThrowEmptyReference();
        }
        return m_target->Call(std::forward<Args>(args)...);
    }

    /// For a callback that is optional.
    void CallIfSet(Args... args) const {
        if (m_target) {
            (*this)(std::forward<Args>(args)...);
        }
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        const Target* x = a.GetTarget();
        const Target* y = b.GetTarget();
        return x == y || (x && y && typeid(*x) == typeid(*y) && x->Equals(*y));
    }

private:
    template <class F>
    struct FunctionTarget final : Target {
        explicit FunctionTarget(F f) : function(std::move(f)) {}

        R Call(Args... args) override { return static_cast<R>(function(std::forward<Args>(args)...)); }

        bool Equals(const Target& other) const override {
            if constexpr (std::is_pointer_v<F>) {
                return function == static_cast<const FunctionTarget&>(other).function;
            }
            return false;
        }

        F function;
    };

    /// Reaches its object through the pointer that it keeps beside the object's id, which the id's
    /// generation vouches for: a call reads this target, the generation and the object.
    template <class Owner, class Method>
    struct MethodTarget final : Target {
        template <class T>
        MethodTarget(T* o, Method Owner::* m, std::shared_ptr<Object> k)
            : object(o), shareable(NeverShared<T> || k ? nullptr : o), method(m), keep(std::move(k)) {}

        R Call(Args... args) override {
            Owner* const target = object.Get();
            if (!target) {
                return R();
            }
            if (shareable) [[unlikely]] {
                return CallHeld(target, std::forward<Args>(args)...);
            }
            return static_cast<R>((target->*method)(std::forward<Args>(args)...));
        }

        /// A shared object may lose its last owner inside the call, so the call holds it; one that nobody
        /// shares costs no count.
        [[gnu::noinline]] R CallHeld(Owner* target, Args... args) {
            const std::shared_ptr<Object> alive = shareable->weak_from_this().lock();
            return static_cast<R>((target->*method)(std::forward<Args>(args)...));
        }

        bool Equals(const Target& other) const override {
            const auto& twin = static_cast<const MethodTarget&>(other);
            return object == twin.object && method == twin.method;
        }

        bool IsAlive() const override { return static_cast<bool>(object); }

        Handle<Owner> object;
        /// The same object as `object`, valid while that is alive, when a shared_ptr may own it: null for
        /// a class that is never shared, and when `keep` owns it, as this target is then an owner itself
        /// and whoever calls it holds it.
        Object* shareable;
        Method Owner::* method;
        std::shared_ptr<Object> keep;
    };

    // One control block type for all targets compiles far faster than make_shared for each.
    static std::shared_ptr<Target> Own(Target* target) { return std::shared_ptr<Target>(target); }

    std::shared_ptr<Target> m_target;
};

using Action = Delegate<void()>;

}  // namespace engine
