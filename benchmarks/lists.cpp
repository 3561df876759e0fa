// Frames of a scrolling recycling list of many rows, against the same list of few.

#include <string>

#include "engine/base/time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "figure.h"
#include "ui/script/reelkit_lua.h"

namespace tolvane::bench {
namespace {

using engine::Handle;

constexpr int kMany = 100'000;
constexpr int kFew = 100;
constexpr float kRowHeight = 50;
constexpr float kViewHeight = 600;
/// Each frame moves the list this far, back and forth over a stretch of this length.
constexpr float kStep = 37;
constexpr float kSweep = 4'000;
constexpr double kFrameSeconds = 1.0 / 60;

/// Numbered rows, each an image with a label, as a window fills them.
struct Rows : engine::Object, engine::ListDelegate {
    int GetNumberOfCells(engine::RecyclingList&) override { return count; }
    float GetCellViewSize(engine::RecyclingList&, int) override { return kRowHeight; }
    // The label is rewritten on each call, since a recycled view may still show another row's
    // number.
    Handle<engine::CellView> GetCellView(engine::RecyclingList& list, int data_index, int) override {
        const Handle<engine::CellView> view = list.GetCellView(row);
        view->GetNode().GetComponentInChildren<engine::Text>()->SetText("Row " + std::to_string(data_index));
        return view;
    }

    int count = 0;
    Handle<engine::CellView> row;
};

Handle<engine::RectTransform> AddRect(const Handle<engine::Node>& parent, engine::Vector2 size) {
    const Handle<engine::Node> node = engine::Node::Create("Item", parent);
    const Handle<engine::RectTransform> rect = node->AddComponent<engine::RectTransform>();
    // With both anchors in one corner, the offsets below give the rectangle its size directly,
    // whatever the parent measures.
    rect->ApplyPreset(engine::AnchorPreset::BottomLeft);
    rect->SetOffsets({}, size);
    return rect;
}

// Separate from the shared function of this name, with frames of 1/60 s; declaring both here would
// make the unqualified calls ambiguous.
void RunFrame() {
    if (engine::Time::IsSimulated()) {
        engine::Time::Advance(kFrameSeconds);
    }
    engine::RunFrame();
}

/// A canvas with one list of `count` rows, scrolled frame by frame over a stretch in its middle.
void Scroll(benchmark::State& state, int count) {
    const Handle<engine::Canvas> canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
    Rows rows;
    rows.count = count;
    {
        // The row that the list's views are made from. Its child must carry the text, which
        // GetCellView looks up without a check.
        const Handle<engine::RectTransform> cell = AddRect(canvas->GetNode(), {400, kRowHeight});
        cell->GetNode().AddComponent<engine::Image>();
        rows.row = cell->GetNode().AddComponent<engine::CellView>();
        AddRect(cell->GetNode(), {400, kRowHeight})->GetNode().AddComponent<engine::Text>();
    }
    const Handle<engine::RectTransform> area = AddRect(canvas->GetNode(), {400, kViewHeight});
    area->GetNode().AddComponent<engine::Image>();
    const Handle<CSGUI::CSGUIReelkit> list = area->GetNode().AddComponent<CSGUI::CSGUIReelkit>();
    // Without inertia, only the positions set in the loop move the list.
    list->GetScrollRect().SetInertia(false);
    list->SetDelegate(rows);
    RunFrame();

    // 100 rows of 50 in a view of 600 leave a range of 4,400, if nothing pads them, so both sides
    // sweep the same 4,000; the short list starts at 200.
    const float sweep = std::min(kSweep, list->ScrollRange());
    const float from = (list->ScrollRange() - sweep) / 2;
    float offset = 0;
    float direction = 1;
    for (auto _ : state) {
        offset += direction * kStep;
        // Turning takes back the step that overshot and makes one the other way: 3,996 + 37 =
        // 4,033 is past 4,000, so the offset becomes 4,033 - 74 = 3,959.
        if (offset < 0 || offset > sweep) {
            direction = -direction;
            offset += 2 * direction * kStep;
        }
        list->SetScrollPosition(from + offset);
        RunFrame();
    }

    const int first = list->GetCellViewIndexAtPosition(from + offset);
    // The sides record no work, so this check is what shows that the list followed the last
    // position. The view is tested before its index is read.
    if (!list->GetCellViewAtDataIndex(first) || list->GetCellViewAtDataIndex(first)->dataIndex != first) {
        state.SkipWithError("the list does not show the rows in sight");
    }
    // The list goes before `rows`, its delegate, leaves scope.
    engine::DestroyNow(canvas->GetNode());
    RunFrame();
}

void ManyRows(benchmark::State& state) {
    Scroll(state, kMany);
}

void FewRows(benchmark::State& state) {
    Scroll(state, kFew);
}

}  // namespace

// About 600 / 50 = 12 rows are in sight on either side, so the ratio shows what the other rows
// cost.
TOLVANE_FIGURE("list-scale", 1.5, ManyRows, FewRows);

}  // namespace tolvane::bench
