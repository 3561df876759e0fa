/*
 * Starts effects through the effect manager, either attached to a transform or at a place in the
 * world, and hands back a handle with which Stop can end them. Both ways use the same detail
 * level, layer and priority, and ask for the effect to be destroyed when its particles end. When
 * there is no manager or no effect comes back, the result is -1.
 */
#include "creatures/creature_effects.h"

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/transform.h"

namespace GameLogic {

namespace {

constexpr std::uint8_t kLODLevel = 0;
constexpr int kLayer = 0;

}  // namespace

int CreatureEffects::PlayAttached(int effect_id, engine::Transform& parent, bool pooled) {
    const auto effects = GameEffects::GameEffectMgr::Instance();
    if (!effects) {
        return -1;
    }
    const engine::Handle<GameEffects::EffectObject> effect =
        effects->PlayEffect(effect_id, kLODLevel, kLayer, GameEffects::eParticleLifeEndEvent::eDestroy, {},
                            pooled, GameEffects::GameEffectMgr::Priority::eMid);
    if (!effect) {
        return -1;
    }
    // The parent comes first, so that the zero position is relative to it and the effect sits at
    // the parent's origin.
    effect->GetTransform().SetParent(&parent, engine::Placement::KeepLocal);
    effect->GetTransform().SetLocalPosition({0, 0, 0});
    return effect->Handle();
}

int CreatureEffects::PlayWorld(int effect_id, engine::Vector3 position, engine::Quaternion rotation) {
    const auto effects = GameEffects::GameEffectMgr::Instance();
    if (!effects) {
        return -1;
    }
    const engine::Handle<GameEffects::EffectObject> effect = effects->PlayEffect(
        effect_id, kLODLevel, position, rotation, kLayer, GameEffects::eParticleLifeEndEvent::eDestroy, {},
        true, GameEffects::GameEffectMgr::Priority::eMid);
    return effect ? effect->Handle() : -1;
}

void CreatureEffects::Stop(int handle) {
    // Lets callers pass on the -1 of a failed start without a check of their own.
    if (handle <= 0) {
        return;
    }
    if (const auto effects = GameEffects::GameEffectMgr::Instance()) {
        effects->StopEffect(handle);
    }
}

}  // namespace GameLogic
