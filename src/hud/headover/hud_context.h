#pragma once

#include "engine/base/handle.h"

class HUDCanvas;
namespace CSGUI {
class CSGUIHUDTextCanvas;
class BottomMsgTip;
class HUDCanvasConditionConfig;
class SystemMsgTip;
}  // namespace CSGUI

/// How long head-over bars and names stay before they fade, and how long the fade takes, in seconds.
struct HeadOverTimings {
    float hp_display_delay = 1.5f;
    float name_display_delay = 1.5f;
    float fadout_delay = 0.5f;
};

/// What the HUD shares process-wide: the canvases and notice views that woke last and the head-over timings.
/// Kept in one place so that it can be put back to its first state, which a canvas that goes away never does
/// by itself.
struct HUDContext {
    static HUDContext& Current();
    /// Forgets the canvases and notice views, and restores the default timings.
    static void Reset();

    engine::Handle<HUDCanvas> headOverCanvas;
    engine::Handle<CSGUI::CSGUIHUDTextCanvas> textCanvas;
    engine::Handle<CSGUI::HUDCanvasConditionConfig> conditions;
    engine::Handle<CSGUI::SystemMsgTip> noticeHub;
    engine::Handle<CSGUI::BottomMsgTip> bottomTips;
    HeadOverTimings timings;
};
