/*
 * Tracks one shown ground effect at a time and swaps it when the ground index under the player
 * changes. Poll pauses the effect of the old ground and asks CreateEffect for the new one, which
 * reuses the entry in effectObjList while that effect lives. A paused effect waits in
 * tempEffectObj until the m_delayHide routine calls DelayHideEffect. There is one such slot, so
 * pausing a second effect ends the first wait early.
 */
#include "effects/mapevents/ground_camera_effect_control.h"

#include "core/loop/game_frame.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "effects/particles/particle_system_controller.h"
#include "engine/math/rotation.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameEffects {
namespace {

/// Seconds that a paused effect's particles have to fade before it is hidden.
constexpr float kHideDelay = 1;

engine::Routine HideAfter(engine::Handle<MapEvent_Ground_CameraEffectControler> control) {
    co_await engine::Seconds(kHideDelay);
    control->DelayHideEffect();
}

}  // namespace

REGISTER_CLASS(MapEvent_Ground_CameraEffectControler, MapEventControlerBase);

void MapEvent_Ground_CameraEffectControler::DidWake() {
    MapEventControlerBase::DidWake();
    // No ground index is -1, so the first poll counts as a change even on ground 0.
    oldEventID = -1;
    oldEffectObject = {};
}

bool MapEvent_Ground_CameraEffectControler::IsEffectVaild(int _id) const {
    const SceneMap::Ground_CameraEffectConfig* row = effectList.At(_id);
    return row && row->effectID > 0;
}

void MapEvent_Ground_CameraEffectControler::ResetEffectConfig() {
    // The pending hide must stop here: it would otherwise fire later and hide whatever effect then
    // sits in tempEffectObj.
    m_delayHide.Stop();
    for (const auto& [index, effect] : effectObjList) {
        if (const auto alive = effect.Object()) {
            alive->DestroyEffect();
        }
    }
    effectObjList.clear();
    oldEffectObject = {};
    tempEffectObj = {};
    // The same index means another effect on the new map, so the next poll has to see a change
    // even if the player stands on index 2 before and after.
    oldEventID = -1;
    effectList.Drop();
    effectList.Take();
}

bool MapEvent_Ground_CameraEffectControler::IsEffectObjVaild(int _id) const {
    return static_cast<bool>(GetEffectObj(_id));
}

engine::Handle<EffectObjectBase> MapEvent_Ground_CameraEffectControler::GetEffectObj(int _id) const {
    const auto found = effectObjList.find(_id);
    return found == effectObjList.end() ? nullptr : found->second.Object();
}

void MapEvent_Ground_CameraEffectControler::Poll() {
    if (!effectList.Rows()) {
        effectList.Take();
    }
    if (!cameraParent) {
        if (const auto camera = GameCore::GameFrame::mainMapCamera()) {
            if (const auto blur = camera->GetNode().GetComponent<engine::RadialBlur>()) {
                cameraParent = blur->GetTransform();
            }
        }
    }
    // Returning before oldEventID is written keeps a ground change pending until the player and
    // the camera are both there.
    if (!IsPlayerVaild() || !cameraParent) {
        return;
    }
    const int index = EventIndex(GroundEventType::CameraEffect);
    if (index != oldEventID) {
        if (const auto shown = oldEffectObject.Object()) {
            PauseEffect(shown);
        }
        Show(index != 0 ? CreateEffect(index) : nullptr);
    } else if (index != 0 && !oldEffectObject.Object()) {
        Show(CreateEffect(index));
    }
    oldEventID = index;
}

void MapEvent_Ground_CameraEffectControler::Show(engine::Handle<EffectObjectBase> effect) {
    oldEffectObject = effect ? effect->ThisWeakPtr() : EffectPtr();
}

engine::Handle<EffectObjectBase> MapEvent_Ground_CameraEffectControler::CreateEffect(int eventId) {
    if (!IsEffectVaild(eventId)) {
        return nullptr;
    }
    // Going from ground 1 to 0 and back within the second finds effect 1 still in tempEffectObj.
    // On the way 1, 2, 1 the slot holds effect 2 by then: PauseEffect has already hidden effect 1,
    // and ResumeEffect switches it on again while the wait of effect 2 goes on.
    if (const auto kept = GetEffectObj(eventId)) {
        // Back within the second of its fade: the hide that waits for it would take it off again.
        if (tempEffectObj.Object() == kept) {
            m_delayHide.Stop();
            tempEffectObj = {};
        }
        ResumeEffect(kept);
        return kept;
    }
    const auto manager = GameEffectMgr::Instance();
    if (!manager || !cameraParent) {
        return nullptr;
    }
    const SceneMap::Ground_CameraEffectConfig& row = *effectList.At(eventId);
    const engine::Handle<EffectObject> effect =
        manager->PlayEffect(row.effectID, GameEffectMgr::DefaultEffectLODLevel, 0,
                            eParticleLifeEndEvent::eDestroy, {}, true, GameEffectMgr::Priority::eMid);
    if (!effect) {
        return nullptr;
    }
    engine::Transform& transform = effect->GetTransform();
    transform.SetParent(cameraParent, engine::Placement::KeepWorld);
    // The local values count from the camera, so they follow SetParent, which keeps the world pose
    // and would rewrite local values set before it.
    transform.SetLocalPosition(row.pos);
    transform.SetLocalRotation(engine::FromEuler(row.angle));
    transform.SetLocalScale(engine::Vector3(1));
    effectObjList[eventId] = effect->ThisWeakPtr();
    return effect;
}

void MapEvent_Ground_CameraEffectControler::PauseEffect(const engine::Handle<EffectObjectBase>& effect) {
    if (m_delayHide.IsRunning()) {
        // Without this stop the older routine would hide the new effect before its own second is
        // over. The older effect is hidden now instead, as the slot is about to be overwritten.
        m_delayHide.Stop();
        DelayHideEffect();
    }
    tempEffectObj = effect->ThisWeakPtr();
    const auto pooled = effect.As<EffectObject>();
    if (const auto controller = pooled ? pooled->ParSysCtrl() : nullptr) {
        if (const auto fader = controller.As<ParticleSystemLifeFader>()) {
            fader->Pause();
        }
        m_delayHide = StartRoutine(HideAfter(this));
        return;
    }
    // No particle controller, so there is no fade to wait for.
    effect->GetNode().SetActive(false);
    tempEffectObj = {};
}

void MapEvent_Ground_CameraEffectControler::ResumeEffect(const engine::Handle<EffectObjectBase>& effect) {
    effect->GetNode().SetActive(true);
    const auto pooled = effect.As<EffectObject>();
    if (const auto controller = pooled ? pooled->ParSysCtrl() : nullptr) {
        if (const auto fader = controller.As<ParticleSystemLifeFader>()) {
            fader->Resume();
        }
    }
}

void MapEvent_Ground_CameraEffectControler::DelayHideEffect() {
    if (const auto waiting = tempEffectObj.Object()) {
        waiting->GetNode().SetActive(false);
    }
    tempEffectObj = {};
}

}  // namespace GameEffects
