/*
 * Plays one pooled effect at a time under a fixed node, and reads authored hard point placements
 * into plain records. A HangEffect holds only the manager's integer handle, so DestroyEffect looks
 * the effect up again instead of trusting a pointer.
 */
#include "actor/model/hang_points.h"

#include "effects/game_effect_mgr.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/authored.h"

namespace ActorSystem {

REGISTER_CLASS(HangPointInfo, engine::Object);

void HangEffect::PlayEffect(int layer) {
    const auto effects = GameEffects::GameEffectMgr::Instance();
    // A held handle counts as playing until DestroyEffect resets it, even if the effect has ended
    // by itself meanwhile.
    if (IsPlaying() || !effects) {
        return;
    }
    constexpr std::uint8_t kLODLevel = 1;
    const auto effect =
        effects->PlayEffect(_effectID, kLODLevel, layer, GameEffects::eParticleLifeEndEvent::eDestroy, {},
                            true, GameEffects::GameEffectMgr::Priority::eMid);
    if (!effect) {
        return;
    }
    m_effectHandle = effect->Handle();
    effect->GetTransform().SetParent(_hangPosition, engine::Placement::KeepLocal);
}

void HangEffect::DestroyEffect() {
    if (!IsPlaying()) {
        return;
    }
    engine::Handle<GameEffects::EffectObjectBase> effect;
    const auto effects = GameEffects::GameEffectMgr::Instance();
    if (effects && effects->FindEffect(m_effectHandle, effect)) {
        effects->ClearEffectHandle(m_effectHandle);
        effect->DestroyEffect();
    }
    // Reset also when the manager or the effect is already gone; otherwise PlayEffect would refuse
    // from then on.
    m_effectHandle = -1;
}

void HangPointInfo::Describe(engine::Type<HangPointInfo>& type) {
    type.Field("hangPointPairs", &HangPointInfo::hangPointPairs);
}

}  // namespace ActorSystem

namespace engine {

void FieldCodec<ActorSystem::HangPointPair>::Read(ActorSystem::HangPointPair& field, const Authored& value) {
    field.parentName = ReadAs<std::string>(value["parentName"]);
    field.position = ReadAs<Vector3>(value["position"]);
    // The key is spelled as the authored data is looked up, so changing it here alone would lose
    // the rotation.
    field.rotaion = ReadAs<Vector3>(value["rotaion"]);
    field.hpName = ReadAs<std::string>(value["hpName"]);
}

}  // namespace engine
