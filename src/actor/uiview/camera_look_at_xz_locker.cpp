/*
 * Holds two small components: one copies the map camera's yaw to its node in each late step, the
 * other remembers the layers of the renderers below its node so that Apply can move them and
 * Revert can put them back.
 */
#include "actor/uiview/camera_look_at_xz_locker.h"

#include "core/loop/game_frame.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(CameraLookAtXZLocker, engine::Component);
REGISTER_CLASS(GameObjectLayerSetting, engine::Component);

void CameraLookAtXZLocker::Describe(engine::Type<CameraLookAtXZLocker>& type) {
    type.Field("AngleOffset", &CameraLookAtXZLocker::AngleOffset);
}

void CameraLookAtXZLocker::LateStep() {
    if (!GameCore::GameFrame::hasMapCamera()) {
        return;
    }
    mCamera = GameCore::GameFrame::mainMapCamera();
    if (!mCamera) {
        return;
    }
    const float yaw = mCamera->GetTransform().EulerAngles().y;
    // Pitch and roll are set to zero, so the node stays upright. A camera yaw of 90 with an
    // AngleOffset of 45 gives 135.
    GetTransform().SetEulerAngles({0, yaw + AngleOffset, 0});
}

void GameObjectLayerSetting::Init() {
    // Recording again after Apply would store the applied layer as the original one, and Revert
    // would lose its way back.
    if (m_hasInit) {
        return;
    }
    m_hasInit = true;
    // Particle systems are renderers, so they are among these.
    for (const engine::Handle<engine::Renderer>& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        m_renderers.push_back(renderer);
        // Both lists grow together: Revert pairs them by index, so neither may be changed alone.
        m_rendererLayer.push_back(renderer->GetNode().Layer());
    }
}

void GameObjectLayerSetting::Apply(int layer) {
    for (const engine::Handle<engine::Renderer>& renderer : m_renderers) {
        // Renderers destroyed since Init are skipped.
        if (renderer) {
            renderer->GetNode().SetLayer(layer);
        }
    }
}

void GameObjectLayerSetting::Revert() {
    for (std::size_t i = 0; i < m_renderers.size(); ++i) {
        if (m_renderers[i]) {
            m_renderers[i]->GetNode().SetLayer(m_rendererLayer[i]);
        }
    }
}

}  // namespace ActorSystem
