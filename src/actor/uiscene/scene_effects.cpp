/*
 * Plays lists of effects through the effect manager and stops them again by integer handle.
 * PlayEffectsUnder returns the handles that StopEffectHandles later takes back. Without a manager,
 * playing gives an empty list and stopping does nothing.
 */
#include "actor/uiscene/scene_effects.h"

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"

namespace ActorSystem {

std::vector<int> PlayEffectsUnder(const std::vector<int>& effectIDs, engine::Transform& parent,
                                  engine::Placement placement) {
    std::vector<int> handles;
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    if (!effects) {
        return handles;
    }
    // Held as a handle rather than a reference, so the loop can test after each start whether the
    // parent still exists.
    const engine::Handle<engine::Transform> target = &parent;
    for (const int id : effectIDs) {
        const engine::Handle<GameEffects::EffectObject> effect =
            effects->PlayEffect(id, 0, 0, GameEffects::eParticleLifeEndEvent::eDestroy, {}, true,
                                GameEffects::GameEffectMgr::Priority::eMid);
        if (!effect) {
            continue;
        }
        // Nothing hangs on a parent that went in the effect's start.
        if (!target) {
            effects->StopEffect(effect->Handle());
            continue;
        }
        effect->GetTransform().SetParent(target, placement);
        handles.push_back(effect->Handle());
    }
    return handles;
}

void StopEffectHandle(int handle) {
    if (const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance()) {
        effects->StopEffect(handle);
    }
}

void StopEffectHandles(std::vector<int>& handles) {
    // The list is emptied before the first stop, so code that reaches the same list during a stop
    // finds no handle to stop twice.
    for (const int handle : std::exchange(handles, {})) {
        StopEffectHandle(handle);
    }
}

}  // namespace ActorSystem
