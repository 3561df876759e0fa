#pragma once

#include "engine/canvas/rect_transform.h"

namespace engine {

/// A component that lives on a rectangle. Adding one gives the node a RectTransform.
class UiComponent : public Component {
public:
    static void Describe(Type<UiComponent>& type);

    RectTransform& GetRectTransform() const;

    /// The rectangle's size or pivot changed. Like the other notices it comes awake or not, and is meant for
    /// marking caches.
    virtual void DidResize() {}
};

}  // namespace engine
