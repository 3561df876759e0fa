#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actions/trees/fx/creature_task.h"
#include "engine/base/handle.h"
#include "engine/math/color.h"

// The game's tasks that change how a creature or an object looks: dissolves, fades, flashes, shader
// values and materials.

namespace engine {
class Material;
class Renderer;
class Shader;
}  // namespace engine

namespace GameEffects {
class StateEffectShader;
}

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Dissolves every renderer below `target` over `Duration` seconds, with a glowing edge; with `bStop` the
/// object is then hidden and its materials get their shaders back.
class Dissolve_Real final : public engine::ActionTask {
public:
    static void Describe(TaskType<Dissolve_Real>& type) {
        type.Field("Duration", &Dissolve_Real::Duration)
            .Field("EdgeColor", &Dissolve_Real::EdgeColor)
            .Field("EdgeWidth", &Dissolve_Real::EdgeWidth)
            .Field("target", &Dissolve_Real::target)
            .Field("bStop", &Dissolve_Real::bStop);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    float Duration = 0;
    engine::Color EdgeColor = engine::kWhite;
    float EdgeWidth = 0.2f;
    Var<engine::Handle<engine::Node>> target;
    bool bStop = false;

private:
    void Finish();

    float m_elapsed = 0;
    float m_duration = 0;
    /// The materials of this run.
    std::vector<engine::Shared<engine::Material>> m_dissolving;
    // Every material changed since the last stop, with the shader it had before its first change.
    std::vector<engine::Shared<engine::Material>> m_materials;
    std::vector<engine::Shared<engine::Shader>> m_shaders;
};

/// The edge parameters of the creature's dissolving looks.
class EdgeLookTask : public CreatureTask {
public:
    template <class T>
    static void DescribeEdge(TaskType<T>& type) {
        type.Field("Duration", &T::Duration)
            .Field("EdgeColor", &T::EdgeColor)
            .Field("EdgeWidth", &T::EdgeWidth);
    }

    float Duration = 0;
    engine::Color EdgeColor = engine::kWhite;
    float EdgeWidth = 0.2f;
};

/// Starts the creature's dissolve.
class DissolveShader final : public EdgeLookTask {
public:
    static void Describe(TaskType<DissolveShader>& type) { DescribeEdge(type); }

    void OnStart() override;
};

/// Lets the body of the creature's model appear from its edge over `Duration` seconds; fails when the shader
/// is missing or there was nothing to prepare.
class ReappearShader final : public EdgeLookTask {
public:
    static void Describe(TaskType<ReappearShader>& type) { DescribeEdge(type); }

    void OnStart() override;
    TaskStatus OnUpdate() override { return m_prepared ? TaskStatus::Success : TaskStatus::Failure; }

private:
    bool m_prepared = false;
};

/// Fades the creature in when the tree starts, over the longer of its two times.
class FadeInShader final : public CreatureTask {
public:
    static void Describe(TaskType<FadeInShader>& type) {
        type.Field("Duration", &FadeInShader::Duration).Field("FadeInTime", &FadeInShader::FadeInTime);
    }

    void OnAwake() override;

    Var<float> Duration{1.0f};
    Var<float> FadeInTime{1.0f};
};

/// Fades the creature out over `Duration` seconds.
class FadeOutShader final : public CreatureTask {
public:
    static void Describe(TaskType<FadeOutShader>& type) { type.Field("Duration", &FadeOutShader::Duration); }

    void OnStart() override;

    Var<int> Duration;
};

/// Fades the opacity of the model's materials out and in again over `Duration` seconds each; twice in a
/// tree's life, and once more only as a single frame.
class FlashColor final : public engine::ActionTask {
public:
    static void Describe(TaskType<FlashColor>& type) {
        type.Field("Duration", &FlashColor::Duration).Field("Now", &FlashColor::Now);
    }

    void OnAwake() override;
    TaskStatus OnUpdate() override;

    float Duration = 0;
    float Now = 0;

private:
    std::vector<engine::Shared<engine::Material>> m_materials;
    int m_flashes = 0;
    bool m_fading_out = true;
};

/// The eased float of a shader property over a duration.
class ShaderTweenTask : public CreatureTask {
public:
    template <class T>
    static void DescribeTween(TaskType<T>& type) {
        type.Field("ValueName", &T::ValueName)
            .Field("StartValue", &T::StartValue)
            .Field("EndValue", &T::EndValue)
            .Field("Duration", &T::Duration)
            .Field("EaseFunc", &T::EaseFunc);
    }

    std::string ValueName;
    float StartValue = 0;
    float EndValue = 1;
    float Duration = 1;
    std::int32_t EaseFunc = 1;

protected:
    void RestartClock() { m_elapsed = 0; }
    /// Advances the clock by a frame: the value and whether the duration is over.
    float Step(bool& over);

private:
    float m_elapsed = 0;
};

/// Tweens the float `ValueName` on every material of the renderer of `targetGameObject`.
class TweenShaderFloat final : public ShaderTweenTask {
public:
    static void Describe(TaskType<TweenShaderFloat>& type) {
        DescribeTween(type);
        type.Field("targetGameObject", &TweenShaderFloat::targetGameObject);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;

    Var<engine::Handle<engine::Node>> targetGameObject;

private:
    engine::Handle<engine::Node> m_object;
    engine::Handle<engine::Renderer> m_renderer;
};

/// Puts the shader row `ShaderName` over the creature's model for the tree's life, and tweens one of its
/// floats.
class SetShaderFromConfig final : public ShaderTweenTask {
public:
    static void Describe(TaskType<SetShaderFromConfig>& type) {
        DescribeTween(type);
        type.Field("ShaderName", &SetShaderFromConfig::ShaderName);
    }

    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    std::string ShaderName;

private:
    std::shared_ptr<GameEffects::StateEffectShader> m_look;
};

/// Gives the creature one of its materials.
class SwitchMaterial final : public CreatureTask {
public:
    static void Describe(TaskType<SwitchMaterial>& type) {
        type.Field("MaterialID", &SwitchMaterial::MaterialID);
    }

    void OnStart() override;

    std::int32_t MaterialID = 0;
};

/// Hides the model of the owner object.
class HideModel final : public engine::ActionTask {
public:
    void OnStart() override;
};

}  // namespace TreeTasks
