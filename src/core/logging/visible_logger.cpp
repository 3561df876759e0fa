/*
 * Keeps short texts for a debug overlay and draws them while enableLog is set. The static log
 * methods write into one process-wide store, so texts can arrive before the component exists.
 * FrameStep refreshes three figures from the probes at intervals, through logTL like any other
 * caller, and then draws the store.
 */
#include "core/logging/visible_logger.h"

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/canvas/debug_overlay.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/types/type.h"

namespace GameCore {
namespace {

constexpr std::size_t kMaxLogLines = 5;
constexpr float kRefreshInterval = 0.1f;

// These share the top-left map with other callers of logTL: a text put in slot 0 may be
// overwritten at the next refresh while logEffect is on.
constexpr int kEffectSlot = 0;
constexpr int kEntitySlot = 1;
constexpr int kDownloadSlot = 2;

VisibleLogger::Texts& OverlayTexts() {
    return engine::Immortal<VisibleLogger::Texts>();
}

void SetSlot(VisibleLogger::Slots& slots, int slot, std::string text) {
    if (!VisibleLogger::enableLog) {
        return;
    }
    if (text.empty()) {
        slots.erase(slot);
    } else {
        slots[slot] = std::move(text);
    }
}

template <class Probe>
void ShowFigure(bool wanted, int slot, std::string_view pattern, const Probe& probe) {
    if (!wanted || !probe) {
        return;
    }
    // Without an answer the slot keeps its last text; it is not cleared.
    if (const auto figure = probe()) {
        VisibleLogger::logTL(slot, engine::Format(pattern, *figure));
    }
}

/// Draws the text in a box at `top`, and returns where the next one goes.
float DrawBox(const std::string& text, float top, bool at_right) {
    const engine::Vector2 size = engine::DebugOverlay::BoxSize(text);
    const float left = at_right ? static_cast<float>(engine::Screen::Width()) - size.x : 0;
    engine::DebugOverlay::Box({left, top, size.x, size.y}, text);
    return top + size.y;
}

void DrawSlots(const VisibleLogger::Slots& slots, bool at_right) {
    float top = 0;
    // The map is ordered by key, so lower slot numbers stand higher.
    for (const auto& [slot, text] : slots) {
        top = DrawBox(text, top, at_right);
    }
}

void DrawLogLines(const std::deque<std::string>& lines) {
    auto top = static_cast<float>(engine::Screen::Height());
    // The heights are summed first so that the stack ends at the screen's bottom edge: with a
    // height of 600 and three boxes of 20, drawing starts at 540.
    for (const std::string& line : lines) {
        top -= engine::DebugOverlay::BoxSize(line).y;
    }
    for (const std::string& line : lines) {
        top = DrawBox(line, top, false);
    }
}

}  // namespace

REGISTER_CLASS(VisibleLogger, engine::Component);

void VisibleLogger::logTL(int slot, std::string text) {
    SetSlot(OverlayTexts().top_left, slot, std::move(text));
}

void VisibleLogger::logTR(int slot, std::string text) {
    SetSlot(OverlayTexts().top_right, slot, std::move(text));
}

void VisibleLogger::logBL(std::string text) {
    if (!enableLog) {
        return;
    }
    std::deque<std::string>& lines = OverlayTexts().bottom_left;
    lines.push_back(std::move(text));
    if (lines.size() > kMaxLogLines) {
        lines.pop_front();
    }
}

const VisibleLogger::Texts& VisibleLogger::Shown() {
    return OverlayTexts();
}

VisibleLogger::Probes& VisibleLogger::GetProbes() {
    return engine::Immortal<Probes>();
}

void VisibleLogger::FrameStep() {
    if (!enableLog) {
        return;
    }
    m_pass_time += engine::Time::Delta();
    // With frames of 0.03 s the sum passes 0.1 on the fourth frame, at 0.12; it then restarts at 0
    // and does not carry the 0.02 over.
    if (m_pass_time > kRefreshInterval) {
        m_pass_time = 0;
        ShowFigure(logEffect, kEffectSlot, "effect {0}", GetProbes().effect_count);
        ShowFigure(logEntity, kEntitySlot, "entity {0}", GetProbes().entity_count);
        ShowFigure(logWWW, kDownloadSlot, "{0}", GetProbes().download_status);
    }
    DrawSlots(Shown().top_left, false);
    DrawSlots(Shown().top_right, true);
    DrawLogLines(Shown().bottom_left);
}

}  // namespace GameCore
