#pragma once

#include <string>

#include "engine/canvas/rect_transform.h"

namespace engine {

/// A new child rectangle on its parent's layer, for the controls that build some of themselves.
RectTransform& AddPart(const Component& parent, std::string name, AnchorPreset preset);

}  // namespace engine
