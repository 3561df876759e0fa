/*
 * Moves material properties of scene objects to a changed look while a ray hits them, and back
 * once it no longer does. The detector casts the ray at an interval, compares the blockers hit
 * with those it already holds, and calls Change on new ones and Restore on lost ones. Each blocker
 * then runs its own transition in FrameStep: DOPrepare fixes the start and end values, DOChange
 * blends them frame by frame, and DODefault closes a restore. A static event tells detectors when
 * a blocker is destroyed, so that they drop their handle to it.
 */
#include "camera/vision/vision_blocker.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

using engine::Handle;

REGISTER_CLASS(VisionBlocker, engine::Component);
REGISTER_CLASS(VisionBlockerDetector, engine::Component);

void RendererRuntimeProperty::DOIntialize() {
    m_nameHash = m_nameHashString;
    // The shared material has to be kept before PrepareMaterial puts another shader on the
    // renderer's own one, because DODefault hands it back to the renderer.
    if (m_shader && m_renderer) {
        m_defaultMaterial = m_renderer->SharedMaterial();
    }
}

void RendererRuntimeProperty::DODefault() {
    if (m_renderer) {
        m_renderer->SetEnabled(true);
    }
}

void RendererRuntimeProperty::DOPrepare(bool /*change*/) {
    if (m_renderer) {
        m_renderer->SetEnabled(false);
    }
}

// Callers test m_renderer first. Both transition directions come through here, so the shader and
// keyword are also set at the start of a restore and stay until DODefault.
engine::Material& RendererRuntimeProperty::PrepareMaterial() {
    engine::Material& material = *engine::Require(m_renderer).OwnMaterial();
    if (m_shader) {
        material.SetShader(m_shader);
    }
    if (!m_keyword.empty()) {
        material.Keywords().Set(m_keyword, true);
    }
    return material;
}

void RendererRuntimeFloat::Describe(engine::Type<RendererRuntimeFloat>& type) {
    DescribeCommon(type);
    type.Field("m_nameHashFloat", &RendererRuntimeFloat::m_nameHashFloat)
        .Field("m_nameHashDefaultSrcFloat", &RendererRuntimeFloat::m_nameHashDefaultSrcFloat);
}

// Looks the property up by its string and not by m_nameHash, so it does not depend on DOIntialize
// having run.
void RendererRuntimeFloat::GetDefaultNameHashValue() {
    if (m_renderer && m_renderer->SharedMaterial()) {
        m_nameHashDefaultSrcFloat = m_renderer->SharedMaterial()->GetFloat(m_nameHashString);
    }
}

void RendererRuntimeFloat::DOPrepare(bool change) {
    if (!m_renderer) {
        return;
    }
    engine::Material& material = PrepareMaterial();
    // With the source Material the blend starts from the value the material has now, so an
    // interrupted transition goes on without a jump: default 1, changed 0.2, restored at 0.6 runs
    // from 0.6 to 1. With Input it starts from the default, so a restore has equal ends and shows
    // 1 from its first step.
    m_nameHashSrcFloat =
        m_valueSource == eValueSource::Input ? m_nameHashDefaultSrcFloat : material.GetFloat(m_nameHash);
    m_nameHashDstFloat = change ? m_nameHashFloat : m_nameHashDefaultSrcFloat;
}

void RendererRuntimeFloat::DOChange(float t) {
    if (m_renderer) {
        m_renderer->OwnMaterial()->SetFloat(m_nameHash,
                                            engine::Lerp(m_nameHashSrcFloat, m_nameHashDstFloat, t));
    }
}

// Undoes the change in one of three ways. A replaced shader goes away with the whole own material,
// a plain property is written back, and with a keyword only the keyword is switched off, as the
// last blend step has already brought the value to its default.
void RendererRuntimeFloat::DODefault() {
    if (!m_renderer) {
        return;
    }
    if (m_shader) {
        m_renderer->SetSharedMaterial(m_defaultMaterial);
    } else if (m_keyword.empty()) {
        m_renderer->OwnMaterial()->SetFloat(m_nameHash, m_nameHashDefaultSrcFloat);
    } else {
        m_renderer->OwnMaterial()->Keywords().Set(m_keyword, false);
    }
}

void RendererRuntimeColor::Describe(engine::Type<RendererRuntimeColor>& type) {
    DescribeCommon(type);
    type.Field("m_nameHashColor", &RendererRuntimeColor::m_nameHashColor)
        .Field("m_nameHashDefaultSrcColor", &RendererRuntimeColor::m_nameHashDefaultSrcColor);
}

void RendererRuntimeColor::GetDefaultNameHashValue() {
    if (m_renderer && m_renderer->SharedMaterial()) {
        m_nameHashDefaultSrcColor = m_renderer->SharedMaterial()->GetColor(m_nameHashString);
    }
}

void RendererRuntimeColor::DOPrepare(bool change) {
    if (!m_renderer) {
        return;
    }
    engine::Material& material = PrepareMaterial();
    // Start and end are chosen as in the float kind: the current colour or the default first, then
    // the changed colour or the default.
    m_nameHashSrcColor =
        m_valueSource == eValueSource::Input ? m_nameHashDefaultSrcColor : material.GetColor(m_nameHash);
    m_nameHashDstColor = change ? m_nameHashColor : m_nameHashDefaultSrcColor;
}

void RendererRuntimeColor::DOChange(float t) {
    if (m_renderer) {
        m_renderer->OwnMaterial()->SetColor(m_nameHash,
                                            engine::Lerp(m_nameHashSrcColor, m_nameHashDstColor, t));
    }
}

void RendererRuntimeColor::DODefault() {
    if (!m_renderer) {
        return;
    }
    if (m_shader) {
        m_renderer->SetSharedMaterial(m_defaultMaterial);
    } else if (m_keyword.empty()) {
        m_renderer->OwnMaterial()->SetColor(m_nameHash, m_nameHashDefaultSrcColor);
    } else {
        m_renderer->OwnMaterial()->Keywords().Set(m_keyword, false);
    }
}

void VisionBlocker::Describe(engine::Type<VisionBlocker>& type) {
    type.Field("m_duration", &VisionBlocker::m_duration)
        .Field("m_rendererRuntimePropertyFloat", &VisionBlocker::m_rendererRuntimePropertyFloat)
        .Field("m_rendererRuntimePropertyColor", &VisionBlocker::m_rendererRuntimePropertyColor)
        .Method("Change", &VisionBlocker::Change)
        .Method("Restore", &VisionBlocker::Restore);
}

engine::Event<VisionBlocker&>& VisionBlocker::sOnDestroyVisionBlocker() {
    return engine::Immortal<engine::Event<VisionBlocker&>>();
}

// The list holds pointers into the two property vectors, so that both kinds run through one loop.
// Adding or removing elements in those vectors afterwards can leave the pointers dangling until
// this is called again.
void VisionBlocker::Intialize() {
    m_rendererRuntimeProperty.clear();
    for (RendererRuntimeFloat& property : m_rendererRuntimePropertyFloat) {
        m_rendererRuntimeProperty.push_back(&property);
    }
    for (RendererRuntimeColor& property : m_rendererRuntimePropertyColor) {
        m_rendererRuntimeProperty.push_back(&property);
    }
    for (RendererRuntimeProperty* property : m_rendererRuntimeProperty) {
        property->DOIntialize();
    }
}

void VisionBlocker::Start(eState state) {
    // A repeated call during the same transition must not set the clock back. A finished
    // transition has left the state at None, so it can be started again.
    if (m_state == state) {
        return;
    }
    m_timePass = 0;
    m_state = state;
    // FrameStep disables the component when it has nothing to do, so each new transition has to
    // enable it again.
    SetEnabled(true);
    for (RendererRuntimeProperty* property : m_rendererRuntimeProperty) {
        property->DOPrepare(state == eState::Change);
    }
}

void VisionBlocker::Change() {
    Start(eState::Change);
}

void VisionBlocker::Restore() {
    Start(eState::Restore);
}

void VisionBlocker::FrameStep() {
    if (m_state == eState::None) {
        SetEnabled(false);
        return;
    }
    // The time is tested before the frame is added, so the last blend step gets a progress above
    // 1, which clamps to the exact end value. With a duration of 0.5 and frames of 0.2, progress
    // is 0.4, 0.8 and 1.2, and the fourth frame finishes.
    if (m_timePass <= m_duration) {
        m_timePass += engine::Time::Delta();
        // A transition of no length is complete at once, and is never divided by.
        const float progress = m_duration > 0 ? m_timePass / m_duration : 1;
        for (RendererRuntimeProperty* property : m_rendererRuntimeProperty) {
            property->DOChange(progress);
        }
        return;
    }
    // Only a restore ends in DODefault; a finished change keeps its shader, keyword and value
    // until Restore is called.
    if (m_state == eState::Restore) {
        for (RendererRuntimeProperty* property : m_rendererRuntimeProperty) {
            property->DODefault();
        }
    }
    m_state = eState::None;
    SetEnabled(false);
}

void VisionBlocker::WillDestroy() {
    sOnDestroyVisionBlocker().Raise(*this);
}

void VisionBlockerDetector::Describe(engine::Type<VisionBlockerDetector>& type) {
    type.Field("m_interval", &VisionBlockerDetector::m_interval)
        .Field("m_target", &VisionBlockerDetector::m_target)
        .Field("m_raycastLayerName", &VisionBlockerDetector::m_raycastLayerName);
}

void VisionBlockerDetector::DidWake() {
    for (const std::string& name : m_raycastLayerName) {
        // An unknown name adds no layer.
        if (const int layer = engine::Layers::Find(name); layer >= 0) {
            // Each layer found sets its own bit: layers 5 and 8 give 32 + 256 = 288.
            m_raycastLayer |= 1 << layer;
        }
    }
    VisionBlocker::sOnDestroyVisionBlocker().Add({this, &VisionBlockerDetector::OnDestoryVisionBlocker});
}

void VisionBlockerDetector::WillDestroy() {
    VisionBlocker::sOnDestroyVisionBlocker().Remove({this, &VisionBlockerDetector::OnDestoryVisionBlocker});
}

void VisionBlockerDetector::OnDestoryVisionBlocker(VisionBlocker& what) {
    std::erase(m_hitted, Handle<VisionBlocker>(&what));
}

void VisionBlockerDetector::FrameStep() {
    m_timepassed += engine::Time::Delta();
    // Without a target the time keeps adding up, so the first frame that has one casts at once if
    // the interval has passed.
    if (!(m_timepassed > m_interval) || !m_target) {
        return;
    }
    m_update_hitted.clear();
    // The excess over the interval is dropped: frames of 0.2 with an interval of 0.5 give a cast
    // every 0.6.
    m_timepassed = 0;
    const engine::Ray ray{m_target->Position(), m_target->Forward()};
    // The hits are copied first: changing a blocker can reach code that moves colliders.
    const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, kReach, m_raycastLayer);
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) {
            continue;
        }
        const Handle<VisionBlocker> blocker = hit.collider->GetNode().GetComponentInParents<VisionBlocker>();
        if (!blocker) {
            continue;
        }
        m_update_hitted.push_back(blocker);
        // Several colliders can lead to the same blocker. It may then stand twice in
        // m_update_hitted, but it enters m_hitted and is changed only once.
        if (std::ranges::find(m_hitted, blocker) == m_hitted.end()) {
            m_hitted.push_back(blocker);
            blocker->Change();
        }
    }
    // Runs from the back, so that erasing an entry does not shift those still to be looked at.
    for (std::size_t i = m_hitted.size(); i-- > 0;) {
        // OnDestoryVisionBlocker also erases from m_hitted, so the list can be shorter than the
        // index if a Restore led to blockers being destroyed.
        if (i >= m_hitted.size()) {
            continue;
        }
        const Handle<VisionBlocker> blocker = m_hitted[i];
        if (std::ranges::find(m_update_hitted, blocker) == m_update_hitted.end()) {
            // The entry goes before Restore is called, and the handle is a copy, so nothing here
            // refers to the list while other code may change it.
            m_hitted.erase(m_hitted.begin() + static_cast<std::ptrdiff_t>(i));
            if (blocker) {
                blocker->Restore();
            }
        }
    }
}

}  // namespace GameLogic
