/*
 * Times named scopes and keeps, per frame, one flat list of totals. A Scope pushes an entry on a
 * stack of open samples when it is built; its destructor pops the stack down to its own depth and
 * adds the elapsed time to the current list. BeginFrame turns that list into the last frame and
 * logs it at intervals. ProfilerSample puts two switches of its own in front of a Scope. All of
 * this works on one State without a lock, and a Scope built off the main thread records nothing.
 */
#include "engine/base/profiler.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/time.h"

namespace engine::Profiler {
namespace {

constexpr double kLogInterval = 1.0;

struct Open {
    std::string name;
    double started = 0;
    std::uint64_t frame = 0;
    /// Into the frame's samples, valid while `frame` is the current one.
    std::size_t sample = 0;
};

struct State {
    bool enabled = false;
    /// Grows with every switch on, so that samples of an earlier run end quietly.
    std::uint64_t session = 0;
    std::uint64_t frame = 0;
    std::vector<Open> open;
    std::vector<Sample> current;
    std::vector<Sample> last;
    double last_log = 0;
};

State& GetState() {
    return Immortal<State>();
}

// Looks up by name alone, so one name entered under two parents shares a single entry.
// Precondition: the stack holds at least `depth` samples. The index stays good until the frame
// ends, because within a frame the list just grows.
std::size_t FindOrAdd(State& state, std::string_view name, std::size_t depth) {
    const auto found = std::ranges::find(state.current, name, &Sample::name);
    if (found != state.current.end()) {
        return static_cast<std::size_t>(found - state.current.begin());
    }
    Sample sample;
    sample.name = name;
    sample.depth = static_cast<int>(depth);
    if (depth > 0) {
        sample.parent = state.open[depth - 1].name;
    }
    state.current.push_back(std::move(sample));
    return state.current.size() - 1;
}

}  // namespace

bool Enabled() {
    return GetState().enabled;
}

void SetEnabled(bool enabled) {
    State& state = GetState();
    if (state.enabled == enabled) {
        return;
    }
    state.enabled = enabled;
    state.open.clear();
    state.current.clear();
    state.last.clear();
    if (enabled) {
        // Counted up before any Scope can record, so a live session is at least 1 and 0 stays free
        // to mean "not recorded".
        ++state.session;
        state.last_log = Time::RealSeconds();
    }
}

const std::vector<Sample>& LastFrame() {
    return GetState().last;
}

void LogLastFrame() {
    std::string line = "Profiler:";
    for (const Sample& sample : GetState().last) {
        line += Format(" {0}{1} {2}x {3:F3}ms", std::string(static_cast<std::size_t>(sample.depth), '>'),
                       sample.name, sample.count, sample.seconds * 1000);
    }
    Log("{0}", line);
}

void BeginFrame() {
    State& state = GetState();
    if (!state.enabled) {
        return;
    }
    state.last = std::move(state.current);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    state.current.clear();
    // From here on, samples still open hold an index into the list that was just handed over; the
    // changed number tells the destructor to look them up again.
    ++state.frame;
    const double now = Time::RealSeconds();
    if (now - state.last_log >= kLogInterval) {
        state.last_log = now;
        LogLastFrame();
    }
}

Scope::Scope(std::string_view name) {
    State& state = GetState();
    if (!state.enabled || !IsMainThread()) {
        return;
    }
    session_ = state.session;
    // Taken before the push, so it is the index of this sample's own entry in the stack.
    depth_ = state.open.size();
    const std::size_t sample = FindOrAdd(state, name, depth_);
    state.open.push_back(Open{std::string(name), Time::RealSeconds(), state.frame, sample});
}

Scope::~Scope() {
    State& state = GetState();
    // A stack no deeper than `depth_` means that an enclosing sample has already closed this one.
    if (session_ == 0 || !state.enabled || session_ != state.session || state.open.size() <= depth_) {
        return;
    }
    const double now = Time::RealSeconds();
    // Samples left open inside this one (a routine that waited inside it) close with it.
    while (state.open.size() > depth_) {
        Open& open = state.open.back();
        const std::size_t index =
            open.frame == state.frame ? open.sample : FindOrAdd(state, open.name, state.open.size() - 1);
        Sample& sample = state.current[index];
        ++sample.count;
        // Time is inclusive: a parent of 5 ms with a child of 3 ms shows 5 and 3, not 2 and 3.
        sample.seconds += now - open.started;
        state.open.pop_back();
    }
}

}  // namespace engine::Profiler

namespace engine {
namespace {

struct SampleSwitches {
    bool sample = true;
    bool format = true;
};

SampleSwitches& Switches() {
    return Immortal<SampleSwitches>();
}

}  // namespace

void ProfilerSample::Init(bool enable_sample, bool enable_format) {
    Switches() = {enable_sample, enable_format};
}

bool ProfilerSample::SampleEnabled() {
    return Switches().sample;
}

bool ProfilerSample::FormatEnabled() {
    return Switches().format;
}

ProfilerSample::ProfilerSample(std::string_view name) {
    if (Switches().sample && Profiler::Enabled()) {
        scope_.emplace(name);
    }
}

ProfilerSample::ProfilerSample(std::string_view first, std::string_view second) {
    // Tested before the name is formatted, so a sample that is off builds no string.
    if (!Switches().sample || !Profiler::Enabled()) {
        return;
    }
    if (Switches().format) {
        scope_.emplace(Format("{0}_{1}", first, second));
    } else {
        scope_.emplace(first);
    }
}

ProfilerSample::~ProfilerSample() = default;

}  // namespace engine
