/*
 * Keeps a list of the enabled projectors and computes the matrices that carry world space into a
 * projector's clip space and texture. Both go through the view matrix of the node's transform and
 * are worked out on each call, so they follow the node and the lens.
 */
#include "engine/render/effects/projector.h"

#include "engine/render/view/enabled_list.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Projector, Component);

void Projector::Describe(Type<Projector>& type) {
    // Exposes a member of the nested lens as if it were a property of the projector.
    const auto lens = [&type]<class V>(std::string_view name, V Lens::* member) {
        type.Property(
            name, [member](Projector& self) { return self.m_lens.*member; },
            [member](Projector& self, V value) { self.m_lens.*member = value; });
    };
    type.Field("material", &Projector::m_material)
        .Field("aspect", &Projector::m_aspect)
        .Field("ignoreLayers", &Projector::m_ignored_layers);
    lens("orthographic", &Lens::orthographic);
    lens("orthographicSize", &Lens::orthographic_size);
    lens("fieldOfView", &Lens::field_of_view);
    lens("near", &Lens::near_clip);
    lens("far", &Lens::far_clip);
}

std::span<Projector* const> Projector::All() {
    return EnabledList<Projector>();
}

Matrix4 Projector::WorldToClip() const {
    return m_lens.Projection(m_aspect) * WorldToView();
}

Matrix4 Projector::WorldToTexture() const {
    // GLM indexes columns, so the matrix is transposed to work on rows. Adding w and halving takes
    // x / w from -1..1 to 0..1. The third row is linear in depth: with planes at 0.1 and 100, a
    // depth of 50.05 gives 0.5. An empty range gives 0.
    Matrix4 rows = glm::transpose(m_lens.Projection(m_aspect));
    rows[0] = (rows[0] + rows[3]) * 0.5f;
    rows[1] = (rows[1] + rows[3]) * 0.5f;
    const float range = m_lens.far_clip - m_lens.near_clip;
    rows[2] = range > 0 ? Vector4(0, 0, -1, -m_lens.near_clip) / range : Vector4();
    return glm::transpose(rows) * WorldToView();
}

const PropertyBlock& Projector::RefreshedProperties() {
    static const PropertyId kMatrix = kMatrixName;
    m_properties.SetMatrix(kMatrix, WorldToTexture());
    return m_properties;
}

void Projector::DidEnable() {
    EnabledList<Projector>().push_back(this);
}

void Projector::DidDisable() {
    std::erase(EnabledList<Projector>(), this);
}

Matrix4 Projector::WorldToView() const {
    return ViewMatrix(GetTransform().Position(), GetTransform().Rotation());
}

}  // namespace engine
