#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/loop/msg_dispatcher.h"
#include "engine/base/text/text.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "hud/floating/hud_controller.h"

namespace PoolSystem {
class SpawnPool;
}

namespace CSGUI {

/// One kind of floating text: the template to pool and how its characters are remapped.
struct HUDControllerPrefab {
    static void Describe(engine::Type<HUDControllerPrefab>& type);

    std::string key;
    engine::Handle<CSGUIHUDController> controller;
    /// Filled when the canvas wakes.
    std::string poolName;
    std::shared_ptr<const TextRemapping> remapping;
    engine::Handle<engine::Transform> transform;
    int type = 0;
    std::string value;
};

/// The second kind list, with the same fields.
struct NewHUDControllerPrefab : HUDControllerPrefab {
    static void Describe(engine::Type<NewHUDControllerPrefab>& type);
};

/// One request to show a text.
struct FlowText {
    engine::Vector3 direction{};
    engine::OptionalText number;
    int parentIndex = 0;
    engine::Vector3 position{};
    int which = 0;
};

/// Owns the floating texts: their kinds and pools, a bounded queue of requests of which one is spawned each
/// frame, and the roots the texts go under (the main canvas, or others during cut-scenes).
class CSGUIHUDTextCanvas : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIHUDTextCanvas>& type);

    /// None until a canvas wakes.
    static engine::Handle<CSGUIHUDTextCanvas> Instance();

    /// Refused without a usable map camera, or for a root that is not set. Raises IndexError for a root index
    /// outside the roots.
    void SpawnSpriteText(int which, engine::Vector3 position, const engine::OptionalText& number,
                         engine::Vector3 direction, int parentIndex);
    void SpawnSprite(int which, engine::Vector3 position, engine::Vector3 direction, int parentIndex) {
        SpawnSpriteText(which, position, std::nullopt, direction, parentIndex);
    }
    void ClearBuffer();
    /// Empties the queues and gives back the texts under the root.
    void ClearHUD(int index);
    void SetHUDParent(int index, engine::Handle<engine::Transform> t);
    void EnableMainHUD(bool flag);
    void Pause();
    void Resume();
    /// More than a screen could ever show: a script asking for more is refused before anything is made.
    static constexpr int kMaxPreload = 1000;
    /// Both raise for a count above kMaxPreload.
    void PreloadSpriteText(int preloadCount, int which, int whichParent);
    void PreloadNewSpriteText(int preloadCount, int which, int whichParent);

    int QueuedCount() const { return static_cast<int>(FlowTextQueue.size()); }
    int SpareCount() const { return static_cast<int>(FlowTextPool.size()); }
    engine::Handle<engine::Transform> Root(int index) const;

    int ActiveHUDIndex = 0;
    int HUDRootCount = 3;
    /// A negative limit leaves the queue unbounded.
    int limitCount = 60;
    std::vector<HUDControllerPrefab> SpriteTextPrefabsData;
    std::vector<NewHUDControllerPrefab> NewHUDPrefab;

private:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;
    void OnAppPause(const engine::Values& args);

    void Spawn(const FlowText& text);
    engine::Handle<CSGUIHUDController> SpawnController(const HUDControllerPrefab& kind,
                                                       engine::Transform& parent);
    void Preload(const HUDControllerPrefab& kind, int preloadCount, int whichParent);

    std::deque<std::unique_ptr<FlowText>> FlowTextPool;
    std::deque<std::unique_ptr<FlowText>> FlowTextQueue;
    engine::Handle<engine::Transform> hud_main_root;
    std::vector<engine::Handle<engine::Transform>> hud_roots;
    engine::Handle<PoolSystem::SpawnPool> mSpawnPool;
    std::unordered_map<int, const HUDControllerPrefab*> SpriteTextPrefabsLookup;
    std::unordered_map<int, const NewHUDControllerPrefab*> NewSpriteTextPrefabsLookup;
    GameCore::MsgDispatcher::EventHandler m_pauseListener;
};

}  // namespace CSGUI
