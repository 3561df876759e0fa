/*
 * Turns an authored table of keyed templates into pooled head-overs. On waking, the canvas
 * publishes itself in HUDContext, moves the table into m_mapping and sets up a pool for each
 * usable template. The static link calls reach that canvas through Instance; Spawn then resolves
 * the key, picks the parent and takes an instance from the pool, and only after that is the target
 * set. Unlinking merely clears the target.
 */
#include "hud/headover/hud_canvas.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/objects/scene_object.h"
#include "hud/headover/hud_context.h"
#include "hud/headover/hud_pools.h"
#include "resources/pools/spawn_pool.h"

REGISTER_CLASS(HUDCanvas, engine::Component);

namespace {

constexpr const char* kUICameraTag = "UI_Camera";
constexpr const char* kSortingLayer = "CanvasBottom";
constexpr int kFallbackKey = 1;

}  // namespace

HUDContext& HUDContext::Current() {
    // Built on first use, so there is no dependence on the order in which other statics are set
    // up.
    static HUDContext context;
    return context;
}

void HUDContext::Reset() {
    // The contents are replaced but the object stays, so references from Current remain valid.
    // Instance then gives none until a canvas wakes again.
    Current() = HUDContext{};
}

void HUDCanvas::EntityKeyGameObjectValue::Describe(engine::Type<EntityKeyGameObjectValue>& type) {
    type.Field("key", &EntityKeyGameObjectValue::key)
        .Field("go", &EntityKeyGameObjectValue::go)
        .Field("canvasIndex", &EntityKeyGameObjectValue::canvasIndex);
}

void HUDCanvas::Describe(engine::Type<HUDCanvas>& type) {
    type.Field("m_HUDSubCanvas", &HUDCanvas::m_HUDSubCanvas)
        .Field("HUDPrefabIDList", &HUDCanvas::HUDPrefabIDList);
}

engine::Handle<HUDCanvas> HUDCanvas::Instance() {
    return HUDContext::Current().headOverCanvas;
}

void HUDCanvas::DidWake() {
    HUDContext::Current().headOverCanvas = this;
    // The pool must exist before the loop, which registers each template with it.
    mSpawnPool = HUDSpawnPool(PoolSystem::PreDefinedSpawnPools::HUDHeadOver, GetNode());
    // The exchange leaves the authored list empty, and the loop runs over the rows taken out of
    // it. From here on m_mapping is the only table in use.
    for (const EntityKeyGameObjectValue& row : std::exchange(HUDPrefabIDList, {})) {
        if (!row.go) {
            engine::LogError("HUDCanvas: the template of key {0} is missing", row.key);
            continue;
        }
        // A second row with the same key changes nothing in the map, and it is skipped before a
        // pool is set up for its template.
        if (!m_mapping.emplace(row.key, HUDPrefabConfig{&row.go->GetTransform(), row.canvasIndex}).second) {
            engine::LogError("HUDCanvas: key {0} is in the template table twice; the first row holds",
                             row.key);
            continue;
        }
        EnsureTemplatePool(*mSpawnPool, *row.go, row.go->Name(), true);
    }
    if (const auto canvas = GetNode().GetComponent<engine::Canvas>()) {
        canvas->SetMode(engine::CanvasMode::Camera);
        if (const engine::Handle<engine::Node> eye = engine::Node::FindWithTag(kUICameraTag)) {
            canvas->SetWorldCamera(eye->GetComponent<engine::Camera>());
        }
        canvas->SetSortingLayerName(kSortingLayer);
    }
    for (const engine::Handle<engine::Transform>& sub : m_HUDSubCanvas) {
        if (const auto canvas = sub ? sub->GetNode().GetComponent<engine::Canvas>() : nullptr) {
            canvas->SetSortingLayerName(kSortingLayer);
        }
    }
}

// An unknown key takes over the row of key 1 and is stored under its own number. If 57 has no row,
// the first request copies row 1 to 57, and the next one finds 57 directly.
std::optional<HUDCanvas::HUDPrefabConfig> HUDCanvas::Resolve(int key) {
    if (const auto found = m_mapping.find(key); found != m_mapping.end()) {
        return found->second;
    }
    const auto fallback = m_mapping.find(kFallbackKey);
    if (fallback == m_mapping.end()) {
        engine::LogError("HUDCanvas: no template for key {0}, and none for the fallback key {1}", key,
                         kFallbackKey);
        return std::nullopt;
    }
    // Copied before the insertion, because a rehash would invalidate the iterator.
    const HUDPrefabConfig config = fallback->second;
    m_mapping.emplace(key, config);
    return config;
}

engine::Handle<HUDComponent> HUDCanvas::Spawn(int key) {
    const std::optional<HUDPrefabConfig> config = Resolve(key);
    if (!config || !config->prefab || !mSpawnPool) {
        return nullptr;
    }
    engine::Handle<engine::Transform> parent = &GetTransform();
    // The sub-canvas is checked before anything leaves the pool, so a bad row costs no instance.
    // With two sub-canvases, index 2 is refused and -1 keeps the canvas itself.
    if (config->canvasIndex >= 0) {
        if (static_cast<std::size_t>(config->canvasIndex) >= m_HUDSubCanvas.size() ||
            !m_HUDSubCanvas[config->canvasIndex]) {
            engine::LogError("HUDCanvas: key {0} names sub-canvas {1}, which is not there", key,
                             config->canvasIndex);
            return nullptr;
        }
        parent = m_HUDSubCanvas[config->canvasIndex];
    }
    engine::Node& prefab = config->prefab->GetNode();
    // Repeated at each spawn, so that spawning does not lean on the call made while waking.
    EnsureTemplatePool(*mSpawnPool, prefab, prefab.Name(), true);
    const PoolSystem::Instance instance = mSpawnPool->Spawn(&prefab);
    if (!instance) {
        return nullptr;
    }
    const engine::Handle<HUDComponent> comp =
        PoolSystem::PooledAsset::Create<HUDComponent>(*mSpawnPool, *instance);
    // Placed under its parent before it is activated, so it does not start up elsewhere in the
    // tree.
    instance->SetParent(&parent->GetNode(), engine::Placement::KeepLocal);
    if (!instance->ActiveSelf()) {
        instance->SetActive(true);
    }
    return comp;
}

engine::Handle<HUDComponent> HUDCanvas::_LinkActor(engine::Handle<HUDComponent::Target> target, int index) {
    const engine::Handle<HUDComponent> comp = Spawn(index);
    if (comp) {
        // Set in the same call as the spawn, since a plate that reaches its late step without a
        // target despawns itself.
        comp->SetTarget(target);
    }
    return comp;
}

void HUDCanvas::_UnLinkActor(const engine::Handle<HUDComponent>& comp) {
    if (comp) {
        comp->SetTarget(nullptr);
    }
}

engine::Handle<HUDComponent> HUDCanvas::LinkActor(GameLogic::SceneObject& target, int index) {
    return LinkHUDTarget(engine::Handle<HUDComponent::Target>(&target), index);
}

engine::Handle<HUDComponent> HUDCanvas::LinkHUDTarget(engine::Handle<HUDComponent::Target> target,
                                                      int index) {
    const engine::Handle<HUDCanvas> canvas = Instance();
    // Without a live canvas the caller gets none and has to test for it.
    return canvas ? canvas->_LinkActor(target, index) : nullptr;
}

void HUDCanvas::UnLinkActor(const engine::Handle<HUDComponent>& comp) {
    if (const engine::Handle<HUDCanvas> canvas = Instance()) {
        canvas->_UnLinkActor(comp);
    }
}

void HUDCanvas::Pause() {
    GetNode().SetActive(false);
}

void HUDCanvas::Resume() {
    GetNode().SetActive(true);
}

void HUDCanvas::PreloadHUD(int typeIndex, int count) {
    if (count > kMaxPreload) {
        throw engine::Error("PreloadHUD makes at most {0} head-overs, not {1}", kMaxPreload, count);
    }
    // All are spawned before any goes back. Returning each at once would let the next spawn reuse
    // it, and a count of 5 would leave a single parked head-over. A count of zero or less makes
    // none.
    std::vector<engine::Handle<HUDComponent>> kept;
    for (int i = 0; i < count; ++i) {
        if (const engine::Handle<HUDComponent> comp = Spawn(typeIndex)) {
            kept.push_back(comp);
        }
    }
    for (const engine::Handle<HUDComponent>& comp : kept) {
        if (comp) {
            comp->Despawn();
        }
    }
}
