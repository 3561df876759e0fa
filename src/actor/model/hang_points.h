#pragma once

#include <string>
#include <vector>

#include "actor/model/body_parts.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/types/field_codec.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

/// An effect with its place under a hard point, kept until a body has come.
struct EffectOffset {
    int mEffectID = 0;
    engine::Vector3 mOffset;
};

/// An effect that plays under a fixed node, one at a time.
struct HangEffect {
    EffectQuality _quality = EffectQuality::eNone;
    int _effectID = 0;
    engine::Handle<engine::Transform> _hangPosition;

    /// Only when it holds none.
    void PlayEffect(int layer);
    void DestroyEffect();
    bool IsPlaying() const { return m_effectHandle >= 0; }

private:
    int m_effectHandle = -1;
};

/// Where a hard point is made on a model: for authoring only.
struct HangPointPair {
    std::string parentName;
    engine::Vector3 position;
    engine::Vector3 rotaion;
    std::string hpName;
};

class HangPointInfo final : public engine::Asset {
public:
    static void Describe(engine::Type<HangPointInfo>& type);

    std::vector<HangPointPair> hangPointPairs;
};

}  // namespace ActorSystem

namespace engine {

template <>
struct FieldCodec<ActorSystem::HangPointPair> : CopiedAsIs<ActorSystem::HangPointPair> {
    static void Read(ActorSystem::HangPointPair& field, const Authored& value);
};

}  // namespace engine
