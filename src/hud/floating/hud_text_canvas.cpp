/*
 * Turns requests for floating text into pooled controllers under one of several roots. Waking
 * names a template pool per kind, fills the two lookups and only then registers the canvas in
 * HUDContext. SpawnSpriteText queues a record, FrameStep takes one per frame, and Spawn finds its
 * kind, draws an instance from the pool and starts its tween. Spent records go to FlowTextPool for
 * reuse. Changing, pausing or resuming a root first clears the queue and gives back the texts
 * under the active root.
 */
#include "hud/floating/hud_text_canvas.h"

#include "core/loop/game_frame.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "hud/headover/hud_context.h"
#include "hud/headover/hud_pools.h"
#include "resources/pools/spawn_pool.h"
#include "ui/core/gui_manager.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIHUDTextCanvas, engine::Component);

namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

/// Names the template pools, in the order the kinds list them, and keeps the first pool of a template
/// that several kinds share.
class PoolNamer {
public:
    explicit PoolNamer(PoolSystem::SpawnPool& pool) : m_pool(pool) {}

    /// The next kind of the lists.
    void Name(HUDControllerPrefab& kind) {
        // Kinds without a controller count too, so a new name is the position across both lists:
        // after two kinds in the first list, the second list starts at "2".
        const int index = m_index++;
        if (!kind.controller) {
            return;
        }
        engine::Node& prefab = kind.controller->GetNode();
        // An existing entry is left alone, so when kinds 1 and 3 share a template both get the
        // pool name "1", or the name of a pool the template already had.
        auto [named, fresh] = m_names.emplace(&prefab, std::to_string(index));
        if (fresh) {
            if (const auto existing = m_pool.GetPrefabPool(&prefab)) {
                named->second = existing->prefabPoolName;
            }
            EnsureTemplatePool(m_pool, prefab, named->second, false);
        }
        kind.poolName = named->second;
        kind.transform = &prefab.GetTransform();
        // An empty key leaves the remapping null, which shows texts unchanged. A value shorter
        // than its key raises here and ends the waking of the canvas.
        if (!kind.key.empty()) {
            kind.remapping = std::make_shared<const TextRemapping>(MakeRemapping(kind.key, kind.value));
        }
    }

private:
    PoolSystem::SpawnPool& m_pool;
    std::unordered_map<engine::Node*, std::string> m_names;
    int m_index = 0;
};

}  // namespace

void HUDControllerPrefab::Describe(engine::Type<HUDControllerPrefab>& type) {
    type.Field("key", &HUDControllerPrefab::key)
        .Field("controller", &HUDControllerPrefab::controller)
        .Field("type", &HUDControllerPrefab::type)
        .Field("value", &HUDControllerPrefab::value);
}

void NewHUDControllerPrefab::Describe(engine::Type<NewHUDControllerPrefab>& type) {
    type.Field("type", &NewHUDControllerPrefab::type)
        .Field("controller", &NewHUDControllerPrefab::controller)
        .Field("key", &NewHUDControllerPrefab::key)
        .Field("value", &NewHUDControllerPrefab::value);
}

void CSGUIHUDTextCanvas::Describe(engine::Type<CSGUIHUDTextCanvas>& type) {
    type.Field("ActiveHUDIndex", &CSGUIHUDTextCanvas::ActiveHUDIndex)
        .Field("HUDRootCount", &CSGUIHUDTextCanvas::HUDRootCount)
        .Field("limitCount", &CSGUIHUDTextCanvas::limitCount)
        .Field("SpriteTextPrefabsData", &CSGUIHUDTextCanvas::SpriteTextPrefabsData)
        .Field("NewHUDPrefab", &CSGUIHUDTextCanvas::NewHUDPrefab);
}

engine::Handle<CSGUIHUDTextCanvas> CSGUIHUDTextCanvas::Instance() {
    return HUDContext::Current().textCanvas;
}

void CSGUIHUDTextCanvas::DidWake() {
    hud_main_root = &GetTransform();
    // At least one slot is made, so slot 0 can hold the canvas's own transform whatever
    // HUDRootCount says. With 3, slots 1 and 2 stay unset until SetHUDParent fills them.
    hud_roots.assign(static_cast<std::size_t>(std::max(HUDRootCount, 1)), nullptr);
    hud_roots[0] = hud_main_root;
    mSpawnPool = HUDSpawnPool(PoolSystem::PreDefinedSpawnPools::HUDText, GetNode());
    PoolNamer namer(*mSpawnPool);
    for (HUDControllerPrefab& kind : SpriteTextPrefabsData) {
        namer.Name(kind);
        if (kind.controller) {
            // Points into the vector's elements, so neither kind list may be resized or reassigned
            // after waking. Of two kinds in one list with the same type, the later wins.
            SpriteTextPrefabsLookup[kind.type] = &kind;
        }
    }
    for (NewHUDControllerPrefab& kind : NewHUDPrefab) {
        namer.Name(kind);
        if (kind.controller) {
            NewSpriteTextPrefabsLookup[kind.type] = &kind;
        }
    }
    HUDContext::Current().textCanvas = this;
    m_pauseListener = {this, &CSGUIHUDTextCanvas::OnAppPause};
    MsgDispatcher::AddEventListener(GlobalEventType::APPLICATION_EVT_PAUSE, m_pauseListener);
    if (const auto manager = CSGUIManager::Instance()) {
        manager->SetCanvasCameraToBottom(GetNode().GetComponent<engine::Canvas>());
    }
}

void CSGUIHUDTextCanvas::WillDestroy() {
    // The handler refers to this canvas, so it must be removed before the canvas goes.
    if (m_pauseListener) {
        MsgDispatcher::RemoveEventListener(GlobalEventType::APPLICATION_EVT_PAUSE, m_pauseListener);
    }
}

void CSGUIHUDTextCanvas::OnAppPause(const engine::Values& /*args*/) {}

engine::Handle<engine::Transform> CSGUIHUDTextCanvas::Root(int index) const {
    return engine::At(hud_roots, index);
}

void CSGUIHUDTextCanvas::SpawnSpriteText(int which, engine::Vector3 position,
                                         const engine::OptionalText& number, engine::Vector3 direction,
                                         int parentIndex) {
    const engine::Handle<engine::Transform> root = Root(parentIndex);
    if (!GameCore::GameFrame::hasMapCamera() || !root) {
        return;
    }
    std::unique_ptr<FlowText> record;
    // Reuses a spent record if there is one; every field is overwritten next, so nothing of the
    // earlier request carries over.
    if (FlowTextPool.empty()) {
        record = std::make_unique<FlowText>();
    } else {
        record = std::move(FlowTextPool.front());
        FlowTextPool.pop_front();
    }
    *record = FlowText{direction, number, parentIndex, position, which};
    // Drops the oldest request to make way. The test comes before the push, so a waiting queue
    // levels off one above the limit: with 60, the 61st request still fits and the 62nd drops the
    // first.
    if (limitCount >= 0 && static_cast<int>(FlowTextQueue.size()) > limitCount) {
        FlowTextQueue.pop_front();
    }
    FlowTextQueue.push_back(std::move(record));
}

void CSGUIHUDTextCanvas::FrameStep() {
    if (FlowTextQueue.empty()) {
        return;
    }
    // Taken off the queue before Spawn runs, so clearing the queue meanwhile cannot free it.
    std::unique_ptr<FlowText> record = std::move(FlowTextQueue.front());
    FlowTextQueue.pop_front();
    Spawn(*record);
    FlowTextPool.push_back(std::move(record));
}

engine::Handle<CSGUIHUDController> CSGUIHUDTextCanvas::SpawnController(const HUDControllerPrefab& kind,
                                                                       engine::Transform& parent) {
    engine::Node& prefab = kind.transform->GetNode();
    EnsureTemplatePool(*mSpawnPool, prefab, kind.poolName, false);
    const PoolSystem::Instance instance = mSpawnPool->Spawn(&prefab);
    if (!instance) {
        return nullptr;
    }
    const engine::Handle<CSGUIHUDController> controller =
        PoolSystem::PooledAsset::Create<CSGUIHUDController>(*mSpawnPool, *instance);
    // Set on every spawn, null included, because kinds that share a template share its instances,
    // and one could still carry another kind's mapping.
    controller->CharRemapping = kind.remapping;
    instance->SetParent(&parent.GetNode(), engine::Placement::KeepLocal);
    instance->SetSiblingIndex(-1);
    if (!instance->ActiveSelf()) {
        instance->SetActive(true);
    }
    return controller;
}

void CSGUIHUDTextCanvas::Spawn(const FlowText& text) {
    const engine::Handle<engine::Transform> parent = Root(text.parentIndex);
    if (!parent) {
        return;
    }
    const HUDControllerPrefab* kind = nullptr;
    // A type found in both lists is taken from the first.
    if (const auto found = SpriteTextPrefabsLookup.find(text.which); found != SpriteTextPrefabsLookup.end()) {
        kind = found->second;
    } else if (const auto other = NewSpriteTextPrefabsLookup.find(text.which);
               other != NewSpriteTextPrefabsLookup.end()) {
        kind = other->second;
    }
    if (!kind || !kind->transform) {
        engine::LogError("NewSpriteTextPrefabsLookup unable to find {0}", text.which);
        return;
    }
    const engine::Handle<CSGUIHUDController> controller = SpawnController(*kind, *parent);
    if (!controller) {
        return;
    }
    // Without a number SetText is skipped. The tween starts last, once text, position and
    // direction have been handed over.
    if (!engine::IsNoneOrEmpty(text.number)) {
        controller->SetText(*text.number);
    }
    controller->SetBornPosition(text.position);
    controller->SetDirection(text.direction);
    controller->StartTween();
}

void CSGUIHUDTextCanvas::ClearBuffer() {
    FlowTextQueue.clear();
    FlowTextPool.clear();
}

void CSGUIHUDTextCanvas::ClearHUD(int index) {
    // Resolved first, so an index out of range raises before anything is dropped. The queue serves
    // all roots, so clearing one also discards requests waiting for the others.
    const engine::Handle<engine::Transform> root = Root(index);
    ClearBuffer();
    if (root) {
        for (const engine::Handle<CSGUIHUDController>& text :
             root->GetNode().GetComponentsInChildren<CSGUIHUDController>()) {
            if (text && text->IsSpawned()) {
                text->Despawn();
            }
        }
    }
    FlowTextQueue.clear();
}

void CSGUIHUDTextCanvas::SetHUDParent(int index, engine::Handle<engine::Transform> t) {
    // Called for its range check alone: a bad index raises before any text is cleared.
    engine::At(hud_roots, index);
    ClearHUD(ActiveHUDIndex);
    if (!t) {
        ClearHUD(index);
    } else {
        ActiveHUDIndex = index;
    }
    // Stored last, because the clearing above must still find the slot's old root. A null root
    // leaves ActiveHUDIndex as it was, and later requests for the slot are refused.
    hud_roots[static_cast<std::size_t>(index)] = t;
}

void CSGUIHUDTextCanvas::EnableMainHUD(bool flag) {
    SetHUDParent(0, flag ? hud_main_root : nullptr);
}

void CSGUIHUDTextCanvas::Pause() {
    ClearHUD(ActiveHUDIndex);
    if (const engine::Handle<engine::Transform> root = Root(ActiveHUDIndex)) {
        root->GetNode().SetActive(false);
    }
}

void CSGUIHUDTextCanvas::Resume() {
    // Requests are accepted even while the root is inactive, so those still waiting from the pause
    // are discarded rather than shown late.
    ClearHUD(ActiveHUDIndex);
    if (const engine::Handle<engine::Transform> root = Root(ActiveHUDIndex)) {
        root->GetNode().SetActive(true);
    }
}

void CSGUIHUDTextCanvas::Preload(const HUDControllerPrefab& kind, int preloadCount, int whichParent) {
    if (preloadCount > kMaxPreload) {
        throw engine::Error("a preload makes at most {0} texts, not {1}", kMaxPreload, preloadCount);
    }
    // Holds every text until the full count is made. Given back one by one, a single instance
    // could serve each round, and the pool would not grow to preloadCount.
    std::vector<engine::Handle<CSGUIHUDController>> kept;
    for (int i = 0; i < preloadCount; ++i) {
        const engine::Handle<engine::Transform> root = Root(whichParent);
        if (!root) {
            break;
        }
        if (const engine::Handle<CSGUIHUDController> controller = SpawnController(kind, *root)) {
            kept.push_back(controller);
        }
    }
    for (const engine::Handle<CSGUIHUDController>& controller : kept) {
        if (controller) {
            controller->Despawn();
        }
    }
}

void CSGUIHUDTextCanvas::PreloadSpriteText(int preloadCount, int which, int whichParent) {
    const auto found = SpriteTextPrefabsLookup.find(which);
    if (found == SpriteTextPrefabsLookup.end()) {
        PreloadNewSpriteText(preloadCount, which, whichParent);
        return;
    }
    Preload(*found->second, preloadCount, whichParent);
}

void CSGUIHUDTextCanvas::PreloadNewSpriteText(int preloadCount, int which, int whichParent) {
    // Reached directly or when the first list has no such type; a type missing here too makes
    // nothing.
    if (const auto found = NewSpriteTextPrefabsLookup.find(which);
        found != NewSpriteTextPrefabsLookup.end()) {
        Preload(*found->second, preloadCount, whichParent);
    }
}

}  // namespace CSGUI
