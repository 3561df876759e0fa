/*
 * Holds a creature's gameplay state: its target, the last skill used on it, attribute reads,
 * abnormal conditions, camp look, region and the hooks into its AI component. Attribute reads go
 * through one record, mEntityAttr, which has to be in place first. Bits of the `state` word and
 * other callers set condition flags, CanWalk, CanUseSkill and CanMount read them, and
 * OnAbnormalConditionChanged stops commands that the flags no longer allow. The AI hooks pass
 * calls on to mAIState and cope with its absence.
 */
#include <algorithm>

#include "config/models/scene_region_model.h"
#include "control/ai/ai_defines.h"
#include "control/ai/ai_state_manager.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "scene/grid/grid_map.h"
#include "skills/commands/cast_skill_command.h"

namespace GameLogic {

namespace {

using enum eAbnormalConditions;

/// How long the last skill used on a creature counts, in scaled seconds.
constexpr float kLastSkillUseLifetime = 1;
/// The bits of the `state` word that carry conditions.
constexpr int kRestatsStateBit = 19;
constexpr int kKickableStateBit = 16;
/// The scene-area attribute of "no attribute".
constexpr int kNoAreaAttribute = 0;
constexpr float kCentimetresToMetres = 0.01f;
/// The selection look of a creature, as the main player sees it.
constexpr std::int32_t kSelectEnemy = 1;
constexpr std::int32_t kSelectFriend = 2;
constexpr std::int32_t kSelectOther = 3;

// The mask is cast to unsigned before the AND, so both operands match the type of the state word.
bool HasStateBit(std::uint32_t state, int bit) {
    return (state & static_cast<std::uint32_t>(engine::Bit(bit))) != 0;
}

}  // namespace

// Gets a blank record from the parameterless Create and fills it through Set, so new and reused
// records are stamped the same way.
engine::Shared<SkillRecord> SkillRecord::Create(std::int64_t src, std::int32_t skill, std::int32_t action,
                                                float x_, float z_) {
    engine::Shared<SkillRecord> record = Create();
    record->Set(src, skill, action, x_, z_);
    return record;
}

// Also stamps the current time, which restarts the window that Creature::LastSkillUseOnMe
// measures.
void SkillRecord::Set(std::int64_t src, std::int32_t skill, std::int32_t action, float x_, float z_) {
    srcHandle = src;
    skillID = skill;
    actionID = action;
    x = x_;
    z = z_;
    timestamp = engine::Time::Now();
}

// Targets.

void Creature::SetCurrentTargetPtr(const CreaturePtr& value, bool /*postMessage*/) {
    // An invalid pointer is replaced by emptyptr, so the creature does not hold on to a reference
    // that no longer resolves.
    if (!value.IsVaild()) {
        _mCurrentTarget = CreaturePtr::emptyptr;
        return;
    }
    if (value != _mCurrentTarget) {
        _mCurrentTarget = value;
    }
}

// The overloads feed each other: id to handle, handle to weak pointer, then SetCurrentTargetPtr
// does the storing. A null handle is a request to clear the target.
void Creature::SetCurrentTarget(const engine::Handle<Creature>& value, bool postMessage) {
    SetCurrentTargetPtr(value ? value->ThisWeakPtr() : CreaturePtr::emptyptr, postMessage);
}

void Creature::SetCurrentTarget(std::int64_t handle, bool postMessage) {
    if (handle == 0) {
        SetCurrentTarget(engine::Handle<Creature>(), postMessage);
        return;
    }
    // Without an entity manager the id cannot be resolved, and the target is then cleared rather
    // than left as it was.
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    SetCurrentTarget(manager ? manager->Entities().FindHandle(handle) : engine::Handle<Creature>(),
                     postMessage);
}

// The reference is resolved on each call, so the result can be null even after a target was set.
// Test it each time and do not keep the raw pointer.
Creature* Creature::CurrentTarget() const {
    return _mCurrentTarget.Object().Get();
}

// 0 stands for no target, the same value that SetCurrentTarget takes to clear it, so a result can
// be passed straight back.
std::int64_t Creature::CurrentTargetHandle() const {
    const Creature* target = CurrentTarget();
    return target ? target->Handle() : 0;
}

// A skill id of 0 counts as no record. The limit itself still counts: a record stamped at 10.0 is
// returned at 11.0 but not at 11.5. An expired record stays allocated for reuse, and the returned
// pointer shows new contents after the next SetLastSkillUseOnMe.
const SkillRecord* Creature::LastSkillUseOnMe() const {
    if (!mLastSkillUseOnMe || mLastSkillUseOnMe->skillID == 0) {
        return nullptr;
    }
    if (engine::Time::Now() - mLastSkillUseOnMe->timestamp > kLastSkillUseLifetime) {
        return nullptr;
    }
    return mLastSkillUseOnMe.get();
}

// Each creature keeps one record, created at the first use and overwritten in place afterwards.
// OnDestroy gives it back.
void Creature::SetLastSkillUseOnMe(std::int64_t h, std::int32_t sid, std::int32_t aid, float _x, float _z) {
    if (mLastSkillUseOnMe) {
        mLastSkillUseOnMe->Set(h, sid, aid, _x, _z);
    } else {
        mLastSkillUseOnMe = SkillRecord::Create(h, sid, aid, _x, _z);
    }
}

// Attributes.

float Creature::HPRatio() const {
    const std::uint64_t max_hp = MAXHP();
    // A creature whose maximum is not known yet shows an empty bar rather than not-a-number.
    if (max_hp == 0) {
        return 0;
    }
    // Dividing in double avoids rounding the operands to float, which is exact for whole numbers
    // only up to 16,777,216. 50 of 200 gives 0.25. Nothing clamps the result, so HP above the
    // maximum gives more than 1.
    return static_cast<float>(static_cast<double>(HP()) / static_cast<double>(max_hp));
}

// This getter and those below share a precondition: mEntityAttr must be set, as engine::Require
// demands. InitActor attaches a fresh record.
std::int32_t Creature::GetAttrInt(int key) const {
    return engine::Require(mEntityAttr).GetInt(key);
}

std::uint32_t Creature::GetAttrUInt(int key) const {
    return engine::Require(mEntityAttr).GetUInt(key);
}

float Creature::GetAttrFloat(int key) const {
    return engine::Require(mEntityAttr).GetFloat(key);
}

std::int64_t Creature::GetAttrLong(int key) const {
    return engine::Require(mEntityAttr).GetLong(key);
}

std::uint64_t Creature::GetAttrULong(int key) const {
    return engine::Require(mEntityAttr).GetULong(key);
}

engine::OptionalText Creature::GetAttrString(int key) const {
    return engine::Require(mEntityAttr).GetString(key);
}

void Creature::InitWithAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    CreatureBase::InitWithAttr(std::move(record));
    // The parameter was moved into the base call, so the buffs have to be read through mEntityAttr
    // from here on.
    if (!engine::Require(mEntityAttr).buffs.empty()) {
        UpdateBuffer();
    }
}

void Creature::InitFinish() {
    const NetWorkUnit::entity_attr& record = engine::Require(mEntityAttr);
    // A record may describe a creature already on its way, so the walk to its destination is
    // started here.
    if (record.IsMoving()) {
        // The record's plane maps to x and z, with height passed as 0: tx 1250 and ty 300 become
        // (12.5, 0, 3).
        const engine::Vector3 target{static_cast<float>(record.tx()) * kCentimetresToMetres, 0,
                                     static_cast<float>(record.ty()) * kCentimetresToMetres};
        CommandServerWalk(target, Command::cWalkAnimationID, false);
    }
}

// Conditions.

bool Creature::GetAbnormalCondition(eAbnormalConditions cond) const {
    return GetAbnormalCondition(static_cast<int>(cond));
}

bool Creature::GetAbnormalCondition(int cond) const {
    return engine::At(mAbnormalConditions, cond);
}

void Creature::SetAbnormalCondition(eAbnormalConditions cond, bool v, bool shootEvent) {
    SetAbnormalCondition(static_cast<int>(cond), v, shootEvent);
}

// The flag is written before the event goes out, so a handler that reads the conditions sees the
// new value. Setting the value already held raises nothing, and with shootEvent false the change
// is silent.
void Creature::SetAbnormalCondition(int cond, bool v, bool shootEvent) {
    bool& flag = engine::At(mAbnormalConditions, cond);
    if (flag == v) {
        return;
    }
    flag = v;
    if (shootEvent) {
        OnAbnormalEvent(cond, v);
    }
}

bool Creature::CanWalk() const {
    if (IsDead()) {
        return false;
    }
    // eForbidMove blocks walking only; CanUseSkill and CanMount do not list it.
    return std::ranges::none_of(std::array{eDizzy, eFear, eRestats, eTeleported, eCutScene, eForbidMove},
                                [this](eAbnormalConditions cond) { return GetAbnormalCondition(cond); });
}

bool Creature::CanUseSkill() const {
    if (IsDead()) {
        return false;
    }
    // eDizzy and eFear are absent here, so a dizzy creature fails CanWalk and CanMount but still
    // passes this test.
    return std::ranges::none_of(std::array{eRestats, eTeleported, eCutScene},
                                [this](eAbnormalConditions cond) { return GetAbnormalCondition(cond); });
}

// Only a living creature that is free to act can mount.
bool Creature::CanMount() const {
    if (IsDead()) {
        return false;
    }
    return std::ranges::none_of(std::array{eDizzy, eFear, eRestats, eTeleported, eCutScene},
                                [this](eAbnormalConditions cond) { return GetAbnormalCondition(cond); });
}

// Movement and any set condition count as busy whatever checkFlag holds. Bit 0 adds mounting to
// the test. Bit 1 swaps the test of the first command layer for RunningMainCommand; with the bit
// clear, any command in that layer makes the creature busy.
bool Creature::IsAnimatorLogicallyBusy(int checkFlag) const {
    if (IsMoving()) {
        return true;
    }
    if ((checkFlag & engine::Bit(0)) != 0 && IsMounting()) {
        return true;
    }
    if ((checkFlag & engine::Bit(1)) != 0) {
        if (RunningMainCommand() != nullptr) {
            return true;
        }
    } else if (!mCommandLayers.empty() && mCommandLayers.front()) {
        return true;
    }
    return std::ranges::any_of(mAbnormalConditions, [](bool set) { return set; });
}

void Creature::OnAbnormalConditionChanged() {
    if (IsDead()) {
        return;
    }
    // The layer test comes first because the stop calls need a slot to work on, and a creature may
    // have no layers yet.
    if (!CanWalk() && !mCommandLayers.empty()) {
        StopMoveCommand(false);
    }
    // Only a skill cast is cut short. A main command of another kind keeps running even when
    // skills are forbidden.
    if (!CanUseSkill() && !mCommandLayers.empty() && dynamic_cast<CastSkillBase*>(CurrentMainCommand())) {
        StopMainCommand();
    }
}

void Creature::OnStateChange(std::uint32_t new_value, std::uint32_t /*old_value*/) {
    // The bit is compared with the creature's current flag, not with the old word, so the setter
    // runs only on a real difference. A repeated word with the bit still set does nothing.
    const bool restats = HasStateBit(new_value, kRestatsStateBit);
    if (restats != IsRestats()) {
        SetIsRestats(restats);
    }
    const bool kickable = HasStateBit(new_value, kKickableStateBit);
    if (kickable != IsKickable()) {
        SetIsKickable(kickable);
    }
}

void Creature::OnRecvDamage(std::int32_t damage) {
    CreatureBase::OnRecvDamage(damage);
    if (IsRestats()) {
        CommandHitReact(false);
    }
}

// Camp.

void Creature::SetCampValue(std::uint32_t value) {
    _mCampValue = value;
    const std::int32_t type = engine::Require(mEntityAttr).type();
    // The collider flag merges the camp bits with one bit chosen by the entity type, so it must be
    // set again whenever the camp changes.
    SetCollider2DFlag(value | static_cast<std::uint32_t>(engine::Bit(type)));
    const engine::Handle<EntityManager> world = EntityManager::Instance();
    const std::optional<std::int64_t> main_handle = world ? world->MainPlayerHandle() : std::nullopt;
    engine::Handle<Creature> main_player;
    // The look is relative to the main player, so it stays unchanged while there is none, while
    // its entity cannot be found, or when this creature is the main player. A set main_handle
    // implies that world is not null.
    if (!main_handle || !world->FindEntity(*main_handle, main_player) || main_player.Get() == this) {
        return;
    }
    // Friendship is tested first, so it wins should both tests hold.
    if (main_player->IsFriendly(*this)) {
        mSelectEffectType = kSelectFriend;
    } else if (main_player->IsEnemy(*this)) {
        mSelectEffectType = kSelectEnemy;
    } else {
        mSelectEffectType = kSelectOther;
    }
    // A creature that is already selected is selected again, after its look type has been updated,
    // so that the selection follows the new camp.
    if (IsSelected()) {
        GameState::PlayerAvatarControl::ReSelect(*this);
    }
}

// Region.

int Creature::GetRegionIdx() const {
    const engine::Vector3 position = GetPosition3D();
    const float unit = AStarPathFinder::GridMap::Instance().gridUnit();
    // World position becomes a grid cell by dividing by the cell size and dropping the fraction: x
    // 7.3 with a unit of 0.5 is 14.6, so cell 14.
    return ConfigData::SceneRegionModel::Instance().GetRegionIdx(engine::Truncate<int>(position.x / unit),
                                                                 engine::Truncate<int>(position.z / unit));
}

bool Creature::IsAreaType(int etype) const {
    const int index = GetRegionIdx();
    // An index of 0 or less means no region, which matches only the "no attribute" type. A
    // positive index without a config row matches nothing, not even that type.
    if (index <= 0) {
        return etype == kNoAreaAttribute;
    }
    const ConfigData::sceneareaconfig* area =
        ConfigData::SceneRegionModel::Instance().sceneAreaConfig.Get(index);
    return area && std::ranges::find(area->attributes, etype) != area->attributes.end();
}

// AI hooks. The AI machine is the control folder's; until a kind sets one up (mHasAIState) they do nothing.

bool Creature::StartAI(const engine::OptionalText& name, int index) {
    return StartAI_WithParam(name, index, {});
}

// Sets up the AI on first use, optionally switches machine, then starts the state. A negative
// index keeps the current machine and an empty name means the idle state. Returns false when no AI
// component is available.
bool Creature::StartAI_WithParam(const engine::OptionalText& name, int index, const engine::Values& args) {
    // Read first: a list that is not [name, x, z] changes nothing.
    const GameState::AI::AIArgs arguments = GameState::AI::AIArgs::FromValues(args);
    if (!mHasAIState) {
        InitAIState();
    }
    // Both are tested again because InitAIState may leave the creature without an AI.
    if (!mHasAIState || !mAIState) {
        return false;
    }
    // Held: a state's entry may reach a script that recycles the creature.
    const engine::Handle<GameState::AI::AIStateManagerBehavior> ai = mAIState;
    if (index >= 0) {
        ai->ChangeManager(index, true);
    }
    const engine::OptionalText state =
        engine::IsNoneOrEmpty(name) ? engine::OptionalText(GameState::AI::AIDefines::state_idle) : name;
    // The handle is tested again because the component may have gone away during ChangeManager.
    return ai && ai->StartAI(state, arguments);
}

void Creature::SetAIOption(int index, std::int32_t key, std::int32_t value) {
    if (!mHasAIState || !mAIState) {
        return;
    }
    mAIState->SetAIOption(index, key, value);
}

const PetAIParams* Creature::GetAIConfig() const {
    return mAIModule ? mAIModule->mAIConfig.get() : nullptr;
}

void Creature::PauseAI() {
    if (mAIState) {
        mAIState->PauseAI();
    }
}

void Creature::StopAI() {
    if (mAIState) {
        mAIState->StopAI();
    }
}

void Creature::ResumeAI() {
    if (mAIState) {
        mAIState->ResumeAI();
    }
}

void Creature::LuaStopAI(int reason) {
    // The index is read before StopAI, which may change it. The event goes out even when nothing
    // ran, with index -1.
    const int index = HasAIModuleRunning();
    if (index >= 0) {
        StopAI();
    }
    OnEntityEvent(eEntityEvent::eAIStopEvent, reason, index);
}

void Creature::LuaStopAI(int reason, int machineindex) {
    // A machine that stops itself has deselected itself before it gets here: the event goes out whether
    // the component still runs or not.
    if (!mAIState) {
        return;
    }
    StopAI();
    OnEntityEvent(eEntityEvent::eAIStopEvent, reason, machineindex);
}

// Raises the stop event without stopping anything. GetAIExectureState is called only for the index
// it writes.
void Creature::NotiyLuaAI(int reason) {
    int index = -1;
    GetAIExectureState(index);
    OnEntityEvent(eEntityEvent::eAIStopEvent, reason, index);
}

void Creature::SetAIPreferedTargetID(int /*type*/, std::vector<int> ids) {
    SetPreferedTargetID(std::move(ids));
}

void Creature::SetPreferedTargetID(std::vector<int> ids) {
    if (mAIState) {
        mAIState->SetPreferedTargetID(ids);
    }
}

void Creature::SetSeekOnlyPreferedTarget(bool value) {
    if (mAIState) {
        mAIState->SetSeekOnlyPreferedTarget(value);
    }
}

// Returns a machine index, not a truth value: 0 is a running machine and -1 means none, so compare
// with >= 0.
int Creature::HasAIModuleRunning() const {
    if (!mAIState || !mAIState->Enabled()) {
        return -1;
    }
    return mAIState->CurrentAIManagerIndex;
}

eAIExectureState Creature::GetAIExectureState(int& index) const {
    if (!mAIState) {
        index = -1;
        return eAIExectureState::eNotRunning;
    }
    return mAIState->GetAIExectureState(index);
}

// No value means that the AI is absent, disabled or has no current machine.
engine::OptionalText Creature::CurrentAIState() const {
    if (!mAIState || !mAIState->Enabled() || !mAIState->CurrentAIManager) {
        return std::nullopt;
    }
    return mAIState->CurrentAIManager->CurrentStateName();
}

}  // namespace GameLogic
