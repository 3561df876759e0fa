#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "entity/creature/creature_ptr.h"

namespace ConfigData {
struct skillaction;
struct skillconfig;
}  // namespace ConfigData

namespace Framework {
class EntityLookup;
}

namespace GameLogic {
class Creature;
}

namespace GameState::Effect {

/// Plays what travels between a caster and its targets when the server reports a skill action: the
/// action's projectile, volley or standing effect, the hit effects and the hit reactions. Points are
/// metres on the ground plane, (-1, -1) for none. `lookup` is the world the creatures live in: it finds
/// them, casts onto its ground, and runs the delayed calls. Main thread only.
class SkillEffectCreator {
public:
    enum eEffectFaceType : std::int32_t { eNone = 0, eFaceToCaseter = 1, eFaceToTarget = 2 };
    enum eHitEffectPositionType : std::int32_t {
        eHitNone = 0,
        eGround = 1,
        eFollowGroundNoRotation = 2,
        eHitFaceToCaseter = 3,
    };
    enum SkillHitAction : std::int32_t { eHitActNone = 0, eFlash = 1, ePunch = 2 };

    /// An action of a result message, with the hits the server named.
    static void PlaySkillActionEffectWithHitEffect(GameLogic::Creature& src, int skillID, int actionID,
                                                   float x, float z, const std::vector<std::int64_t>& targets,
                                                   Framework::EntityLookup& lookup);
    /// An action of a start message; its hits come from the scene history.
    static void PlaySkillActionEffect(GameLogic::Creature& src, int skillID, int actionID, float x, float z,
                                      Framework::EntityLookup& lookup);
    /// True only when a standing effect was played, so that the caller plays the hits now.
    static bool PlaySkillActionEffect_Impl(const CreaturePtr& srcPtr, const CreaturePtr& dstPtr,
                                           const ConfigData::skillconfig& config,
                                           const ConfigData::skillaction& action, float x, float z,
                                           bool positionOnly, Framework::EntityLookup& lookup, int hitindex,
                                           int hitcount);
    /// True when an effect was made, or when the action names none.
    static bool PlaySkillActionEffect_NonMovement_Impl(GameLogic::Creature& src, const CreaturePtr& dstPtr,
                                                       const ConfigData::skillaction& action, float x,
                                                       float z, Framework::EntityLookup& lookup);
    /// The hits wait for the projectile when the action flies.
    static void PlayHitEffectOnly(GameLogic::Creature& src, const ConfigData::skillaction& action,
                                  const std::vector<std::int64_t>& targets, Framework::EntityLookup& lookup);
    static void PlayHitEffect_Impl(GameLogic::Creature& ent, const std::vector<int>& hitact,
                                   const std::vector<int>& hiteff, engine::Vector3 pos,
                                   std::uint8_t EffectLODLevel, int actionid, const CreaturePtr& casterPtr,
                                   Framework::EntityLookup& lookup);
    static void PlayHitAct_Impl(const std::vector<int>& hitact, GameLogic::Creature& cc,
                                const CreaturePtr& caster);
    /// One hit-effect list at a point: [effect] or [position kind, effect, effect, ...].
    static void PlayerCollideEffect(const std::vector<int>& param, engine::Vector3 pos,
                                    std::uint8_t effectLODLevel, const CreaturePtr& entPtr,
                                    Framework::EntityLookup& lookup, const CreaturePtr& casterPtr);

private:
    /// `PlaySkillActionEffect_Impl`; a start message's volley shows arrivals only on its first
    /// `ballistics_arrive_count` effects, `limitArrivals`.
    static bool PlayActionEffect(const CreaturePtr& srcPtr, const CreaturePtr& dstPtr,
                                 const ConfigData::skillconfig& config, const ConfigData::skillaction& action,
                                 float x, float z, bool positionOnly, Framework::EntityLookup& lookup,
                                 int hitindex, int hitcount, bool limitArrivals);
};

}  // namespace GameState::Effect
