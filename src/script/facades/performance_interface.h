#pragma once

#include <cstdint>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"

namespace Framework {

struct PerformanceSetting {
    static void Describe(engine::Type<PerformanceSetting>& type);

    std::int16_t TargetFPS = 60;
    float SkillEffects_CollideEffect_Interval = 0.1f;
    int LoadHit_Scene_Threshold = 1;
    int DownloadHit_Scene_Threshold = 1;
};

/// Only carried by templates.
struct CachedAssetGroupDynamicOverride {
    static void Describe(engine::Type<CachedAssetGroupDynamicOverride>& type);

    int m_CacheMAX = 4;
    float m_TickTime = 0.1f;
    float m_CullTime = 0.1f;
    int m_CacheID = 1;
};

/// Samples the frame rate, picks one of three settings by it, and reports a rate that stays low or high.
class PerformanceInterface : public GameCore::SharedSingletonBehaviour<PerformanceInterface> {
public:
    static void Describe(engine::Type<PerformanceInterface>& type);

    /// That of the active setting, in seconds.
    static inline float SkillEffects_CollideEffect_Interval = 0.1f;
    static inline engine::Delegate<void(float fps)> OnPerformanceLevelChange;

    /// Around a load, whose long frames say nothing about the device.
    void Pause();
    void Resume();

    /// The last sample.
    float FPS() const { return m_fps; }

private:
    void DidWake() override;
    void FrameStep() override;
    void DidChangeFocus(bool) override { m_samples.clear(); }

    const PerformanceSetting& SettingFor(float fps) const;
    void Apply(const PerformanceSetting& setting);
    void CheckSamples();

    float UpdateInterval = 5;
    float checkPerformanceInCount = 6;
    float minFPSInCheck = 15;
    float maxFPSInCheck = 40;
    PerformanceSetting LowPerformanceSetting;
    PerformanceSetting MidPerformanceSetting;
    PerformanceSetting HighPerformanceSetting;
    std::vector<CachedAssetGroupDynamicOverride> mCachedAssetGroupDynamicOverride;

    const PerformanceSetting* m_active_setting = nullptr;
    std::vector<float> m_samples;
    float m_last_sample_time = 0;
    float m_fps = 0;
    int m_frames = 0;
};

}  // namespace Framework
