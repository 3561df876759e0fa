/*
 * Finds the graphic beside the effect and marks its vertices dirty when the effect changes; on a
 * node without a graphic nothing happens.
 */
#include "engine/canvas/graphics/mesh_effect.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(MeshEffect, UiComponent);

Handle<Graphic> MeshEffect::GetGraphic() const {
    return GetComponent<Graphic>();
}

void MeshEffect::SetVerticesDirty() const {
    if (const Handle<Graphic> graphic = GetGraphic()) {
        graphic->SetVerticesDirty();
    }
}

}  // namespace engine
