/*
 * Three components change material values over time: a mount that fades or dissolves in and out, a
 * wing that cycles through phases, and a part whose tint alpha pulses. All of them first collect
 * the materials they will change and then write to them from FrameStep. For a mount, MountAppear
 * fills the list and MountDisappear reuses it, so a disappearance needs an appearance before it.
 * For a wing, Init must come before Play, since the phase is NONE until then. The pulse needs no
 * call from outside.
 */
#include "actor/looks/mount_animation.h"

#include <algorithm>
#include <cmath>

#include "actor/anim/actor_anim_control.h"
#include "actor/anim/actor_animation_id.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"

namespace ActorSystem {

REGISTER_CLASS(MountAnimation, engine::Component);
REGISTER_CLASS(WingAnimation, engine::Component);
REGISTER_CLASS(AttachmentAlphaAnimation, engine::Component);

namespace {

using GameLogic::ShaderHelper;

constexpr const char* kFadeShader = "Custom/Character/CH_Fade";
constexpr const char* kReappearShader = "Custom/Character/CH_Reappear";
constexpr float kSecondsPerMillisecond = 0.001f;
using ActorAnimator::ActorAnimationID;

// Mixes linearly, alpha included, and does not clamp t; the callers keep it within 0 to 1. From
// alpha 0 to 0.8, t = 0.5 gives 0.4.
engine::Color Blend(engine::Color from, engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void MountAnimation::Describe(engine::Type<MountAnimation>& type) {
    type.Field("appearTime", &MountAnimation::appearTime)
        .Field("disappearTime", &MountAnimation::disappearTime)
        .Field("offsetPerValue", &MountAnimation::offsetPerValue)
        .Field("EdgeColor", &MountAnimation::EdgeColor)
        .Field("EdgeWidth", &MountAnimation::EdgeWidth);
}

// Only picks the shader; the materials get it in SetupMaterials. None keeps the earlier shader,
// and MountAppear turns that type away before using it.
void MountAnimation::SetAppearType(eAppearType appearType) {
    _appearType = appearType;
    if (appearType == eAppearType::Fade) {
        _thisShader = GameLogic::ShaderManager::Find(kFadeShader);
    } else if (appearType == eAppearType::Reappear) {
        _thisShader = GameLogic::ShaderManager::Find(kReappearShader);
    }
}

void MountAnimation::MountAppear(eAppearType apearType, Actor& mount, int /*mountId*/) {
    SetAppearType(apearType);
    const engine::Handle<AttachmentBehavior> part = GetComponent<AttachmentBehavior>();
    if (!part) {
        engine::LogWarning("cant't find commponet <AttachmentBehavior>");
        return;
    }
    if (_mountState == eMountState::APPEAR) {
        return;
    }
    // The root may still be detached from its parent and must go back before a new appearance.
    // With false the stored callback stays silent, because the disappearance was cut short.
    if (_mountState == eMountState::DISAPPEAR) {
        DissapearEnd(false);
    }
    if (_appearType == eAppearType::None || !SetupMaterials(*part)) {
        return;
    }
    _mount = &mount;
    _mountState = eMountState::APPEAR;
    now = 0;
}

bool MountAnimation::SetupMaterials(const AttachmentBehavior& part) {
    if (!_thisShader) {
        engine::LogError(_appearType == eAppearType::Fade ? "Not Exit Custom/Character/CH_Fade"
                                                          : "Not Exit Custom/Character/CH_Reappear");
        return false;
    }
    // Cleared before the check, so a part without renderers leaves no materials, and a later
    // MountDisappear calls back at once.
    _materials.clear();
    if (part.RendererArray.empty()) {
        return false;
    }
    for (const engine::Handle<engine::Renderer>& renderer : part.RendererArray) {
        if (!renderer) {
            continue;
        }
        const engine::Shared<engine::Material> material = renderer->OwnMaterial();
        // The shader goes in before the values meant for it. The 0 written below makes the model
        // start from nothing.
        material->SetShader(_thisShader);
        if (_appearType == eAppearType::Fade) {
            material->SetFloat(ShaderHelper::_Alpha, 0);
        } else {
            material->SetTexture(ShaderHelper::_NoiseTex, ShaderHelper::Texture2D_Reapper_Noise());
            material->SetColor(ShaderHelper::_EdgeColor, EdgeColor);
            material->SetFloat(ShaderHelper::_EdgeWidth, EdgeWidth);
            material->SetFloat(ShaderHelper::_DissolvePercent, 0);
        }
        _materials.push_back(material);
    }
    return true;
}

// Both shader values run the same way, 0 when gone and 1 when fully there, so callers need not
// know which effect is active.
void MountAnimation::WriteValue(float value) {
    const engine::PropertyId property =
        _appearType == eAppearType::Fade ? ShaderHelper::_Alpha : ShaderHelper::_DissolvePercent;
    for (const engine::Shared<engine::Material>& material : _materials) {
        material->SetFloat(property, value);
    }
}

// Three cases call back at once and leave the model alone: a disappearance already under way, the
// type None, and an empty material list. In the first, the callback stored earlier still waits for
// its own end. An appearance under way is cut short.
void MountAnimation::MountDisappear(DisappearEndCallback callBack) {
    bool started = _mountState != eMountState::DISAPPEAR;
    if (started && _mountState == eMountState::APPEAR) {
        now = 0;
        _mountState = eMountState::NONE;
    }
    started = started && _appearType != eAppearType::None && !_materials.empty();
    if (!started) {
        callBack.CallIfSet();
        return;
    }
    WriteValue(1);
    _mountState = eMountState::DISAPPEAR;
    now = 0;
    disappearEndCallBack = std::move(callBack);
    if (Actor* mount = _mount.Get()) {
        engine::Transform& root = *mount->GetModelRoot();
        // The local pose is read before the move to the grandparent, because KeepWorld rewrites it
        // and DissapearEnd needs the old values. One level up, the root no longer moves with
        // _mountParent, so the mount can run on by itself.
        localPos = root.LocalPosition();
        localQuatetion = root.LocalRotation();
        _mountParent = root.Parent();
        if (_mountParent) {
            root.SetParent(_mountParent->Parent(), engine::Placement::KeepWorld);
        }
        mount->SetAnimator(ActorAnimationID::eRun, false);
    }
}

// Ends the disappearance, whether it ran out or was interrupted. Writing back the saved position
// and rotation undoes the forward steps that FrameStep added.
void MountAnimation::DissapearEnd(bool isEndCall) {
    if (Actor* mount = _mount.Get()) {
        engine::Transform& root = *mount->GetModelRoot();
        if (_mountParent) {
            root.SetParent(_mountParent, engine::Placement::KeepLocal);
            root.SetLocalPosition(localPos);
            root.SetLocalRotation(localQuatetion);
        }
    }
    _mount = {};
    if (isEndCall) {
        // Emptied before the call, so it fires once, and a callback that stores a new one does not
        // lose it.
        const DisappearEndCallback callback = std::exchange(disappearEndCallBack, {});
        callback.CallIfSet();
    }
    now = 0;
    _mountState = eMountState::NONE;
}

void MountAnimation::SetEnable(bool value) {
    GetNode().SetActive(value);
}

void MountAnimation::FrameStep() {
    if (_materials.empty() || _mountState == eMountState::NONE) {
        return;
    }
    now += engine::Time::Delta();
    if (_mountState == eMountState::DISAPPEAR) {
        // When the time is up, DissapearEnd sets the state to NONE, so neither value below is
        // written in this step.
        if (now > disappearTime) {
            DissapearEnd(true);
        } else if (Actor* mount = _mount.Get()) {
            engine::Transform& root = *mount->GetModelRoot();
            // The step is per frame and not scaled by the frame time: 0.25 at 60 frames a second
            // makes 15 units a second.
            root.SetLocalPosition(root.LocalPosition() + root.Rotation() * engine::kForward * offsetPerValue);
        }
    }
    if (_mountState == eMountState::APPEAR && now > appearTime) {
        now = 0;
        _mountState = eMountState::NONE;
    }
    if (_mountState == eMountState::APPEAR) {
        WriteValue(appearTime > 0 ? now / appearTime : 1);
    } else if (_mountState == eMountState::DISAPPEAR) {
        // Runs the other way from the appearance: with disappearTime 2 and now 0.5 it writes 0.75.
        // The test avoids a division by zero.
        WriteValue(disappearTime > 0 ? 1 - now / disappearTime : 0);
    }
}

void MountAnimation::WillDestroy() {
    _mount = {};
    _mountParent = {};
    _thisShader = nullptr;
    _materials.clear();
}

void WingAnimation::Init(int appearTimeMs, int showTimeMs, int disappearTimeMs, int hideTimeMs) {
    materialInfos.clear();
    UpdateMaterialInfo(GetNode());
    animCtrl = GetNode().GetComponentInChildren<ActorAnimator::ActorAnimControl>();
    SetEnabled(false);
    isEnter = false;
    wingState = eWingState::APPEAR;
    appearTime = static_cast<float>(appearTimeMs) * kSecondsPerMillisecond;
    showTime = static_cast<float>(showTimeMs) * kSecondsPerMillisecond;
    disappearTime = static_cast<float>(disappearTimeMs) * kSecondsPerMillisecond;
    hideTime = static_cast<float>(hideTimeMs) * kSecondsPerMillisecond;
}

void WingAnimation::Play(bool loop) {
    SetEnabled(true);
    loopAnimation = loop;
}

// The colour a material has now counts as its fully shown one, so call this before a fade has
// changed it. _TintColor wins over _Color, and a material with neither is left out.
void WingAnimation::UpdateMaterialInfo(engine::Node& obj) {
    for (const engine::Handle<engine::Renderer>& renderer : obj.GetComponentsInChildren<engine::Renderer>()) {
        for (const engine::Shared<engine::Material>& material : renderer->OwnMaterials()) {
            if (!material) {
                continue;
            }
            engine::PropertyId property = ShaderHelper::_TintColor;
            if (!material->HasProperty(property)) {
                property = ShaderHelper::_Color;
                if (!material->HasProperty(property)) {
                    continue;
                }
            }
            const engine::Color color = material->GetColor(property);
            materialInfos.push_back({material, property, WithAlpha(color, 0), color});
        }
    }
}

void WingAnimation::DoWingIdle() {
    if (animCtrl) {
        animCtrl->SetAnimationState(ActorAnimationID::eWingIdle, true, 1, true);
    }
}

void WingAnimation::SwitchRenderers(bool on) {
    for (const engine::Handle<engine::Renderer>& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>()) {
        renderer->SetEnabled(on);
    }
}

void WingAnimation::FrameStep() {
    now += engine::Time::Delta();
    switch (wingState) {
        case eWingState::APPEAR:
            // The flag lets the enter animation start once per appearance; it is cleared on the
            // way to SHOW for the next round.
            if (!std::exchange(isEnter, true) && animCtrl) {
                animCtrl->SetAnimationState(ActorAnimationID::eWingEnter, true, 1, true);
            }
            // Without looping the wing does not leave this phase: t stays clamped at 1 and the
            // wing stays visible.
            if (now > appearTime && loopAnimation) {
                wingState = eWingState::SHOW;
                now = 0;
                isEnter = false;
            }
            break;
        case eWingState::SHOW:
            if (now > showTime) {
                wingState = eWingState::DISAPPEAR;
                now = 0;
            }
            break;
        case eWingState::DISAPPEAR:
            if (now > disappearTime) {
                wingState = eWingState::HIDE;
                now = 0;
                SwitchRenderers(false);
            }
            break;
        case eWingState::HIDE:
            if (now > hideTime) {
                wingState = eWingState::APPEAR;
                now = 0;
                // The phase is APPEAR again, so the code below writes the start colours, with
                // alpha 0, in this same step, and the renderers come back without a flash.
                SwitchRenderers(true);
            }
            break;
        case eWingState::NONE:
            return;
    }
    const bool appearing = wingState == eWingState::APPEAR;
    if (!appearing && wingState != eWingState::DISAPPEAR) {
        return;
    }
    const float length = appearing ? appearTime : disappearTime;
    const float t = length > 0 ? std::clamp(now / length, 0.0f, 1.0f) : 1.0f;
    for (const MaterialColorInfo& info : materialInfos) {
        info.material->SetColor(info.nameId, appearing ? Blend(info.startColor, info.endColor, t)
                                                       : Blend(info.endColor, info.startColor, t));
    }
}

void AttachmentAlphaAnimation::Describe(engine::Type<AttachmentAlphaAnimation>& type) {
    type.Field("Duration", &AttachmentAlphaAnimation::Duration);
}

void AttachmentAlphaAnimation::DidWake() {
    mAttachment = GetComponent<AttachmentBehavior>();
}

// Collected once, so renderers that join the array later do not pulse. The current colour is the
// start here, the reverse of the wing's order.
void AttachmentAlphaAnimation::DidStart() {
    if (!mAttachment) {
        return;
    }
    for (const engine::Handle<engine::Renderer>& renderer : mAttachment->RendererArray) {
        if (!renderer) {
            continue;
        }
        const engine::Shared<engine::Material> material = renderer->OwnMaterial();
        const engine::Color color = material->GetColor(ShaderHelper::_TintColor);
        mMaterialInfos.push_back({material, color, WithAlpha(color, 0)});
    }
}

void AttachmentAlphaAnimation::FrameStep() {
    if (mMaterialInfos.empty() || Duration <= 0) {
        return;
    }
    // Up to Duration and back down.
    const float phase = std::fmod(engine::Time::Now(), 2 * Duration);
    // With Duration 2, a time of 3 gives phase 3 and mLerp (4 - 3) / 2 = 0.5, on the way back. The
    // clock is the global one, so parts with equal Duration pulse together.
    mLerp = (phase <= Duration ? phase : 2 * Duration - phase) / Duration;
    for (const MaterialColorInfo& info : mMaterialInfos) {
        info.material->SetColor(ShaderHelper::_TintColor, Blend(info.startColor, info.endColor, mLerp));
    }
}

}  // namespace ActorSystem
