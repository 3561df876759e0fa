#pragma once

#include <string>
#include <typeinfo>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/delegate.h"

namespace PoolSystem {

class EntityPool;
class TransformIntKeyPool;

/// A plain object that can be used again.
class IPoolAbleObject {
public:
    virtual ~IPoolAbleObject() = default;
    /// Back to its empty state.
    virtual void OnRecycle() = 0;
};

/// Leads to the two keyed pools, and recycles plain objects by their exact class. The latter works without
/// an instance.
class ContainerObjectPoolManager : public GameCore::SharedSingletonBehaviour<ContainerObjectPoolManager> {
public:
    static void Describe(engine::Type<ContainerObjectPoolManager>& type);

    static engine::Handle<EntityPool> GetEntityPool() { return Instance()->m_entity_pool; }
    static engine::Handle<TransformIntKeyPool> GetEffectObjectPool() { return Instance()->m_effect_pool; }

    /// The T that was freed longest ago, or else a new one. It is shown to `on_alloc_finish` before it is
    /// returned.
    template <std::derived_from<IPoolAbleObject> T>
    static engine::Shared<T> Alloc(const engine::Delegate<void(T&)>& on_alloc_finish = {}) {
        engine::Shared<T> object = TakeFree(typeid(T)).template As<T>();
        if (!object) {
            object = engine::MakeShared<T>();
        }
        on_alloc_finish.CallIfSet(*object);
        return object;
    }
    /// Does nothing for an object that is free already.
    static void Free(engine::Shared<IPoolAbleObject> object);

    /// Drops the free objects.
    static void ClearObject();
    static int ObjectCount();
    /// A line of "class:count" for each class.
    static std::string CacheInfo();

private:
    static engine::Shared<IPoolAbleObject> TakeFree(const std::type_info& type);

    engine::Handle<EntityPool> m_entity_pool;
    engine::Handle<TransformIntKeyPool> m_effect_pool;
};

}  // namespace PoolSystem
