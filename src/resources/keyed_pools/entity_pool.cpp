/*
 * Adds preloading, trim limits per type and a delayed release to the recycling of TransformPool.
 * RegisterKind fills a process-wide table of makers, from which the preload routine builds and
 * parks its creatures. FreeEntity frees at once or puts the creature on a waiting list that
 * LateStep works through. Both ways end in FreeNow, which destroys a creature without a pool and
 * hands others to Despawn.
 */
#include "resources/keyed_pools/entity_pool.h"

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace PoolSystem {
namespace {

struct ProcessState {
    std::unordered_map<int, TransformPool::CreateHandler<IPooledEntity>> kinds;
    engine::Event<IPooledEntity&, int> preloaded;
};

ProcessState& State() {
    return engine::Immortal<ProcessState>();
}

}  // namespace

REGISTER_CLASS(EntityPool, TransformPool);

void EntityPoolProp::Describe(engine::Type<EntityPoolProp>& type) {
    type.Field("entityType", &EntityPoolProp::entityType)
        .Field("preloadCount", &EntityPoolProp::preloadCount)
        .Field("cullAbove", &EntityPoolProp::cullAbove)
        .Field("cullMaxPerPass", &EntityPoolProp::cullMaxPerPass);
}

void EntityPool::Describe(engine::Type<EntityPool>& type) {
    type.Field("mEntityPoolProp", &EntityPool::mEntityPoolProp);
}

bool EntityPool::AddKind(int entity_type, CreateHandler<IPooledEntity> create) {
    State().kinds[entity_type] = std::move(create);
    return true;
}

engine::Event<IPooledEntity&, int>& EntityPool::Preloaded() {
    return State().preloaded;
}

void EntityPool::DidWake() {
    SharedSingletonBehaviour::DidWake();
}

EntityPool::List EntityPool::CreateList(int key) {
    List list = TransformPool::CreateList(key);
    // The first prop of a type counts; a type without one keeps the pool-wide limits set by the
    // base.
    const auto prop = std::ranges::find(mEntityPoolProp, key, &EntityPoolProp::entityType);
    if (prop != mEntityPoolProp.end()) {
        list->cullAbove = prop->cullAbove;
        list->cullMaxPerPass = prop->cullMaxPerPass;
    }
    return list;
}

void EntityPool::OnRespawnTransform(engine::Transform& transform) {
    transform.SetLocalScale(engine::Vector3(1));
}

void EntityPool::Preload() {
    Instance()->StartRoutine(Instance()->PreloadRoutine());
}

engine::Routine EntityPool::PreloadRoutine() {
    // A copy, because the routine pauses between creatures and the props could change meanwhile.
    for (const EntityPoolProp& prop : std::vector(mEntityPoolProp)) {
        const int type = prop.entityType;
        for (int made = 0; made < prop.preloadCount && State().kinds.contains(type); ++made) {
            const Entity entity = State().kinds.at(type)(type);
            // Preloading does not go through Spawn, which would otherwise set the key that Park
            // uses below.
            entity->SetPoolID(type);
            Preloaded().Raise(*entity, type);
            Park(NodeOf(entity), entity->poolID());
            co_await engine::NextFrame();
        }
    }
}

void EntityPool::FreeEntity(Entity entity, float delay) {
    EntityPool& self = *Instance();
    engine::Node& node = NodeOf(entity);
    if (delay <= 0 || !node.ActiveInHierarchy()) {
        self.FreeNow(entity);
        return;
    }
    self.MoveUnderRoot(node);
    self.mEntityDestroyList.push_back({entity, engine::Time::Unscaled() + delay});
}

void EntityPool::RemoveAllDelayDestroy() {
    const engine::Handle<EntityPool> self = Instance();
    // FreeNow takes the entry off the list, so the loop advances. The handle is tested each round,
    // as freeing may destroy the pool.
    while (self && !self->mEntityDestroyList.empty()) {
        self->FreeNow(self->mEntityDestroyList.back().entity);
    }
}

void EntityPool::LateStep() {
    // Runs backwards, so removing the current entry shifts only those already visited.
    for (std::size_t index = mEntityDestroyList.size(); index-- > 0;) {
        // Freeing one creature may free others.
        if (index >= mEntityDestroyList.size()) {
            continue;
        }
        const auto [entity, due_time] = mEntityDestroyList[index];
        // With a delay of 2 given at 10 seconds, the creature goes once the clock passes 12, or
        // sooner if no main command is running, even in the first step.
        if (!entity || !entity->HasRunningMainCommand() || due_time < engine::Time::Unscaled()) {
            FreeNow(entity);
        }
    }
}

void EntityPool::FreeNow(Entity entity) {
    // Despawn would do this through WillRecycle, but the destroying branch does not pass there.
    StopWaitingFor(entity.Id());
    if (entity && entity->poolID() == PoolDefines::PoolID_None) {
        engine::Destroy(NodeOf(entity));
    } else {
        Despawn(entity);
    }
}

void EntityPool::WillRecycle(engine::Handle<IPoolableComponent> component) {
    StopWaitingFor(component.Id());
}

void EntityPool::StopWaitingFor(engine::ObjectId entity) {
    std::erase_if(mEntityDestroyList,
                  [entity](const EntityDestroy& waiting) { return waiting.entity.Id() == entity; });
}

}  // namespace PoolSystem
