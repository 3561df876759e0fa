#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace CSGUI {
class CSGUIProgressbarMultiLayer;
}

/// A layered HP bar: two layer bars take turns, and the bar behind shows the next layer's colour.
class CSGUIMultiProgressbar : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIMultiProgressbar>& type);

    /// Refills both layer bars.
    void ReverseProcess();
    /// Shows layer `curIndex` of `maxIndex` at the fraction `rate` of a layer.
    void Animate(int curIndex, int maxIndex, float rate, bool isAnimate);
    /// With `hpPerNum` HP to a layer; a fraction below the highest shown since it was last lowered is set at
    /// once. Raises ArithmeticError for an `hpPerNum` of 0 when there is more than one layer.
    void Animate(int curIndex, int maxIndex, std::uint64_t curHp, std::uint64_t maxHp, std::uint64_t hpPerNum,
                 bool isAnimate);
    /// The fraction `curHp` / `maxHp` over the first layer bar's maximum.
    void Animate(int curIndex, int maxIndex, std::int64_t curHp, std::int64_t maxHp, bool isAnimate);

    engine::Handle<engine::Node> hpBar1;
    engine::Handle<engine::Node> hpBar2;
    engine::Handle<engine::Node> backBar;
    engine::Handle<engine::Image> backBarImage;
    engine::Handle<CSGUI::CSGUIProgressbarMultiLayer> hpLayerBar1;
    engine::Handle<CSGUI::CSGUIProgressbarMultiLayer> hpLayerBar2;
    engine::Handle<engine::Image> hpBar1_image;
    engine::Handle<engine::Image> hpBar2_image;
    /// The highest fraction shown since it was last lowered.
    float OldValue() const { return _oldValue; }

private:
    void DidWake() override;
    /// Picks the layer bar by the parity of `curIndex` and moves it to `target`.
    void ShowLayer(int curIndex, int target, bool isAnimate);
    /// A target of 0 is passed as -1, so that an empty bar still counts as a change.
    static int TargetOf(int max, double share);

    float _oldValue = 0;
};
