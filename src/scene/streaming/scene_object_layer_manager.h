#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class NavMeshObstacle;
class Node;
}  // namespace engine
namespace SceneEditor {
class SERendererEnableSphere;
}

namespace SceneMap {

class SceneObjConfig;
using SceneObjList = std::vector<engine::Shared<SceneObjConfig>>;

enum class eSceneObjLayerType : std::int32_t { eObject = 0, eEffect = 1, eAudio3D = 2 };

/// One list of a map's scene objects: those that stream, and all of them. It shares the configurations with
/// the scene data.
class SceneObjectLayer {
public:
    SceneObjectLayer(eSceneObjLayerType id, engine::Handle<engine::Node> parent, SceneObjList visible,
                     SceneObjList all);

    eSceneObjLayerType Id() const { return m_id; }
    const engine::Handle<engine::Node>& Parent() const { return mParent; }

    // These walk a snapshot: an object that loads at once may change what the scene holds.
    void CheckVisibleEnter(engine::Vector3 position, float radius);
    void CheckVisibleLeave(engine::Vector3 position, float radius);
    void CheckVisible(engine::Vector3 position, float radius);
    void HideAllTriggeredEffects();
    void CheckKill();
    /// Every object, last first; then both lists are emptied.
    void Kill();
    engine::Shared<SceneObjConfig> FindSceneObj(const std::string& name) const;

private:
    eSceneObjLayerType m_id;
    engine::Handle<engine::Node> mParent;
    SceneObjList mVisObjects;
    SceneObjList mAllObjects;
};

/// Streams a map's scene objects by distance from the camera's look-at point: an enter check within 0.05 s of
/// a move, and a leave check 0.5 s after the first enter check of a burst of moves. The sound layer takes
/// part in neither.
class SceneObjectLayerManager : public engine::Component {
public:
    static inline float sVisibleCheckEnterInterval = 0.05f;
    static inline float sVisibleCheckLeaveInterval = 0.5f;

    static float SceneObjLeaveKillTime();
    static void SetSceneObjLeaveKillTime(float seconds);

    /// The map camera calls this when its look-at point has moved.
    void SetSceneLayerDirty(engine::Vector3 position, float radius);
    void AddSceneObjectLayer(eSceneObjLayerType id, engine::Handle<engine::Node> parent, SceneObjList visible,
                             SceneObjList all);
    /// The first layer with the id, or none.
    SceneObjectLayer* GetSceneObjectLayer(eSceneObjLayerType id);
    void HideAllTriggeredEffects();
    void CheckKillSceneObj();

    static void AddSESphere(SceneEditor::SERendererEnableSphere& sphere);
    static void RemoveSESphere(SceneEditor::SERendererEnableSphere& sphere);

    engine::Vector3 VisibleBoundCenter() const { return mVisibleBoundCenter; }
    float VisibleBoundRadius() const { return mVisibleBoundRadius; }
    std::size_t LayerCount() const { return mSceneObjectLayers.size(); }

protected:
    void DidWake() override { s_current = this; }
    void FrameStep() override;
    void WillDestroy() override;
    /// Kills every layer and forgets the spheres.
    void KillLayers();

    std::deque<engine::Handle<engine::NavMeshObstacle>> mNavMeshObstaclePool;
    std::unordered_map<std::int32_t, engine::Handle<engine::NavMeshObstacle>> NavMeshObstacleMap;

private:
    static inline engine::Handle<SceneObjectLayerManager> s_current;

    std::vector<SceneObjectLayer> mSceneObjectLayers;
    std::vector<engine::Handle<SceneEditor::SERendererEnableSphere>> mActiveSphere;
    bool mIsSceneLayerCheckEnterDirty = false;
    float mSceneLayerCheckEnterPassed = 0;
    bool mIsSceneLayerCheckLeaveDirty = false;
    float mSceneLayerCheckLeavePassed = 0;
    engine::Vector3 mVisibleBoundCenter{0};
    float mVisibleBoundRadius = 0;
};

}  // namespace SceneMap
