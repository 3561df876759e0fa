// An idle frame's canvas work with 2,000 unchanged graphics, against an idle frame with none: what nothing
// changed must cost nothing.

#include "engine/canvas/canvas.h"

#include <vector>

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "figure.h"

namespace tolvane::bench {
namespace {

using engine::Handle;

constexpr int kRows = 100;
constexpr int kPerRow = 20;
constexpr float kCell = 24;

/// An overlay canvas of rows of sliced images, 2,000 in all or none, gone again with the object.
class Screen {
public:
    // With no rows the canvas itself still exists, so the two timed sides differ only in the rows
    // and images under it.
    explicit Screen(int rows) {
        // One sprite serves all the images. Borders of 8 on each side of a 32-pixel picture leave
        // a middle of 16 to stretch.
        const auto sprite = engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(32, 32, {255, 255, 255, 255})),
            engine::SpriteLayout{.border = {8, 8, 8, 8}});
        m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
        for (int row = 0; row < rows; ++row) {
            const Handle<engine::Node> line = engine::Node::Create("Row", m_canvas->GetNode());
            // A row spans all its cells and its cells are placed relative to it, hence row 0 for
            // each of them. Row 3 reaches from (0, 72) to (480, 96), and column 5 within it from
            // (120, 0) to (144, 24).
            Place(*line->AddComponent<engine::RectTransform>(), 0, row, kPerRow);
            for (int column = 0; column < kPerRow; ++column) {
                const Handle<engine::Node> cell = engine::Node::Create("Cell", line);
                Place(*cell->AddComponent<engine::RectTransform>(), column, 0, 1);
                const Handle<engine::Image> image = cell->AddComponent<engine::Image>();
                image->SetSprite(sprite);
                image->SetImageType(engine::ImageType::Sliced);
                m_images.push_back(image);
            }
        }
        // Does the first update here, so that the work of setting up new graphics stays out of the
        // timed loop.
        engine::Canvas::UpdateAll();
    }
    // The destructor destroys the canvas node, so a copy would destroy the same node a second
    // time.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    ~Screen() { engine::DestroyNow(m_canvas->GetNode()); }

    std::size_t DrawnCount() const { return m_canvas->Graphics().size(); }

private:
    static void Place(engine::RectTransform& rect, int column, int row, int width) {
        rect.ApplyPreset(engine::AnchorPreset::BottomLeft);
        const engine::Vector2 min(static_cast<float>(column) * kCell, static_cast<float>(row) * kCell);
        rect.SetOffsets(min, min + engine::Vector2(static_cast<float>(width) * kCell, kCell));
    }

    Handle<engine::Canvas> m_canvas;
    std::vector<Handle<engine::Image>> m_images;
};

void IdleFrame(benchmark::State& state, int rows) {
    const Screen screen(rows);
    for (auto _ : state) {
        engine::Canvas::UpdateAll();
    }
    // Checked after the timing: if images were missing from the canvas, the idle frame would look
    // cheap for the wrong reason. The full screen must report 2,000 and the empty one 0.
    if (screen.DrawnCount() != static_cast<std::size_t>(rows) * kPerRow) {
        state.SkipWithError("the canvas does not draw every image");
    }
}

void IdleFrameFull(benchmark::State& state) {
    IdleFrame(state, kRows);
}

void IdleFrameEmpty(benchmark::State& state) {
    IdleFrame(state, 0);
}

}  // namespace

TOLVANE_FIGURE("canvas-idle", 1.2, IdleFrameFull, IdleFrameEmpty);

}  // namespace tolvane::bench
