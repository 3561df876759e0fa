/*
 * Hands out action trees by name and takes them back for reuse. Get prefers a tree from the name's
 * free queue and builds one from the data source only when the queue yields none. Free recycles a
 * tree and queues it for the next Get, and ClearCache empties the queues by calling KillSelf on
 * each root.
 */
#include "actions/runtime/action_group_pool.h"

#include "actions/files/action_data_source.h"
#include "engine/base/log.h"

namespace ActionSystem {

engine::Shared<ActionDataSource> ActionGroupPool::CreateActionDataSource(const engine::TextAsset& asset) {
    engine::Shared<ActionDataSource> source = ActionDataSource::CreateTextAsset(asset);
    // A refused source is still returned to the caller, but Create and Get go on building from the
    // first one of that name.
    AddActionDataSource(source);
    return source;
}

void ActionGroupPool::AddActionDataSource(engine::Shared<ActionDataSource> source) {
    // Copied out because the warning needs the name after source has been moved from.
    const std::string name = source->name;
    if (!actionDataSources.emplace(name, std::move(source)).second) {
        engine::LogWarning("a second action file {0} is left out", name);
    }
}

engine::Shared<ActionDataSource> ActionGroupPool::GetActionDataSource(const std::string& name) const {
    const auto found = actionDataSources.find(name);
    if (found == actionDataSources.end()) {
        engine::LogError("unable to find ActionDataSource {0}", name);
        return nullptr;
    }
    return found->second;
}

engine::Shared<Action> ActionGroupPool::Create(const std::string& name) {
    const engine::Shared<ActionDataSource> source = GetActionDataSource(name);
    return source ? source->Create() : nullptr;
}

engine::Shared<Action> ActionGroupPool::Get(const std::string& name) {
    if (const auto queue = freeCache.find(name); queue != freeCache.end()) {
        if (engine::Shared<Action> root = queue->second.Pop()) {
            return root;
        }
    }
    const engine::Shared<ActionDataSource> source = GetActionDataSource(name);
    engine::Shared<Action> root = source ? source->Create() : nullptr;
    if (root) {
        // Free files the tree by this name, and ActionRunner compares it to see whether the tree
        // is bound already.
        root->name = source->name;
    }
    return root;
}

void ActionGroupPool::Free(engine::Shared<Action> root) {
    root->OnRecycle();
    // The name is read after OnRecycle, so recycling must leave it as Get set it.
    auto queue = freeCache.find(root->name);
    if (queue == freeCache.end()) {
        queue = freeCache.emplace(root->name, FreeQueue<engine::Shared<Action>>()).first;
    }
    queue->second.Push(std::move(root));
}

void ActionGroupPool::ClearCache() {
    // Taken out first: a node's KillSelf must not find the map half emptied.
    auto trees = std::move(freeCache);
    freeCache.clear();
    for (auto& [name, queue] : trees) {
        while (engine::Shared<Action> root = queue.Pop()) {
            root->KillSelf();
        }
    }
}

void ActionGroupPool::RemoveAllActionDataSources() {
    // Get looks in the free queues before the sources, so a tree left there would be handed out in
    // place of one from a new file of the same name.
    ClearCache();
    actionDataSources.clear();
}

std::size_t ActionGroupPool::FreeCount(const std::string& name) const {
    const auto queue = freeCache.find(name);
    return queue == freeCache.end() ? 0 : queue->second.Size();
}

}  // namespace ActionSystem
