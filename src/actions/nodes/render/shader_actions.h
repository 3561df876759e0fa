#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "actions/runtime/action.h"
#include "actor/model/body_parts.h"
#include "engine/math/color.h"

namespace ActionSystem {

/// Fades the creature's model in, from the moment the tree is enabled, over the longer of slots 0 and 1
/// (seconds), and runs as long.
class FadeInShaderAction final : public ActionOf<ActionType::FadeInShader> {
public:
    float Duration() const { return GetSharedVariable<float>(0); }
    float FadeInTime() const { return GetSharedVariable<float>(1); }

    void OnAwake() override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;

private:
    float mDuration = 0;
    float mElapsed = 0;
};

/// Fades the creature's model out over slot 0's milliseconds, and runs as long.
class FadeOutShaderAction final : public ActionOf<ActionType::FadeOutShader> {
public:
    static constexpr float kSecondsPerMillisecond = 0.001f;

    /// Milliseconds.
    std::int32_t Duration() const { return GetSharedVariable<std::int32_t>(0); }

    void OnStart() override;
    ActionStatus OnUpdate() override;

private:
    float mStartTime = 0;
    float mDuration = 0;
};

/// Dissolves the creature's model with a glowing edge, and runs as long.
class DissolveShaderAction final : public ActionOf<ActionType::DissolveShader> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override;

    float Duration = 0;
    engine::Color EdgeColor = engine::kWhite;
    float EdgeWidth = 0.2f;

private:
    float mStartTime = 0;
};

/// The dissolve backwards: the model appears from its edge.
class ReappearShaderAction final : public ActionOf<ActionType::ReappearShader> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override;

    float Duration = 0;
    engine::Color EdgeColor = engine::kWhite;
    float EdgeWidth = 0.2f;

private:
    float mElapsed = 0;
};

/// Leaves fading copies of some body parts behind the creature, from the moment the tree is enabled, until
/// the runner completes or for `duration` seconds.
class GhostMotionAction final : public ActionOf<ActionType::GhostMotion> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }
    void OnActionRunnerComplete() override;

    bool utilActionComplete = false;
    float duration = 0;
    float ghostInterval = 0;
    float ghostLifeCycle = 0;
    engine::Color ghostColor;
    std::shared_ptr<std::vector<ActorSystem::eBodyParts>> includeParts =
        std::make_shared<std::vector<ActorSystem::eBodyParts>>();
};

}  // namespace ActionSystem
