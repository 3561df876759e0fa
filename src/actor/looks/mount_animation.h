#pragma once

#include <vector>

#include "actor/model/actor.h"
#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Fades or dissolves a mount's model in when its rider mounts, and out, while the mount runs on, when the
/// rider dismounts. It only changes the part's materials and the mount's model root.
class MountAnimation : public engine::Component {
public:
    enum class eMountState { NONE = 0, APPEAR = 1, DISAPPEAR = 2 };
    enum class eAppearType { None = 0, Reappear = 1, Fade = 2 };
    using DisappearEndCallback = engine::Delegate<void()>;

    static void Describe(engine::Type<MountAnimation>& type);

    void MountAppear(eAppearType apearType, Actor& mount, int mountId);
    /// The callback comes when the mount has gone, or at once when it cannot fade out.
    void MountDisappear(DisappearEndCallback callBack);
    /// Puts the mount's model root back; the stored callback comes only with `isEndCall`.
    void DissapearEnd(bool isEndCall);
    void SetAppearType(eAppearType appearType);
    void SetDisappearEndCallBack(DisappearEndCallback callBack) {
        disappearEndCallBack = std::move(callBack);
    }
    /// The node's own active state.
    void SetEnable(bool value);
    eMountState State() const { return _mountState; }

    float appearTime = 1;
    float disappearTime = 1;
    /// Forward, a frame of the disappearance.
    float offsetPerValue = 0.25f;
    engine::Color EdgeColor{1, 1, 1, 1};
    float EdgeWidth = 0.2f;

private:
    void FrameStep() override;
    void WillDestroy() override;
    bool SetupMaterials(const AttachmentBehavior& part);
    void WriteValue(float value);

    float now = 0;
    engine::Vector3 localPos;
    engine::Quaternion localQuatetion{1, 0, 0, 0};
    engine::Handle<Actor> _mount;
    engine::Handle<engine::Transform> _mountParent;
    eMountState _mountState = eMountState::NONE;
    eAppearType _appearType = eAppearType::None;
    DisappearEndCallback disappearEndCallBack;
    engine::Shared<engine::Shader> _thisShader;
    std::vector<engine::Shared<engine::Material>> _materials;
};

/// Takes a wing through four timed phases: it fades in playing its enter animation, shows, fades out and
/// hides, and again while it loops.
class WingAnimation : public engine::Component {
public:
    enum class eWingState { NONE = 0, APPEAR = 1, SHOW = 2, DISAPPEAR = 3, HIDE = 4 };

    struct MaterialColorInfo {
        engine::Shared<engine::Material> material;
        engine::PropertyId nameId;
        engine::Color startColor;
        engine::Color endColor;
    };

    /// Phase lengths in milliseconds. It starts disabled, in the appear phase.
    void Init(int appearTimeMs, int showTimeMs, int disappearTimeMs, int hideTimeMs);
    void Play(bool loop);
    /// Adds what the materials under `obj` show, to fade it with the rest.
    void UpdateMaterialInfo(engine::Node& obj);
    void SetEnable(bool value) { SetEnabled(value); }
    void DoWingIdle();
    eWingState State() const { return wingState; }

private:
    void FrameStep() override;
    void SwitchRenderers(bool on);

    float showTime = 0;
    float hideTime = 0;
    float appearTime = 0;
    float disappearTime = 0;
    std::vector<MaterialColorInfo> materialInfos;
    float now = 0;
    eWingState wingState = eWingState::NONE;
    engine::Handle<ActorAnimator::ActorAnimControl> animCtrl;
    bool isEnter = false;
    bool loopAnimation = false;
};

/// Pulses the alpha of a part's tint for as long as it lives: to nothing in `Duration` seconds and back.
class AttachmentAlphaAnimation : public engine::Component {
public:
    struct MaterialColorInfo {
        engine::Shared<engine::Material> material;
        engine::Color startColor;
        engine::Color endColor;
    };

    static void Describe(engine::Type<AttachmentAlphaAnimation>& type);

    float Duration = 1;

private:
    void DidWake() override;
    void DidStart() override;
    void FrameStep() override;

    engine::Handle<AttachmentBehavior> mAttachment;
    std::vector<MaterialColorInfo> mMaterialInfos;
    float mLerp = 0;
};

}  // namespace ActorSystem
