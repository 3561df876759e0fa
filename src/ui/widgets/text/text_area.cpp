/*
 * Sizes a background, and in the container the component's own rectangle, to fit a label's text,
 * and packs outline data into text meshes. Setting a text updates the label first, because the
 * preferred sizes are then read from it. The outline effect is independent of this and works on a
 * mesh alone.
 */
#include "ui/widgets/text/text_area.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUITextArea, engine::Component);
REGISTER_CLASS(CSGUITextAreaContainer, CSGUITextArea);
REGISTER_CLASS(TextMeshOutline, engine::MeshEffect);

void CSGUITextArea::Describe(engine::Type<CSGUITextArea>& type) {
    type.Field("mTextComp", &CSGUITextArea::mTextComp)
        .Field("mBackgroundRect", &CSGUITextArea::mBackgroundRect)
        .Field("mGapX", &CSGUITextArea::mGapX)
        .Field("mGapY", &CSGUITextArea::mGapY)
        .Field("mFitHorizontal", &CSGUITextArea::mFitHorizontal)
        .Field("mFitVertical", &CSGUITextArea::mFitVertical)
        .Field("x_offset", &CSGUITextArea::x_offset);
}

void CSGUITextArea::SetText(engine::OptionalText text) {
    // Without a label the text is not stored either, so the same text can still be set once there
    // is one.
    if (text == mText || !mTextComp) {
        return;
    }
    mText = std::move(text);
    mTextComp->SetText(mText.value_or(std::string()));
    if (!mBackgroundRect) {
        return;
    }
    // Starts from the present size, so an axis that is not fitted keeps its value.
    engine::Vector2 size = mBackgroundRect->Size();
    // With the default gaps and a label 200 wide, a preferred width of 260 gives 200 + 25 = 225,
    // and one of 120 gives 121.
    if (mFitHorizontal) {
        const float label_width = engine::RectTransform::Of(mTextComp->GetNode())->Size().x;
        const float preferred = mTextComp->PreferredWidth();
        // A text that wraps keeps to the label's width.
        size.x = label_width < preferred ? label_width + x_offset : preferred + mGapX;
    }
    if (mFitVertical) {
        size.y = mTextComp->PreferredHeight() + mGapY;
    }
    mBackgroundRect->SetSize(size);
}

// Needs the label to be set, as SetColor does; only SetText allows for its absence.
engine::Color CSGUITextArea::color() const {
    return mTextComp->GetColor();
}

void CSGUITextArea::SetColor(engine::Color color) {
    mTextComp->SetColor(color);
}

engine::Vector2 CSGUITextArea::GetContentSize() const {
    return mBackgroundRect->Size();
}

void CSGUITextAreaContainer::Describe(engine::Type<CSGUITextAreaContainer>& type) {
    type.Field("SizeOffset", &CSGUITextAreaContainer::SizeOffset);
}

// The base must run first, since it resizes the background that is copied here. The copy is made
// even for an unchanged text.
void CSGUITextAreaContainer::SetText(engine::OptionalText text) {
    CSGUITextArea::SetText(std::move(text));
    if (mBackgroundRect) {
        if (engine::RectTransform* own = engine::RectTransform::Of(GetNode())) {
            own->SetSize(mBackgroundRect->Size() + SizeOffset);
        }
    }
}

void TextMeshOutline::Describe(engine::Type<TextMeshOutline>& type) {
    type.Field("m_sizeX", &TextMeshOutline::m_sizeX)
        .Field("m_sizeY", &TextMeshOutline::m_sizeY)
        .Field("m_glowColor", &TextMeshOutline::m_glowColor);
}

// Splits the mesh into separate triangles, so that each vertex can carry the bounds of its own.
// Either half of a glyph's rectangle touches all four of its edges, so both halves give the same
// bounds. The glow's alpha is not passed on. The vertex buffer is shared by all outlines, so two
// calls must not overlap.
void TextMeshOutline::ModifyMesh(engine::MeshBuilder& mesh) {
    s_vertices.clear();
    mesh.ReadTriangleStream(s_vertices);
    const engine::Vector3 glow(m_glowColor.r, m_glowColor.g, m_glowColor.b);
    for (std::size_t i = 0; i + 3 <= s_vertices.size(); i += 3) {
        const engine::Vector2 a = s_vertices[i].uv0;
        const engine::Vector2 b = s_vertices[i + 1].uv0;
        const engine::Vector2 c = s_vertices[i + 2].uv0;
        const engine::Vector2 uv_min = glm::min(glm::min(a, b), c);
        const engine::Vector2 uv_max = glm::max(glm::max(a, b), c);
        for (std::size_t k = i; k < i + 3; ++k) {
            s_vertices[k].normal = glow;
            s_vertices[k].uv1 = {m_sizeX, m_sizeY};
            s_vertices[k].tangent = {uv_min.x, uv_min.y, uv_max.x, uv_max.y};
        }
    }
    // The stream holds the whole mesh, so the old triangles must go or they would be drawn twice.
    mesh.Clear();
    mesh.AddTriangleStream(s_vertices);
}

}  // namespace CSGUI
