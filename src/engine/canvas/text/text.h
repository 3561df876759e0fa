#pragma once

#include <string>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text/text_generator.h"

namespace engine {

/// What the kinds of text on a canvas share. The mesh is as TextGenerator::Generate describes it.
class TextGraphic : public Graphic, public LayoutSource {
public:
    static void Describe(Type<TextGraphic>& type);

    virtual const std::string& GetText() const { return m_text; }
    virtual void SetText(std::string text);

    /// The default font while none is set.
    const Shared<Font>& GetFont() const;
    void SetFont(Shared<Font> font);
    int FontSize() const;
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return m_settings.style; }
    void SetFontStyle(FontStyle style);
    float LineSpacing() const { return m_settings.line_spacing; }
    void SetLineSpacing(float spacing);
    Alignment GetAlignment() const { return m_settings.alignment; }
    void SetAlignment(Alignment alignment);
    bool IsRichText() const { return m_settings.rich_text; }
    void SetRichText(bool rich);
    bool Wraps() const { return m_settings.wrap; }
    void SetWraps(bool wraps);
    bool Truncates() const { return m_settings.truncate; }
    void SetTruncates(bool truncates);

    /// With the current colour, rectangle and canvas scale: what a generator needs to set a text alike.
    TextSettings Settings() const;

    // Both are right at once after any change, active or not.
    float PreferredWidth() const;
    float PreferredHeight() const;

    const Shared<Texture>& MainTexture() const override { return m_atlas; }
    LayoutSizes MeasureLayout(RectAxis axis) override;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;
    bool SnapsToPixels() const override { return true; }
    void WillDrawAtScale(float scale) override;
    void DidResize() override;

private:
    template <class V>
    void Change(V& field, V value);

    std::string m_text;
    TextSettings m_settings;
    Shared<Texture> m_atlas;
    float m_meshed_at_scale = 0;
    mutable std::optional<float> m_preferred_width;
    mutable std::optional<float> m_preferred_height;
};

/// The text label.
class Text : public TextGraphic {};

}  // namespace engine
