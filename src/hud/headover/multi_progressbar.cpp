/*
 * Drives a layered HP bar by turning HP into a fraction, the fraction into a bar target, and the
 * layer index into a choice between two alternating bars. The Animate overloads differ in how they
 * get the fraction, and all end in ShowLayer. While one bar moves, the other is refilled, ready
 * for its turn. The back bar shows the sprite of the bar that comes next and is hidden on the last
 * layer.
 */
#include "hud/headover/multi_progressbar.h"

#include "engine/base/numbers.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/widgets/bars/progressbars.h"

REGISTER_CLASS(CSGUIMultiProgressbar, engine::Component);

namespace {

/// Seconds after which the trailing sub-layer follows an animated move.
constexpr float kTrailDelay = 1;
// Short enough to look immediate while still going through the bar's timed move.
constexpr float kInstantSeconds = 0.001f;

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void CSGUIMultiProgressbar::Describe(engine::Type<CSGUIMultiProgressbar>& type) {
    type.Field("hpBar1", &CSGUIMultiProgressbar::hpBar1, engine::Scripted())
        .Field("hpBar2", &CSGUIMultiProgressbar::hpBar2, engine::Scripted())
        .Field("backBar", &CSGUIMultiProgressbar::backBar, engine::Scripted())
        .Field("backBarImage", &CSGUIMultiProgressbar::backBarImage, engine::Scripted())
        .Field("hpLayerBar1", &CSGUIMultiProgressbar::hpLayerBar1, engine::Scripted())
        .Field("hpLayerBar2", &CSGUIMultiProgressbar::hpLayerBar2, engine::Scripted())
        .Field("hpBar1_image", &CSGUIMultiProgressbar::hpBar1_image, engine::Scripted())
        .Field("hpBar2_image", &CSGUIMultiProgressbar::hpBar2_image, engine::Scripted());
}

// Neither bar is visible until the first ShowLayer picks one, and both start out refilled.
void CSGUIMultiProgressbar::DidWake() {
    SetActive(hpBar1, false);
    SetActive(hpBar2, false);
    ReverseProcess();
}

void CSGUIMultiProgressbar::ReverseProcess() {
    if (hpLayerBar1) {
        hpLayerBar1->ReverseProcess();
    }
    if (hpLayerBar2) {
        hpLayerBar2->ReverseProcess();
    }
}

int CSGUIMultiProgressbar::TargetOf(int max, double share) {
    // Truncates, so with a max of 100 a share of 0.456 gives 45, while 0.004 gives 0 and is passed
    // on as -1.
    const int target = engine::Truncate<int>(static_cast<float>(share) * static_cast<float>(max));
    return target == 0 ? -1 : target;
}

void CSGUIMultiProgressbar::ShowLayer(int curIndex, int target, bool isAnimate) {
    // For layer 3, hpBar1 is shown and hpLayerBar1 moves, while hpLayerBar2 is refilled and the
    // back bar takes the sprite of hpBar2_image. Layer 2 swaps the roles.
    const bool odd = curIndex % 2 != 0;
    SetActive(hpBar1, odd);
    SetActive(hpBar2, !odd);
    const engine::Handle<CSGUI::CSGUIProgressbarMultiLayer>& idle = odd ? hpLayerBar2 : hpLayerBar1;
    if (idle) {
        idle->ReverseProcess();
    }
    const engine::Handle<engine::Image>& next = odd ? hpBar2_image : hpBar1_image;
    if (backBarImage && next) {
        backBarImage->SetSprite(next->GetSprite());
    }
    // The moving bar is required, unlike the nodes, the idle bar and the images above, which may
    // be absent.
    CSGUI::CSGUIProgressbarMultiLayer& working = engine::Require(odd ? hpLayerBar1 : hpLayerBar2, GetNode());
    if (isAnimate) {
        working.Animate(target, kTrailDelay);
    } else {
        working.AnimateDuation(0, target, kInstantSeconds);
    }
}

void CSGUIMultiProgressbar::Animate(int curIndex, int maxIndex, float rate, bool isAnimate) {
    SetActive(backBar, true);
    if (rate <= 0 && curIndex == maxIndex) {
        SetActive(backBar, true);
        ReverseProcess();
    }
    // On the last layer nothing lies behind the bar, so no next colour may show through.
    if (curIndex == maxIndex) {
        SetActive(backBar, false);
    }
    // The first bar's Max scales the target for both bars, so the two need the same maximum.
    const int max = engine::Require(hpLayerBar1, GetNode()).Max;
    ShowLayer(curIndex, TargetOf(max, rate), isAnimate);
}

void CSGUIMultiProgressbar::Animate(int curIndex, int maxIndex, std::uint64_t curHp, std::uint64_t maxHp,
                                    std::uint64_t hpPerNum, bool isAnimate) {
    float rate = 0;
    if (maxIndex == 1) {
        // A single layer spans all the HP, so hpPerNum is not used here.
        rate = static_cast<float>(static_cast<double>(curHp) / static_cast<double>(maxHp));
    } else {
        // The remainder is the HP within the current layer: 250 HP at 100 to a layer leaves 50, a
        // fraction of 0.5.
        const float r = static_cast<float>(engine::Remainder(curHp, hpPerNum)) / static_cast<float>(hpPerNum);
        // Zero HP is tested first because its remainder is 0 too. Otherwise a remainder of 0 means
        // a full layer, as with 300 HP at 100 to a layer. Full HP also fills the bar when the top
        // layer is a partial one, as with 250 of 250.
        if (curHp == 0) {
            rate = 0;
        } else if (r == 0 || curHp == maxHp) {
            rate = 1;
        } else {
            rate = r;
        }
    }
    if (_oldValue > rate) {
        Animate(curIndex, maxIndex, rate, false);
        return;
    }
    Animate(curIndex, maxIndex, rate, isAnimate);
    _oldValue = rate;
}

// Takes the share of the total HP rather than of one layer, and leaves _oldValue alone. With 30 of
// 120 HP and a Max of 200 the target is 50.
void CSGUIMultiProgressbar::Animate(int curIndex, int maxIndex, std::int64_t curHp, std::int64_t maxHp,
                                    bool isAnimate) {
    SetActive(backBar, true);
    if (curIndex == maxIndex && curHp <= 0) {
        SetActive(backBar, true);
        ReverseProcess();
    }
    if (curIndex == maxIndex) {
        SetActive(backBar, false);
    }
    const int max = engine::Require(hpLayerBar1, GetNode()).Max;
    ShowLayer(curIndex, TargetOf(max, static_cast<double>(curHp) / static_cast<double>(maxHp)), isAnimate);
}
