/*
 * Keeps freed plain objects in one process-wide cache: a first-in, first-out queue for each exact
 * class, and a set of whatever is queued. Alloc draws on the queues through TakeFree, and Free
 * resets an object and puts it back. Queues and set must change together, since the set alone
 * answers whether an object is free and how many are.
 */
#include "resources/keyed_pools/container_object_pool_manager.h"

#include <deque>
#include <map>
#include <typeindex>
#include <unordered_set>

#include "engine/base/immortal.h"
#include "engine/base/text/format.h"
#include "engine/scene/types/type.h"
#include "resources/keyed_pools/entity_pool.h"

namespace PoolSystem {
namespace {

struct FreeQueue {
    // Kept for CacheInfo, because a std::type_index does not give back its type_info.
    const std::type_info* type = nullptr;
    std::deque<engine::Shared<IPoolAbleObject>> objects;
};

struct FreeCache {
    std::map<std::type_index, FreeQueue> queues;
    /// Whatever is in the queues: one freed twice would be handed to two users.
    std::unordered_set<const IPoolAbleObject*> members;
};

FreeCache& Cache() {
    return engine::Immortal<FreeCache>();
}

}  // namespace

REGISTER_CLASS(ContainerObjectPoolManager, engine::Component);

void ContainerObjectPoolManager::Describe(engine::Type<ContainerObjectPoolManager>& type) {
    type.Field("EntityPool", &ContainerObjectPoolManager::m_entity_pool)
        .Field("EffectObjectPool", &ContainerObjectPoolManager::m_effect_pool);
}

engine::Shared<IPoolAbleObject> ContainerObjectPoolManager::TakeFree(const std::type_info& type) {
    const auto queue = Cache().queues.find(type);
    if (queue == Cache().queues.end() || queue->second.objects.empty()) {
        return nullptr;
    }
    engine::Shared<IPoolAbleObject> object = std::move(queue->second.objects.front());
    queue->second.objects.pop_front();
    Cache().members.erase(object.get());
    return object;
}

void ContainerObjectPoolManager::Free(engine::Shared<IPoolAbleObject> object) {
    IPoolAbleObject& freed = *object;
    if (Cache().members.contains(&freed)) {
        return;
    }
    freed.OnRecycle();
    // OnRecycle may free this same object again, so the insert checks once more before queueing.
    if (Cache().members.insert(&freed).second) {
        // The dynamic type picks the queue: a Derived freed through a Base pointer is found by
        // Alloc<Derived>, not by Alloc<Base>.
        FreeQueue& queue = Cache().queues[typeid(freed)];
        queue.type = &typeid(freed);
        queue.objects.push_back(std::move(object));
    }
}

void ContainerObjectPoolManager::ClearObject() {
    // Taken out first, because their destructors may free others.
    const FreeCache dropped = std::exchange(Cache(), {});
}

int ContainerObjectPoolManager::ObjectCount() {
    return static_cast<int>(Cache().members.size());
}

std::string ContainerObjectPoolManager::CacheInfo() {
    std::string text;
    // Used-up queues stay in the map, so a class may be listed with a count of 0.
    for (const auto& [index, queue] : Cache().queues) {
        text += engine::Format("{0}:{1}\n", engine::FullClassName(*queue.type), queue.objects.size());
    }
    return text;
}

}  // namespace PoolSystem
