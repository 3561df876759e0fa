#pragma once

#include <vector>

#include "actor/uiview/follow_camera.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "resources/holders/asset_multi_game_object_ref_loader.h"

namespace CSGUI {

/// A 3D anchor of a showcase that keeps itself under the screen position of a 2D element of a window, so that
/// what stands on it is seen there. It can also load templates as its children.
class CSGUI3DDisplayStand : public Loaders::AssetMultiGameObjectRefLoaderMono {
public:
    /// Told of the clone that a load made under the stand, with the id it was loaded under.
    using ClonedCallback = engine::Delegate<void(int id, const engine::Handle<engine::Node>& clone)>;

    static void Describe(engine::Type<CSGUI3DDisplayStand>& type);

    void Initialize(engine::Handle<engine::Camera> camera);
    engine::Handle<engine::Camera> gui3DCamera() const { return m_gui3DCamera; }
    void SetTarget(engine::Handle<engine::RectTransform> target, int depthOffset);
    void SnapToTarget();
    /// -1 leaves the camera nothing to render.
    virtual void SetLayer(int layer);
    /// What a layered stand does to an object it shows: nothing here.
    virtual void Apply(engine::Node& /*newGO*/) {}
    virtual void Revert(engine::Node& /*newGO*/) {}
    void RevertAll();
    void DestroyAllLoaded();
    /// The clone of the template is the stand's child; only the latest load of an id arrives.
    void LoadGameObject(std::string assetbundleName, std::string assetName, int id, ClonedCallback callback,
                        bool syncLoad, Loaders::eABLoadPriority priority);
    engine::Handle<engine::Transform> ModelRoot() const { return m_modelRoot; }
    const std::vector<engine::Handle<engine::Node>>& LoadedObjects() const { return m_loadedGameObject; }

    engine::Handle<engine::RectTransform> m_gui2DRoot;
    engine::Handle<engine::Transform> m_modelRoot;
    /// In front of the 3D camera.
    float m_distanceZ = 20;

protected:
    void DidWake() override;
    void LateStep() override;

    engine::Handle<engine::Camera> m_gui3DCamera;
    int m_usingLayer = 0;

private:
    void OnLoaded(int id, const engine::Shared<engine::Template>& asset);

    int m_depthOffset = 0;
    engine::Handle<engine::Canvas> m_gui3DCanvas;
    engine::Handle<engine::Transform> m_thisTransform;
    ClonedCallback m_loadCallback;
    std::vector<engine::Handle<engine::Node>> m_loadedGameObject;
};

/// A stand that moves what it shows onto its showcase's own layer, and has the camera render that alone.
class CSGUI3DLayeredDisplayStand : public CSGUI3DDisplayStand {
public:
    void Apply(engine::Node& newGO) override;
    void Revert(engine::Node& newGO) override;
};

/// The follow camera of a showcase's camera, which leaves the camera as its template set it up.
class CSGUI3DDisplayStandFollowCamera : public ActorSystem::FollowCamera {
public:
    void InitCamera(int /*mask*/) override {}
};

}  // namespace CSGUI
