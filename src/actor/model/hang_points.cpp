#include "actor/model/hang_points.h"

#include "engine/scene/types/authored.h"

namespace ActorSystem {

REGISTER_CLASS(HangPointInfo, engine::Object);

void HangEffect::PlayEffect(int /*layer*/) {
    if (IsPlaying()) {
        return;
    }
    // TODO(effects): GameEffectMgr.PlayEffect(_effectID, 1, layer, eDestroy, none, pooled, eMid), kept in
    // m_effectHandle and parented to _hangPosition keeping its local placement
}

void HangEffect::DestroyEffect() {
    if (!IsPlaying()) {
        return;
    }
    // TODO(effects): GameEffectMgr.ClearEffectHandle(m_effectHandle), then DeleteSelf on the effect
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
    field.rotaion = ReadAs<Vector3>(value["rotaion"]);
    field.hpName = ReadAs<std::string>(value["hpName"]);
}

}  // namespace engine
