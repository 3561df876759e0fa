#include "effects/states/state_effect_flash.h"
#include "engine/lua/bindings.h"

namespace GameEffects {

// The colour flash's settings among the options.
LUA_BINDINGS(lua) {
    lua.Statics("OptionInterface")
        .StaticField("StateEffectFlashColor_FlashValue", &StateEffectFlashColor::FlashValue)
        .StaticField("StateEffectFlashColor_Duration", &StateEffectFlashColor::Duration);
}

}  // namespace GameEffects
