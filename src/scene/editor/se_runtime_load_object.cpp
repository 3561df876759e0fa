/*
 * Switches map objects on and off at runtime, in ways that differ by kind. A map object toggles
 * either its whole node or just its renderers and, if asked, its animators. A particle object
 * toggles its node and also tells its effect controller to wake or sleep. Both remember the last
 * requested state in m_isObjectActive and skip repeated requests.
 */
#include "scene/editor/se_runtime_load_object.h"

#include "engine/anim/animator.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace SceneEditor {

void SERuntimeLoadObject::DestroyObj() {
    engine::Destroy(engine::Handle<engine::Node>(&GetNode()));
}

void SERuntimeMapObject::Describe(engine::Type<SERuntimeMapObject>& type) {
    type.Field("m_useSetActive", &SERuntimeMapObject::m_useSetActive)
        .Field("m_withAnimator", &SERuntimeMapObject::m_withAnimator);
}

void SERuntimeMapObject::SetObjActive(bool active) {
    if (active == m_isObjectActive) {
        return;
    }
    m_isObjectActive = active;
    // Hiding the node covers everything below it, so renderers and animators keep their own flags.
    if (m_useSetActive) {
        GetNode().SetActive(active);
        return;
    }
    // Gathered on the first switch only, inactive children included; a renderer added later is not
    // switched, and one destroyed since is skipped by the handle test.
    if (!m_renderers_gathered) {
        m_rendererArray = GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
        m_renderers_gathered = true;
    }
    for (const engine::Handle<engine::Renderer>& renderer : m_rendererArray) {
        if (renderer) {
            renderer->SetEnabled(active);
        }
    }
    if (m_withAnimator) {
        // Unlike the renderers, the animators are looked up on every switch.
        m_animatorArray = GetNode().GetComponentsInChildren<engine::Animator>(engine::Inactive::Include);
        for (const engine::Handle<engine::Animator>& animator : m_animatorArray) {
            animator->SetEnabled(active);
        }
    }
}

void SERuntimeParticleSystem::SetObjActive(bool active) {
    // The first call looks up the controller and always goes on, even if the requested state
    // equals the remembered one, so that node and effect are brought in line once.
    if (!m_fetchParticleSystemController) {
        m_fetchParticleSystemController = true;
        m_particleSystemController = GetComponent<ISleepingEffect>();
    } else if (active == m_isObjectActive) {
        return;
    }
    m_isObjectActive = active;
    // The node is shown before Wakeup, so the controller is woken on an active node.
    GetNode().SetActive(active);
    const engine::Handle<ISleepingEffect> controller = m_particleSystemController;
    if (!controller) {
        return;
    }
    if (active) {
        controller->Wakeup(false);
    } else {
        // Its sleep ends by hiding the node again, should anything have shown it meanwhile.
        controller->SetSleepCallback({this, &SERuntimeParticleSystem::SetEnableCall});
        controller->Sleep();
    }
}

void SERuntimeParticleSystem::SetEnableCall() {
    // Changes the node alone; m_isObjectActive was already set to false by the call that began the
    // sleep.
    GetNode().SetActive(false);
}

bool SERuntimeParticleSystem::IsObjActive() {
    // Asks the node and not m_isObjectActive, so a change made by other code shows up here, though
    // SetObjActive does not compare against it.
    return GetNode().ActiveSelf();
}

REGISTER_CLASS(SERuntimeLoadObject, Loaders::AssetRefHolderMono);
REGISTER_CLASS(SERuntimeMapObject, SERuntimeLoadObject);
REGISTER_CLASS(SERuntimeParticleSystem, SERuntimeLoadObject);

}  // namespace SceneEditor
