#pragma once

#include <set>
#include <vector>

#include "actor/uiview/display_stand.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/scene/frame/routine.h"

namespace CSGUI {

/// A small 3D set for windows: a camera, display stands and, while enabled, one of four showcase layers.
/// Each lies in a cube of space of its own that the manager hands out.
class CSGUI3DShowCase : public engine::Component {
public:
    static void Describe(engine::Type<CSGUI3DShowCase>& type);

    engine::Handle<engine::Camera> gui3DCamera() const { return m_gui3DCamera; }
    void SetDisplayStand(int index, engine::Handle<engine::RectTransform> target, int depthOffset);
    void LoadDisplayStand(int index, const std::string& assetBundleName, const std::string& assetName, int id,
                          CSGUI3DDisplayStand::ClonedCallback callback, bool unloadOld);
    /// Through the first stand.
    void Apply(engine::Node& newGO);
    /// Now, and once more after the next fixed step while the showcase is enabled.
    void SnapAll();
    /// Raises IndexError for a stand it does not have.
    CSGUI3DDisplayStand& Stand(int index) const;
    int UsingLayer() const { return m_usingLayer; }

    engine::Handle<engine::Camera> m_gui3DCamera;
    bool m_syncLoad = true;
    Loaders::eABLoadPriority m_priority = Loaders::eABLoadPriority::eMid;
    std::vector<engine::Handle<CSGUI3DDisplayStand>> m_displayStand;
    bool m_changeLayer = false;

private:
    void DidWake() override;
    void DidEnable() override;
    void DidDisable() override;
    void WillDestroy() override;
    engine::Routine SnapNextFrame();
    void ReleaseLayer();
    void SetStandLayers(int layer);

    int m_usedChunkIndex = -1;
    int m_usingLayer = -1;
};

/// Hands out the cubes of space that showcases stand in, lined up along its negative x axis.
class CSGUI3DShowCaseManager : public GameCore::SharedSingletonBehaviour<CSGUI3DShowCaseManager> {
public:
    static void Describe(engine::Type<CSGUI3DShowCaseManager>& type);

    /// The lowest free one; `pos` is its local position.
    int GetChunk(engine::Vector3& pos);
    void ClearChunk(int index);

    int m_chunkSize = 200;
    engine::Vector3 m_chunkPos{-200, -200, -200};

private:
    std::vector<bool> m_usedChucks;
};

/// Clones a showcase for its window when it wakes, and points the stands at the window's anchors.
class CSGUI3DShowCaseCreator : public engine::Component {
public:
    static void Describe(engine::Type<CSGUI3DShowCaseCreator>& type);

    engine::Handle<CSGUI3DShowCase> ShowCase() const { return m_showcase; }

    engine::Handle<engine::Node> m_showCasePrefab;
    std::vector<engine::Handle<engine::RectTransform>> m_target;
    int m_depthOffset = 0;

private:
    void DidWake() override;
    void WillDestroy() override;

    engine::Handle<engine::Node> m_showcaseGameObject;
    engine::Handle<CSGUI3DShowCase> m_showcase;
};

}  // namespace CSGUI
