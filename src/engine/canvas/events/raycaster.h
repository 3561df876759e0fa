#pragma once

#include <vector>

#include "engine/canvas/events/event_data.h"
#include "engine/scene/component.h"

namespace engine {

/// Lets pointers hit the graphics of the canvas on its node. A nested canvas needs one of its own.
class Raycaster final : public Component {
public:
    static void Describe(Type<Raycaster>& type);

    /// Replaces the list with what all enabled raycasters find at the point, from front to back.
    static void RaycastAll(Vector2 screen_point, std::vector<UiHit>& hits);

private:
    void DidEnable() override;
    void DidDisable() override;
};

}  // namespace engine
