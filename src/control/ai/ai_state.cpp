/*
 * Supplies the steps that AI states share: a tick timer, the choice of the next skill or attack,
 * flags, and searches that set the creature's current target. SetOwner has to come first, since
 * these steps work on the creature and machine it stores. Both searches use mTargets as scratch
 * space and empty it before they change the target. AIStateLua passes its events on to optional
 * callbacks.
 */
#include "control/ai/ai_state.h"

#include "config/models/skill_usage.h"
#include "control/ai/ai_message.h"
#include "control/ai/ai_state_manager.h"
#include "creatures/pets/pet_ai_params.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "scene/helpers/map_helper.h"
#include "scene/helpers/physics_util.h"

namespace GameState::AI {

using ConfigData::EntityDefines;
using GameLogic::CollideInfo;
using GameLogic::Creature;

namespace {

/// How far from the target the navigation mesh may offer a point to attack it from, in metres.
constexpr float kAttackPortSampleDistance = 1;
constexpr float kAttackPortEdgeDistance = 0.02f;
constexpr float kAttackPortObstacleDistance = 0.05f;
/// The collider's order of collection.
constexpr std::int32_t kUnsorted = 0;

/// The hits of the creature's own 2D collider as a circle around `centre`, against the enemy camps of the
/// creature, dead ones and the creature itself left out, ordered by `sortType`. Nothing without a collider
/// or without enemy camps.
std::vector<CollideInfo> EnemiesAround(Creature& creature, const Creature& centre, float radius,
                                       std::int32_t sortType) {
    const std::uint32_t mask = EntityDefines::GetEntityEnemyCamp(creature.CampValue());
    const engine::Handle<GameLogic::ActorEasyCollider2D> collider = creature.EasyCollider();
    std::vector<CollideInfo> hits;
    if (mask == 0 || !collider) {
        return hits;
    }
    // The circle has to be set before DoCollide. Its centre may be another creature, while the
    // collider and the enemy camps are those of `creature`.
    collider->SetCircleCollider(centre.GetPosition3D(), radius);
    // The collider takes the mask as the signed word it stores; the camp bits, bit 31 among them, stay as
    // they are.
    collider->DoCollide(GameLogic::ColliderType::eCircle, static_cast<std::int32_t>(mask), sortType, hits,
                        true, true, 0);
    return hits;
}

}  // namespace

void AIState::SetOwner(AIStateManager& fsm) {
    mFSM = &fsm;
    // The creature is read once here; if the machine is given another one later, the state does
    // not notice until SetOwner runs again.
    mCreature = fsm.GetCreature();
}

void AIState::Enter(AIState* /*previous*/, const AIArgs& /*args*/) {
    // Time counted during an earlier stay is not carried over. An override has to call this, as
    // AIStateLua::Enter does.
    mNextTick = kTickArmed;
}

// Frame time is added after the test, so the call that crosses the interval still returns false.
// From 0, with an interval of 0.5 and frames of 0.2, the sum reaches 0.6 on the third call and the
// fourth returns true and starts again at 0.
bool AIState::IsNextTick(float interval) {
    if (interval < mNextTick) {
        mNextTick = 0;
        return true;
    }
    mNextTick += engine::Time::Delta();
    return false;
}

// A skill matching the pet's habit tags comes first, then any usable attack. True means the choice
// is stored on the creature; when there is neither, the stored skill is cleared. Without a config
// or a habit the search starts at the attack.
bool AIState::ChooseHabitSkillOrAttack() {
    const GameLogic::PetAIParams* config = mCreature->GetAIConfig();
    if (config && config->attack_habit) {
        if (engine::Shared<GameLogic::SkillUsage> skill =
                mCreature->GetUsableSkillByTags(*config->attack_habit, config->selectSkillRandomly, true)) {
            mCreature->SetUsableSkill(std::move(skill));
            return true;
        }
    }
    if (engine::Shared<GameLogic::SkillUsage> attack = mCreature->FindUsableAttack()) {
        mCreature->SetUsableAttack(std::move(attack));
        return true;
    }
    mCreature->SetUsableSkill(nullptr);
    return false;
}

// An index out of range reads as false, whereas SetTag throws for it.
bool AIState::IsTag(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < mAITags.size() && mAITags[index];
}

void AIState::SetTag(int index, bool value) {
    if (index < 0 || static_cast<std::size_t>(index) >= mAITags.size()) {
        throw engine::IndexError("state {0} has no AI flag {1}", mName, index);
    }
    mAITags[index] = value;
}

bool AIState::AwareEnemyInRange() {
    if (!mCreature || !mFSM) {
        return false;
    }
    Creature& creature = *mCreature;
    mTargets = EnemiesAround(creature, creature, mFSM->AverageAwareRange, kUnsorted);
    // The hits arrive unsorted; the machine handles them here, and the loop then takes the first
    // attackable one.
    mFSM->GetPreferedTarget(mTargets);
    for (const CollideInfo& hit : mTargets) {
        if (hit.entity && creature.IsAttackable(*hit.entity)) {
            // `hit` refers into mTargets, so the handle is copied before the list is cleared.
            const engine::Handle<Creature> target = hit.entity;
            mTargets.clear();
            creature.SetCurrentTarget(target, true);
            return true;
        }
    }
    mTargets.clear();
    return false;
}

bool AIState::AwareEnemyAroundRadius(std::int64_t handle, float radius) {
    const engine::Handle<GameLogic::EntityManager> world = GameLogic::EntityManager::Instance();
    // Without enemy camps the function stops here and keeps the current target; going on would
    // select the centre creature even with no hits.
    if (!mCreature || !world || EntityDefines::GetEntityEnemyCamp(mCreature->CampValue()) == 0) {
        return false;
    }
    engine::Handle<Creature> centre;
    if (!world->FindEntity(handle, centre)) {
        return false;
    }
    Creature& creature = *mCreature;
    mTargets = EnemiesAround(creature, *centre, radius, GameLogic::ActorEasyCollider2D::kSortByDistance);
    // The centre is only the fallback, and it is not tested with IsAttackable. If the hits are the
    // centre, B and C in that order and B is attackable, B is chosen; if the centre is the only
    // hit, it stays.
    engine::Handle<Creature> chosen = centre;
    for (const CollideInfo& hit : mTargets) {
        if (hit.entity && hit.entity != centre && creature.IsAttackable(*hit.entity)) {
            chosen = hit.entity;
            break;
        }
    }
    mTargets.clear();
    creature.SetCurrentTarget(chosen, true);
    // The result is read back from the creature, so it tells whether a target is really held after
    // the call.
    return mCreature && mCreature->CurrentTarget() != nullptr;
}

bool AIState::LockTargetForAttackPortPosition(const Creature& target, float /*tick*/,
                                              engine::Vector3& point) {
    point = target.GetPosition3D();
    // Sampling works on a copy, so a failed attempt leaves `point` at the target's own position
    // for the connection test below.
    engine::Vector3 sampled = point;
    if (Helpers::MapHelper::SampleCanMove(sampled, kAttackPortSampleDistance)) {
        point = sampled;
        return true;
    }
    if (!mCreature) {
        return false;
    }
    return Common::PhysicsUtil::IsTwoPointConnected(mCreature->GetPosition3D(), point, point,
                                                    kAttackPortEdgeDistance, kAttackPortObstacleDistance);
}

// The state of callbacks.

namespace {

std::string NameOf(const AIState* state) {
    return state ? state->GetName() : std::string();
}

}  // namespace

void AIStateLua::Enter(AIState* previous, const AIArgs& args) {
    AIState::Enter(previous, args);
    if (EnterCallback) {
        // The callback runs from a copy, so a script that replaces or clears EnterCallback
        // meanwhile does not destroy the function being executed. The other events do the same.
        const auto callback = EnterCallback;
        callback(NameOf(previous), args);
    }
}

void AIStateLua::Leave(AIState* next) {
    if (LeaveCallback) {
        const auto callback = LeaveCallback;
        callback(NameOf(next));
    }
}

bool AIStateLua::PreCondition(AIState* previous, const AIArgs& args) {
    // With no callback set, the state may always be entered.
    if (!PreconditionCallback) {
        return true;
    }
    const auto callback = PreconditionCallback;
    return callback(NameOf(previous), args);
}

void AIStateLua::SelfUpdate() {
    if (SelfUpdateCallback) {
        const auto callback = SelfUpdateCallback;
        callback();
    }
}

bool AIStateLua::OnAIMessage(const AIMessage& message) {
    if (!OnAIMessageCallback) {
        return true;
    }
    const auto callback = OnAIMessageCallback;
    // The script gets only the type of the message, not its args.
    return callback(message.type);
}

}  // namespace GameState::AI
