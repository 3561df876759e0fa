/*
 * Places a 3D stand at the screen position of a 2D window element and looks after the objects
 * loaded onto it. Initialize supplies the 3D camera and SetTarget the element; SnapToTarget then
 * computes the place, at once and again in each LateStep. Loaded templates are cloned under the
 * stand and passed to the virtual Apply, which the layered stand uses to move them to m_usingLayer
 * and to narrow the camera to that layer. SetLayer must therefore come before Apply.
 */
#include "actor/uiview/display_stand.h"

#include "actor/uiview/camera_look_at_xz_locker.h"
#include "core/nodes/small_components.h"
#include "engine/assets/trees/template.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace CSGUI {

REGISTER_CLASS(CSGUI3DDisplayStand, Loaders::AssetMultiGameObjectRefLoaderMono);
REGISTER_CLASS(CSGUI3DLayeredDisplayStand, CSGUI3DDisplayStand);
REGISTER_CLASS(CSGUI3DDisplayStandFollowCamera, ActorSystem::FollowCamera);

namespace {

engine::Handle<engine::Canvas> RootCanvasAbove(const engine::Node& node) {
    const engine::Handle<engine::Canvas> canvas = engine::Canvas::Of(node);
    return canvas ? &canvas->Root() : nullptr;
}

}  // namespace

void CSGUI3DDisplayStand::Describe(engine::Type<CSGUI3DDisplayStand>& type) {
    type.Field("m_gui2DRoot", &CSGUI3DDisplayStand::m_gui2DRoot)
        .Field("m_modelRoot", &CSGUI3DDisplayStand::m_modelRoot)
        .Field("m_distanceZ", &CSGUI3DDisplayStand::m_distanceZ);
}

void CSGUI3DDisplayStand::DidWake() {
    m_thisTransform = &GetTransform();
}

void CSGUI3DDisplayStand::Initialize(engine::Handle<engine::Camera> camera) {
    m_gui3DCamera = camera;
    if (m_gui2DRoot) {
        m_gui3DCanvas = RootCanvasAbove(m_gui2DRoot->GetNode());
    }
}

void CSGUI3DDisplayStand::SetTarget(engine::Handle<engine::RectTransform> target, int depthOffset) {
    m_gui2DRoot = target;
    m_gui3DCanvas = target ? RootCanvasAbove(target->GetNode()) : nullptr;
    m_depthOffset = depthOffset;
    if (target) {
        target->GetNode().GetOrAddComponent<GameCore::MonoEnableTracker>();
    }
    SnapToTarget();
}

void CSGUI3DDisplayStand::SnapToTarget() {
    const engine::Camera* camera = m_gui3DCamera.Get();
    // Until the camera, the element and the stand's own transform from DidWake are all present,
    // the stand stays where it is.
    if (!camera || !m_gui2DRoot || !m_thisTransform) {
        return;
    }
    const engine::Vector3 anchor = m_gui2DRoot->Position();
    const engine::Vector3 forward = camera->GetTransform().Rotation() * engine::kForward;
    // Null covers an overlay canvas, a missing canvas and a canvas without a camera; the anchor is
    // then taken as a screen position.
    const engine::Camera* canvas_camera =
        m_gui3DCanvas && m_gui3DCanvas->Mode() != engine::CanvasMode::Overlay
            ? m_gui3DCanvas->WorldCamera().Get()
            : nullptr;
    engine::Vector3 place;
    if (!canvas_camera) {
        // An overlay's world positions are pixels.
        place = camera->ScreenToWorldPoint(anchor) + forward * m_distanceZ;
    } else {
        const engine::Vector3 screen = canvas_camera->WorldToScreenPoint(anchor);
        if (camera->IsOrthographic()) {
            place = camera->ScreenToWorldPoint({screen.x, screen.y, 0}) + forward * m_distanceZ;
        } else {
            // The distance is measured along the ray through the element's pixel here, not along
            // the camera's forward axis as in the orthographic case.
            place = camera->ScreenPointToRay({screen.x, screen.y}).PointAt(m_distanceZ);
        }
    }
    m_thisTransform->SetPosition(place);
}

void CSGUI3DDisplayStand::LateStep() {
    SnapToTarget();
}

void CSGUI3DDisplayStand::SetLayer(int layer) {
    m_usingLayer = layer;
    // The mask is only emptied here. A later valid layer does not bring it back; the layered
    // stand's Apply does.
    if (layer == -1 && m_gui3DCamera) {
        m_gui3DCamera->SetCullingMask(0);
    }
}

void CSGUI3DDisplayStand::RevertAll() {
    // Loops over a copy, so a Revert override may change the list without breaking the iteration.
    for (const engine::Handle<engine::Node>& loaded : std::vector(m_loadedGameObject)) {
        if (loaded) {
            Revert(*loaded);
        }
    }
}

void CSGUI3DDisplayStand::DestroyAllLoaded() {
    for (const engine::Handle<engine::Node>& loaded : m_loadedGameObject) {
        engine::Destroy(loaded);
    }
    m_loadedGameObject.clear();
    OnDespawn();
}

void CSGUI3DDisplayStand::LoadGameObject(std::string assetbundleName, std::string assetName, int id,
                                         ClonedCallback callback, bool syncLoad,
                                         Loaders::eABLoadPriority priority) {
    // Stored before the load starts, so that a load finishing within the call finds it. The stand
    // has one callback for all loads: a newer call replaces it, and the id tells the results
    // apart.
    m_loadCallback = std::move(callback);
    m_assetRefHolder.LoadGameObject(std::move(assetbundleName), std::move(assetName), id,
                                    {this, &CSGUI3DDisplayStand::OnLoaded}, syncLoad, priority);
}

void CSGUI3DDisplayStand::OnLoaded(int id, const engine::Shared<engine::Template>& asset) {
    // A failed load ends here: no clone is made and the callback is not told.
    if (!asset) {
        return;
    }
    const engine::Handle<engine::Node> clone = engine::Clone(asset->Root(), &GetNode());
    // Applied before the callback, so the receiver gets a clone that is already on its layer.
    Apply(*clone);
    m_loadedGameObject.push_back(clone);
    m_loadCallback.CallIfSet(id, clone);
}

void CSGUI3DLayeredDisplayStand::Apply(engine::Node& newGO) {
    if (m_usingLayer < 0) {
        // Its showcase found no free layer: nothing to move the object to, and nothing to render.
        if (m_gui3DCamera) {
            m_gui3DCamera->SetCullingMask(0);
        }
        return;
    }
    engine::Handle<ActorSystem::GameObjectLayerSetting> setting =
        newGO.GetComponent<ActorSystem::GameObjectLayerSetting>();
    // An existing setting is reused with its recorded layers, so Revert still leads back to the
    // original ones after several calls. Init must run before the first Apply and does nothing if
    // DidWake has already run it.
    if (!setting) {
        setting = newGO.AddComponent<ActorSystem::GameObjectLayerSetting>();
        setting->Init();
    }
    setting->Apply(m_usingLayer);
    if (m_gui3DCamera) {
        m_gui3DCamera->SetCullingMask(SceneMap::SceneDefault::MaskOf(m_usingLayer));
    }
}

void CSGUI3DLayeredDisplayStand::Revert(engine::Node& newGO) {
    // Without a setting there are no recorded layers to return to.
    if (const engine::Handle<ActorSystem::GameObjectLayerSetting> setting =
            newGO.GetComponent<ActorSystem::GameObjectLayerSetting>()) {
        setting->Revert();
    }
}

}  // namespace CSGUI
