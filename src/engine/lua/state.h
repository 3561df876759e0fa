#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/lua/reference.h"

namespace engine::lua {

class Binder;

/// One name that the bindings open to the scripts.
struct BoundMember {
    enum class Kind { Method, Getter, Setter, Static, StaticGetter, StaticSetter };

    /// The global table; "_G" for a global function.
    std::string owner;
    std::string name;
    Kind kind = Kind::Method;
    /// The most that any overload names, the object included.
    int parameter_count = 0;
};

/// A Lua virtual machine, for the main thread. It starts with the standard libraries (less what runs native
/// code or other programs) and the modules "cjson", "cjson.safe", "lpeg", "pb" and "struct".
class State {
public:
    /// Gets a module's name with "/" for each ".". Answers none when there is no such file.
    using ModuleReader = Delegate<std::optional<Bytes>(const std::string& file_name)>;

    State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    /// Every reference tests false from here on. Scripts that are running finish first.
    ~State();

    /// The newest state that is still open, or null.
    static State* Current();

    /// Makes "socket", "mime", "ltn12" and their sub-modules available to `require`.
    void OpenSocketLibrary();
    void SetModuleReader(ModuleReader reader);
    /// Runs every LUA_BINDINGS block of the program. Call it once.
    void BindAll();
    /// Runs one more block.
    void Bind(const Delegate<void(Binder&)>& block);
    std::vector<BoundMember> BoundMembers() const;
    /// Takes those of the globals Vector2, Vector3, Vector4, Quaternion, Color and Rect that are tables as
    /// the metatables of such values.
    void CacheValueTypes();

    /// These three raise ScriptError. Only source text is accepted, never bytecode.
    Function Load(std::string_view text, std::string_view chunk_name = "chunk");
    void Run(std::string_view text, std::string_view chunk_name = "chunk");
    void Require(std::string_view module);

    const Table& Globals() const;
    /// These two follow a path such as "Game.Events". Empty when it leads to nil, an error for another type.
    Function GetFunction(std::string_view path) const;
    Table GetTable(std::string_view path) const;
    Table NewTable();

    /// The stack of the script thread that is running; the main one when none is.
    Stack GetStack() const;
    int StackHeight() const { return GetStack().Top(); }

    /// Frees the references that native code has dropped, and lets go of the objects that scripts have.
    void Sweep();
    /// A full collection and a sweep.
    void Collect();
    /// What the scripts' objects take, in bytes, as the collector counts it.
    std::size_t UsedBytes() const;
    /// References that were made and not yet swept.
    int ReferenceCount() const;

private:
    Table ParentOf(std::string_view& path) const;

    std::unique_ptr<Runtime> m_runtime;
};

}  // namespace engine::lua
