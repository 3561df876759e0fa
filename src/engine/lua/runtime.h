#pragma once

#include <array>
#include <mutex>

#include "engine/lua/class_registry.h"
#include "engine/lua/state.h"

// Internal to this folder.

namespace engine::lua {

/// What references share with their runtime, and what is left to them when it is closed.
struct ReferenceQueue {
    /// Null once closed.
    Runtime* runtime = nullptr;
    std::mutex mutex;
    std::vector<int> dropped;
};

inline constexpr int kValueTypeCount = 6;

/// The virtual machine and all that the binding keeps in it. The integers are keys of the Lua registry.
class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Stack GetStack() { return {running, *this}; }
    /// Cuts the references off and deletes the runtime, as soon as no script is running in it.
    static void Close(std::unique_ptr<Runtime> runtime);

    /// Bracket every call into a script. Entering raises when they are nested too deeply. Inline: every call
    /// from native code into a script passes here twice.
    void EnterCall() {
        if (m_call_depth >= kMaxCallDepth) [[unlikely]] {
            ThrowTooDeep();
        }
        ++m_call_depth;
    }
    void LeaveCall() {
        if (--m_call_depth == 0 && m_closing) [[unlikely]] {
            delete this;
        }
    }

    lua_State* const main;
    /// The coroutine that is calling native code, or else `main`.
    lua_State* running = main;

    const std::shared_ptr<ReferenceQueue> references = std::make_shared<ReferenceQueue>();
    int reference_count = 0;
    /// From collected userdata. They wait for the sweep, so that no destructor runs inside the collector.
    std::vector<ObjectRef> collected;
    /// An empty list that keeps its capacity from sweep to sweep, so that a settled game's sweeps allocate
    /// nothing.
    std::vector<ObjectRef> swept;

    ClassRegistry classes{*this};
    State::ModuleReader module_reader;

    int error_handler = 0;
    /// A table with weak values, from an object's index to its userdata.
    int userdata_cache = 0;
    int integer_metatable = 0;
    std::array<Table, kValueTypeCount> value_metatables;
    /// The names of each value type's components, anchored: a name pushed as text is hashed and looked up
    /// at every push.
    std::array<std::array<int, 4>, kValueTypeCount> value_keys{};

    Table globals;
    // Written in Lua; see prelude.cpp.
    Function get_index;
    Function set_index;
    Function make_object_metatable;
    Function make_class_metatable;

private:
    /// Each level costs native stack, which the virtual machine does not watch.
    static constexpr int kMaxCallDepth = 200;

    [[noreturn]] static void ThrowTooDeep();

    int m_call_depth = 0;
    bool m_closing = false;
};

/// Pops the value on top into the Lua registry for good, and returns its key.
int Anchor(Stack& stack);
void PushAnchored(Stack& stack, int key);
/// Compiles source text and pushes its function; raises ScriptError.
void PushChunk(Stack& stack, std::string_view text, std::string_view name);

// The steps that bring a state up, each in the file of its topic.
void RunPrelude(State& state, Runtime& runtime);
void OpenLibraries(State& state, Runtime& runtime);
void OpenSocketModules(State& state);
void OpenIntegerBoxes(Runtime& runtime);
void BindIntegerBoxes(Binder& lua);
void BindObjectHelpers(Binder& lua);
void BindProtocolBuffers(Binder& lua);
void CacheValueMetatables(Runtime& runtime);
void AnchorValueKeys(Runtime& runtime);

/// The value that a table with one of the cached metatables stands for.
std::optional<Value> TryValueType(Stack& stack, int index);

/// Every LUA_BINDINGS block.
std::vector<void (*)(Binder&)>& RegisteredBlocks();

}  // namespace engine::lua
