#pragma once

#include <memory>
#include <utility>

#include "effects/effect_object_base.h"
#include "effects/effect_ptr.h"
#include "engine/behavior/tree_variables.h"

namespace GameEffects {

/// An effect pointer as a tree variable holds it. It keeps the pointer, not the effect: once the effect dies,
/// or its object goes back to the pool, the box stands for nothing.
class EffectPtrBox final : public engine::VariableBox {
public:
    explicit EffectPtrBox(EffectPtr pointer) : m_pointer(std::move(pointer)) {}

    const EffectPtr& Pointer() const { return m_pointer; }
    engine::Object* Target() const override { return m_pointer.Object().Get(); }

private:
    EffectPtr m_pointer;
};

}  // namespace GameEffects

/// Tree variables of type "weak" hold effect pointers in boxes; an invalid pointer is none.
template <>
struct engine::TreeValueTraits<GameEffects::EffectPtr> {
    static constexpr VariableType kType = VariableType::Weak;

    static Value ToValue(const GameEffects::EffectPtr& pointer) {
        return pointer.IsVaild() ? Value(std::make_shared<GameEffects::EffectPtrBox>(pointer)) : Value();
    }
    static GameEffects::EffectPtr FromValue(const Value& value) {
        const auto* box = value.AsObject<GameEffects::EffectPtrBox>();
        return box ? box->Pointer() : GameEffects::EffectPtr();
    }
};
