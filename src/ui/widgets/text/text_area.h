#pragma once

#include <vector>

#include "engine/base/text/text.h"
#include "engine/canvas/graphics/mesh_effect.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace CSGUI {

/// A label that fits a background around its text.
class CSGUITextArea : public engine::Component {
public:
    static void Describe(engine::Type<CSGUITextArea>& type);

    const engine::OptionalText& Content() const { return mText; }
    /// Does nothing for the text that it has.
    virtual void SetText(engine::OptionalText text);

    engine::Color color() const;
    void SetColor(engine::Color color);
    /// The background's size.
    engine::Vector2 GetContentSize() const;

protected:
    engine::Handle<engine::Text> mTextComp;
    engine::Handle<engine::RectTransform> mBackgroundRect;
    float mGapX = 1;
    float mGapY = 1;
    /// Takes the place of mGapX when the text wraps.
    float x_offset = 25;
    bool mFitHorizontal = true;
    bool mFitVertical = true;
    engine::OptionalText mText;
};

/// A text area whose own rectangle follows the background.
class CSGUITextAreaContainer : public CSGUITextArea {
public:
    static void Describe(engine::Type<CSGUITextAreaContainer>& type);

    void SetText(engine::OptionalText text) override;

private:
    engine::Vector2 SizeOffset{0};
};

/// Hands an outline size, a glow colour and each glyph's texture rectangle to the text's shader, in the
/// normal, the second uv set and the tangent.
class TextMeshOutline : public engine::MeshEffect {
public:
    static void Describe(engine::Type<TextMeshOutline>& type);

    void ModifyMesh(engine::MeshBuilder& mesh) override;

    float m_sizeX = 3;
    float m_sizeY = 3;
    engine::Color m_glowColor{0, 0, 0, 0};

private:
    /// Reused by every rebuild of every outline.
    static inline std::vector<engine::Vertex> s_vertices;
};

}  // namespace CSGUI
