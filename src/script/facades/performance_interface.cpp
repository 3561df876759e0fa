/*
 * Measures the frame rate over intervals of real time and adapts a few load settings to it.
 * FrameStep counts frames, and once an interval has passed it turns them into a rate, applies the
 * matching setting and stores the rate as a sample. When enough samples are gathered, CheckSamples
 * averages them, raises OnPerformanceLevelChange if the average is out of bounds, and starts a new
 * round. Pause and Resume bracket stretches that must not count.
 */
#include "script/facades/performance_interface.h"

#include <algorithm>
#include <numeric>

#include "engine/base/time.h"
#include "engine/scene/types/type.h"
#include "resources/assets/asset_cache_manager.h"

namespace Framework {

REGISTER_CLASS(PerformanceInterface, engine::Component);

void PerformanceSetting::Describe(engine::Type<PerformanceSetting>& type) {
    using Self = PerformanceSetting;
    type.Field("TargetFPS", &Self::TargetFPS)
        .Field("SkillEffects_CollideEffect_Interval", &Self::SkillEffects_CollideEffect_Interval)
        .Field("LoadHit_Scene_Threshold", &Self::LoadHit_Scene_Threshold)
        .Field("DownloadHit_Scene_Threshold", &Self::DownloadHit_Scene_Threshold);
}

void CachedAssetGroupDynamicOverride::Describe(engine::Type<CachedAssetGroupDynamicOverride>& type) {
    using Self = CachedAssetGroupDynamicOverride;
    type.Field("m_CacheMAX", &Self::m_CacheMAX)
        .Field("m_TickTime", &Self::m_TickTime)
        .Field("m_CullTime", &Self::m_CullTime)
        .Field("m_CacheID", &Self::m_CacheID);
}

// Only the tunable values are described; samples, frame count and active setting are run-time
// state.
void PerformanceInterface::Describe(engine::Type<PerformanceInterface>& type) {
    using Self = PerformanceInterface;
    type.Field("UpdateInterval", &Self::UpdateInterval)
        .Field("checkPerformanceInCount", &Self::checkPerformanceInCount)
        .Field("minFPSInCheck", &Self::minFPSInCheck)
        .Field("maxFPSInCheck", &Self::maxFPSInCheck)
        .Field("LowPerformanceSetting", &Self::LowPerformanceSetting)
        .Field("MidPerformanceSetting", &Self::MidPerformanceSetting)
        .Field("HighPerformanceSetting", &Self::HighPerformanceSetting)
        .Field("mCachedAssetGroupDynamicOverride", &Self::mCachedAssetGroupDynamicOverride);
}

void PerformanceInterface::Pause() {
    m_samples.clear();
    SetEnabled(false);
}

// Frame count and clock restart together. Otherwise the first rate after a pause would be divided
// by a span that includes the pause.
void PerformanceInterface::Resume() {
    SetEnabled(true);
    m_frames = 0;
    m_last_sample_time = engine::Time::Real();
    m_samples.clear();
}

void PerformanceInterface::DidWake() {
    // Clamped while still a float, so that a negative or huge count never reaches the cast. The 64
    // limits only the reserved room, not the number of samples.
    m_samples.reserve(static_cast<std::size_t>(std::clamp(checkPerformanceInCount, 1.0f, 64.0f)));
}

void PerformanceInterface::FrameStep() {
    ++m_frames;
    const float now = engine::Time::Real();
    // Because the test is strict and the interval is at least 0, now is later than the last sample
    // below, and the division cannot be by zero.
    if (now <= m_last_sample_time + std::max(UpdateInterval, 0.0f)) {
        return;
    }
    // Both exchanges start the next interval while reading the old one: 303 frames in 5.05 seconds
    // give 60.
    m_fps = static_cast<float>(std::exchange(m_frames, 0)) / (now - std::exchange(m_last_sample_time, now));
    Apply(SettingFor(m_fps));
    m_samples.push_back(m_fps);
    if (static_cast<float>(m_samples.size()) >= checkPerformanceInCount) {
        CheckSamples();
    }
}

// Both bounds are strict: with all targets at 60, a rate of 59 takes the low setting, 60 the
// middle one and 61 the high one.
const PerformanceSetting& PerformanceInterface::SettingFor(float fps) const {
    if (fps < LowPerformanceSetting.TargetFPS) {
        return LowPerformanceSetting;
    }
    return fps > HighPerformanceSetting.TargetFPS ? HighPerformanceSetting : MidPerformanceSetting;
}

void PerformanceInterface::Apply(const PerformanceSetting& setting) {
    // Settings are compared by address, so values are written only when the choice changes.
    if (std::exchange(m_active_setting, &setting) == &setting) {
        return;
    }
    SkillEffects_CollideEffect_Interval = setting.SkillEffects_CollideEffect_Interval;
    if (const auto cache = Loaders::AssetCacheManager::Instance()) {
        cache->LoadHit_Scene_Threshold = std::max(setting.LoadHit_Scene_Threshold, 1);
        cache->DownloadHit_Scene_Threshold = std::max(setting.DownloadHit_Scene_Threshold, 1);
    }
}

void PerformanceInterface::CheckSamples() {
    // The list keeps its room, so that an idle game allocates nothing for its samples.
    std::vector<float>& samples = m_samples;
    // Dropping both ends of two samples would leave nothing to divide by, so a
    // checkPerformanceInCount of 2 or less never leads to a report.
    if (samples.size() <= 2) {
        samples.clear();
        return;
    }
    // Without the best and the worst.
    std::ranges::sort(samples);
    // Samples of 10, 28, 30, 32, 34 and 90 average (28 + 30 + 32 + 34) / 4 = 31, which lies within
    // the default bounds of 15 and 40.
    const float average = std::accumulate(samples.begin() + 1, samples.end() - 1, 0.0f) /
                          static_cast<float>(samples.size() - 2);
    samples.clear();
    if (average <= minFPSInCheck || average > maxFPSInCheck) {
        OnPerformanceLevelChange.CallIfSet(m_fps);
    }
}

}  // namespace Framework
