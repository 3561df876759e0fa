#pragma once

#include <cstdint>

#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"
#include "engine/math/color.h"

// The game's tasks that change the scene's look: sky, ambient light, fog, weather.

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;

/// The common part of the scene-look tasks: the start values at the start, a linear blend to the end
/// values over `duration` seconds, and the end values when the tree completes.
class SceneLookTask : public engine::ActionTask {
public:
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override { Apply(1); }

    float duration = 0;

private:
    /// The look at `t` from 0 (the start values) to 1 (the end values).
    virtual void Apply(float t) = 0;

    float m_elapsed = 0;
};

/// Blends the multiplier of the current environment's sky material. Without a sky it changes nothing.
class SetSkyBoxColor final : public SceneLookTask {
public:
    static void Describe(TaskType<SetSkyBoxColor>& type) {
        type.Field("duration", &SetSkyBoxColor::duration)
            .Field("startColor", &SetSkyBoxColor::startColor)
            .Field("endColor", &SetSkyBoxColor::endColor);
    }

    float startColor = 0;
    float endColor = 0;
    /// What was applied last.
    float Value() const { return m_value; }

private:
    void Apply(float t) override;

    float m_value = 0;
};

/// Blends the grey tint of the map's sky model.
class SetShaderColor final : public SceneLookTask {
public:
    static void Describe(TaskType<SetShaderColor>& type) {
        type.Field("duration", &SetShaderColor::duration)
            .Field("startColor", &SetShaderColor::startColor)
            .Field("endColor", &SetShaderColor::endColor);
    }

    static constexpr std::string_view kSkyModelPath = "ThisMapOnly/LOD2/HideWhenChangeMovie/N_XSC_Sky";

    float startColor = 0;
    float endColor = 0;

private:
    void Apply(float t) override;
};

/// Blends the scene's ambient light.
class SetAmbient final : public SceneLookTask {
public:
    static void Describe(TaskType<SetAmbient>& type) {
        type.Field("endWithCloseFog", &SetAmbient::endWithCloseFog)
            .Field("duration", &SetAmbient::duration)
            .Field("startAmbColor", &SetAmbient::startAmbColor)
            .Field("endAmbColor", &SetAmbient::endAmbColor);
    }

    /// Carried, and not used.
    bool endWithCloseFog = false;
    engine::Color startAmbColor = engine::kWhite;
    engine::Color endAmbColor = engine::kWhite;

private:
    void Apply(float t) override;
};

/// Switches linear fog on and blends its colour and distances; it may switch the fog off when the tree
/// completes.
class SetFogParameter final : public SceneLookTask {
public:
    static void Describe(TaskType<SetFogParameter>& type) {
        type.Field("endWithCloseFog", &SetFogParameter::endWithCloseFog)
            .Field("duration", &SetFogParameter::duration)
            .Field("startFogColor", &SetFogParameter::startFogColor)
            .Field("startNearDistance", &SetFogParameter::startNearDistance)
            .Field("startFarDistance", &SetFogParameter::startFarDistance)
            .Field("endFogColor", &SetFogParameter::endFogColor)
            .Field("endNearDistance", &SetFogParameter::endNearDistance)
            .Field("endFarDistance", &SetFogParameter::endFarDistance)
            .Field("ease", &SetFogParameter::ease);
    }

    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    bool endWithCloseFog = false;
    engine::Color startFogColor = engine::kWhite;
    float startNearDistance = 0;
    float startFarDistance = 0;
    engine::Color endFogColor = engine::kWhite;
    float endNearDistance = 0;
    float endFarDistance = 0;
    std::int32_t ease = 1;

private:
    void Apply(float t) override;
};

/// Opens or closes the thunder of the scene, loading it first when there is none; runs until its state is
/// the one asked for, and fails when the thunder cannot be loaded.
class Weather final : public engine::ActionTask {
public:
    static void Describe(TaskType<Weather>& type) { type.Field("bThunder", &Weather::bThunder); }

    static constexpr const char* kThunderName = "thunder";
    static constexpr const char* kThunderBundle = "effect/common/scene/scene_thunder.ab";

    /// Shared by all weather tasks of the process: whether the thunder is loading, and how many of its
    /// loads failed.
    static inline bool sThunderLoading = false;
    static inline int sThunderFailures = 0;

    void OnStart() override;
    TaskStatus OnUpdate() override { return Step(); }

    bool bThunder = false;

private:
    TaskStatus Step();

    int m_failures_seen = 0;
};

/// Shows or hides the current map's sky backdrop.
class ShowSceneObjects final : public engine::ActionTask {
public:
    static void Describe(TaskType<ShowSceneObjects>& type) {
        type.Field("isShow", &ShowSceneObjects::isShow);
    }

    void OnStart() override;

    bool isShow = false;
};

}  // namespace TreeTasks
