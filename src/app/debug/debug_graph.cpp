/*
 * Turns the transport's running byte totals into short-lived bars. TakeSamples appends to Samples
 * at each interval, and LateStep draws the live entries and drops the expired ones from the front;
 * both use unscaled time, so the ages agree.
 */
#include "app/debug/debug_graph.h"

#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/canvas/debug_overlay.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/types/type.h"
#include "net/transport/net_tcp.h"

namespace GameLogic {

REGISTER_CLASS(DebugGraphBase, engine::Component);
REGISTER_CLASS(DebugNetworkGraph, DebugGraphBase);

void DebugGraphBase::Describe(engine::Type<DebugGraphBase>& type) {
    type.Field("TimeLength", &DebugGraphBase::TimeLength)
        .Field("ValueRate", &DebugGraphBase::ValueRate)
        .Field("ValueWidth", &DebugGraphBase::ValueWidth)
        .Field("SampleTime", &DebugGraphBase::SampleTime)
        .Field("color", &DebugGraphBase::color)
        .Field("lineTex", &DebugGraphBase::lineTex);
}

// With the defaults, a sample of 400 that is 1 second old has 4 seconds left: x is 128, the width
// 0.96 and the height 50.
engine::Rect DebugGraphBase::BarOf(const Sample& sample) const {
    const float time_left = sample.timestamp + TimeLength - engine::Time::Unscaled();
    return {time_left * ValueWidth, 0, SampleTime * ValueWidth, sample.value / ValueRate};
}

void DebugGraphBase::LateStep() {
    const float now = engine::Time::Unscaled();
    // Everything up to the last expired sample goes, also a later one that is still shown.
    std::size_t expired = 0;
    for (std::size_t i = 0; i < Samples.size(); ++i) {
        const Sample& sample = Samples[i];
        if (sample.timestamp + TimeLength - now < 0) {
            expired = i + 1;
        } else {
            engine::DebugOverlay::Fill(BarOf(sample), sample.color, lineTex);
        }
    }
    Samples.erase(Samples.begin(), Samples.begin() + static_cast<std::ptrdiff_t>(expired));
}

engine::Routine DebugNetworkGraph::TakeSamples() {
    using NetWorkUnit::NetTCP;
    constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
    const auto add = [this](int total, int& last_total, engine::Color bar_color) {
        // The exchange stores the new total and yields the old one, so totals of 1000 and then
        // 1500 give 500. The wrapping subtraction keeps the difference right when the int counter
        // overflows.
        const int bytes = engine::WrappingSubtract(total, std::exchange(last_total, total));
        Samples.push_back({engine::Time::Unscaled(), static_cast<float>(bytes), bar_color});
    };
    while (true) {
        co_await engine::Seconds(SampleTime);
        // The first round subtracts from 0, so its bars cover everything counted up to then.
        add(NetTCP::S_DOWNLOADED, LAST_S_DOWNLOADED, engine::kWhite);
        add(NetTCP::S_UPLOADED, LAST_S_UPLOADED, kYellow);
    }
}

}  // namespace GameLogic
