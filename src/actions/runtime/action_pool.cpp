/*
 * Makes action nodes by kind and keeps freed ones for reuse. Register fills a static table of
 * factories indexed by kind; Alloc pops a free node of the kind, or else calls its factory through
 * Create. ClearCache and UpdateScope together delay the destruction of forgotten nodes while a
 * tree updates.
 */
#include "actions/runtime/action_pool.h"

#include "engine/base/enum_names.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace ActionSystem {
namespace {

using Factories = std::vector<ActionPool::Factory>;

Factories& Classes() {
    return engine::Immortal<Factories>();
}

}  // namespace

bool ActionPool::Register(ActionType kind, Factory factory) {
    const auto index = static_cast<std::size_t>(kind);
    Factories& classes = Classes();
    if (classes.size() <= index) {
        // Kinds may register in any order: if kind 7 comes first, the table gets 8 slots, and the
        // 7 below it stay null until filled, which Create treats as unimplemented.
        classes.resize(index + 1);
    }
    if (classes[index]) {
        return false;
    }
    classes[index] = factory;
    return true;
}

engine::Shared<Action> ActionPool::Create(std::uint16_t kind) {
    const Factories& classes = Classes();
    if (kind >= classes.size() || !classes[kind]) {
        engine::LogError("unimplemented task {0}", engine::EnumName(static_cast<ActionType>(kind)));
        return nullptr;
    }
    return classes[kind]();
}

engine::Shared<Action> ActionPool::Alloc(std::uint16_t kind) {
    if (kind < freeCache.size()) {
        if (engine::Shared<Action> node = freeCache[kind].Pop()) {
            return node;
        }
    }
    return Create(kind);
}

void ActionPool::Free(engine::Shared<Action> node) {
    const std::uint16_t kind = node->typeid_();
    if (freeCache.size() <= kind) {
        freeCache.resize(kind + std::size_t{1});
    }
    freeCache[kind].Push(std::move(node));
}

void ActionPool::ClearCache() {
    if (s_updates > 0) {
        // Moving the whole cache keeps its nodes alive; each ClearCache during an update adds one
        // more entry.
        s_retired.push_back(std::move(freeCache));
        s_retiring = true;
    }
    freeCache.clear();
}

void ActionPool::ReleaseRetired() noexcept {
    s_retiring = false;
    // Moved out first: a node's destructor must not find the list half emptied.
    auto retired = std::move(s_retired);
    // The nodes die when the local list goes out of scope, after the flag and the shared list have
    // been reset.
    s_retired.clear();
}

std::size_t ActionPool::FreeCount(std::uint16_t kind) const {
    return kind < freeCache.size() ? freeCache[kind].Size() : 0;
}

}  // namespace ActionSystem
