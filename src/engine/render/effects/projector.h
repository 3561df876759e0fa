#pragma once

#include <span>

#include "engine/render/shading/material.h"
#include "engine/render/view/frustum.h"
#include "engine/scene/component.h"

namespace engine {

/// Draws every renderer within its frustum once more, with its own material.
class Projector final : public Component {
public:
    /// The matrix property from world space to the projected texture: xy / w are texture coordinates, and z
    /// runs from 0 on the near plane to 1 on the far one.
    static constexpr std::string_view kMatrixName = "_Projector";

    static void Describe(Type<Projector>& type);
    /// The enabled ones.
    static std::span<Projector* const> All();

    const Shared<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(Shared<Material> material) { m_material = std::move(material); }
    Lens& GetLens() { return m_lens; }
    float Aspect() const { return m_aspect; }
    void SetAspect(float aspect) { m_aspect = aspect; }
    /// A bit for each layer that is left alone.
    int IgnoredLayers() const { return m_ignored_layers; }
    void SetIgnoredLayers(int mask) { m_ignored_layers = mask; }

    Matrix4 WorldToClip() const;
    /// The value of kMatrixName.
    Matrix4 WorldToTexture() const;
    /// A block that holds the current WorldToTexture.
    const PropertyBlock& RefreshedProperties();

private:
    void DidEnable() override;
    void DidDisable() override;
    Matrix4 WorldToView() const;

    Shared<Material> m_material;
    Lens m_lens{.near_clip = 0.1f, .far_clip = 100};
    float m_aspect = 1;
    int m_ignored_layers = 0;
    PropertyBlock m_properties;
};

}  // namespace engine
