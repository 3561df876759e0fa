#pragma once

#include "engine/canvas/graphics/mesh_builder.h"
#include "engine/canvas/ui_component.h"

namespace engine {

class Graphic;

/// Rewrites the mesh of the graphic on its node after each rebuild. Enabled effects run in component order.
/// An override of DidEnable or DidDisable must call this class's.
class MeshEffect : public UiComponent {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

    Handle<Graphic> GetGraphic() const;

protected:
    /// For a setter that changes what the effect does.
    void SetVerticesDirty() const;

    void DidEnable() override { SetVerticesDirty(); }
    void DidDisable() override { SetVerticesDirty(); }
};

}  // namespace engine
