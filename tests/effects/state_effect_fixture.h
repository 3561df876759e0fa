#pragma once

#include <string>
#include <vector>

#include "actor/model/actor.h"
#include "config/rows/combat/buff_rows.h"
#include "effect_fixture.h"
#include "effects/states/state_effect_host.h"
#include "effects/states/state_effect_manager.h"
#include "engine/render/shading/material.h"

namespace GameEffects::testing {

/// The creature side of the state effects, over a real model: it answers from its fields and notes every
/// call that would reach the creature's commands, animations, materials and icons.
class FakeCreature final : public IStateEffectHost {
public:
    explicit FakeCreature(engine::Handle<ActorSystem::Actor> model);

    bool IsHostAlive() const override { return alive; }
    ActorSystem::Actor* StateActor() const override { return has_model ? actor.Get() : nullptr; }
    bool IsStateVisible() const override { return visible; }
    std::int32_t StateEntityType() const override { return entity_type; }
    std::int32_t StateLookupID() const override { return 12; }
    std::uint8_t StateEffectLODLevel() const override { return 0; }
    StateEffectManager& StateEffects() override { return states; }

    engine::Transform& HostTransform() const override;
    engine::Transform* HostBodyTransform() const override { return nullptr; }
    engine::Vector3 HostBaseLocalScale() const override { return base_scale; }
    EffectMoveTarget HostMoveTarget() const override { return nullptr; }

    bool SupportAlphaModifier() const override { return alpha; }
    void SetSupportAlphaModifier(bool value) override { alpha = value; }
    const ConfigData::shaderconfig* RuntimeShader() const override { return runtime_shader; }
    void InitRuntimeShader(const ConfigData::shaderconfig* row) override;

    std::int32_t HostBodyID() const override { return 100; }
    void HostChangeBody(std::int32_t bodyID) override { Note("body " + std::to_string(bodyID)); }
    void HostCommandAny(int id, int param) override;

    void HostRunAnimator(int animationID, bool leaveState, float speed) override;
    int HostCurrentAnimationID() const override { return animation; }
    int HostCurrentAnimationPose() const override { return pose; }
    void HostSetAnimationPose(int value, bool trigger) override;
    void HostReplaceAnimationID(int keyID, int valueID) override;
    void HostRemoveAnimationID(int keyID) override { Note("unreplace " + std::to_string(keyID)); }
    bool HostIsMoving() const override { return moving; }

    void HostSwitchMaterial(int id) override { Note("material " + std::to_string(id)); }
    void HostRestoreMaterial() override { Note("restore material"); }
    void HostStartEmot(int iconIndex) override { Note("icon " + std::to_string(iconIndex)); }
    void HostEndEmot(int iconIndex) override { Note("no icon " + std::to_string(iconIndex)); }

    /// The calls since the last look, joined by ", ", and forgets them.
    std::string Calls();
    void Note(std::string call) { calls.push_back(std::move(call)); }

    engine::Handle<ActorSystem::Actor> actor;
    StateEffectManager states;
    bool alive = true;
    bool has_model = true;
    bool visible = true;
    bool moving = false;
    bool alpha = true;
    std::int32_t entity_type = 2;
    int animation = 0;
    int pose = 0;
    engine::Vector3 base_scale{1, 1, 1};
    const ConfigData::shaderconfig* runtime_shader = nullptr;
    std::vector<std::string> calls;
};

/// Steps a manager every frame, as its creature does.
class StateEffectStepper : public engine::Component {
public:
    static void Describe(engine::Type<StateEffectStepper>& /*type*/) {}

    StateEffectManager* states = nullptr;

protected:
    void FrameStep() override {
        if (states) {
            states->OnUpdate();
        }
    }
};

/// Effects as the effect tests have them, and a creature whose model has a body and a hair part, each with
/// one renderer on the character shader. The character shaders are registered.
class StateEffectFixture : public EffectFixture {
protected:
    StateEffectFixture();

    /// A buff row that changes the look.
    static ConfigData::buffconfig Buff(int id);
    /// Runs frames for that many seconds of game time.
    static void Wait(double seconds);

    /// The body's and the hair's own materials.
    std::vector<engine::Shared<engine::Material>> Materials() const;
    std::vector<engine::Handle<engine::Renderer>> Renderers() const;
    /// The name of the shader of each material, joined by ", ".
    std::string Shaders() const;

    engine::Handle<ActorSystem::Actor> model;
    std::unique_ptr<FakeCreature> creature;
};

}  // namespace GameEffects::testing
