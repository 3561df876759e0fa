/*
 * Follows an effect pointer that a behavior tree variable holds in a box, and the typed field
 * bound to that variable, through the life and death of the effect. While the effect lives, both
 * lead to it; afterwards both read as none, whether the object was destroyed or went back to its
 * pool for another life. The last test covers what such a variable accepts, from code and from a
 * tree file.
 */
#include "effects/effect_ptr_box.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "effect_fixture.h"
#include "engine/base/error.h"
#include "engine/behavior/tree_asset.h"
#include "engine/scene/types/authored.h"

namespace GameEffects::testing {
namespace {

using engine::TreeVariable;
using engine::VariableType;

class EffectPointerVariable : public EffectFixture {
protected:
    /// A "weak" variable holding the effect's pointer, and a field bound to it.
    struct Bound {
        // The variable has to be added before the field is bound, since the binding names it by
        // index 0. The field is declared after the variables it is bound to, so it is also
        // destroyed before them.
        explicit Bound(const EffectPtr& pointer) {
            variables.Add(
                std::make_shared<TreeVariable>("Fx", VariableType::Weak, engine::TreeValue(pointer)));
            field.BindVariable(variables, 0);
        }
        const engine::Value& Held() const { return variables.At(0)->Get(); }

        engine::TreeVariables variables;
        engine::Var<EffectPtr> field;
    };
};

TEST_F(EffectPointerVariable, ReadsAsItsEffectWhileThatLivesAndAsNoneOnceItDies) {
    // ShowEffect gives an unpooled object, which stopping destroys, so this test covers a box
    // whose object is gone altogether.
    const auto effect = manager->ShowEffect(kLooping, 0, 0, eParticleLifeEndEvent::eNone, {});
    ASSERT_TRUE(effect);
    const Bound bound(effect->ThisWeakPtr());
    EXPECT_EQ(engine::TargetOf(bound.Held()), effect.Get());
    EXPECT_EQ(bound.Held().ToString(), effect->ToString());
    EXPECT_EQ(bound.field.Get(), effect->ThisWeakPtr());
    TreeVariable object("Go", VariableType::Object, bound.Held());
    EXPECT_EQ(object.Get().AsObject<engine::Node>(), &effect->GetNode());

    manager->StopEffect(effect->Handle());
    ASSERT_FALSE(effect);
    EXPECT_EQ(engine::TargetOf(bound.Held()), nullptr);
    EXPECT_EQ(bound.Held().ToString(), "");
    EXPECT_FALSE(bound.field.Get().IsVaild());
    object.Set(bound.Held());
    EXPECT_TRUE(object.Get().IsNone());
}

TEST_F(EffectPointerVariable, StaysNoneWhenThePoolHandsItsObjectToTheNextEffect) {
    const auto effect = Play(kTimed);
    const Bound bound(effect->ThisWeakPtr());
    manager->StopEffect(effect->Handle());
    // The object is alive again here and has a valid pointer of its own, so the old box cannot go
    // by the object's existence: it has to know which life it was made for.
    const auto again = Play(kTimed);
    ASSERT_EQ(again, effect);
    ASSERT_TRUE(again->ThisWeakPtr().IsVaild());
    EXPECT_EQ(engine::TargetOf(bound.Held()), nullptr);
    EXPECT_EQ(bound.Held().ToString(), "");
    EXPECT_FALSE(bound.field.Get().IsVaild());
}

TEST_F(EffectPointerVariable, HoldsOnlyBoxesAndIsNeverWrittenInAFile) {
    TreeVariable variable("Fx", VariableType::Weak, engine::Value());
    EXPECT_THROW(variable.Set(engine::Value(3)), engine::CastError);
    EXPECT_THROW(variable.Set(engine::Value(&*manager)), engine::CastError);
    EXPECT_TRUE(variable.Get().IsNone());
    // An invalid pointer is stored as none rather than as a box of nothing.
    variable.Set(engine::TreeValue(EffectPtr()));
    EXPECT_TRUE(variable.Get().IsNone());

    const auto read = [](const char* text) {
        const nlohmann::json document = nlohmann::json::parse(text);
        return engine::BehaviorTreeAsset::Read(engine::Authored(document, "fx.tree"), "fx");
    };
    // A file may declare a weak variable but not give it a value, so the same tree loads without
    // the value and is refused with it.
    EXPECT_NO_THROW(read(R"({"variables": [{"name": "Fx", "type": "weak"}], "root": {"task": "Idle"}})"));
    EXPECT_THROW(
        read(R"({"variables": [{"name": "Fx", "type": "weak", "value": 1}], "root": {"task": "Idle"}})"),
        engine::Error);
}

}  // namespace
}  // namespace GameEffects::testing
