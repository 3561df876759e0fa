#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/object.h"

namespace Lua {

/// Finds the text of a module, in the data bundles or in folders. A module's name begins with its bundle or
/// folder: "lua/x/y" is the asset "x.y" of the script bundle, or the file "lua/x/y.lua".
class ScriptFileReader : public engine::Object {
public:
    /// Searched before those added earlier. Raises for a path that is not a full one.
    void AddSearchRoot(std::string folder);

    /// None for a missing file; a missing bundle or asset raises.
    std::optional<engine::Bytes> ReadFile(const std::string& name) const;
    std::optional<std::string> FindFile(std::string name) const;

private:
    /// Each ends in "/".
    std::vector<std::string> m_roots;
};

}  // namespace Lua
