#pragma once

#include <cstdint>
#include <vector>

#include "actions/runtime/action.h"
#include "actions/runtime/free_queue.h"
#include "actions/runtime/node_chunks.h"
#include "core/lifetime/singleton.h"

namespace ActionSystem {

/// The free nodes of every kind, and the classes that make each kind. A kind's class registers itself in
/// its own file with REGISTER_ACTION.
class ActionPool : public GameCore::Singleton<ActionPool> {
public:
    using Factory = engine::Shared<Action> (*)();

    /// Safe in a static initialiser. A kind registered twice keeps its first class.
    static bool Register(ActionType kind, Factory factory);

    /// A new node of that kind; none, after logging "unimplemented task {0}", for a kind without a class.
    static engine::Shared<Action> Create(std::uint16_t kind);

    /// The node of that kind that was freed longest ago, or else a new one.
    engine::Shared<Action> Alloc(std::uint16_t kind);
    /// Files the node under its own kind, as it is.
    void Free(engine::Shared<Action> node);
    /// Forgets every free node. While a tree updates, the nodes live on until the last update ends, so that a
    /// parent may walk its children by plain pointer whatever a child's call does to the pool.
    void ClearCache();

    /// Held by whoever updates a tree: nodes the pool forgets meanwhile are destroyed when the last one ends.
    class UpdateScope {
    public:
        UpdateScope() { ++s_updates; }
        ~UpdateScope() {
            if (--s_updates == 0 && s_retiring) [[unlikely]] {
                ReleaseRetired();
            }
        }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;
    };

    std::size_t FreeCount(std::uint16_t kind) const;

private:
    std::vector<FreeQueue<engine::Shared<Action>>> freeCache;
    static void ReleaseRetired() noexcept;

    /// What ClearCache forgot while a tree updated. Held apart from the instance, like the count of
    /// updates, so that it is released whatever becomes of the instance meanwhile.
    static inline std::vector<std::vector<FreeQueue<engine::Shared<Action>>>> s_retired;

    static inline int s_updates = 0;
    /// Whether s_retired holds anything.
    static inline bool s_retiring = false;
};

}  // namespace ActionSystem

/// Registers a node class, which names its kind through ActionOf.
#define REGISTER_ACTION(Class)                                                                          \
    [[maybe_unused]] static const bool kActionRegistered##Class = ::ActionSystem::ActionPool::Register( \
        Class::kType,                                                                                   \
        []() -> ::engine::Shared<::ActionSystem::Action> { return ::ActionSystem::MakeNode<Class>(); })
