#pragma once

#include <string>

#include "engine/base/text/text.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "script/facades/floating_texts.h"

namespace GameLogic {
class Creature;
}

namespace Helpers {

/// Floating text over a creature or at a point, on the floating-text canvas when there is one.
struct HUDHelpers {
    /// Over the creature's floating-text point, raised by the option FloatTextYOffset.
    static void SimpleFloatTextEntity(int which, const GameLogic::Creature& ent,
                                      const engine::OptionalText& text, engine::Vector3 direction,
                                      int parentIndex);
    static void SimpleFloatTextGridUint(int which, engine::Vector3 position, const engine::OptionalText& text,
                                        engine::Vector3 direction, int parentIndex);
};

/// The floating-text canvas as the folders below the HUD reach it.
class FloatingTexts final : public GameLogic::IFloatingTexts {
public:
    static void Install();

    void SpawnSpriteText(int which, engine::Vector3 position, const engine::OptionalText& number,
                         engine::Vector3 direction, int parentIndex) override;
};

}  // namespace Helpers

/// For trying a text kind out: shows `text` over the creature on its own node once a second.
class HUDHelpersTester : public engine::Component {
public:
    static void Describe(engine::Type<HUDHelpersTester>& type);

    void Test();

    int which = 0;
    std::string text = "123456";
    engine::Vector3 direction{};

private:
    engine::Routine DoTest();
};
