/*
 * Gathers filled areas and text into one mesh for the current frame and draws it on overlay views.
 * Each call builds its shape with y turned to point up and hands it to a single painter, made when
 * first needed. The painter empties itself at the first shape of a new frame, and joins
 * neighbouring shapes of one texture into a run that is drawn as one item.
 */
#include "engine/canvas/debug_overlay.h"

#include "engine/base/time.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/text/text_generator.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/drawable.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

constexpr Vector2 kBoxPadding{6, 3};
constexpr Color kBoxColor{0, 0, 0, 0.6f};

/// Collects the shapes of one frame, and draws them in the order they came.
class DebugOverlayPainter final : public Drawable {
public:
    static DebugOverlayPainter& Instance() {
        static Handle<DebugOverlayPainter> instance;
        if (!instance) {
            const Handle<Node> node = Node::Create("#DebugOverlay");
            node->KeepAcrossScenes();
            instance = node->AddComponent<DebugOverlayPainter>();
        }
        return *instance;
    }

    void Add(const MeshBuilder& shape, const Shared<Texture>& texture) {
        // The first shape of a frame finds an older number here and clears the lists; later ones
        // find the current number and add to them. In a frame without shapes nothing is cleared,
        // but IsVisible then sees the old number and hides the painter.
        if (std::exchange(m_frame, Time::FrameCount()) != Time::FrameCount()) {
            m_shapes.Clear();
            m_runs.clear();
            m_textures.clear();
        }
        // Only the last run is compared, to keep the order: textures A, A, B, A make three runs,
        // since joining the last A to the first would draw it before B.
        if (m_textures.empty() || m_textures.back() != texture) {
            m_textures.push_back(texture);
            // A run begins at the number of indices so far, so it must be opened before the shape
            // is appended.
            m_runs.push_back({static_cast<std::uint32_t>(m_shapes.Indices().size()), 0});
        }
        m_shapes.Append(shape);
        m_runs.back().count += static_cast<std::uint32_t>(shape.Indices().size());
    }

    bool IsVisible(const View& view) const override {
        return view.IsOverlay() && m_frame == Time::FrameCount();
    }

    void AddDrawItems(const View& /*view*/, DrawList& items) override {
        m_mesh.Edit([this](MeshData& data) {
            m_shapes.CopyTo(data);
            data.submeshes = m_runs;
        });
        // Runs and textures are added in pairs, so one index serves for both, and for the submesh
        // made from the run.
        for (std::size_t i = 0; i < m_runs.size(); ++i) {
            items.push_back({.mesh = &m_mesh,
                             .submesh = static_cast<int>(i),
                             .material = Graphic::DefaultMaterial().get(),
                             .sorting_layer = INT16_MAX,
                             .texture = m_textures[i].get()});
        }
    }

private:
    MeshBuilder m_shapes;
    std::vector<Submesh> m_runs;
    /// One for each run.
    std::vector<Shared<Texture>> m_textures;
    Mesh m_mesh;
    int m_frame = -1;
};

REGISTER_CLASS(DebugOverlayPainter, Drawable);

// On a screen 600 high, an area with y 20 and height 30 gets y 550: its lower edge, counted from
// the bottom.
Rect WithYUp(const Rect& area) {
    return {area.x, static_cast<float>(Screen::Height()) - area.y - area.height, area.width, area.height};
}

TextSettings SettingsFor(const Rect& area, Color color) {
    return {.rich_text = false, .color = color, .box = WithYUp(area)};
}

}  // namespace

void DebugOverlay::Fill(const Rect& area, Color color, const Shared<Texture>& texture) {
    MeshBuilder shape;
    shape.AddQuad(WithYUp(area), ToColor32(color), kWholeTexture);
    DebugOverlayPainter::Instance().Add(shape, texture);
}

void DebugOverlay::Label(const Rect& area, std::string_view text, Color color) {
    MeshBuilder shape;
    TextGenerator generator;
    generator.Generate(text, SettingsFor(area, color), shape);
    DebugOverlayPainter::Instance().Add(shape, generator.GetTexture());
}

void DebugOverlay::Box(const Rect& area, std::string_view text) {
    // The ground goes in before the label, since shapes are drawn in the order they are added.
    Fill(area, kBoxColor);
    Label(Rect::FromCorners(area.Min() + kBoxPadding, area.Max() - kBoxPadding), text);
}

Vector2 DebugOverlay::BoxSize(std::string_view text) {
    TextSettings settings = SettingsFor({}, kWhite);
    // The width is settled first, because the height depends on where the text wraps. On a screen
    // 800 wide the text gets at most 788, and the padding of 6 on either side brings the box to
    // 800 again.
    settings.box.width = std::min(TextGenerator::PreferredWidth(text, settings),
                                  static_cast<float>(Screen::Width()) - 2 * kBoxPadding.x);
    return Vector2(settings.box.width, TextGenerator::PreferredHeight(text, settings)) + kBoxPadding * 2.0f;
}

}  // namespace engine
