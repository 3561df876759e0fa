/*
 * Parks freed nodes in one list per key and hands them out again through GetPooledTransform.
 * Despawn tells the component, then Park deactivates and lists the node, and starts the background
 * routines when a limit is exceeded. Trim shortens one key's list; DropEmptyLists removes lists
 * while there are too many keys. A delayed recycle is remembered, so that an earlier one can
 * cancel it.
 */
#include "resources/keyed_pools/transform_pool.h"

#include "core/nodes/transform_util.h"
#include "engine/base/log.h"
#include "engine/scene/types/type.h"

namespace PoolSystem {

REGISTER_CLASS(TransformPool, engine::Component);
REGISTER_CLASS(TransformIntKeyPool, TransformPool);

void TransformPool::Describe(engine::Type<TransformPool>& type) {
    type.Field("TRPoolTransform", &TransformPool::TRPoolTransform)
        .Field("cullAbove", &TransformPool::cullAbove)
        .Field("cullDelay", &TransformPool::cullDelay)
        .Field("cullMaxPerPass", &TransformPool::cullMaxPerPass)
        .Field("deleteSelfWhenEmpty", &TransformPool::deleteSelfWhenEmpty)
        .Field("removePoolAbove", &TransformPool::removePoolAbove)
        .Field("removePoolInterval", &TransformPool::removePoolInterval);
}

void TransformPool::DidWake() {
    if (!TRPoolTransform) {
        TRPoolTransform = GetTransform();
    }
}

TransformPool::List TransformPool::CreateList(int /*key*/) {
    List list = engine::MakeShared<PooledTransformList>();
    list->cullAbove = cullAbove;
    list->cullMaxPerPass = cullMaxPerPass;
    return list;
}

void TransformPool::OnRespawnTransform(engine::Transform& transform) {
    GameCore::TransformUtil::Reset(transform);
}

engine::Node& TransformPool::NodeOf(engine::Handle<IPoolableComponent> component) {
    return component.As<engine::Component>()->GetNode();
}

void TransformPool::MoveUnderRoot(engine::Node& node) const {
    node.GetTransform().SetParent(TRPoolTransform);
}

Instance TransformPool::GetPooledTransform(int key) {
    const auto list = freeTransform.find(key);
    if (list == freeTransform.end() || list->second->parked.IsEmpty()) {
        return nullptr;
    }
    // A parked node may have been destroyed by other code; Spawn then falls back on its create
    // handler.
    const Instance node = list->second->parked.TakeOldest();
    if (!node) {
        engine::LogError("TransformPoolBase:GetPooledTransform {0} pooledTransform is already deleted", key);
        return nullptr;
    }
    node->SetActive(true);
    return node;
}

void TransformPool::Despawn(engine::Handle<IPoolableComponent> component) {
    // A recycle that was put off must not end the component's next life.
    if (const auto delayed = m_delayed.extract(component)) {
        delayed.mapped().Stop();
    }
    WillRecycle(component);
    if (!component) {
        return;
    }
    // Parked twice, the node would be handed to two users. The search uses the present poolID, so
    // that must not change while the node is parked.
    const auto list = freeTransform.find(component->poolID());
    if (list != freeTransform.end() && list->second->parked.Contains(NodeOf(component))) {
        return;
    }
    component->OnRecycle();
    // OnRecycle may have destroyed the component.
    if (component) {
        Park(NodeOf(component), component->poolID());
    }
}

void TransformPool::Despawn(engine::Handle<IPoolableComponent> component, float delay) {
    MoveUnderRoot(NodeOf(component));
    // A second call keeps the first timer: after a delay of 5 and then one of 1, the recycle still
    // comes at 5.
    if (!m_delayed.contains(component)) {
        m_delayed[component] = CallAfter(delay, [this, component] { Despawn(component); });
    }
}

void TransformPool::Park(engine::Node& node, int key) {
    MoveUnderRoot(node);
    node.SetActive(false);

    if (!freeTransform.contains(key)) {
        freeTransform[key] = CreateList(key);
    }
    const List list = freeTransform[key];
    list->parked.Append(node);

    // The node stays parked, but a pool that is inactive or destroyed starts no routines. A later
    // Park can start them.
    if (!GetNode().ActiveInHierarchy() || IsDestroyed()) {
        return;
    }
    if (!list->culling.IsRunning() && list->parked.Count() > list->cullAbove) {
        list->culling = StartRoutine(Trim(list));
    }
    if (!m_dropping.IsRunning() && HasTooManyKeys()) {
        m_dropping = StartRoutine(DropEmptyLists());
    }
}

// Shares ownership of the list, which may leave the map during a wait. With 13 parked, cullAbove 8
// and cullMaxPerPass 2, the passes leave 11, 9 and 8, each after another cullDelay.
engine::Routine TransformPool::Trim(List list) {
    // A negative limit counts as 0, or the loop would go on taking from an empty list.
    const auto has_surplus = [&list] { return list->parked.Count() > std::max(list->cullAbove, 0); };
    co_await engine::Seconds(static_cast<float>(cullDelay));
    while (has_surplus()) {
        for (int step = 0; step < list->cullMaxPerPass && has_surplus(); ++step) {
            engine::Destroy(list->parked.TakeOldest());
        }
        co_await engine::Seconds(static_cast<float>(cullDelay));
    }
}

engine::Routine TransformPool::DropEmptyLists() {
    while (HasTooManyKeys()) {
        co_await engine::Seconds(removePoolInterval);
        if (deleteSelfWhenEmpty) {
            // Drops the empty lists, not just the surplus; CreateList makes a new one when the key
            // is next parked under.
            std::erase_if(freeTransform, [](const auto& entry) { return entry.second->parked.IsEmpty(); });
        }
    }
}

int TransformPool::TransformCount() const {
    int count = 0;
    for (const auto& [key, list] : freeTransform) {
        count += list->parked.Count();
    }
    return count;
}

void TransformPool::ClearTransform() {
    for (const auto& [key, list] : std::exchange(freeTransform, {})) {
        for (const Instance& node : list->parked.TakeAll()) {
            engine::Destroy(node);
        }
    }
}

void TransformPool::RemovePool(int key) {
    if (const auto removed = freeTransform.extract(key)) {
        // Otherwise a running Trim, which shares the list, would go on destroying the forgotten
        // nodes.
        removed.mapped()->culling.Stop();
    }
}

}  // namespace PoolSystem
