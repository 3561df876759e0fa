#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/containers/object_lookup.h"
#include "core/lifetime/pool_able_object.h"
#include "engine/base/handle.h"
#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "entity/commands/any_command.h"
#include "entity/commands/command.h"
#include "entity/creature/abnormal_conditions.h"
#include "entity/creature/creature_base.h"
#include "entity/creature/creature_ptr.h"
#include "entity/modules/combat_modules.h"
#include "entity/modules/entity_module.h"
#include "entity/modules/look_modules.h"
#include "resources/keyed_pools/entity_pool.h"

/// The creature, one header over several files by topic:
/// - creature_commands.cpp: the command layers, every command entry point, the action managers, movement
///   reports to the server, and the walker registry (EntityUtils)
/// - creature_skills.cpp: skill usages, usability, the common cool-down, the choice by tags, cast ranges
/// - creature_conditions.cpp: abnormal conditions, attribute reads, targets, camps, regions and the AI hooks
/// - creature_buffs.cpp: the buff list, conditions from buffs, mount, train mode and stealth
/// - creature_visibility.cpp: showing and hiding, culling with its delayed hide, outfits, halo, rune, part
///   loads
/// - creature_lifecycle.cpp: construction, wake, respawn, recycle, despawn, destruction, the frame step, the
///   object lookup, the components it adds, the head-over display and the anchors
/// - creature_queries.cpp: escape position, forward casts, the cast from above, alarm regions, punch shake
/// - creature_ptr.cpp: the weak handle's reads
///
/// Seams to the folders above: commands of the control folder are built through their kinds' `Create` and
/// run here; the action managers and the skill and common behaviour rows are the actions folder's; state
/// effects, alarm regions and attached effects the effects folder's; AI machines and teams the control
/// folder's; the main player and the other kinds the creatures folder's.

namespace engine {
class CapsuleCollider;
class Node;
}  // namespace engine

namespace ConfigData {
struct buffconfig;
}

namespace NetWorkUnit {
struct otherPlayerbufferStruct;
}

namespace ActionSystem {
class ActionManager;
}

namespace GameEffects {
class EffectObject;
class EffectObjectBase;
class StateEffectManager;
}  // namespace GameEffects

namespace EntityModule {
class StateEffectModule;
}

namespace Loaders {
class AssetRefGameObjectLoaderMono;
}

namespace GameState::AI {
class AIStateManagerBehavior;
}

namespace SceneMap {
enum class AvoidResult;
class AvoidObstacleHelper;
class NavMeshPathEx;
}  // namespace SceneMap

namespace GameLogic {

class ActorEasyCollider2D;
class CastSkillBase;
class IEntityWorld;

/// The answer to a walk request.
enum class eWalkCommandResult : std::int32_t {
    eArrived = 0,
    eOK = 1,
    eError = 2,
    eBlockBySkill = 3,
};

enum class eAIStopReason : std::int32_t {
    eInternal = 4,
};

enum class eAIExectureState : std::int32_t {
    eNotRunning = 0,
    eNotSet = 1,
    eBusy = 2,
    eIdle = 3,
};

/// Whether a skill list from the server replaces the skills or refreshes them, keeping their cool-downs.
enum class SkillInitFlag : std::int32_t {
    eInital = 0,
    eRefresh = 1,
};

/// The last skill used on a creature. Reused in place; it stamps the time itself.
struct SkillRecord : GameCore::PoolAbleObject<SkillRecord> {
    using PoolAbleObject::Create;
    /// A record from the pool, filled as `Set` fills it.
    static engine::Shared<SkillRecord> Create(std::int64_t src, std::int32_t skill, std::int32_t action,
                                              float x_, float z_);
    /// Refills the record, stamped with the game time now.
    void Set(std::int64_t src, std::int32_t skill, std::int32_t action, float x_, float z_);

    std::int64_t srcHandle = 0;
    std::int32_t skillID = 0;
    std::int32_t actionID = 0;
    float x = 0;
    float z = 0;
    /// Scaled seconds.
    float timestamp = 0;
};

/// The scene creature, base of every spawned entity kind: its command layers, skills, conditions, target,
/// buffs, visibility and life cycle. Creatures are pooled: one object serves many entities, and `ThisWeakPtr`
/// and `objectLookupID` tell one life from the next. Whatever keeps a creature beyond the current call keeps
/// its weak handle.
///
/// Nearly every operation can reach a script that removes the creature or runs a command on it: walk copies
/// of lists, and hold a handle rather than a reference across such a call.
class Creature : public CreatureBase, public GameCore::IObjectLookupItem, public PoolSystem::IPooledEntity {
    // The fields that the frame step and a stop test of every creature read come first, side by side.

protected:
    /// Fixed length from creation; empty for a creature without layers.
    std::vector<engine::Shared<Command>> mCommandLayers;
    bool mIsDeadCommandRunning = false;

private:
    /// Whether mStateEffect is made; kept in step with it, which is made once and kept for the creature's
    /// life.
    bool mHasStateEffect = false;
    /// Which slots of mStateEffect's manager need a step, kept here by the manager for the frame step to
    /// read beside the fields above: 0 while the looks have nothing to update.
    std::uint32_t mStateEffectSteps = 0;

public:
    /// The layer array's most runtime action managers before the earliest-enabled one is reused: the list
    /// grows to one more than this.
    static constexpr int MaxRuntimeActionManagerCount = 3;

    static void Describe(engine::Type<Creature>& type);

    Creature();
    ~Creature() override;

    // Identity.
    /// Finds a registered creature by lookup id; false with null when none has it.
    static bool GetObject(int id, engine::Handle<Creature>& result);
    /// Valid from wake or respawn to recycle or destruction.
    const CreaturePtr& ThisWeakPtr() const { return _mWeakPtr; }
    /// The world that owns the creature: the entity manager, or a display world of the UI.
    engine::Handle<IEntityWorld> entityWorld() const { return mEntityWorld; }
    void SetEntityWorld(engine::Handle<IEntityWorld> world) { mEntityWorld = world; }
    /// Whether its object type is `type`.
    bool IsEntityOf(std::int32_t type) const { return mObjectType == type; }
    /// The handle with its decimal text, and the object type.
    void OnCreate(std::int64_t handle, std::int32_t type);
    /// A creature that only shows a model, as the UI's display worlds make one: the model, and a new empty
    /// record of its own.
    void InitActor(engine::Handle<ActorSystem::Actor> input_actor);

    // Targets and attributes.
    virtual const CreaturePtr& CurrentTargetPtr() const { return _mCurrentTarget; }
    /// An invalid handle clears the target. The base ignores `postMessage`.
    virtual void SetCurrentTargetPtr(const CreaturePtr& value, bool postMessage);
    /// An empty handle clears the target.
    void SetCurrentTarget(const engine::Handle<Creature>& value, bool postMessage);
    /// Handle 0 clears the target; an unregistered handle too.
    void SetCurrentTarget(std::int64_t handle, bool postMessage) override;
    /// Null when there is none or it is gone. Do not keep it across a call.
    Creature* CurrentTarget() const;
    std::int64_t CurrentTargetHandle() const override;
    /// Only when it is at most one second old and names a skill.
    const SkillRecord* LastSkillUseOnMe() const;
    void SetLastSkillUseOnMe(std::int64_t h, std::int32_t sid, std::int32_t aid, float _x, float _z);
    /// Seconds per attack; 0 here.
    virtual float AttackSpeed() const { return 0; }
    virtual std::uint64_t HP() const { return 0; }
    virtual std::uint64_t MAXHP() const { return 0; }
    virtual std::uint32_t MP() const { return 0; }
    /// HP over MAXHP in double precision.
    virtual float HPRatio() const;
    virtual std::int32_t BodyID() const { return 0; }
    std::int32_t GetAttrInt(int key) const;
    std::uint32_t GetAttrUInt(int key) const;
    float GetAttrFloat(int key) const;
    std::int64_t GetAttrLong(int key) const;
    std::uint64_t GetAttrULong(int key) const;
    engine::OptionalText GetAttrString(int key) const;

    // Skills.
    /// Without a skill module: true.
    virtual bool IsInCommonCD() const;
    float CommonCD() const { return AttackSpeed() + 0.01f; }
    /// Seconds; kinds with a cast bar show it.
    virtual void SetCastBar(float /*timeout*/) {}

    // AI hooks; each does nothing without an AI machine unless it says otherwise.
    /// Makes the AI first when there is none; a machine index of 0 or more selects that machine; an empty
    /// name starts "idle".
    virtual bool StartAI(const engine::OptionalText& name, int index);
    virtual bool StartAI_WithParam(const engine::OptionalText& name, int index, const engine::Values& args);
    /// An option of the machine at `index`.
    virtual void SetAIOption(int index, std::int32_t key, std::int32_t value);

    // Told by the actor model after a part finished loading.
    virtual void OnBodyPartChanged(int slot, bool changeSkeleton);
    virtual void OnAttachmentChanged(int slot, bool changeSkeleton);
    /// Kinds with AI make their machine here.
    virtual void InitAIState() {}
    /// Adds the capsule when missing, centred at (0, 1, 0).
    virtual engine::Handle<engine::CapsuleCollider> InitCharacterController();

    // Command layers. Layer 0 is the main layer, layer 1 the movement layer. A creature without layers runs
    // no command: RunCommand drops it.
    /// Stops the command in its layer with it as successor, stores it, and wakes it. A kind may refuse the
    /// command without a call on it: a refused command is dropped, not despawned.
    virtual void RunCommand(engine::Shared<Command> command);
    /// False, and nothing runs, when there is no path to the ground under the target.
    virtual bool RunWalkCommand(engine::Vector3 target, int animatorID);
    /// Each layer in order, the array read afresh at every step. A command that answers eFail or eSuccess
    /// leaves its layer and ends (OnEnd, OnComplete, Despawn), unless it was stopped or replaced during its
    /// own update: then its stopper has finished it already, and the command now in the layer stays. Compare
    /// the object and its Life, since a pooled command can come back into the same slot.
    virtual void OnCommandUpdate();
    virtual bool CommandTeleportDistance(engine::Vector3 dst, int skid, int bid, float kickout, float& x,
                                         float& z);
    /// The end of a push of `kickout` away from `dst`; false when not kickable or there is none.
    virtual bool GetKickable(engine::Vector3 dst, float kickout, float& x, float& z);
    /// Sets the teleported condition, then teleports to (x, 0, y).
    virtual bool CommandTeleport(float x, float y, int extraid, int bid, int dir, bool isTeleportPoint);
    /// `killTime` is not used.
    virtual bool CommandBeCapture(int bid, float killTime);
    virtual void OnCommandTeleportComplete();
    virtual eWalkCommandResult CommandWalk(engine::Vector3 pos, int animatorID);
    /// The animator id and the direction flag are not used.
    virtual bool CommandServerWalk(engine::Vector3 pos, int animatorID, bool IsDirectional);
    virtual bool CommandServerShiftMove(engine::Vector3 pos, int animatorID, bool IsDirectional);
    /// Then the idle animation, when asked and nothing else runs.
    virtual void StopMoveCommand(bool restoreIdle);
    /// Nothing for a layer beyond the array; a negative layer raises IndexError (engine::At). The slot is
    /// emptied before the command hears of it.
    virtual void StopCommand(int commandLayer, Command* stopByCommand);
    /// Nothing here; kinds that cast on request override it.
    virtual bool CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                              float targetX, float targetZ);
    virtual bool CommandSwitchWeapon() { return false; }
    /// On the server's word; false for a skill missing from the table. Charge time in seconds.
    virtual bool CommandServerSkill(int skillID, int skillLevel, std::int64_t targetHandle, float moveX,
                                    float moveZ, float chargeTime, int moveType);
    /// On the client's own decision. True without a usage of the skill (unless chained), false when the
    /// usage is not usable.
    virtual bool CommandClientSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                                    float targetX, float targetZ, float chargeTime);
    /// `kick` is not used here.
    virtual void DoNormalCommandDead(float kick, bool dispear, bool isBaiShi, float delayRemove,
                                     std::int64_t killer);
    virtual bool CommandDead(float kick, bool dispear, std::int64_t killer);
    virtual void OnCommandDeadComplete();
    virtual void OnCommanBornComplete() {}
    virtual bool CommandRelive();
    virtual void HandleCollectionState(std::uint32_t /*curState*/, std::uint32_t /*oldState*/) {}
    virtual void CommandCollection(int nActionID);
    virtual bool CommandIdle() { return true; }
    virtual bool CommandBorn() { return true; }
    virtual bool CommandAny(int id, int p, AnyCommand::UpdateCallback updatecallback,
                            AnyCommand::CompleteCallback endcallback,
                            AnyCommand::CompleteCallback completecallback);
    virtual void CommandAIChase() {}
    /// With a running main command only forwards eHitRecat to it.
    virtual void CommandHitReact(bool hitFlow);
    /// To layer 0's command, even when it is ready for the next; false when the layer is empty.
    virtual bool OnCommandEvent(eCommandEvent eventType, int paramID);
    /// To every command in every layer.
    virtual void SendCommandMessage(eCommandType type, eCommandMessage msg, int id, int param);
    /// Stops the main command unless it is a cast that lets the creature walk, then moves.
    virtual bool ServerMove(engine::Vector3 pos);

    // Skills, continued.
    /// The 3D distance into `dist`; false with 0 without a chosen usage.
    virtual bool IsInCastRange(engine::Vector3 pos, float radius, float& dist) const;
    virtual float UsableSkillCastRange() const;
    virtual engine::Shared<SkillUsage> FindUsableAttack() const;
    virtual void SetUsableSkill(engine::Shared<SkillUsage> skillusage);
    virtual void SetUsableAttack(engine::Shared<SkillUsage> skillusage) {
        SetUsableSkill(std::move(skillusage));
    }
    virtual engine::Shared<SkillUsage> FindUsableSkill(int skillid) const;
    /// Candidates once per matching tag; by priority or at random; in the fixed order when asked and set.
    virtual bool FindUsableSkillByTags(const std::vector<int>& skillTags,
                                       engine::Shared<SkillUsage>& outskill, bool random, bool inOrder);
    /// With `logError` a failure shows its warning to the player.
    virtual bool IsSkillUsable(const SkillUsage& skill, bool logError) const;
    virtual engine::Shared<SkillUsage> GetUsableSkillByTags(const std::vector<int>& skillTypes, bool random,
                                                            bool inOrder);
    /// True here; the main player applies the override rule.
    virtual bool CommandCondition() { return true; }
    /// Casts the chosen usage toward the current target, and forgets the choice either way.
    virtual bool RunUsableSkill(float targetX, float targetZ);

    // Buffs that change the body.
    virtual void ChangeBodyOnUpdateBuffer(const NetWorkUnit::otherPlayerbufferStruct& /*buff*/) {}
    virtual void ChangeBodyOnRemoveBuffer(const NetWorkUnit::otherPlayerbufferStruct& /*buff*/) {}
    /// The creature standing at the ground point, or null.
    virtual Creature* RayCastPosition(engine::Vector3 target);
    /// Editor drawing only; nothing at run time.
    virtual void OnDrawGizmosSelected() {}
    /// Server-driven AI states of the kinds.
    virtual void EnterServerAIState(int /*AIType*/, std::int64_t /*target*/, int /*extra0*/) {}
    virtual void LeaveServerAIState(int /*AIType*/) {}
    /// False before any skill; else whether the last one is a normal attack.
    virtual bool LastSkillIsAttack() const;
    virtual void Mount(std::int32_t id);
    /// `isRestoreWeanpon` is not used here.
    virtual void UnMount(bool isRestoreWeanpon);
    virtual void EnableTrain(bool train);
    /// How hit detection sorts targets; 0 here.
    virtual int GetSwitchPriority() const { return 0; }
    /// 1 when only stored (while stealthed) or updated in place, 0 for a new buff.
    virtual int AddBuffer(engine::Shared<NetWorkUnit::otherPlayerbufferStruct> buff);
    virtual void RemoveBuffer(std::int64_t handle);
    /// `isSelf` is not used.
    virtual void SetStealth(bool flag, bool isSelf);
    virtual void RefreshVisible() {}
    virtual void SetFlowEnabled(bool /*flag*/) {}
    virtual void OnStealthChange(bool newValue, bool oldValue);

    // Scene object slots that the creature fills in.
    Command* RunningMainCommand() const override;
    engine::Transform& ModelRoot() const override;
    engine::Transform* BodyTransform() const override;
    bool IsKickable() const override { return GetAbnormalCondition(eAbnormalConditions::eKickable); }
    void SetIsKickable(bool value) override {
        SetAbnormalCondition(eAbnormalConditions::eKickable, value, true);
    }
    bool IsRestats() const override { return GetAbnormalCondition(eAbnormalConditions::eRestats); }
    void SetIsRestats(bool value) override {
        SetAbnormalCondition(eAbnormalConditions::eRestats, value, true);
    }
    engine::Vector3 BillBoardPosition() const override;
    engine::Vector3 FloatingTextPosition() const override;
    std::uint8_t EffectLODLevel() const override;
    /// Once a life.
    void CreateHUD() override;
    engine::Vector3 GetHitMassCenter() const override;
    /// Leaves the AI team, despawns the body and goes back to the pool after the delay.
    void DespawnSelf(float delay) override;
    void DespawnSelfImmediate() override;
    void ChangeBody(std::int32_t bodyID) override;
    /// Only when the part's outfit entry is visible.
    void ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) override;
    void RemoveBodyPart(ActorSystem::eBodyParts part) override;
    /// The capsule radius, 1 without one.
    float GetBoundWidth() const override;
    /// Raised by the capsule height.
    engine::Vector3 GetBoundTop() const override;
    bool RayCastForward(engine::Vector3 forward, float maxDistance, float& x, float& z) override;
    /// Restats from bit 19, kickable from bit 16.
    void OnStateChange(std::uint32_t new_value, std::uint32_t old_value) override;
    /// With restats set, a hit reaction.
    void OnRecvDamage(std::int32_t damage) override;
    /// Applies the record's buffs.
    void InitWithAttr(engine::Shared<NetWorkUnit::entity_attr> record) override;
    void InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) override;
    /// Stores the camp, sets the collision flags to it plus the entity type's bit, and the selection look.
    /// The type comes from the server: its bit is engine::Bit(type), the 32-bit shift modulo 32 as the old
    /// runtime counted it, never a shift by the raw number.
    void SetCampValue(std::uint32_t value) override;
    /// Starts a server walk toward the record's target when the record says it moves.
    void InitFinish() override;
    bool IsVisible() const override;
    void SetIsVisible(bool value) override { SetVisible(value, true, true, true); }

    // The pool's contract.
    bool HasRunningMainCommand() const override { return RunningMainCommand() != nullptr; }
    void OnRecycle() override;
    void OnRespawn() override;

    // Command queries. A command belongs to its layer: do not keep a pointer across a call.
    /// Layer 0's, or null.
    Command* CurrentMainCommand() const;
    bool IsRunningMainCommand() const { return RunningMainCommand() != nullptr; }
    /// -1 when none.
    int RunningMainCommandType() const;
    CastSkillBase* RunningSkillCommand() const;
    /// Layer 1's, or null.
    Command* RunningMoveCommand() const;
    bool IsWalking() const { return IsRunningMoveCommand(); }
    bool IsRunningMoveCommand() const { return RunningMoveCommand() != nullptr; }
    /// A navigation walk whose target lies within the squared ground distance of `pos`.
    bool IsWalkingTo(engine::Vector3 pos, float srqMagnitude) const;
    /// No running main command, or one ready for the next, or one of priority at most `p`.
    bool CanOverrideCommand(int p) const;
    engine::Handle<ActionSystem::ActionManager> MainActionManager() const { return mMainActionManager; }
    bool HasBehaviorTree() const { return static_cast<bool>(mMainActionManager); }
    int CommandLayerCount() const { return static_cast<int>(mCommandLayers.size()); }

    // Command entry points, continued.
    /// At the ground height under (x, z); `y` stays where the grid has none.
    eWalkCommandResult CommandWalkXZ(float x, float y, float z, int animatorID);
    /// True when arrived or walking.
    bool Walk(engine::Vector3 pos, int animatorID);
    void DOHitReactAnimation(bool hitFlow);
    void StopMainCommand() { StopCommand(kMainCommandLayer, nullptr); }
    /// The movement layer, and with `stopTween` a running move tween, without snapping.
    void StopMove(bool restoreIdle, bool stopTween) {
        StopMoveCommand(restoreIdle);
        if (stopTween && HasMoveTween()) {
            EndMoveTween(false);
        }
    }
    void StopAllCommands();
    /// Raises a not-implemented error.
    void CheckCommandInRuntime(int id);
    void SetLocationXZ(float fx, float fz) { _SetLocationXZ(fx, fz); }
    /// Centimetres; stored in the record without events.
    void SetLocationXZCMeter(int nx, int nz);
    /// Stops moving, then stands at (x, z) on the ground.
    void StopMoveAtXZByServer(float x, float z) { SetLocationXZByServer(x, z); }
    void SetLocationXZByServer(float x, float z) {
        StopMove(true, true);
        _SetLocationXZ(x, z);
    }

    // Action managers.
    /// Null for a count below 1; otherwise a new layer array of `count` slots, and the main manager.
    engine::Handle<ActionSystem::ActionManager> InitialBehaviorTree(int count);
    /// Only what is missing.
    void CreateMainActionManagerInRuntime(int count);
    /// Null, and logged, when the common behaviour row is missing.
    engine::Handle<ActionSystem::ActionManager> SetupActionManager(int btype, int behaviorid);
    bool DoBehavior(int btype, int behaviorid);
    /// An idle one, else the earliest enabled of more than three, else a new one; tagged.
    engine::Handle<ActionSystem::ActionManager> GetRuntimeActionManager(int tag);
    void DisableRuntimeActionManager();

    // Movement reports.
    void SendMoveToServer(engine::Vector3 src, engine::Vector3 target, bool stopMove);
    void SendStopMoveToServer();
    void SendNextPosToServer(engine::Vector3 StartPos);

    // Skill list and usages.
    void InitWithNetSkillList(const engine::Values& datalist, SkillInitFlag refresh);
    void UpdateWithNetSkillList(const engine::Values& datalist);
    /// Null for a skill missing from the table. Cool-down in milliseconds.
    engine::Shared<SkillUsage> SetupSkillUsage(int SkillID, int skillLevel, int cdtime, bool usable,
                                               int slotType);
    void RemoveSkillUsage(int skillId);
    void InitNormalAttack(std::vector<std::int32_t> list);
    void SetUseSkillInOrder(std::optional<std::vector<std::int32_t>> order, int index);
    void SetUseSkillInOrderIndex(int index);
    /// Times in unscaled seconds.
    void OnSkillUse_START(int ID, float time, bool withCommonCD);
    void OnSkillUse_END(int ID, float time, bool withCommonCD);
    void SetCommonCDOffset(float time);
    /// `cd` seconds of cool-down remain.
    void SetSkillUsageCD(int skillId, float cd);
    engine::Shared<SkillUsage> UsableSkill() const;
    engine::Shared<SkillUsage> FindSkillByTags(const std::vector<int>& skillTags) const;
    void SetUsableDartSkill(engine::Shared<SkillUsage> dartUsageSkill);
    bool CheckUsageDartSkill(const engine::Shared<SkillUsage>& dartUsageSkill);
    bool IsNormalAttackComboComplete() const;
    /// The last skill the creature used; -1 before any.
    std::int32_t LastUsedSkillID = -1;

    // Conditions. A condition number from a script outside [0, eMax) raises IndexError.
    bool GetAbnormalCondition(eAbnormalConditions cond) const;
    bool GetAbnormalCondition(int cond) const;
    /// Reports a change to the script table when `shootEvent`.
    void SetAbnormalCondition(eAbnormalConditions cond, bool v, bool shootEvent);
    void SetAbnormalCondition(int cond, bool v, bool shootEvent);
    bool IsStealth() const { return GetAbnormalCondition(eAbnormalConditions::eStealth); }
    void SetIsStealth(bool value) { SetAbnormalCondition(eAbnormalConditions::eStealth, value, true); }
    bool IsFrozenMotion() const { return GetAbnormalCondition(eAbnormalConditions::eFrozenMotion); }
    bool IsTeleporting() const { return GetAbnormalCondition(eAbnormalConditions::eTeleported); }
    bool CanWalk() const;
    bool CanUseSkill() const;
    bool CanMount() const;
    /// Bit 0: a mount counts; bit 1: only a running main command counts, else any in layer 0.
    bool IsAnimatorLogicallyBusy(int checkFlag) const;
    /// After the buff conditions were recomputed: stops what the creature may no longer do.
    void OnAbnormalConditionChanged();

    // Region.
    int GetRegionIdx() const;
    bool IsAreaType(int etype) const;

    // AI hooks, continued.
    engine::Handle<GameState::AI::AIStateManagerBehavior> AIState() const { return mAIState; }
    const PetAIParams* GetAIConfig() const;
    void PauseAI();
    void StopAI();
    void ResumeAI();
    void LuaStopAI(int reason);
    void LuaStopAI(int reason, int machineindex);
    void NotiyLuaAI(int reason);
    /// `type` is not used.
    void SetAIPreferedTargetID(int type, std::vector<int> ids);
    void SetPreferedTargetID(std::vector<int> ids);
    void SetSeekOnlyPreferedTarget(bool value);
    /// The running machine's index, -1 when the AI is not enabled.
    int HasAIModuleRunning() const;
    eAIExectureState GetAIExectureState(int& index) const;
    /// None when the AI is not enabled or has no current machine.
    engine::OptionalText CurrentAIState() const;

    // Buffs.
    void RemoveOneTypeBuffer(int bufferType);
    void RemoveAllBuffer(bool flag);
    void UpdateBuffer();
    void RebuildEffectState(bool replace);
    void StopAllBufferEffect();
    void RevisitBuffer();
    void RevisitBuffer_Impl(bool IsCallFromBorn);
    /// The new client handle.
    std::int64_t AddClientBuff(int BuffID);
    /// Layer and reset time of each buff with the id.
    std::vector<std::int32_t> GetAllBuffInfo(int id);
    /// Reset time, or -1 with layer 0 when none.
    std::int32_t GetBuffInfo(int id, int& layer);
    void ShowMount(bool show);
    bool IsMounting() const { return mMountID != 0; }
    bool CanLogicallyMount() const;
    void PauseAnimator(bool value);
    bool IsStealthEffectActive() const { return mIsStealthEffectActive; }
    void SetIsStealthEffectActive(bool value) { mIsStealthEffectActive = value; }

    // Visibility.
    /// The module's flag; shadow and display switches too when asked; `deselect` stops being the player's
    /// target when hidden.
    void SetVisible(bool value, bool withShadow, bool withHUD, bool deselect);
    void SetRendererEnable(bool value, bool withShadow, bool withHUD, bool deselect);
    bool GetRendererEnable() const;
    void SetShadowVisible(bool isVisible);
    bool IsShadowNodeVisible() const;
    void SetIsShadowNodeVisible(bool value);
    /// The capsule on or off, so that touches and casts hit the creature or not.
    void SetSelectable(bool value);
    void DeselectFromPlayerTarget();
    bool IsCulled() const { return mIsCulled; }
    void SetIsCulled(bool value);
    void SetCull(bool value, bool blockByLastCull, bool isImmediate);
    bool SetUnCull(bool value, bool isImmediate);
    void ResetCulled();
    bool IsHiding() const { return mIsCulled || IsStealth(); }
    bool IsOutfitVisible(int index) const;
    /// None is allowed and hides nothing.
    void SetOutfitInVisible(std::optional<std::vector<int>> input, bool refresh);
    void ChangeHalo(int haloID);
    void ChangeRune(int runeID);
    void ReplaceShader(const engine::OptionalText& shaderID);
    bool disableEffect = false;

    // Modules, made on first use.
    EntityModule::VisiblityModule& visiblityModule();
    GameEffects::StateEffectManager& stateEffect();
    bool HasStateEffect() const { return mHasStateEffect; }
    EntityModule::HaloModule& haloModule();
    EntityModule::RuneModule& runeModule();
    /// The buffs whose looks wait for the body that is loading.
    EntityModule::QueueLoadModule& queueLoadModule();
    EntityModule::SkillModule* SkillModuleOf() const { return mSkillModule.get(); }
    EntityModule::AttackModule* AttackModuleOf() const { return mAttackModule.get(); }
    EntityModule::AIModule* AIModuleOf() const { return mAIModule.get(); }
    void EntityModulesRecycle();

    // Components, added on request.
    engine::Handle<ActorEasyCollider2D> InitActorEasyCollider2D();
    engine::Handle<ActorEasyCollider2D> EasyCollider() const { return mEasyCollider; }
    void InitNavMeshAgent();
    SceneMap::NavMeshPathEx& NavMeshPathEx();
    /// Whether a path was found, over all areas.
    bool FindPath(engine::Vector3 target);
    /// The steering answer of a joystick walk: open, a detour along the mesh edge, or blocked.
    SceneMap::AvoidResult AvoidObstacleOnDirection(engine::Vector3 direction, engine::Vector3& position,
                                                   float& distance);
    engine::Handle<Loaders::AssetRefGameObjectLoaderMono> AssetLoader();
    bool HasHUD() const { return _mHasHUD; }
    void RefreshHUDCondition();
    void SetMonDelayTime(float sec);
    /// True, noting the time, once per collide-effect interval of scaled time.
    bool IsEnableCollideEffect();
    float GetBoundHeight() const;
    engine::Vector3 GetLocalHitMassCenter() const { return mHitMassCenter; }
    bool SupportCameraAction() const { return mSupportCameraAction; }
    void SetSupportCameraAction(bool value) { mSupportCameraAction = value; }

    // Physics queries and effects.
    /// An offset out of the crowd of length `dest`; false with zero when nothing overlaps.
    bool GetEscapePos(engine::Vector3& EscapePos, float dest);
    bool RayCastForwardButTarget(std::int64_t targetHandle, engine::Vector3 forward, float maxDistance,
                                 float& x, float& z);
    void ShowAlarmFan(engine::Vector3 basePos, float radius, float angle);
    void ShowAlarmRect(engine::Vector3 basePos, float width, float height);
    /// `color` indexes the ground warnings' colours.
    void ShowAlarmCircle(engine::Vector3 basePos, float radius, int color);
    void HideAlarm();
    const engine::Handle<GameEffects::EffectObjectBase>& AlarmRegion() const { return mAlarmRegion; }
    void TweenPunch(const Creature& src);

    // Fields of the kinds and the scripts.
    bool IsSendJumpActively = false;
    engine::Vector3 mBillBoardOffset{0, 0, 0};
    /// Used by the movement speed formulas.
    float BodySpeedWeight = 100;
    /// Earliest scaled time of the next hit reaction.
    float mHitReactTimestamp = 0;
    bool mDamageTaken = false;
    bool mSupportTweenPunch = false;
    /// Behaviour ids of a normal death and of one in which the body disappears.
    int mDeadBehavior = 1;
    int mDisappearBehavior = 20;

public:
    /// The state-effect step, then the command layers. A creature with no command in its layers and no look
    /// to update rests from the pass until a command or a look needs the step. Public, so that the pass can
    /// tell a kind that keeps this step from one that overrides it, which does not rest.
    void FrameStep() override;

protected:
    /// Registers in the lookup, wakes the scene object, clears the target and makes the weak handle.
    void DidWake() override;
    /// Leaves the lookup, finishes the AI, gives back the last-skill record, kills the punch, cleans the weak
    /// handle and stops every routine; then the movable object's steps.
    void OnDestroy() override;

    engine::Handle<ActionSystem::ActionManager> mMainActionManager;
    std::vector<engine::Handle<ActionSystem::ActionManager>> mRuntimeActionManager;

    std::array<bool, static_cast<int>(eAbnormalConditions::eMax)> mAbnormalConditions{};
    CreaturePtr _mCurrentTarget;
    engine::Shared<SkillRecord> mLastSkillUseOnMe;
    /// The kinds with client AI add the component in InitAIState.
    engine::Handle<GameState::AI::AIStateManagerBehavior> mAIState;
    bool mHasAIState = false;
    std::unique_ptr<EntityModule::AIModule> mAIModule;
    std::unique_ptr<EntityModule::SkillModule> mSkillModule;
    std::unique_ptr<EntityModule::AttackModule> mAttackModule;
    bool mIsStealthEffectActive = false;
    bool mSupportCameraAction = false;

private:
    /// Takes the frame step up again after a rest.
    void WakeFrameStep() { WakeFor(engine::Pass::Frame); }
    /// Whether `life` is this creature's current, valid weak handle: false once a script recycled it.
    bool IsSameLife(const CreaturePtr& life) const { return life.IsVaild() && life == _mWeakPtr; }
    /// Ends one buff that left the list: its look, its conditions, its body change, its report.
    void RemoveAndReport(const engine::Shared<NetWorkUnit::otherPlayerbufferStruct>& buff);
    void EndBuff(const NetWorkUnit::otherPlayerbufferStruct& buff);
    /// Starts the looks of a new buff, or keeps them for the body that is loading.
    void StartBuffLooks(std::int64_t handle, const ConfigData::buffconfig& row);
    /// Starts the looks that waited for the body that has come; a hidden creature drops them, as it shows
    /// every buff's looks when it comes back.
    void RestoreQueuedLooks();
    bool IsLoadingBody() const;
    void ReportBuff(std::int32_t event, const NetWorkUnit::otherPlayerbufferStruct& buff);
    void BecomeUnselectableByBuff();
    /// The first usable skill of the fixed order from its position on; none puts the position back to 0.
    engine::Shared<SkillUsage> FindUsableSkillInOrder();
    /// Whether the model's part in that slot renders the body.
    bool SlotRendersBody(int slot) const;

    /// The sphere of the physics queries: the capsule's when there is one.
    struct QueryOrigin {
        engine::Vector3 centre;
        float radius = 0;
    };
    QueryOrigin QuerySphere() const;
    /// Where a move along a cast stops short of its hit, into (x, z); false when that is no move at all.
    bool StopPointBefore(engine::Vector3 hit_point, float& x, float& z) const;
    void OnPunchComplete();

    engine::Routine DelaySetUnCull(float waitTime, bool value);
    void DOSetUnCull(bool value);
    void OnBecameVisible(bool wasVisible);
    void OnBecameInvisible(bool deselect);

    bool mIsCulled = false;
    engine::RoutineHandle mDelayedHide;
    std::optional<std::vector<int>> m_invisbleOutfit;
    std::unique_ptr<EntityModule::VisiblityModule> mVisiblityModule;
    std::unique_ptr<EntityModule::StateEffectModule> mStateEffect;
    std::unique_ptr<EntityModule::HaloModule> mHaloModule;
    std::unique_ptr<EntityModule::RuneModule> mRuneModule;
    std::unique_ptr<EntityModule::QueueLoadModule> mQueueLoadModule;
    /// Told of a recycle in the order made; they belong to the members above.
    std::vector<EntityModule::IEntityModule*> mEntityModules;

    float mLastEnableCollideEffect = 0;
    engine::Handle<ActorEasyCollider2D> mEasyCollider;
    engine::Tween RootLocalMoveTweener;
    std::unique_ptr<SceneMap::AvoidObstacleHelper> m_avoidHelper;
    engine::Shared<SceneMap::NavMeshPathEx> m_NavMeshPathEx;
    engine::Handle<Loaders::AssetRefGameObjectLoaderMono> mAssetLoader;
    engine::Handle<IEntityWorld> mEntityWorld;
    /// Keeps the region and turns it to the creature.
    void KeepAlarm(engine::Handle<GameEffects::EffectObjectBase> region);
    engine::Handle<GameEffects::EffectObjectBase> mAlarmRegion;
    CreaturePtr _mWeakPtr;

    /// Creatures by lookup id, one table for the process.
    static GameCore::ObjectLookup& sLookup();
    /// The one list the buff queries for the scripts fill, emptied at the start of each.
    static std::vector<std::int32_t>& s_bufferRetForScript();
};

/// The registry of walking creatures and the movement report shared by all kinds.
class EntityUtils {
public:
    /// The main player and its pet report; other kinds send nothing. `stopMove` is not used.
    static void SendMoveToServer(Creature& c, engine::Vector3 src, engine::Vector3 target, bool stopMove);
    /// By the creature's weak handle, so that a walker recycled since is not stopped in its next life.
    static void RegWalker(Creature& cc);
    static void UnRegWalker(Creature& cc);
    /// Walks a copy: every walker still in the life it registered in hears eObstacleChange and stops, in the
    /// order registered; then the set is emptied.
    static void StopWalkers();

private:
    /// In the order registered, each life once.
    static std::vector<CreaturePtr>& sWalkingCreatures();
};

}  // namespace GameLogic
