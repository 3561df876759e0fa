/*
 * Registers ImageEffect as a kind of Component with the type system.
 */
#include "engine/render/effects/image_effect.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(ImageEffect, Component);

}  // namespace engine
