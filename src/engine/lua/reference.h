#pragma once

#include <memory>
#include <string_view>

#include "engine/lua/convert.h"

namespace engine::lua {

/// Keeps a script value from being collected. Copies share it, and the sweep after the last copy is gone
/// frees it. It may be dropped on any thread, and tests false once its state is closed.
class Reference {
public:
    Reference() = default;
    /// Empty for nil.
    Reference(Stack& stack, int index);

    explicit operator bool() const;
    void Reset() { m_slot.reset(); }
    /// Pushes nil when the reference tests false.
    void PushTo(Stack& stack) const;
    /// The stack of the script thread that is running. Raises when the reference tests false.
    Stack GetStack() const;

    /// Equal when they refer to the same script value.
    friend bool operator==(const Reference& a, const Reference& b) { return a.Identity() == b.Identity(); }

private:
    friend class PendingCall;
    struct Slot;

    const void* Identity() const;

    std::shared_ptr<const Slot> m_slot;
};

/// A protected call in the making, for callers that push their own arguments. Whether it ran, failed or was
/// given up, the stack is as before when it goes out of scope.
class PendingCall {
public:
    /// Raises when the reference tests false.
    explicit PendingCall(const Reference& function);
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;
    ~PendingCall();

    /// Whatever is pushed here before Run is an argument.
    Stack& GetStack() { return m_stack; }

    template <class... Args>
    void Push(Args&&... args) {
        (m_stack.Push(std::forward<Args>(args)), ...);
    }

    /// Raises ScriptError. Call it once.
    void Run(int result_count = 0);

    /// Counts from 0.
    template <class R>
    R Result(int position = 0) {
        static_assert(!std::same_as<R, std::string_view>, "the text would not outlive the call");
        return m_stack.Get<R>(m_base + kFunctionOffset + position);
    }

    /// Runs the call and gives its first result as an R, or nothing for void.
    template <class R>
    R Finish() {
        Run(std::is_void_v<R> ? 0 : 1);
        if constexpr (!std::is_void_v<R>) {
            return Result<R>();
        }
    }

private:
    /// The error handler lies below the function.
    static constexpr int kFunctionOffset = 2;

    Stack m_stack;
    int m_base;
};

/// A script function.
class Function : public Reference {
public:
    Function() = default;
    Function(std::nullptr_t) {}
    /// Empty for nil; raises TypeError for anything else that is no function.
    Function(Stack& stack, int index);

    /// Raises ScriptError when the script fails, and TypeError when its result is no R.
    template <class R = void, class... Args>
    R Call(Args&&... args) const {
        PendingCall call(*this);
        call.Push(std::forward<Args>(args)...);
        return call.Finish<R>();
    }
};

/// A script table. Every operation raises when it tests false.
class Table : public Reference {
public:
    Table() = default;
    Table(std::nullptr_t) {}
    /// Empty for nil; raises TypeError for anything else that is no table.
    Table(Stack& stack, int index);

    /// Get and Set index as a script would, metatable included.
    template <class T, class Key>
    T Get(const Key& key) const {
        return Getter().Call<T>(*this, key);
    }
    template <class Key, class T>
    void Set(const Key& key, T&& value) const {
        Setter().Call(*this, key, std::forward<T>(value));
    }

    int Length() const;

    /// Calls `visit(stack, key_index, value_index)` for each pair.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        Stack stack = GetStack();
        const StackGuard guard(stack);
        PushTo(stack);
        stack.ForEach(-1, [&](int key, int value) { visit(stack, key, value); });
    }

    /// Empty when the name holds anything but a function.
    Function FindFunction(std::string_view name) const;

    /// False, and nothing is called, when the name holds no function.
    template <class... Args>
    bool Call(std::string_view name, Args&&... args) const {
        const Function function = FindFunction(name);
        if (!function) {
            return false;
        }
        function.Call(std::forward<Args>(args)...);
        return true;
    }

    /// Call with the table itself as the first argument.
    template <class... Args>
    bool CallMethod(std::string_view name, Args&&... args) const {
        return Call(name, *this, std::forward<Args>(args)...);
    }

private:
    const Function& Getter() const;
    const Function& Setter() const;
};

template <>
struct Convert<Function> {
    static constexpr bool kMayBeAbsent = true;
    static Function Get(Stack& stack, int index) { return {stack, index}; }
    static void Push(Stack& stack, const Function& function) { function.PushTo(stack); }
    static Match Fits(Stack& stack, int index) { return detail::FitsTypeOrNil(stack, index, Type::Function); }
};

template <>
struct Convert<Table> {
    static Table Get(Stack& stack, int index) { return {stack, index}; }
    static void Push(Stack& stack, const Table& table) { table.PushTo(stack); }
    static Match Fits(Stack& stack, int index) { return detail::FitsTypeOrNil(stack, index, Type::Table); }
};

/// Any script value, untouched.
template <>
struct Convert<Reference> {
    static Reference Get(Stack& stack, int index) { return {stack, index}; }
    static void Push(Stack& stack, const Reference& reference) { reference.PushTo(stack); }
};

}  // namespace engine::lua
