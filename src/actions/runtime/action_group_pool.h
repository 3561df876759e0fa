#pragma once

#include <map>
#include <string>

#include "actions/runtime/action.h"
#include "actions/runtime/free_queue.h"
#include "core/lifetime/singleton.h"

namespace engine {
class TextAsset;
}

namespace ActionSystem {

class ActionDataSource;

/// The loaded action files by name, and the free trees of each name. Trees are built once for each use at
/// the same time, and then handed out again whole.
class ActionGroupPool : public GameCore::Singleton<ActionGroupPool> {
public:
    /// Reads the asset and files it under the asset's name; raises FormatError for a file that cannot be
    /// read. A second file of a name already taken is refused with a warning, since trees may refer to the
    /// first.
    engine::Shared<ActionDataSource> CreateActionDataSource(const engine::TextAsset& asset);
    void AddActionDataSource(engine::Shared<ActionDataSource> source);
    /// None, after logging "unable to find ActionDataSource {0}", for a name without a file.
    engine::Shared<ActionDataSource> GetActionDataSource(const std::string& name) const;

    /// A new tree from the file of that name; none when there is no such file or it cannot be built.
    engine::Shared<Action> Create(const std::string& name);
    /// The tree of that name that was freed longest ago, or else a new one named after the file.
    engine::Shared<Action> Get(const std::string& name);
    /// Recycles the tree and files it under its root's name.
    void Free(engine::Shared<Action> root);
    /// Takes every free tree apart, into the node pool.
    void ClearCache();
    /// Forgets every file, after taking the free trees apart, so that files of the same names may be read
    /// anew. Trees in use keep what they were built from.
    void RemoveAllActionDataSources();

    std::size_t FreeCount(const std::string& name) const;

private:
    std::map<std::string, FreeQueue<engine::Shared<Action>>, std::less<>> freeCache;
    std::map<std::string, engine::Shared<ActionDataSource>, std::less<>> actionDataSources;
};

}  // namespace ActionSystem
