/*
 * Runs a pet's behaviour as small states that hand over to each other through the machine's
 * ChangeState. In battle the pet goes from idle to chase when a target is found and from chase to
 * harm when in range, then back to the state named in the arguments; healing loops the same way.
 * The states share data through the creature: one sets its current target and usable skill, and
 * the next one's PreCondition reads them. A call may replace the running state, so StillCurrent is
 * asked before a state acts further.
 */
#include "control/ai/pet/ai_pet_states.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "config/models/pet_model.h"
#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "config/rows/pet_rows.h"
#include "control/ai/ai_message.h"
#include "control/ai/ai_team.h"
#include "control/ai/pet/ai_pet_state_manager.h"
#include "control/player/player_avatar_control.h"
#include "creatures/pets/pet.h"
#include "creatures/pets/pet_ai_params.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"

namespace GameState::AI {

using GameLogic::Creature;
using GameLogic::SkillUsage;

namespace {

// Given as both coordinates to a cast that has no point.
constexpr float kNoPoint = -1;
/// Seconds between two idle talk lines.
constexpr float kTalkInterval = 5;
/// The turn of a step away, in whole degrees from -8 up to 7.
constexpr int kAwayTurnLow = -8;
constexpr int kAwayTurnHigh = 8;
constexpr float kCentimetresToMetres = 0.01f;
constexpr int kOptionUntilPlayerFights = 0;
constexpr int kOptionWithPlayersTarget = 1;

// Empty when there is no player; the callers then have nobody to follow and no target to share.
engine::Handle<Creature> MainPlayer() {
    return PlayerAvatarControl::HasPlayer() ? PlayerAvatarControl::PlayerAvatar()
                                            : engine::Handle<Creature>();
}

// 0 stands for no attacked target, also when the main player is not a PlayerAvatar.
std::int64_t LastAttackedOf(const engine::Handle<Creature>& player) {
    const engine::Handle<GameLogic::PlayerAvatar> avatar = player.As<GameLogic::PlayerAvatar>();
    return avatar ? avatar->LastAttackedTargetHandle : 0;
}

const std::string kIdle = AIDefines::state_idle;
const std::string kChase = AIDefines::state_chase;

}  // namespace

// The base.

void AIStatePetBase::SetOwner(AIStateManager& fsm) {
    AIState::SetOwner(fsm);
    // Null in the follow-only machine, which is not an AIPetStateManager, so states that use it
    // have to test it.
    mOwner = dynamic_cast<AIPetStateManager*>(&fsm);
    mPet = mCreature.As<GameLogic::PlayerPet>();
    InitTags();
}

void AIStatePetBase::InitTags() {
    mAITags.assign(static_cast<std::size_t>(eAIPetTag::eMax), false);
}

void AIStatePetBase::SetTags(std::initializer_list<eAIPetTag> tags) {
    // The qualified name clears the flags with the base's own version; an override that itself
    // calls SetTags would otherwise be entered again without end.
    AIStatePetBase::InitTags();
    for (const eAIPetTag tag : tags) {
        SetTag(static_cast<int>(tag), true);
    }
}

void AIStatePetBase::Enter(AIState* previous, const AIArgs& args) {
    AIState::Enter(previous, args);
    // Without a configuration the delay and the radius keep the values they had.
    if (const GameLogic::PetAIParams* config = mCreature ? mCreature->GetAIConfig() : nullptr) {
        changeTargetToPlayerDelay = config->Get_ch2ptDelay();
        maxFollowRadius = config->Get_maxFollowRadius();
    }
}

// To be asked after a call that may have changed the state, such as setting a target or running a
// skill. Acting on after a change would steer the machine from a state it has already left.
bool AIStatePetBase::StillCurrent() const {
    return mCreature && mFSM && mFSM->CurrentState() == this;
}

// True means that the message was taken here, even when nobody on the team could answer it.
bool AIStatePetBase::OnAIMessage(const AIMessage& message) {
    switch (static_cast<eAIMessageType>(message.type)) {
        case eAIMessageType::eRequestLowHP:
            ResponseLowHP();
            return true;
        case eAIMessageType::eRequestPurge:
            ResponsePurge();
            return true;
        default:
            return false;
    }
}

// Asks the team for its nearest member, this pet included, with a usable life-saving skill.
// Without a team or a match the pet stays in its state.
void AIStatePetBase::ResponseLowHP() {
    AITeam* team = mCreature ? AITeam::GetTeam(mCreature->TeamID()) : nullptr;
    engine::Handle<Creature> member;
    engine::Shared<SkillUsage> skill;
    const auto tags = ConfigData::SkillModel::GetAILiveSavingTags();
    if (team && team->FindSkillOfTeamMember(*mCreature, {tags.begin(), tags.end()}, member, skill) &&
        member) {
        member->SetUsableSkill(skill);
        mFSM->ChangeState(std::string(AIDefines::state_heal_follow), {});
    }
}

void AIStatePetBase::ResponsePurge() {
    AITeam* team = mCreature ? AITeam::GetTeam(mCreature->TeamID()) : nullptr;
    engine::Handle<Creature> member;
    engine::Shared<SkillUsage> skill;
    const auto tags = ConfigData::SkillModel::GetAIPurgeTags();
    if (team && team->FindSkillOfTeamMember(*mCreature, {tags.begin(), tags.end()}, member, skill) &&
        member) {
        member->SetUsableSkill(skill);
        mFSM->ChangeState(std::string(AIDefines::state_purge_follow), {});
    }
}

// True when strictly farther than the range in metres. Without a player the answer is false, so a
// pet does not set out after nobody.
bool AIStatePetBase::NeedFollowPlayer(float range) const {
    const engine::Handle<Creature> player = MainPlayer();
    return player && mCreature && mCreature->Distance2D(*player) > range;
}

// The result is the squared distance: 5 m apart gives 25. It is empty without a player or a
// creature.
std::optional<float> AIStatePetBase::DistanceToPlayer() const {
    const engine::Handle<Creature> player = MainPlayer();
    if (!player || !mCreature) {
        return std::nullopt;
    }
    return mCreature->Distance2DSqr(*player);
}

// Decides whether a follow begins with a teleport. Between the two limits, both exclusive, the
// creature's usable skill is replaced by a teleport skill, or cleared when none is usable; outside
// them it stays as it was.
void AIStatePetBase::CheckTeleportToPlayer() {
    mUseTeleport = false;
    const std::optional<float> distance = DistanceToPlayer();
    const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig();
    if (!distance || !common) {
        return;
    }
    if (common->MinTeleportRange < *distance && *distance < common->MaxTeleportRange) {
        const auto tags = ConfigData::SkillModel::GetAITeleportTags();
        engine::Shared<SkillUsage> teleport =
            mCreature->GetUsableSkillByTags({tags.begin(), tags.end()}, false, true);
        // Read before the move below, which empties the pointer.
        mUseTeleport = static_cast<bool>(teleport);
        mCreature->SetUsableSkill(std::move(teleport));
    }
}

// True only when the target was changed to the player's. The caller must have checked mCreature,
// which is used here without a test.
bool AIStatePetBase::ChangeTargetToPlayer() {
    changeTargetToPlayerPass += engine::Time::Delta();
    if (changeTargetToPlayerPass <= changeTargetToPlayerDelay) {
        return false;
    }
    // Restarted before the other tests, so a refusal also costs a whole new delay.
    changeTargetToPlayerPass = 0;
    const GameLogic::PetAIParams* config = mCreature->GetAIConfig();
    if (!config || !config->Is_ch2ptChance()) {
        return false;
    }
    const engine::Handle<Creature> player = MainPlayer();
    const CreaturePtr& target = player ? player->CurrentTargetPtr() : CreaturePtr::emptyptr;
    if (!target.IsVaild() || target == mCreature->CurrentTargetPtr()) {
        return false;
    }
    mCreature->SetCurrentTargetPtr(target, true);
    return true;
}

// The aggressive option sets how freely the pet picks enemies: 0 takes what the fighting player
// attacked last, 1 takes his current target, and other values add the pet's own search when he has
// none. True means that an enemy was considered, not that it became the target; chase checks the
// target again in its PreCondition.
bool AIStatePetBase::AwareEnemyInRange() {
    const engine::Handle<Creature> player = MainPlayer();
    if (!player || !mCreature || !mFSM) {
        return false;
    }
    Creature& pet = *mCreature;
    const std::int32_t option = mFSM->GetAIOption(AIDefines::option_aggressive);
    if (option == kOptionUntilPlayerFights) {
        const std::int64_t last = LastAttackedOf(player);
        const engine::Handle<GameLogic::EntityManager> world = GameLogic::EntityManager::Instance();
        engine::Handle<Creature> attacked;
        if (!player->IsNetworkStateBattle() || last == 0 || !world || !world->FindEntity(last, attacked)) {
            return false;
        }
        if (pet.IsAttackable(*attacked)) {
            pet.SetCurrentTarget(attacked, true);
        }
        return true;
    }
    Creature* players_target = player->CurrentTarget();
    // A target of the player ends the choice even when it is out of range or not attackable: the
    // pet then looks for no other enemy.
    if (players_target) {
        if (pet.IsAttackable(*players_target) && pet.Distance2D(*players_target) < mFSM->AverageAwareRange) {
            pet.SetCurrentTarget(engine::Handle<Creature>(players_target), true);
        }
        return true;
    }
    if (option == kOptionWithPlayersTarget) {
        return false;
    }
    return DOAwareEnemyInRange();
}

// Collects the creatures of enemy camps in a circle of AverageAwareRange around the pet, lets
// GetPreferedTarget work on the list and takes the first one left. A camp without enemies (mask 0)
// or a pet without a collider finds nobody.
bool AIStatePetBase::DOAwareEnemyInRange() {
    if (!mCreature || !mFSM) {
        return false;
    }
    Creature& pet = *mCreature;
    const std::uint32_t mask = ConfigData::EntityDefines::GetEntityEnemyCamp(pet.CampValue());
    const engine::Handle<GameLogic::ActorEasyCollider2D> collider = pet.EasyCollider();
    if (mask == 0 || !collider) {
        return false;
    }
    mTargets.clear();
    collider->SetCircleCollider(pet.GetPosition3D(), mFSM->AverageAwareRange);
    collider->DoCollide(GameLogic::ColliderType::eCircle, static_cast<std::int32_t>(mask), 0, mTargets, true,
                        true, 0);
    mFSM->GetPreferedTarget(mTargets);
    if (mTargets.empty()) {
        return false;
    }
    // Copied before the clear, which destroys the entry it comes from.
    const engine::Handle<Creature> first = mTargets.front().entity;
    mTargets.clear();
    pet.SetCurrentTarget(first, true);
    return true;
}

// The battle machine's idle.

void AIStatePetIdle::InitTags() {
    // Without eProcessMessage, messages that arrive during idle stay kept for a later state, but a
    // hurt teammate can still call the pet away.
    SetTags({eAIPetTag::eHealThinking});
}

void AIStatePetIdle::Enter(AIState* previous, const AIArgs& args) {
    const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig();
    // Without the common configuration the wait is 0, and idle soon leaves for the search for a
    // lost target.
    mIdleToLosttargetInterval = common ? common->idle_to_losttarget : 0;
    mIdleToLosttargetStart = mTalkTimeStart = engine::Time::Now();
    if (mCreature) {
        // Idle starts without a target. If AwareEnemyInRange then answers true without setting
        // one, the chase state finds no target and refuses.
        mCreature->SetCurrentTarget(engine::Handle<Creature>(), true);
    }
    if (const GameLogic::PetAIParams* config = mCreature ? mCreature->GetAIConfig() : nullptr) {
        minFollowRadius = config->Get_minFollowRadius();
    }
    AIStatePetBase::Enter(previous, args);
    mFSM->SetAIMode(eAIMode::eIdle);
}

// Tries a chase, then following, then the search for a lost target, then a talk line. The first
// change that succeeds ends the tick.
void AIStatePetIdle::SelfUpdate() {
    if (!mCreature || !IsNextTick(TICK_INTERVAL)) {
        return;
    }
    if (AwareEnemyInRange() && StillCurrent() && mFSM->ChangeState(kChase, {})) {
        return;
    }
    if (!StillCurrent()) {
        return;
    }
    // Following begins beyond maxFollowRadius but ends within minFollowRadius. With 6 m and 2 m,
    // an idle pet 4 m away stays where it is while a following one walks on, so the pet does not
    // flicker between the two states at a single border.
    if (NeedFollowPlayer(maxFollowRadius) && mFSM->ChangeState(std::string(AIDefines::state_follow), {})) {
        return;
    }
    if (!StillCurrent()) {
        return;
    }
    const float now = engine::Time::Now();
    // Tested before the talk line, and Enter restarts both timers. With a wait of 3 seconds the
    // pet leaves before the 5 seconds of the talk line are over, so a line needs a wait longer
    // than that.
    if (now - mIdleToLosttargetStart > mIdleToLosttargetInterval) {
        mFSM->ChangeState(std::string(AIDefines::state_lost_target), {});
        return;
    }
    if (now - mTalkTimeStart > kTalkInterval) {
        if (const GameLogic::PetAIParams* config = mCreature->GetAIConfig()) {
            AITeam::SetIdleTalk(*mCreature, *config);
        }
        mTalkTimeStart = now;
    }
}

// Chasing.

void AIStatePetChase::InitTags() {
    // eHealThinking and eAwayOfEnemyThinking let the machine break off a chase for a hurt teammate
    // or an enemy that is too close.
    SetTags({eAIPetTag::eProcessMessage, eAIPetTag::eHealThinking, eAIPetTag::eResponseAlarm,
             eAIPetTag::eResponsePurge, eAIPetTag::eResponseLifeSaving, eAIPetTag::eAwayOfEnemyThinking,
             eAIPetTag::eReposition});
}

// The choice of the skill comes last, so it runs only for a pet that can walk and cast and has an
// enemy as its target. SelfUpdate gives up the chase when no usable skill is set.
bool AIStatePetChase::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    if (!mCreature || !mCreature->CanUseSkill() || !mCreature->CanWalk()) {
        return false;
    }
    const Creature* target = mCreature->CurrentTarget();
    if (!target || !mCreature->IsEnemy(*target)) {
        return false;
    }
    return ChooseHabitSkillOrAttack();
}

void AIStatePetChase::Enter(AIState* previous, const AIArgs& args) {
    AIStatePetBase::Enter(previous, args);
    battleRangeStart = engine::Time::Now();
    mFSM->SetAIMode(eAIMode::eBattle);
}

void AIStatePetChase::SelfUpdate() {
    if (!mCreature || !IsNextTick(TICK_INTERVAL)) {
        return;
    }
    const engine::Handle<Creature> pet = mCreature;
    const engine::Handle<Creature> player = MainPlayer();
    // The pet fights only as long as the player does: when his battle state is over or he has no
    // last attacked target, the pet drops its own and goes idle.
    if (!player || !player->IsNetworkStateBattle() || LastAttackedOf(player) == 0) {
        pet->SetCurrentTarget(engine::Handle<Creature>(), true);
        mFSM->ChangeState(kIdle, {});
        return;
    }
    // With no owner or no configured value the range is 0, and any distance to the player calls
    // the pet back.
    const float ch2follow = mOwner ? mOwner->ch2followRange : 0;
    if (NeedFollowPlayer(ch2follow) && mFSM->ChangeState(std::string(AIDefines::state_escape_follow), {})) {
        return;
    }
    // After a change of target the tick ends here, so range and skill are judged for the new
    // target on the next one.
    if (!StillCurrent() || ChangeTargetToPlayer()) {
        return;
    }
    Creature* target = pet->CurrentTarget();
    if (!target) {
        mFSM->ChangeState(kIdle, {});
        return;
    }
    if (!pet->IsAttackable(*target)) {
        pet->SetCurrentTarget(engine::Handle<Creature>(), true);
        mFSM->ChangeState(kIdle, {});
        return;
    }
    if (!pet->UsableSkill()) {
        mFSM->ChangeState(kIdle, {});
        return;
    }
    float distance = 0;
    if (pet->IsInCastRange(target->GetPosition3D(), target->RadiusForSkillCollision(), distance)) {
        // The argument names the state to come back to after the cast. Entering chase again runs
        // its PreCondition, which tests the target anew and chooses the next skill.
        mFSM->ChangeState(std::string(AIDefines::state_harm), AIArgs::ReturningTo(kChase));
        return;
    }
    engine::Vector3 point;
    // Ordered again on each tick because the target may move. When no point is found, the pet
    // keeps whatever order it has.
    if (LockTargetForAttackPortPosition(*target, TICK_INTERVAL, point)) {
        pet->CommandWalk(point, GameLogic::Command::cWalkAnimationID);
    }
}

// Casting.

bool AIStatePetUseSkill::PreCondition(AIState* /*previous*/, const AIArgs& args) {
    if (args.Empty() || !mCreature || !mCreature->UsableSkill() || !mCreature->CanWalk() ||
        !mCreature->CanUseSkill()) {
        return false;
    }
    const std::int32_t required = RequiredType();
    const engine::Shared<SkillUsage> skill = mCreature->UsableSkill();
    // 0 accepts a skill of any type. One of the wrong type is also taken off the creature, so that
    // it is not tried again.
    if (required != 0 && skill->type != required) {
        engine::LogError("using wrong type of skill {0}", skill->ID);
        mCreature->SetUsableSkill(nullptr);
        return false;
    }
    return true;
}

void AIStatePetUseSkill::Enter(AIState* previous, const AIArgs& args) {
    AIStatePetBase::Enter(previous, args);
    // Kept because the cast starts in SelfUpdate, possibly many frames later, when the common
    // cooldown is over.
    mInputArgs = args;
    mUseSkillStep = UseSkillStep::eStart;
}

// Works in two steps: the first waits out the common cooldown and launches the skill, the second
// waits until its command is gone. Then the state named in the arguments takes over, or the
// machine is told of an error when none is named.
void AIStatePetUseSkill::SelfUpdate() {
    if (!mCreature) {
        return;
    }
    if (mUseSkillStep == UseSkillStep::eStart) {
        if (mCreature->IsInCommonCD()) {
            return;
        }
        mMasterStateName = mInputArgs.name;
        // A teleport passes a state name, x and z, more than two arguments, and so gets its point.
        // A cast that names just its return state gets (-1, -1).
        const engine::Vector2 point =
            mInputArgs.Count() > 2 ? mInputArgs.Point() : engine::Vector2(kNoPoint, kNoPoint);
        const engine::Handle<Creature> pet = mCreature;
        mIsSkillUsable = pet->RunUsableSkill(point.x, point.y);
        // Running the skill may already have moved the machine on, and then this state must not
        // change it again.
        if (!StillCurrent()) {
            return;
        }
        if (mIsSkillUsable) {
            mUseSkillStep = UseSkillStep::eRunning;
        } else if (!engine::IsNoneOrEmpty(mMasterStateName)) {
            mFSM->ChangeState(mMasterStateName, {});
        } else {
            mFSM->ErrorLeaveState();
        }
        return;
    }
    // The end of the cast is looked for only once per SKILL_TICK_INTERVAL, so it may be noticed up
    // to one interval late.
    if (mUseSkillStep != UseSkillStep::eRunning || !IsNextTick(SKILL_TICK_INTERVAL) ||
        mCreature->RunningSkillCommand()) {
        return;
    }
    if (engine::IsNoneOrEmpty(mMasterStateName)) {
        mFSM->ErrorLeaveState();
    } else if (!mFSM->ChangeState(mMasterStateName, {}) && StillCurrent()) {
        mFSM->ChangeState(kIdle, {});
    }
}

// The cast's PreCondition compares this with the skill's type, so a helpful skill left on the
// creature is not used as an attack.
std::int32_t AIStatePetHarm::RequiredType() const {
    return SkillUsage::eHarmful;
}

std::int32_t AIStatePetHeal::RequiredType() const {
    return SkillUsage::eHelpful;
}

// Following.

bool AIStatePetFollowBase::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    return mCreature && mCreature->CanWalk();
}

void AIStatePetFollowBase::Enter(AIState* previous, const AIArgs& args) {
    AIStatePetBase::Enter(previous, args);
    // Following gives up the fight: the pet has to find a target anew once it is back in idle.
    mCreature->SetCurrentTarget(engine::Handle<Creature>(), true);
    // Asked once per entry, so one follow teleports at most once.
    CheckTeleportToPlayer();
    if (const GameLogic::PetAIParams* config = mCreature->GetAIConfig()) {
        minFollowRadius = config->Get_minFollowRadius();
    }
}

// The state that takes over after the teleport. The follow-only machine resumes from idle, which
// starts a new follow if the player is still too far away.
std::string AIStatePetFollowFollow::TeleportMaster() const {
    return AIDefines::state_idle;
}

void AIStatePetFollowBase::SelfUpdate() {
    const engine::Handle<Creature> pet = mCreature;
    const engine::Handle<Creature> player = MainPlayer();
    if (!pet) {
        return;
    }
    // Tested on each update, ahead of the tick, so the pet stops as soon as it is near instead of
    // running on until the next tick. Without a player it counts as near.
    const bool near = !NeedFollowPlayer(minFollowRadius);
    if (near && pet->IsMoving()) {
        pet->StopMove(true, true);
    }
    if (!StillCurrent() || !IsNextTick(FOLLOW_TICK_INTERVAL)) {
        return;
    }
    if (mUseTeleport && player) {
        // Cleared before the change, so a cast that is refused is not tried again and the pet can
        // walk instead.
        mUseTeleport = false;
        const engine::Vector3 to = player->GetPosition3D();
        // The cast needs only the point on the ground: for a player at (12, 5, 30) it gets 12 and
        // 30.
        mFSM->ChangeState(std::string(AIDefines::state_useskill), AIArgs{TeleportMaster(), to.x, to.z});
        return;
    }
    if (near || !player) {
        mFSM->ChangeState(kIdle, {});
        return;
    }
    // Ordered again on each tick, towards where the player is by then.
    pet->CommandWalk(player->GetPosition3D(), GameLogic::Command::cWalkAnimationID);
}

// Keeping away.

bool AIStatePetAway::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    return mCreature && mCreature->CanWalk();
}

// Sends the pet one step straight away from its target, turned slightly at random. With the target
// at (1, 0, 0) and the pet at (4, 0, 0) the direction is (1, 0, 0); with a turn of 0 and a
// battleRange of 300 it walks 3 m, to (7, 0, 0).
void AIStatePetAway::Enter(AIState* previous, const AIArgs& args) {
    AIStatePetBase::Enter(previous, args);
    const engine::Handle<Creature> pet = mCreature;
    const Creature* target = pet->CurrentTarget();
    const GameLogic::PetAIParams* config = pet->GetAIConfig();
    // No walk is ordered then, and SelfUpdate leaves the state at a tick on which the pet stands
    // still.
    if (!target || !config) {
        return;
    }
    engine::Vector3 away = pet->GetPosition3D() - target->GetPosition3D();
    // Flattened before its length is taken, so a difference in height does not shorten the step on
    // the ground.
    away.y = 0;
    const float length = glm::length(away);
    // A pet exactly on its target has no direction. Dividing by 0 would give invalid coordinates,
    // so the direction stays zero and the pet is sent to where it stands.
    away = length > 0 ? away / length : engine::Vector3(0, 0, 0);
    const float turn = glm::radians(static_cast<float>(engine::Random::Range(kAwayTurnLow, kAwayTurnHigh)));
    // Left-handed, y up: a positive yaw turns +z toward +x.
    const engine::Vector3 turned(away.x * std::cos(turn) + away.z * std::sin(turn), 0,
                                 -away.x * std::sin(turn) + away.z * std::cos(turn));
    // This field is in centimetres, while the machine's own battleRange comes from Get_battleRange
    // in metres.
    const float step = static_cast<float>(config->battleRange) * kCentimetresToMetres;
    pet->CommandWalk(pet->GetPosition3D() + turned * step, GameLogic::Command::cWalkAnimationID);
}

void AIStatePetAway::SelfUpdate() {
    if (!mCreature || !IsNextTick(TICK_INTERVAL) || mCreature->IsMoving() ||
        mCreature->IsRunningMoveCommand()) {
        return;
    }
    // Enter keeps the target, so the chase goes on against the same enemy after the step if it is
    // still there.
    mFSM->ChangeState(mCreature->CurrentTarget() ? kChase : kIdle, {});
}

// Healing.

void AIStatePetHealFollow::InitTags() {
    // Without eHealThinking no new search replaces the teammate while the pet is on its way.
    SetTags({eAIPetTag::eProcessMessage, eAIPetTag::eResponseAlarm, eAIPetTag::eResponsePurge,
             eAIPetTag::eResponseLifeSaving});
}

// Needs a target that is not an enemy and the battle machine as owner, which finds the heal skill.
// That skill is set last, so a refusal leaves the creature's usable skill as it was.
bool AIStatePetHealFollow::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    if (!mCreature || !mCreature->CanUseSkill() || !mCreature->CanWalk() || !mOwner) {
        return false;
    }
    const Creature* target = mCreature->CurrentTarget();
    if (!target || mCreature->IsEnemy(*target)) {
        return false;
    }
    engine::Shared<SkillUsage> heal = mOwner->FindUsableHealSkill();
    if (!heal) {
        return false;
    }
    mCreature->SetUsableSkill(std::move(heal));
    return true;
}

void AIStatePetHealFollow::SelfUpdate() {
    if (!mCreature || !IsNextTick(TICK_INTERVAL)) {
        return;
    }
    const engine::Handle<Creature> pet = mCreature;
    Creature* target = pet->CurrentTarget();
    if (!target || !pet->UsableSkill()) {
        mFSM->ChangeState(kIdle, {});
        return;
    }
    float distance = 0;
    if (pet->IsInCastRange(target->GetPosition3D(), target->RadiusForSkillCollision(), distance)) {
        // The cast comes back to this state, whose PreCondition picks a usable heal skill anew.
        // When none is left, the cast state goes to idle, and that ends the loop.
        mFSM->ChangeState(std::string(AIDefines::state_heal),
                          AIArgs::ReturningTo(AIDefines::state_heal_follow));
        return;
    }
    pet->CommandWalk(target->GetPosition3D(), GameLogic::Command::cWalkAnimationID);
}

// Looking for a lost target.

bool AIStatePetLostTarget::PreCondition(AIState* /*previous*/, const AIArgs& /*args*/) {
    return mCreature && mCreature->CanWalk();
}

// Widens the search step by step: the usual awareness, then the surroundings of the player's
// target, then the targets of the team. There is no tick here; with a team, a search without
// success goes back to idle at once instead of running on every frame.
void AIStatePetLostTarget::SelfUpdate() {
    if (!mCreature) {
        return;
    }
    if (AwareEnemyInRange() && StillCurrent() && mFSM->ChangeState(kChase, {})) {
        return;
    }
    if (!StillCurrent()) {
        return;
    }
    const engine::Handle<Creature> player = MainPlayer();
    const Creature* players_target = player ? player->CurrentTarget() : nullptr;
    const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig();
    if (players_target && player->Distance2D(*players_target) < mFSM->AverageAwareRange && common &&
        AwareEnemyAroundRadius(players_target->Handle(), common->RetargetPlayerRadius) && StillCurrent() &&
        mFSM->ChangeState(kChase, {})) {
        return;
    }
    if (!StillCurrent()) {
        return;
    }
    // Without a team the state stays current and the search is repeated on the next update.
    AITeam* team = AITeam::GetTeam(mCreature->TeamID());
    if (!team) {
        return;
    }
    // The player is excepted because his own target was already tried above.
    if (team->FindEnemyOfTeamMember(*mCreature, player.Get()) && StillCurrent() &&
        mFSM->ChangeState(kChase, {})) {
        return;
    }
    if (StillCurrent()) {
        // Entering idle restarts its wait, so the next search comes only after that interval.
        mFSM->ChangeState(kIdle, {});
    }
}

// The rest.

void AIStatePetDummy::Enter(AIState* previous, const AIArgs& args) {
    AIStatePetBase::Enter(previous, args);
    engine::LogWarning(">> not implemented");
}

void AIStatePetDummy::SelfUpdate() {
    mFSM->ChangeState(kIdle, {});
}

bool AIStatePetMove::PreCondition(AIState* /*previous*/, const AIArgs& args) {
    // Both coordinates must be given; Enter uses the point without testing it again.
    return !args.Empty() && args.x && args.z && mCreature && mCreature->CanWalk();
}

void AIStatePetMove::Enter(AIState* previous, const AIArgs& args) {
    AIStatePetBase::Enter(previous, args);
    const engine::Vector2 point = args.Point();
    const engine::Handle<Creature> pet = mCreature;
    // The point holds the ground coordinates, so its y is the world's z, and the height stays the
    // pet's own. A point (3, 8) for a pet at height 1.5 gives (3, 1.5, 8).
    pet->CommandWalkXZ(point.x, pet->GetPosition3D().y, point.y, GameLogic::Command::cWalkAnimationID);
}

void AIStatePetMove::SelfUpdate() {
    // The walk counts as over when the pet neither moves nor has a move command, whether or not it
    // reached the point.
    if (mCreature && IsNextTick(TICK_INTERVAL) && !mCreature->IsMoving() &&
        !mCreature->IsRunningMoveCommand()) {
        mFSM->ChangeState(kIdle, {});
    }
}

void AIStatePetFollowIdle::Enter(AIState* previous, const AIArgs& args) {
    mTalkTimeStart = engine::Time::Now();
    if (mCreature) {
        mCreature->SetCurrentTarget(engine::Handle<Creature>(), true);
        if (const GameLogic::PetAIParams* config = mCreature->GetAIConfig()) {
            minFollowRadius = config->Get_minFollowRadius();
        }
    }
    AIStatePetBase::Enter(previous, args);
}

// Looks for no enemies: the pet waits until the player is beyond maxFollowRadius. A refused
// follow, as when the pet cannot walk, does not end the tick, so the talk timer is still served.
void AIStatePetFollowIdle::SelfUpdate() {
    if (!mCreature || !IsNextTick(TICK_INTERVAL)) {
        return;
    }
    if (NeedFollowPlayer(maxFollowRadius) && mFSM->ChangeState(std::string(AIDefines::state_follow), {})) {
        return;
    }
    const float now = engine::Time::Now();
    if (StillCurrent() && now - mTalkTimeStart > kTalkInterval) {
        if (const GameLogic::PetAIParams* config = mCreature->GetAIConfig()) {
            AITeam::SetIdleTalk(*mCreature, *config);
        }
        mTalkTimeStart = now;
    }
}

}  // namespace GameState::AI
