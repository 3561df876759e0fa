/*
 * Owns one Lua runtime and offers it to native code: it brings the runtime up, binds native names,
 * loads and runs source text, looks up globals by dotted path and frees what either side has let
 * go. Results that outlive a call leave as Function or Table references, while stack guards
 * restore the height. Collected objects and dropped references only pile up in the runtime until
 * Sweep releases them.
 */
#include "engine/lua/state.h"

#include <lua.hpp>

#include "engine/base/immortal.h"
#include "engine/lua/runtime.h"

namespace engine::lua {
namespace {

// In order of construction, the newest last.
std::vector<State*>& OpenStates() {
    return Immortal<std::vector<State*>>();
}

}  // namespace

State::State() : m_runtime(std::make_unique<Runtime>()) {
    OpenLibraries(*this, *m_runtime);
    RunPrelude(*this, *m_runtime);
    OpenIntegerBoxes(*m_runtime);
    Bind([](Binder& lua) {
        BindIntegerBoxes(lua);
        BindObjectHelpers(lua);
        BindProtocolBuffers(lua);
    });
    Sweep();
    // Comes last, so that a constructor that throws leaves no dangling pointer in the list; the
    // destructor would not run to remove it.
    OpenStates().push_back(this);
}

State::~State() {
    // Erased by value, so states may close in any order. It goes first so that Current no longer
    // finds this state during the teardown.
    std::erase(OpenStates(), this);
    Runtime::Close(std::move(m_runtime));
}

State* State::Current() {
    return OpenStates().empty() ? nullptr : OpenStates().back();
}

void State::OpenSocketLibrary() {
    OpenSocketModules(*this);
}

void State::SetModuleReader(ModuleReader reader) {
    m_runtime->module_reader = std::move(reader);
}

void State::BindAll() {
    Bind([](Binder& lua) {
        for (const auto block : RegisteredBlocks()) {
            block(lua);
        }
    });
}

void State::Bind(const Delegate<void(Binder&)>& block) {
    Binder binder(*m_runtime);
    block(binder);
    // Publishes once the whole block has run; a block that throws skips this.
    m_runtime->classes.Publish();
}

std::vector<BoundMember> State::BoundMembers() const {
    return m_runtime->classes.ListMembers();
}

void State::CacheValueTypes() {
    CacheValueMetatables(*m_runtime);
}

Function State::Load(std::string_view text, std::string_view chunk_name) {
    Stack stack = GetStack();
    const StackGuard guard(stack);
    PushChunk(stack, text, chunk_name);
    // The result is built before the guard's destructor takes the function off the stack.
    return {stack, -1};
}

void State::Run(std::string_view text, std::string_view chunk_name) {
    Load(text, chunk_name).Call();
}

void State::Require(std::string_view module) {
    GetFunction("require").Call(module);
}

const Table& State::Globals() const {
    return m_runtime->globals;
}

/// Leaves the last name in `path`.
Table State::ParentOf(std::string_view& path) const {
    Table parent = Globals();
    // For "Game.Events.Fire" this steps from the globals to Game and then Events, leaving "Fire".
    // A missing table ends the walk early with an empty parent, so callers test it before they use
    // `path`.
    for (auto dot = path.find('.'); parent && dot != std::string_view::npos; dot = path.find('.')) {
        parent = parent.Get<Table>(path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    return parent;
}

Function State::GetFunction(std::string_view path) const {
    const Table parent = ParentOf(path);
    return parent ? parent.Get<Function>(path) : nullptr;
}

Table State::GetTable(std::string_view path) const {
    const Table parent = ParentOf(path);
    return parent ? parent.Get<Table>(path) : nullptr;
}

Table State::NewTable() {
    Stack stack = GetStack();
    const StackGuard guard(stack);
    stack.PushTable();
    return {stack, -1};
}

Stack State::GetStack() const {
    return m_runtime->GetStack();
}

void State::Sweep() {
    // Taken out first: the destructors may call scripts, which may collect more. They may also drop
    // references.
    std::vector<ObjectRef> sweeping = std::exchange(m_runtime->swept, {});
    // `collected` is now the empty spare, so objects collected while the destructors run go there
    // and not into the list being cleared.
    sweeping.swap(m_runtime->collected);
    sweeping.clear();
    m_runtime->swept = std::move(sweeping);

    ReferenceQueue& queue = *m_runtime->references;
    // Held through the clear: a key added between the loop and the clear would be forgotten
    // without being freed.
    const std::lock_guard lock(queue.mutex);
    for (const int key : queue.dropped) {
        luaL_unref(m_runtime->running, LUA_REGISTRYINDEX, key);
    }
    m_runtime->reference_count -= static_cast<int>(queue.dropped.size());
    queue.dropped.clear();
}

void State::Collect() {
    // What the first sweep frees, the collection can take.
    Sweep();
    // Finalisers only move their objects to `collected`; the second sweep lets go of them.
    lua_gc(m_runtime->running, LUA_GCCOLLECT, 0);
    Sweep();
}

std::size_t State::UsedBytes() const {
    constexpr std::size_t kKilobyte = 1024;
    const int kilobytes = lua_gc(m_runtime->running, LUA_GCCOUNT, 0);
    const int bytes = lua_gc(m_runtime->running, LUA_GCCOUNTB, 0);
    // Lua reports whole kilobytes and the remainder apart: 3 and 100 make 3172 bytes.
    return static_cast<std::size_t>(kilobytes) * kKilobyte + static_cast<std::size_t>(bytes);
}

int State::ReferenceCount() const {
    return m_runtime->reference_count;
}

}  // namespace engine::lua
