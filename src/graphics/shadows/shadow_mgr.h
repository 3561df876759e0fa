#pragma once

#include <map>
#include <optional>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/render_texture.h"

namespace engine {
class Camera;
class MeshRenderer;
class Projector;
class Transform;
}  // namespace engine

namespace GameLogic {

enum class ProjectorShadowType { eNone, eHard, eSoft };

class ShadowReceiver;

/// Real-time shadows around the followed creature: an orthographic camera draws the casters into a small
/// texture, and a projector lays that texture over the receiving layer.
class ShadowMgr final : public GameCore::SharedSingletonBehaviour<ShadowMgr> {
public:
    static void Describe(engine::Type<ShadowMgr>& type);

    /// Each enabling type rebuilds the texture and the rig, even when it is the type already applied.
    void SetShadowType(ProjectorShadowType type);
    /// Where the followed creature's focus is, or none once it has gone.
    using FocusOf = engine::Delegate<std::optional<engine::Vector3>()>;
    /// Late in each frame the rig is placed around the target's focus; none leaves the rig where it is.
    void SetFollowTarget(FocusOf target) { mTarget = std::move(target); }
    /// Gives the receiver's key. With shadows on it is shown at once.
    int AddReceiver(ShadowReceiver& receiver);
    /// An unknown key does nothing.
    void RemoveReceiver(int index);

    /// From world positions to shadow texture coordinates; z runs from 0 on the near plane to 1 on the far.
    engine::Matrix4 uvProjectionMatrix() const;
    /// Puts the rig `distance` back along the sun from the focus, and publishes the matrix.
    void PlaceAround(engine::Vector3 focus);

    bool IsShadowEnabled() const { return mEnableShadow; }
    const engine::Shared<engine::RenderTexture>& ShadowTexture() const { return m_rt; }
    engine::Handle<engine::Camera> ShadowCamera() const { return m_ShadowCamera; }
    float ProjectorSize() const { return m_projectorSize; }

    engine::Vector3 m_shadowSunDir{1, 1, -1};
    float distance = 30;

private:
    FocusOf mTarget;
    void DidWake() override;
    void LateStep() override;

    void EnableShadow(float projectSize, int rtSize, int cullMask);
    void DisableShadow();
    void EnableSoft(bool soft);

    engine::Handle<engine::Node> m_go;
    engine::Handle<engine::Camera> m_ShadowCamera;
    engine::Shared<engine::RenderTexture> m_rt;
    engine::Handle<engine::Projector> m_projector;
    int m_rtSize = 256;
    float m_projectorSize = 10;
    engine::Shared<engine::Material> m_projectMat;
    engine::Shared<engine::Shader> m_castShadowShader;
    engine::Shared<engine::Shader> m_blurShader;
    float mHardViewSize = 7;
    int mHardViewTexSize = 512;
    float mSoftViewSize = 10;
    int mSoftViewTexSize = 1024;
    std::map<int, engine::Handle<ShadowReceiver>> mShadowReceivers;
    int mShadowReceiverIndex = 0;
    bool mEnableShadow = false;
};

/// A mesh, such as a ground disc, that is shown only while shadows are on, with the shadow texture.
class ShadowReceiver final : public engine::Component {
public:
    void EnableShadow(const engine::Shared<engine::RenderTexture>& tr,
                      engine::Handle<engine::Projector> projector);
    void DisableShadow();
    bool IsShadowEnabled() const { return mEnable; }

private:
    void DidWake() override;
    void WillDestroy() override;

    engine::Handle<engine::MeshRenderer> mMeshRenderer;
    engine::Handle<engine::Projector> mProjector;
    bool mEnable = false;
    /// Below 0 while not registered.
    int mIndex = -1;
};

}  // namespace GameLogic
