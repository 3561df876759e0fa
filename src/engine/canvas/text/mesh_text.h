#pragma once

#include "engine/canvas/text/text.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// Either kind of mesh text, for a look-up that takes both.
class AnyMeshText {
public:
    virtual ~AnyMeshText() = default;

    virtual const std::string& GetText() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

/// Mesh text on a canvas. A look-up for Text does not find it.
class UiMeshText final : public TextGraphic, public AnyMeshText {
public:
    const std::string& GetText() const override { return TextGraphic::GetText(); }
    void SetText(std::string text) override { TextGraphic::SetText(std::move(text)); }
    Color GetColor() const override { return Graphic::GetColor(); }
    void SetColor(Color color) override { Graphic::SetColor(color); }
};

/// Text in the world, aligned about its node's origin and read looking along +z.
class MeshText final : public Renderer, public AnyMeshText {
public:
    static void Describe(Type<MeshText>& type);

    const std::string& GetText() const override { return m_text; }
    void SetText(std::string text) override;
    Color GetColor() const override { return m_settings.color; }
    void SetColor(Color color) override;

    Bounds WorldBounds() const override;
    void AddDrawItems(const View& view, DrawList& items) override;

private:
    void DidWake() override;
    void RefreshMesh() const;
    Matrix4 MeshToWorld() const;

    std::string m_text;
    TextSettings m_settings{.size = 36, .alignment = Alignment::MiddleCenter, .wrap = false};
    /// Local units for each unit of the font size.
    float m_unit_size = 0.01f;
    mutable Mesh m_mesh;
    mutable Shared<Texture> m_atlas;
    mutable bool m_stale = true;
};

}  // namespace engine
