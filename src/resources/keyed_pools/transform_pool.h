#pragma once

#include <unordered_map>

#include "engine/scene/node.h"
#include "resources/pools/instance_list.h"

namespace PoolSystem {

namespace PoolDefines {
/// Of an object that comes from no pool, and is destroyed instead of freed.
inline constexpr int PoolID_None = -1;
inline constexpr int PoolID_EffectObject = 0;
}  // namespace PoolDefines

/// A component whose node a TransformPool recycles.
class IPoolableComponent {
public:
    virtual ~IPoolableComponent() = default;

    /// Stored for its owner; the pools do not read it.
    virtual int poolGroup() const = 0;
    virtual void SetPoolGroup(int group) = 0;
    /// The key that it is parked under.
    virtual int poolID() const = 0;
    virtual void SetPoolID(int key) = 0;
    /// Before it is parked.
    virtual void OnRecycle() = 0;
    /// When it is reused. A new one wakes instead.
    virtual void OnRespawn() = 0;
    /// Goes back to its pool, or is destroyed when it comes from none: now, or after scaled seconds.
    virtual void DeleteSelf() = 0;
    virtual void DeleteSelf(float delay) = 0;
};

/// Recycles nodes that are built in code: a freed one is parked, inactive, under its key, and the oldest of a
/// key is reused first. Each key's nodes are trimmed in the background.
class TransformPool : public engine::Component {
public:
    /// Makes a T on a node of its own.
    template <class T>
    using CreateHandler = engine::Delegate<engine::Handle<T>(int key)>;

    static void Describe(engine::Type<TransformPool>& type);

    /// The parent of the parked nodes. The pool's own unless set.
    engine::Handle<engine::Transform> TRPoolTransform;
    /// While a key has more parked than this, it loses up to `cullMaxPerPass` every `cullDelay` seconds.
    int cullAbove = 8;
    int cullDelay = 30;
    int cullMaxPerPass = 2;
    /// While there are more keys than `removePoolAbove`, the empty ones are forgotten at this interval.
    bool deleteSelfWhenEmpty = true;
    float removePoolAbove = 32;
    float removePoolInterval = 1;

    /// Empty when none is parked and there is no handler.
    template <std::derived_from<IPoolableComponent> T>
    engine::Handle<T> Spawn(int key, const CreateHandler<T>& create) {
        if (const Instance parked = GetPooledTransform(key)) {
            const engine::Handle<T> component = parked->GetComponent<T>();
            OnRespawnTransform(parked->GetTransform());
            static_cast<IPoolableComponent&>(*component).OnRespawn();
            return component;
        }
        if (!create) {
            return nullptr;
        }
        const engine::Handle<T> component = create(key);
        static_cast<IPoolableComponent&>(*component).SetPoolID(key);
        return component;
    }

    /// Does nothing for one that is destroyed or parked already.
    void Despawn(engine::Handle<IPoolableComponent> component);
    /// Moves it under the pool's root now, and recycles it after scaled seconds unless that has been done.
    void Despawn(engine::Handle<IPoolableComponent> component, float delay);

    /// Takes the key's oldest parked node and activates it. Empty when there is none.
    Instance GetPooledTransform(int key);
    /// Of all parked nodes.
    int TransformCount() const;
    int KeyCount() const { return static_cast<int>(freeTransform.size()); }
    /// Destroys every parked node.
    void ClearTransform();
    /// Forgets the key's parked nodes without destroying them.
    void RemovePool(int key);

protected:
    /// The parked nodes of one key.
    struct PooledTransformList {
        InstanceList parked;
        int cullAbove = 0;
        int cullMaxPerPass = 0;
        engine::RoutineHandle culling;
    };
    using List = engine::Shared<PooledTransformList>;

    void DidWake() override;
    /// Gives a key's first list its settings.
    virtual List CreateList(int key);
    /// Resets a reused node's placement.
    virtual void OnRespawnTransform(engine::Transform& transform);
    /// Called for every component that is about to be recycled.
    virtual void WillRecycle(engine::Handle<IPoolableComponent> /*component*/) {}

    static engine::Node& NodeOf(engine::Handle<IPoolableComponent> component);
    void MoveUnderRoot(engine::Node& node) const;
    /// Without telling its component.
    void Park(engine::Node& node, int key);

private:
    bool HasTooManyKeys() const { return static_cast<float>(freeTransform.size()) > removePoolAbove; }
    engine::Routine Trim(List list);
    engine::Routine DropEmptyLists();

    std::unordered_map<int, List> freeTransform;
    std::unordered_map<engine::Handle<IPoolableComponent>, engine::RoutineHandle> m_delayed;
    engine::RoutineHandle m_dropping;
};

/// The pool of effect objects.
class TransformIntKeyPool : public TransformPool {};

}  // namespace PoolSystem
