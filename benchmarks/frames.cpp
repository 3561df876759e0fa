// Frames with many components, against plain loops of virtual calls. Every side records the steps that an
// iteration made.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "figure.h"
#include "game.h"

namespace tolvane::bench {
namespace {

constexpr int kStepped = 10'000;
constexpr int kDisabled = 100'000;

/// The least a component can do in its frame step.
class Ticker : public engine::Component {
public:
    static inline long s_ticks = 0;

private:
    void FrameStep() override { ++s_ticks; }
};

REGISTER_CLASS(Ticker, engine::Component);

/// Nodes of one ticker each, gone again when it goes.
class Tickers {
public:
    Tickers(int count, bool enabled) {
        m_nodes.reserve(count);
        for (int i = 0; i < count; ++i) {
            const engine::Handle<engine::Node> node = engine::Node::Create("ticker");
            node->AddComponent<Ticker>()->SetEnabled(enabled);
            m_nodes.push_back(node);
        }
    }
    Tickers(const Tickers&) = delete;
    Tickers& operator=(const Tickers&) = delete;
    ~Tickers() {
        for (const engine::Handle<engine::Node>& node : m_nodes) {
            engine::Destroy(node);
        }
        RunFrame();
    }

private:
    std::vector<engine::Handle<engine::Node>> m_nodes;
};

/// The stepped tickers, made once for the process: the sides of a figure step the very same objects, where
/// tickers made afresh for every run would lie where the last run's freed blocks happened to be, and each run
/// would be timed on a layout of its own.
const Tickers& Stepped() {
    static const Tickers* const stepped = new Tickers(kStepped, true);
    return *stepped;
}

void RunFrames(benchmark::State& state, int disabled) {
    Stepped();
    const Tickers resting(disabled, false);
    // The first frame starts what is new.
    RunFrame();
    const long before = Ticker::s_ticks;
    for (auto _ : state) {
        RunFrame();
    }
    RecordWork(static_cast<std::uint64_t>(Ticker::s_ticks - before) /
               static_cast<std::uint64_t>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void FrameOfTickers(benchmark::State& state) {
    RunFrames(state, 0);
}

void FrameBesideDisabled(benchmark::State& state) {
    RunFrames(state, kDisabled);
}

/// As plain as a virtual step gets: objects of their own on the heap, in a vector.
struct Stepper {
    virtual ~Stepper() = default;
    virtual void Step() = 0;
};

struct CountingStepper final : Stepper {
    void Step() override { ++ticks; }
    long ticks = 0;
};

void VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Stepper>> steppers;
    for (int i = 0; i < kStepped; ++i) {
        steppers.push_back(std::make_unique<CountingStepper>());
    }
    for (auto _ : state) {
        for (const std::unique_ptr<Stepper>& stepper : steppers) {
            stepper->Step();
        }
        benchmark::ClobberMemory();
    }
    long ticks = 0;
    for (const std::unique_ptr<Stepper>& stepper : steppers) {
        ticks += static_cast<const CountingStepper&>(*stepper).ticks;
    }
    RecordWork(static_cast<std::uint64_t>(ticks) /
               static_cast<std::uint64_t>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

TOLVANE_FIGURE("frame-step", 3, FrameOfTickers, VirtualCalls);
TOLVANE_FIGURE("frame-disabled", 1.1, FrameBesideDisabled, FrameOfTickers);

}  // namespace
}  // namespace tolvane::bench
