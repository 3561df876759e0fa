/*
 * Carries requests for floating text to the current CSGUIHUDTextCanvas. The creature call works
 * out a world point, and it, the GameLogic facade and the tester component all end in
 * SimpleFloatTextGridUint, which looks the canvas up anew on each call. Nothing is kept in
 * between, so a request made while no canvas is registered is lost.
 */
#include "hud/floating/hud_helpers.h"

#include "engine/base/immortal.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "hud/floating/hud_text_canvas.h"
#include "script/facades/option_interface.h"

REGISTER_CLASS(HUDHelpersTester, engine::Component);

namespace Helpers {

void HUDHelpers::SimpleFloatTextEntity(int which, const GameLogic::Creature& ent,
                                       const engine::OptionalText& text, engine::Vector3 direction,
                                       int parentIndex) {
    engine::Vector3 position = ent.FloatingTextPosition();
    // Raises the local copy only, so the offset applies to this one text.
    position.y += GameLogic::OptionInterface::FloatTextYOffset;
    SimpleFloatTextGridUint(which, position, text, direction, parentIndex);
}

void HUDHelpers::SimpleFloatTextGridUint(int which, engine::Vector3 position,
                                         const engine::OptionalText& text, engine::Vector3 direction,
                                         int parentIndex) {
    if (const engine::Handle<CSGUI::CSGUIHUDTextCanvas> canvas = CSGUI::CSGUIHUDTextCanvas::Instance()) {
        canvas->SpawnSpriteText(which, position, text, direction, parentIndex);
    }
}

void FloatingTexts::Install() {
    GameLogic::IFloatingTexts::Install(&engine::Immortal<FloatingTexts>());
}

void FloatingTexts::SpawnSpriteText(int which, engine::Vector3 position, const engine::OptionalText& number,
                                    engine::Vector3 direction, int parentIndex) {
    HUDHelpers::SimpleFloatTextGridUint(which, position, number, direction, parentIndex);
}

}  // namespace Helpers

void HUDHelpersTester::Describe(engine::Type<HUDHelpersTester>& type) {
    type.Field("which", &HUDHelpersTester::which)
        .Field("text", &HUDHelpersTester::text)
        .Field("direction", &HUDHelpersTester::direction)
        .Method("Test", &HUDHelpersTester::Test);
}

void HUDHelpersTester::Test() {
    // Ends the loop of an earlier call first, so repeated calls still give one text a second.
    StopAllRoutines();
    StartRoutine(DoTest());
}

engine::Routine HUDHelpersTester::DoTest() {
    co_await engine::Seconds(1);
    while (true) {
        // Looked up anew each round, so the loop outlasts a missing creature and shows texts again
        // once there is one.
        if (const auto creature = GetNode().GetComponent<GameLogic::Creature>()) {
            Helpers::HUDHelpers::SimpleFloatTextEntity(which, *creature, text, direction, 0);
        }
        co_await engine::Seconds(1);
    }
}
