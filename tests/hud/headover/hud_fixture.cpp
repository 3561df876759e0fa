/*
 * Registers the component types declared in the fixture header, each with its direct base.
 */
#include "hud_fixture.h"

namespace hud_testing {

REGISTER_CLASS(Pin, engine::Component);
REGISTER_CLASS(Mover, engine::Component);
REGISTER_CLASS(EyeRoot, engine::Component);
REGISTER_CLASS(CountingImage, engine::Image);
REGISTER_CLASS(BubbleText, CSGUI::CSGUITextArea);

}  // namespace hud_testing
