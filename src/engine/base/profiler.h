#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The engine profiler: named, nestable samples timed on the main thread while it is on. Off, which it is
/// at start, a sample costs a test of one flag: no clock read and no allocation.
///
///     {
///         const engine::Profiler::Scope sample("Pathfinding");
///         ...
///     }
namespace engine::Profiler {

/// What one name took in one frame. Samples are listed in the order they were first entered in the
/// frame; `depth` and `parent` are those of that first entry (0 and empty at the top).
struct Sample {
    std::string name;
    std::string parent;
    int depth = 0;
    int count = 0;
    double seconds = 0;
};

bool Enabled();
/// Switching on starts a fresh frame; switching off forgets everything recorded, samples that are open
/// included.
void SetEnabled(bool enabled);

/// The samples of the last whole frame while on; empty while off.
const std::vector<Sample>& LastFrame();
/// Writes the last frame's samples to the log as one line. While on, the profiler does this itself once
/// a second of real time.
void LogLastFrame();

/// The frame loop calls this at the start of each frame: what was recorded becomes the last frame.
void BeginFrame();

/// Opens a sample for its lifetime. A sample that spans frames counts in the frame where it ends; one
/// that ends after its enclosing sample was closed counts nowhere.
class Scope {
public:
    explicit Scope(std::string_view name);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    /// 0 when this sample was not recorded.
    std::uint64_t session_ = 0;
    std::size_t depth_ = 0;
};

}  // namespace engine::Profiler

namespace engine {

/// A profiler sample that the scripts can switch apart from the profiler: with samples off it records
/// nothing, and with formatted names off it takes the plain first part of its name. Both switches start on.
///
///     const ProfilerSample sample("CollectResourceCanvas", "GC");  // "CollectResourceCanvas_GC"
class ProfilerSample {
public:
    static void Init(bool enable_sample, bool enable_format);
    static bool SampleEnabled();
    static bool FormatEnabled();

    explicit ProfilerSample(std::string_view name);
    /// Named "{first}_{second}" while formatted names are on, else `first`.
    ProfilerSample(std::string_view first, std::string_view second);
    ~ProfilerSample();
    ProfilerSample(const ProfilerSample&) = delete;
    ProfilerSample& operator=(const ProfilerSample&) = delete;

private:
    std::optional<Profiler::Scope> scope_;
};

}  // namespace engine
