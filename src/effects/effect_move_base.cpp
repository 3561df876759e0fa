#include "effects/effect_move_base.h"

#include <array>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameEffects {
namespace {

constexpr std::size_t kKindCount = static_cast<std::size_t>(EffectMoveType::eEffectMoveLineRenderer) + 1;

std::array<EffectMoveBase::Maker, kKindCount>& Makers() {
    return engine::Immortal<std::array<EffectMoveBase::Maker, kKindCount>>();
}

std::size_t IndexOf(EffectMoveType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kKindCount ? index : kKindCount;
}

}  // namespace

REGISTER_CLASS(EffectMoveBase, GameCore::GameComponent);

bool EffectMoveBase::RegisterKind(EffectMoveType type, Maker make) {
    const std::size_t index = IndexOf(type);
    if (index == kKindCount) {
        throw engine::Error("EffectMoveBase: no movement kind {0}", static_cast<int>(type));
    }
    Makers()[index] = make;
    return true;
}

engine::Handle<EffectMoveBase> EffectMoveBase::Create(EffectMoveType type, engine::Node& node) {
    const std::size_t index = IndexOf(type);
    if (index == kKindCount || !Makers()[index]) {
        return nullptr;
    }
    return Makers()[index](node);
}

}  // namespace GameEffects
