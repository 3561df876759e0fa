/*
 * Renders shadow casters from the sun's direction into a texture and has a projector lay it over
 * the receiving layer. SetShadowType builds or removes the rig, a child node that carries both the
 * camera and the projector, and tells the registered receivers. While shadows are on, LateStep
 * moves the rig with the followed focus and publishes the projection matrix to all shaders.
 * Receivers register themselves on waking and show their mesh only between EnableShadow and
 * DisableShadow.
 */
#include "graphics/shadows/shadow_mgr.h"

#include "engine/math/rotation.h"
#include "engine/render/effects/projector.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace GameLogic {
namespace {

using engine::Handle;
using engine::Shared;

// With the default distance of 30 the focus lies halfway through the camera's depth of 60, so
// casters on both sides of it are drawn.
constexpr float kCameraFar = 60;
constexpr float kProjectorFar = 30;

engine::PropertyId ShadowTexId() {
    static const engine::PropertyId id = "_ShadowTex";
    return id;
}

}  // namespace

REGISTER_CLASS(ShadowMgr, engine::Component);
REGISTER_CLASS(ShadowReceiver, engine::Component);

void ShadowMgr::Describe(engine::Type<ShadowMgr>& type) {
    type.Field("m_projectMat", &ShadowMgr::m_projectMat)
        .Field("m_castShadowShader", &ShadowMgr::m_castShadowShader)
        .Field("m_blurShader", &ShadowMgr::m_blurShader)
        .Field("mHardViewSize", &ShadowMgr::mHardViewSize)
        .Field("mHardViewTexSize", &ShadowMgr::mHardViewTexSize)
        .Field("mSoftViewSize", &ShadowMgr::mSoftViewSize)
        .Field("mSoftViewTexSize", &ShadowMgr::mSoftViewTexSize)
        .Field("distance", &ShadowMgr::distance, engine::Scripted())
        .Field("m_shadowSunDir", &ShadowMgr::m_shadowSunDir, engine::Scripted());
}

void ShadowMgr::DidWake() {
    SharedSingletonBehaviour::DidWake();
    // Scenes without their own get the application's.
    if (!m_projectMat) {
        m_projectMat = engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Shadow/Projector"));
    }
    if (!m_castShadowShader) {
        m_castShadowShader = engine::Shader::Find("Custom/Shadow/Caster");
    }
}

void ShadowMgr::SetShadowType(ProjectorShadowType type) {
    switch (type) {
        case ProjectorShadowType::eNone:
            DisableShadow();
            return;
        case ProjectorShadowType::eHard:
            EnableShadow(mHardViewSize, mHardViewTexSize,
                         SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_SHADOWCAST));
            break;
        case ProjectorShadowType::eSoft:
            // Besides its own view and texture size, the soft type also draws the 3D GUI layer as
            // casters; the hard type draws the shadow casting layer alone.
            EnableShadow(mSoftViewSize, mSoftViewTexSize,
                         SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_SHADOWCAST) |
                             SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_3DGUI));
            break;
        default:
            // A value outside the enum leaves the present shadows as they are.
            return;
    }
    EnableSoft(false);
}

void ShadowMgr::EnableSoft(bool /*soft*/) {
    // No shadow type blurs its shadow, so the blur stage is never built.
}

void ShadowMgr::EnableShadow(float projectSize, int rtSize, int cullMask) {
    SetEnabled(true);
    mEnableShadow = true;
    if (m_rt) {
        if (m_ShadowCamera) {
            // The old camera lets go of the texture before it is released, so it is never left
            // with a released target.
            m_ShadowCamera->SetTarget(nullptr);
        }
        m_rt->Release();
        m_rt = nullptr;
    }
    m_projectorSize = projectSize;
    m_rtSize = rtSize;
    m_rt = engine::MakeShared<engine::RenderTexture>(rtSize, rtSize, 0, engine::PixelFormat::Rgb565);
    m_rt->SetMipmaps(false);

    // The old rig goes before the new one is made, so two cameras and projectors never work side
    // by side. The new components start from their defaults, which is why everything is set again
    // below.
    engine::DestroyNow(m_go);
    m_go = engine::Node::Create("Shadow_Projector", GetNode());
    m_ShadowCamera = m_go->AddComponent<engine::Camera>();
    // Texels that no caster covers keep this white.
    m_ShadowCamera->SetBackground(engine::kWhite);
    m_ShadowCamera->SetClearMode(engine::ClearMode::Color);
    m_ShadowCamera->SetCullingMask(cullMask);
    m_ShadowCamera->SetOrthographic(true);
    m_ShadowCamera->SetOrthographicSize(m_projectorSize);
    m_ShadowCamera->SetFarClip(kCameraFar);
    m_ShadowCamera->SetTarget(m_rt);
    m_ShadowCamera->SetReplacementShader(m_castShadowShader);

    m_projectMat->SetTexture(ShadowTexId(), m_rt);
    m_projector = m_go->AddComponent<engine::Projector>();
    m_projector->SetMaterial(m_projectMat);
    m_projector->GetLens().orthographic = true;
    m_projector->GetLens().orthographic_size = m_projectorSize;
    m_projector->GetLens().far_clip = kProjectorFar;
    // The projector takes the layers to leave out, so the mask is inverted: every layer except the
    // receiving one is ignored.
    m_projector->SetIgnoredLayers(
        ~SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_SHADOWRECEIVE));

    // The loop runs over a copy of the map, so a receiver that is added or removed during the
    // calls cannot invalidate the iteration. Handles whose receiver has gone are skipped.
    for (const auto& [key, receiver] : std::map(mShadowReceivers)) {
        if (receiver) {
            receiver->EnableShadow(m_rt, m_projector);
        }
    }
}

void ShadowMgr::DisableShadow() {
    SetEnabled(false);
    mEnableShadow = false;
    if (m_ShadowCamera) {
        m_ShadowCamera->SetTarget(nullptr);
    }
    m_rt = nullptr;
    m_ShadowCamera = nullptr;
    m_projector = nullptr;
    engine::Destroy(m_go);
    m_go = nullptr;
    for (const auto& [key, receiver] : std::map(mShadowReceivers)) {
        if (receiver) {
            receiver->DisableShadow();
        }
    }
}

int ShadowMgr::AddReceiver(ShadowReceiver& receiver) {
    // Keys count up from 0 and are not reused, so an old key cannot reach a receiver that
    // registered later.
    const int key = mShadowReceiverIndex++;
    mShadowReceivers[key] = receiver;
    if (Enabled() && m_rt) {
        receiver.EnableShadow(m_rt, m_projector);
    }
    return key;
}

void ShadowMgr::RemoveReceiver(int index) {
    const auto found = mShadowReceivers.find(index);
    if (found == mShadowReceivers.end()) {
        return;
    }
    // The handle is copied out first, because erasing the entry destroys the one in the map.
    const Handle<ShadowReceiver> receiver = found->second;
    mShadowReceivers.erase(found);
    if (receiver) {
        receiver->DisableShadow();
    }
}

void ShadowMgr::LateStep() {
    if (!mEnableShadow) {
        // The component turns itself off when it has no shadows to follow; EnableShadow turns it
        // on again.
        SetEnabled(false);
        return;
    }
    if (mTarget) {
        if (const std::optional<engine::Vector3> focus = mTarget()) {
            PlaceAround(*focus);
        }
    }
}

void ShadowMgr::PlaceAround(engine::Vector3 focus) {
    if (!m_go) {
        return;
    }
    const engine::Vector3 sun = engine::FromEuler(m_shadowSunDir) * engine::kForward;
    // The rig steps back against the light and looks along it: with a sun direction of (0, -1, 0)
    // and a distance of 30 it stands 30 above the focus and looks straight down.
    m_go->GetTransform().SetPosition(focus - sun * distance);
    m_go->GetTransform().SetRotation(engine::LookRotation(sun));
    // Published after the move, since the matrix depends on where the projector now stands.
    engine::Shader::Globals().SetMatrix(engine::Projector::kMatrixName, uvProjectionMatrix());
}

engine::Matrix4 ShadowMgr::uvProjectionMatrix() const {
    // The identity matrix stands in while there is no projector.
    return m_projector ? m_projector->WorldToTexture() : engine::Matrix4(1);
}

void ShadowReceiver::DidWake() {
    mMeshRenderer = GetComponent<engine::MeshRenderer>();
    if (mMeshRenderer) {
        // The mesh is hidden before registering. AddReceiver may show it at once when shadows are
        // already on, and the opposite order would hide it again.
        mMeshRenderer->SetEnabled(false);
    }
    if (const Handle<ShadowMgr> manager = ShadowMgr::Instance()) {
        mIndex = manager->AddReceiver(*this);
    }
}

void ShadowReceiver::WillDestroy() {
    // Only a registered receiver may remove a key: 0 may be somebody else's.
    if (const Handle<ShadowMgr> manager = ShadowMgr::Instance(); manager && mIndex >= 0) {
        manager->RemoveReceiver(mIndex);
    }
    mIndex = -1;
}

void ShadowReceiver::EnableShadow(const Shared<engine::RenderTexture>& tr,
                                  Handle<engine::Projector> projector) {
    mEnable = true;
    mProjector = projector;
    if (mMeshRenderer) {
        mMeshRenderer->SetEnabled(true);
        // The texture goes to this renderer's own material, so other meshes are not affected.
        mMeshRenderer->OwnMaterial()->SetTexture(ShadowTexId(), tr);
    }
}

void ShadowReceiver::DisableShadow() {
    mEnable = false;
    mProjector = nullptr;
    if (mMeshRenderer) {
        mMeshRenderer->SetEnabled(false);
        mMeshRenderer->OwnMaterial()->SetTexture(ShadowTexId(), nullptr);
    }
}

}  // namespace GameLogic
