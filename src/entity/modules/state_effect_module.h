/*
 * Joins a creature to its state effect manager. The module owns the manager and is also the host
 * that the manager is given, so control runs both ways: the creature's side reaches the manager
 * through Manager(), and the manager reaches the creature through the host overrides.
 */
#pragma once

#include "effects/states/state_effect_host.h"
#include "effects/states/state_effect_manager.h"
#include "entity/modules/entity_module.h"

namespace GameLogic {
class Creature;
}

namespace EntityModule {

/// A creature's visual state effects: the manager, and the creature's side of what its states ask.
class StateEffectModule final : public IEntityModule, public GameEffects::IStateEffectHost {
public:
    explicit StateEffectModule(GameLogic::Creature& creature);

    GameEffects::StateEffectManager& Manager() { return mManager; }
    // Recycling goes to the manager alone; the creature pointer stays, so the module serves the
    // same creature afterwards.
    void OnRecycle() override { mManager.OnRecycle(); }

    bool IsHostAlive() const override;
    ActorSystem::Actor* StateActor() const override;
    bool IsStateVisible() const override;
    std::int32_t StateEntityType() const override;
    std::int32_t StateLookupID() const override;
    std::uint8_t StateEffectLODLevel() const override;
    // The same object that Manager() returns, offered to code that knows only the host interface.
    GameEffects::StateEffectManager& StateEffects() override { return mManager; }

    engine::Transform& HostTransform() const override;
    engine::Transform* HostBodyTransform() const override;
    engine::Vector3 HostBaseLocalScale() const override;
    GameEffects::EffectMoveTarget HostMoveTarget() const override;

    bool SupportAlphaModifier() const override;
    void SetSupportAlphaModifier(bool value) override;
    const ConfigData::shaderconfig* RuntimeShader() const override;
    void InitRuntimeShader(const ConfigData::shaderconfig* row) override;

    std::int32_t HostBodyID() const override;
    void HostChangeBody(std::int32_t bodyID) override;
    void HostCommandAny(int id, int param) override;

    void HostRunAnimator(int animationID, bool leaveState, float speed) override;
    int HostCurrentAnimationID() const override;
    int HostCurrentAnimationPose() const override;
    void HostSetAnimationPose(int pose, bool trigger) override;
    void HostReplaceAnimationID(int keyID, int valueID) override;
    void HostRemoveAnimationID(int keyID) override;
    bool HostIsMoving() const override;

    void HostSwitchMaterial(int id) override;
    void HostRestoreMaterial() override;
    void HostStartEmot(int iconIndex) override;
    void HostEndEmot(int iconIndex) override;

private:
    // Not owned. It is set from a reference in the constructor, so it starts non-null, and the
    // creature must outlive this module.
    GameLogic::Creature* mCreature;
    // Held by value, so references handed out by Manager() and StateEffects() end with the module.
    GameEffects::StateEffectManager mManager;
};

}  // namespace EntityModule
