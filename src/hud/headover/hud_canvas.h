#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "entity/objects/head_over_display.h"
#include "hud/headover/hud_component.h"

namespace PoolSystem {
class SpawnPool;
}

namespace GameLogic {
class SceneObject;
}

class HUDComponent;

/// The canvas under which every head-over lives. It maps template keys to head-over templates and the
/// sub-canvas each goes under, and hands out pooled head-overs from "#HUDHeadOver".
class HUDCanvas : public engine::Component {
public:
    /// One authored row of the template table. A negative canvas index means the canvas itself.
    struct EntityKeyGameObjectValue {
        static void Describe(engine::Type<EntityKeyGameObjectValue>& type);

        int key = 0;
        engine::Handle<engine::Node> go;
        int canvasIndex = -1;
    };

    /// A row as it is used.
    struct HUDPrefabConfig {
        engine::Handle<engine::Transform> prefab;
        int canvasIndex = -1;
    };

    static void Describe(engine::Type<HUDCanvas>& type);

    /// None until a canvas wakes.
    static engine::Handle<HUDCanvas> Instance();

    static engine::Handle<HUDComponent> LinkActor(GameLogic::SceneObject& target, int index);
    static engine::Handle<HUDComponent> LinkHUDTarget(engine::Handle<HUDComponent::Target> target, int index);
    /// Leaves the head-over spawned; without a target it gives itself back at its next late step.
    static void UnLinkActor(const engine::Handle<HUDComponent>& comp);

    /// None, with an error in the log, when neither the key nor the fallback key 1 has a template, or when
    /// the row names a sub-canvas that is not there.
    engine::Handle<HUDComponent> _LinkActor(engine::Handle<HUDComponent::Target> target, int index);
    void _UnLinkActor(const engine::Handle<HUDComponent>& comp);

    void Pause();
    void Resume();
    /// More than a screen could ever show: a script asking for more is refused before anything is made.
    static constexpr int kMaxPreload = 1000;
    /// Leaves `count` head-overs of the key parked in the pool; raises for a count above kMaxPreload.
    void PreloadHUD(int typeIndex, int count);

    std::vector<engine::Handle<engine::Transform>> m_HUDSubCanvas;
    std::vector<EntityKeyGameObjectValue> HUDPrefabIDList;

    /// Empty until the canvas wakes. A key resolved through the fallback is in it from then on.
    const std::unordered_map<int, HUDPrefabConfig>& HUDPrefabIDMapping() const { return m_mapping; }

private:
    void DidWake() override;

    std::optional<HUDPrefabConfig> Resolve(int key);
    /// Spawned and placed under its canvas, without a target.
    engine::Handle<HUDComponent> Spawn(int key);

    std::unordered_map<int, HUDPrefabConfig> m_mapping;
    engine::Handle<PoolSystem::SpawnPool> mSpawnPool;
};
