/*
 * Ties a component to the rectangle of its node: the type requires a RectTransform, which
 * GetRectTransform looks up on each call.
 */
#include "engine/canvas/ui_component.h"

#include "engine/base/error.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(UiComponent, Component);

void UiComponent::Describe(Type<UiComponent>& type) {
    type.Requires<RectTransform>();
}

RectTransform& UiComponent::GetRectTransform() const {
    return Require(RectTransform::Of(GetNode()));
}

}  // namespace engine
