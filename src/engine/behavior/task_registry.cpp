/*
 * Keeps one TaskInfo per task name in a single map, which registration fills through Entry and
 * tree assets search through Find.
 */
#include "engine/behavior/task_registry.h"

#include <map>
#include <memory>

#include "engine/base/immortal.h"

namespace engine {
namespace {

using Registry = std::map<std::string, std::unique_ptr<TaskInfo>, std::less<>>;

Registry& Kinds() {
    return Immortal<Registry>();
}

}  // namespace

const TaskField* TaskInfo::FindField(std::string_view field) const {
    for (const TaskField& each : fields) {
        if (each.name == field) {
            return &each;
        }
    }
    return nullptr;
}

const TaskInfo* TaskRegistry::Find(std::string_view name) {
    const auto found = Kinds().find(name);
    return found == Kinds().end() ? nullptr : found->second.get();
}

// Listed in name order, as the map is sorted by its keys.
std::vector<const TaskInfo*> TaskRegistry::All() {
    std::vector<const TaskInfo*> all;
    for (const auto& [name, info] : Kinds()) {
        all.push_back(info.get());
    }
    return all;
}

TaskInfo& TaskRegistry::Entry(std::string_view name) {
    // Indexing inserts a null pointer for a new name, filled in below. A repeated name gets the
    // existing entry, so pointers handed out earlier stay valid.
    std::unique_ptr<TaskInfo>& info = Kinds()[std::string(name)];
    if (!info) {
        info = std::make_unique<TaskInfo>();
        info->name = std::string(name);
    }
    return *info;
}

}  // namespace engine
