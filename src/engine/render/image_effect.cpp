/*
 * Registers ImageEffect as a Component with the engine's type system.
 */
#include "engine/render/image_effect.h"

#include "engine/scene/type.h"

namespace engine {

REGISTER_CLASS(ImageEffect, Component);

}  // namespace engine
