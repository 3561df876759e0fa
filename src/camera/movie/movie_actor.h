#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/value.h"
#include "entity/manager/entity_lookup.h"

namespace ActionSystem {
class ActionManager;
}
namespace ActorSystem {
class Actor;
class AttachmentSlot;
}  // namespace ActorSystem
namespace ConfigData {
struct skillaction;
struct skillconfig;
}  // namespace ConfigData

namespace GameLogic {

class ActorMoveAsHuman;
class Creature;

/// One staged model of a movie stage. It is an entity world of its own, so that the skills it casts find
/// their caster and targets on the stage and not in the game world.
class MovieActor : public Framework::EntityLookup {
public:
    static constexpr std::string_view skillDamage_crt_text_prefix = "暴";
    /// The floating-text root that the stage's own canvas gives.
    static constexpr int kStageTextRoot = 2;

    static void Describe(engine::Type<MovieActor>& type);

    /// The handle of the actor that woke last; the first gets 1. Counts across every stage.
    static std::int64_t LastHandle() { return globalHandle; }

    /// Plays the skill's behaviour and, against `go`, its actions. `dmg` is none or a damage description
    /// {kind, value}, shown over the creature on `go` once the slowest damaging action is due.
    void UseSkill(int animatorID, int skillID, bool moving, engine::Vector3 movePos,
                  engine::Handle<engine::Node> go, const engine::Value& dmg);
    /// Walks to the single point `target` in units a second, calling `finishCallBack` on arrival.
    void Move(engine::Vector3 target, int animationID, float speed, engine::Action finishCallBack);
    /// The value of `dmgconfig` {kind, value} in decimal over the creature, prefixed by
    /// skillDamage_crt_text_prefix for kind 1, in the kind's style.
    static void ShowFloatText(const engine::Values& dmgconfig, const Creature& ma, engine::Vector3 dir,
                              int canvasIndex);
    void Test() {}

    Creature* GetCreature() const { return mCreature.Get(); }
    ActorSystem::Actor* GetActor() const { return mActor.Get(); }
    /// Found on the node, or added, at first need.
    ActionSystem::ActionManager& ActionManagerOf();
    ActorMoveAsHuman* MoveCtrl() const { return moveCtrl.Get(); }
    const ConfigData::skillconfig* Config() const { return _mConfig; }

    int SkillID = 0;
    engine::Vector3 MovePosition{0};
    bool IsMoving = false;
    int AnimationtorID = 0;
    engine::Handle<ActionSystem::ActionManager> mActionManager;
    engine::Handle<Creature> mCreature;
    engine::Handle<ActorSystem::Actor> mActor;
    bool IsOnGround = false;
    bool AsPlayer = true;
    std::int64_t thisHandle = 0;

private:
    void DidWake() override;

    void CastAt(engine::Node& go);
    float DamageDelay() const;
    void OnBodyChanged(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);

    static inline std::int64_t globalHandle = 0;

    const ConfigData::skillconfig* _mConfig = nullptr;
    const ConfigData::skillaction* _mAction = nullptr;
    engine::Handle<ActorMoveAsHuman> moveCtrl;
};

}  // namespace GameLogic
