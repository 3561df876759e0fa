/*
 * Holds script values from native code through registry keys and calls script functions in
 * protected mode. Copies of a Reference share one Slot, whose end only queues the key, so that
 * dropping it never touches the Lua state. PendingCall stacks the error handler, the function and
 * the arguments above a remembered base and cuts back to that base when it ends. Table reads and
 * writes go through the runtime's getter and setter functions by the same route.
 */
#include "engine/lua/reference.h"

#include <lua.hpp>

#include "engine/lua/runtime.h"

namespace engine::lua {
namespace {

/// Reserved up front, so that a full Lua stack is reported before anything has to be undone.
constexpr int kRoomForArguments = 64;

/// Passes the index on when nil or that type is there.
int RequireTypeOrNil(Stack& stack, int index, Type type) {
    // This runs before the base Reference is built, so a wrong type raises before anything is
    // anchored.
    if (!stack.IsNil(index)) {
        stack.RequireType(index, type);
    }
    return index;
}

}  // namespace

struct Reference::Slot {
    Slot(Stack& stack, int index)
        : queue(stack.GetRuntime().references), identity(lua_topointer(stack.Thread(), index)) {
        stack.PushCopy(index);
        key = Anchor(stack);
        ++stack.GetRuntime().reference_count;
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    ~Slot() {
        const std::lock_guard lock(queue->mutex);
        queue->dropped.push_back(key);
    }

    // Shared, so that a slot that outlives the runtime still has a mutex to lock and a list to add
    // to.
    std::shared_ptr<ReferenceQueue> queue;
    /// Null for a number or a boolean.
    const void* identity;
    int key = 0;
};

Reference::Reference(Stack& stack, int index) {
    if (!stack.IsNil(index)) {
        m_slot = std::make_shared<const Slot>(stack, index);
    }
}

Reference::operator bool() const {
    return m_slot && m_slot->queue->runtime;
}

void Reference::PushTo(Stack& stack) const {
    // A key means something only in its own registry, so a reference from another runtime pushes
    // nil.
    if (m_slot && m_slot->queue->runtime == &stack.GetRuntime()) {
        lua_rawgeti(stack.Thread(), LUA_REGISTRYINDEX, m_slot->key);
    } else {
        stack.PushNil();
    }
}

Stack Reference::GetStack() const {
    if (!*this) {
        throw NullError(m_slot ? "the Lua state has been closed"
                               : "a script value is needed here, but it is nil");
    }
    return m_slot->queue->runtime->GetStack();
}

const void* Reference::Identity() const {
    // Numbers and booleans have no address, so the slot stands in: copies compare equal, but two
    // references made separately from the number 5 do not. Empty references all give null and are
    // equal.
    return m_slot && m_slot->identity ? m_slot->identity : m_slot.get();
}

PendingCall::PendingCall(const Reference& function)
    : m_stack(function.GetStack()), m_base(lua_gettop(m_stack.Thread())) {
    if (!lua_checkstack(m_stack.Thread(), kRoomForArguments)) {
        throw ScriptError("the script stack is full");
    }
    // Entered after the checks above, because a constructor that throws gets no destructor and so
    // no LeaveCall.
    m_stack.GetRuntime().EnterCall();
    lua_rawgeti(m_stack.Thread(), LUA_REGISTRYINDEX, m_stack.GetRuntime().error_handler);
    // GetStack has found the function's runtime alive, and the stack is that runtime's.
    lua_rawgeti(m_stack.Thread(), LUA_REGISTRYINDEX, function.m_slot->key);
}

PendingCall::~PendingCall() {
    lua_settop(m_stack.Thread(), m_base);
    m_stack.GetRuntime().LeaveCall();
}

void PendingCall::Run(int result_count) {
    lua_State* thread = m_stack.Thread();
    // With a base of 3, the handler is at 4, the function at 5 and two arguments at 6 and 7: 7 - 3
    // - 2 = 2. The results replace the function and its arguments from 5 on, where Result looks
    // for them.
    const int argument_count = lua_gettop(thread) - m_base - kFunctionOffset;
    if (argument_count < 0) {
        throw Error("the function to call is no longer on the script stack");
    }
    if (lua_pcall(thread, argument_count, result_count, m_base + 1) != 0) {
        throw ScriptError(lua_isstring(thread, -1) ? m_stack.ToTextView(-1) : "a script failed");
    }
}

Function::Function(Stack& stack, int index)
    : Reference(stack, RequireTypeOrNil(stack, index, Type::Function)) {}

Table::Table(Stack& stack, int index) : Reference(stack, RequireTypeOrNil(stack, index, Type::Table)) {}

int Table::Length() const {
    Stack stack = GetStack();
    const StackGuard guard(stack);
    PushTo(stack);
    return stack.Length(-1);
}

Function Table::FindFunction(std::string_view name) const {
    PendingCall call(Getter());
    call.Push(*this, name);
    call.Run(1);
    // The type is tested first because Result would raise for a value that is neither nil nor a
    // function. The result is anchored before `call` cuts the stack.
    return call.GetStack().TypeAt(-1) == Type::Function ? call.Result<Function>() : nullptr;
}

const Function& Table::Getter() const {
    // An empty table raises in GetStack, before a call begins. The returned reference belongs to
    // the runtime, not to the temporary stack.
    return GetStack().GetRuntime().get_index;
}

const Function& Table::Setter() const {
    return GetStack().GetRuntime().set_index;
}

}  // namespace engine::lua
