#pragma once

#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/event.h"
#include "resources/keyed_pools/transform_pool.h"

namespace PoolSystem {

/// What the entity pool needs of a creature. Creature implements it; the scene object below it derives
/// virtually from IPoolableComponent.
class IPooledEntity : public virtual IPoolableComponent {
public:
    virtual bool HasRunningMainCommand() const = 0;
};

/// How many creatures of one type are made ahead, and how the parked ones are trimmed.
struct EntityPoolProp {
    static void Describe(engine::Type<EntityPoolProp>& type);

    /// An eEntityType's number.
    int entityType = 0;
    int preloadCount = 4;
    int cullAbove = 8;
    int cullMaxPerPass = 2;
};

/// Recycles creatures, with their entity type's number as the key.
class EntityPool : public GameCore::SharedSingletonBehaviour<EntityPool, TransformPool> {
public:
    using Entity = engine::Handle<IPooledEntity>;

    static void Describe(engine::Type<EntityPool>& type);

    /// Names the class that the preload makes for a type. Safe in a static initialiser.
    template <std::derived_from<IPooledEntity> T>
    static bool RegisterKind(int entity_type) {
        return AddKind(entity_type, [](int key) -> Entity { return MakeEntity<T>(key); });
    }
    /// Raised with each preloaded creature and its type, before it is parked.
    static engine::Event<IPooledEntity&, int>& Preloaded();
    /// Makes and parks one creature a frame, as the props say. A type without a class is skipped.
    static void Preload();

    /// A reused one keeps its position and rotation.
    template <std::derived_from<IPoolableComponent> T>
    static engine::Handle<T> CreateEntity(int pool_id) {
        return Instance()->Spawn<T>(pool_id, &MakeEntity<T>);
    }
    /// An active creature stays in sight until its main command ends or the unscaled seconds are over. One
    /// that comes from no pool is then destroyed.
    static void FreeEntity(Entity entity, float delay);
    /// Frees all that wait, the latest first.
    static void RemoveAllDelayDestroy();

    std::vector<EntityPoolProp> mEntityPoolProp;

private:
    struct EntityDestroy {
        Entity entity;
        float duetime = 0;
    };

    template <class T>
    static engine::Handle<T> MakeEntity(int /*key*/) {
        return engine::Node::Create(engine::BareClassName(typeid(T)))->AddComponent<T>();
    }
    static bool AddKind(int entity_type, CreateHandler<IPooledEntity> create);

    void DidWake() override;
    void LateStep() override;
    List CreateList(int key) override;
    void OnRespawnTransform(engine::Transform& transform) override;
    void WillRecycle(engine::Handle<IPoolableComponent> component) override;

    engine::Routine PreloadRoutine();
    void FreeNow(Entity entity);
    void StopWaitingFor(engine::ObjectId entity);

    std::vector<EntityDestroy> mEntityDestroyList;
};

}  // namespace PoolSystem
