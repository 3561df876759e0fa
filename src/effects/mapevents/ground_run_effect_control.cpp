/*
 * Plays one effect and one sound for a footstep. Both forms of ShowFootEffect get the effect from
 * PlayFootEffect, place it, and play the sound last, so a footstep without an effect plays no
 * sound here. Poll only fetches the list of rows while there is none; the ground itself is read at
 * the footstep.
 */
#include "effects/mapevents/ground_run_effect_control.h"

#include <algorithm>

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "sound/sound_manager.h"

namespace GameEffects {
namespace {

constexpr const char* kRunSound = "RunEffect";

void PlayRunSound() {
    if (const auto sounds = SoundManager::Instance()) {
        sounds->PlayPreloadEffect(kRunSound);
    }
}

}  // namespace

REGISTER_CLASS(MapEvent_Ground_RunEffectControl, MapEventControlerBase);

bool MapEvent_Ground_RunEffectControl::IsEffectVaild(int _id) const {
    const SceneMap::Ground_RunEffectConfig* row = effectList.At(_id);
    // all_of is true for an empty list, so a valid row may hold no ids; PlayFootEffect still
    // checks the index.
    return row && std::ranges::all_of(row->effectIds, [](int id) { return id > 0; });
}

void MapEvent_Ground_RunEffectControl::ResetEffectConfig() {
    effectList.Drop();
    effectList.Take();
}

void MapEvent_Ground_RunEffectControl::Poll() {
    if (!effectList.Rows()) {
        effectList.Take();
    }
}

engine::Handle<EffectObject> MapEvent_Ground_RunEffectControl::PlayFootEffect(int index) {
    if (!isOn || !IsPlayerVaild()) {
        return nullptr;
    }
    const int ground = EventIndex(GroundEventType::RunEffect);
    if (!IsEffectVaild(ground)) {
        return nullptr;
    }
    const std::vector<int>& ids = effectList.At(ground)->effectIds;
    const auto manager = GameEffectMgr::Instance();
    // With ids {11, 12}, index 1 plays 12 and index 2 gives none.
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size() || !manager) {
        return nullptr;
    }
    return manager->PlayEffect(ids[static_cast<std::size_t>(index)], GameEffectMgr::DefaultEffectLODLevel, 0,
                               eParticleLifeEndEvent::eDestroy, {}, true, GameEffectMgr::Priority::eMid);
}

void MapEvent_Ground_RunEffectControl::ShowFootEffect(int /*footType*/, int index) {
    const engine::Handle<EffectObject> effect = PlayFootEffect(index);
    if (!effect) {
        return;
    }
    const engine::Transform& owner = GetTransform();
    engine::Transform& transform = effect->GetTransform();
    // PlayFootEffect gives an effect only when mOwner is set, so it needs no check here.
    transform.SetPosition(mOwner->FootPosition().value_or(owner.Position()));
    transform.SetEulerAngles(owner.EulerAngles());
    PlayRunSound();
}

void MapEvent_Ground_RunEffectControl::ShowFootEffect(float z, float x, int index) {
    const engine::Handle<EffectObject> effect = PlayFootEffect(index);
    if (!effect) {
        return;
    }
    const engine::Transform& owner = GetTransform();
    engine::Transform& transform = effect->GetTransform();
    transform.SetPosition(owner.Position());
    transform.SetEulerAngles(owner.EulerAngles());
    // The axes are the effect's own, so its rotation has to be set first. From (10, 0, 5) with
    // forward (0, 0, 1) and right (1, 0, 0), z = 2 and x = -1 give (9, 0, 7).
    transform.SetPosition(transform.Position() + transform.Forward() * z + transform.Right() * x);
    PlayRunSound();
}

}  // namespace GameEffects
