#pragma once

#include <string>
#include <utility>

#include "engine/canvas/rect_transform.h"
#include "engine/math/shapes.h"
#include "engine/scene/node.h"

namespace support {

/// A new child of `parent` whose rect transform covers `area`, which counts from the parent's bottom left
/// corner.
inline engine::Handle<engine::RectTransform> AddRectChild(engine::Handle<engine::Node> parent,
                                                          const engine::Rect& area,
                                                          std::string name = "Item") {
    const engine::Handle<engine::Node> node = engine::Node::Create(std::move(name), parent);
    const engine::Handle<engine::RectTransform> rect = node->AddComponent<engine::RectTransform>();
    rect->ApplyPreset(engine::AnchorPreset::BottomLeft);
    rect->SetOffsets(area.Min(), area.Max());
    return rect;
}

}  // namespace support
