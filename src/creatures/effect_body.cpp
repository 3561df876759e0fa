/*
 * Plays an effect under a parent transform and afterwards reaches it only through the life pointer
 * that Start stores. Play and PlayOnce differ only in the life-end event they have Start pass on.
 * Destroy and both forms of Sleep finish by clearing the pointer, so calling them again has no
 * effect.
 */
#include "creatures/effect_body.h"

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/transform.h"

namespace GameLogic {

using GameEffects::EffectObject;
using GameEffects::eParticleLifeEndEvent;
using GameEffects::GameEffectMgr;

engine::Handle<EffectObject> EffectBody::Start(int effect_id, std::uint8_t lod, int layer,
                                               engine::Transform& parent, bool destroy_at_end) {
    // Cleared first, so that the early returns below leave the body empty instead of still
    // pointing at the previous effect.
    m_life = {};
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    if (!effects) {
        return nullptr;
    }
    const engine::Handle<EffectObject> effect =
        effects->PlayEffect(effect_id, lod, layer,
                            destroy_at_end ? eParticleLifeEndEvent::eDestroy : eParticleLifeEndEvent::eNone,
                            {}, true, GameEffectMgr::Priority::eMid);
    if (!effect) {
        return nullptr;
    }
    effect->GetTransform().SetParent(&parent, engine::Placement::KeepLocal);
    m_life = effect->ThisWeakPtr();
    return effect;
}

engine::Handle<EffectObject> EffectBody::Play(int effect_id, std::uint8_t lod, int layer,
                                              engine::Transform& parent) {
    return Start(effect_id, lod, layer, parent, false);
}

engine::Handle<EffectObject> EffectBody::PlayOnce(int effect_id, std::uint8_t lod, int layer,
                                                  engine::Transform& parent) {
    return Start(effect_id, lod, layer, parent, true);
}

engine::Handle<EffectObject> EffectBody::Get() const {
    return m_life.Object().As<EffectObject>();
}

void EffectBody::Destroy() {
    if (const engine::Handle<EffectObject> effect = Get()) {
        effect->DestroyEffect();
    }
    m_life = {};
}

void EffectBody::Sleep(engine::Transform& parent) {
    if (const engine::Handle<EffectObject> effect = Get()) {
        // Moved before the fade is requested, so the effect fades under the new parent and no
        // longer follows the old one.
        effect->GetTransform().SetParent(&parent, engine::Placement::KeepWorld);
        effect->RequestSleep(false);
    }
    m_life = {};
}

void EffectBody::Sleep() {
    // The request goes through the life pointer itself, and the effect keeps its present parent.
    m_life.RequestSleep(false);
    m_life = {};
}

}  // namespace GameLogic
