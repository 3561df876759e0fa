#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/commands/tail_command.h"
#include "creatures/players/avatar.h"
#include "effects/mapevents/map_event_owner.h"
#include "engine/scene/frame/routine.h"
#include "entity/collider/actor_easy_collider_2d.h"

namespace NetWorkUnit {
class monster_attr;
}

namespace ActorSystem {
class ActorFormation;
struct FormationUnit;
}  // namespace ActorSystem

namespace GameLogic {

/// Whether the AI stays on the target it chose.
enum class eAILockMode : std::int32_t {
    UNLOCK = 0,
    LOCK = 1,
};

/// The creature of the player who runs the client, one at a time: the follower formation, the joystick arrow,
/// the deferred walk, the audio position, the warnings when a skill cannot be used, floating texts of
/// attribute changes, the guide line and the camera focus.
class PlayerAvatar : public Avatar, public GameEffects::IMapEventOwner {
public:
    static constexpr int kIdleBehavior = 3001;
    static constexpr int kWalkCommandId = 105;
    static constexpr int kWalkAnimation = 1;
    static constexpr int kGuideLineEffect = 3761;
    static constexpr int kDustSlot = 1005;
    static constexpr int kDustEffect = 10;

    static void Describe(engine::Type<PlayerAvatar>& type);

    /// The main player now standing, or none.
    static engine::Handle<PlayerAvatar> Current();
    /// The main player's pet's record, kept for the portrait and the scripts.
    static engine::Shared<NetWorkUnit::monster_attr>& petAttr();
    /// Seconds; a setting of the options.
    static inline float StateEffectFlashColor_PlayerInterval = 0.5f;

    PlayerAvatar();

    // Reads.
    bool IsNetworkStateKickable() const override;
    bool IsNetworkStateHitReact() const override;
    bool IsNetworkStateBattle() const override;
    bool LastSkillIsAttack() const override;
    /// A skill may follow a normal attack at once.
    bool CheckCommonCD(int NextSkillID) const;
    /// -1 without a skill module.
    int GetAwakeEnterSkillId() const;
    bool IsCastMovingSkill() const;
    engine::Vector3 GetCameraFocusPosition() const override;

    // The ground under its feet.
    std::optional<engine::Vector3> FootPosition() const override;
    int FootstepModelId() const override;
    bool IsMainPlayer() const override { return true; }

    // Spawn steps.
    void InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) override;
    void InitProperty() override;
    void InitVisible() override;
    void InitAIProperty() override;
    void InitShadow(std::int32_t shadowType) override;
    void SetupShadow() override;
    /// Not while turning is forbidden.
    void ChangeDir(std::int32_t dir, bool now) override;
    void OnStateChange(std::uint32_t new_value, std::uint32_t old_value) override;

    // Attribute changes.
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override;
    void AddIntReactionSlots(IntSlotSet& slots) const override;
    bool UIntAttrChangeHandler(int key, std::uint32_t old_value) override;
    void OnIntChange(int key, std::int32_t new_value, std::int32_t old_value) override;
    void OnUIntChange(int key, std::uint32_t new_value, std::uint32_t old_value) override;
    void OnLongChange(int key, std::int64_t new_value, std::int64_t old_value) override;
    void OnUlongChange(int key, std::uint64_t new_value, std::uint64_t old_value) override;
    /// The texts that wait to be shown, the oldest first.
    const std::deque<std::string>& FlowAttrQueue() const { return m_flowAttrQueue; }

    // Commands.
    /// Dropped while a story plays, and, but for a teleport, while teleported.
    void RunCommand(engine::Shared<Command> command) override;
    bool RunWalkCommand(engine::Vector3 target, int animatorID) override;
    void StartMoveTween(engine::Vector3 target, engine::Ease easeFunc, float moveSpeed,
                        bool isOnGround) override;
    void StopMoveCommand(bool restoreIdle) override;
    void OnMoveCommandStop(std::int32_t type, std::int32_t next_type) override;
    void OnMoveCommandEnd(std::int32_t type) override;
    bool CommandIdle() override;
    bool CommandDead(float kick, bool dispear, std::int64_t killer) override;
    /// Says why through the warning event when the player cannot cast.
    bool CommandCondition() override;
    bool CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                      float targetX, float targetZ) override;
    bool CommandSwitchWeapon() override { return true; }
    void HandleCollectionState(std::uint32_t curState, std::uint32_t oldState) override;
    void OnCommandTeleportComplete() override;
    void EnableTrain(bool train) override;
    void WalkAnimation(bool start);
    void DebugStopMove();

    // The formation, the arrow and the guide line.
    const std::vector<ActorSystem::FormationUnit>& CapturePosition(engine::Vector3 target);
    engine::Handle<ActorSystem::ActorFormation> actorFormation() const { return m_actorFormation; }
    /// Hidden during a story whatever `flag` says.
    void ShowDirectionArrow(bool flag);
    /// Markers `gap` metres apart along the path on the ground, raised by `height`; none for a gap of 0 or
    /// less.
    void ShowGuideLine(const std::vector<engine::Vector3>& path, float gap, float height);
    const std::vector<engine::Vector3>& GuideLinePoints() const { return mGuideLinePoints; }
    void SetAutoPickupSetting(std::int32_t key, bool value);
    /// The next region check reports the region again.
    void DirtyRegionDate() { ForgetRegion(); }

    /// A walk that a running skill refused, made once the player is free and the AI runs no machine.
    void SetTailCommand(const TailCommand& command) { mTailCommand = command; }
    /// None forgets the kept request.
    void SetTailCommandOrNone(const std::optional<TailCommand>& command) { mTailCommand = command; }
    const std::optional<TailCommand>& TailCommandOf() const { return mTailCommand; }

    bool SwitchingWeapon() const { return mSwitchingWeapon; }
    void SetSwitchingWeapon(bool value) { mSwitchingWeapon = value; }

    // The AI machines: 0 casts a chosen skill, 1 repeats the normal attack, 2 is the hook mode.
    /// Builds the three machines once; none is selected.
    void InitAIState() override;
    bool StartAI(const engine::OptionalText& name, int index) override;
    /// Switches to machine `machineid` even when it is current, none below 0, and starts `statename`, else
    /// `errorstate`; with `forceUpdate` the machine runs once at once. 2 when the state did not start and
    /// there is no error state, 1 when there is no such machine, else 0.
    std::int32_t StartAIModule(int machineid, const engine::OptionalText& statename, bool forceUpdate,
                               const engine::OptionalText& errorstate);
    /// Stops whatever machine runs, without telling the scripts.
    void StopAIModule();
    /// Attack-only mode, and the normal-attack machine unless the hook mode goes on. The current machine's
    /// index: 2 says that the hook mode goes on.
    std::int32_t StartNormalAttack();
    /// The normal-attack machine ends after the attack under way.
    void StopNormalAttack();
    bool AIUseAttackOnly() const { return mAIUseAttackOnly; }
    void SetAIUseAttackOnly(bool value) { mAIUseAttackOnly = value; }
    /// An eAILockMode.
    std::int32_t AILockMode() const { return static_cast<std::int32_t>(mAILockMode); }
    void SetAILockMode(std::int32_t value) { mAILockMode = static_cast<eAILockMode>(value); }
    /// The usage of the skill queued for the AI; none once older than the schedule's life, which also
    /// forgets it.
    engine::Shared<SkillUsage> ScheduledSkill();
    /// None forgets the queued skill.
    void SetScheduledSkill(const engine::Shared<SkillUsage>& skill);

    // Targets.
    using EntityFilter = std::function<bool(const Creature*)>;
    /// Drops a preferred target that died, became unselectable or lies farther than AutoDeselectEnemyRange.
    Creature* GetPreferredTarget();
    /// None clears it.
    void SetPreferredTarget(const Creature* creature);
    /// Also forgets the last attacked creature when the target changes from it, moves the selection ring
    /// and, with `postMessage`, tells the scripts.
    void SetCurrentTargetPtr(const CreaturePtr& value, bool postMessage) override;
    /// The entities of the camps in `typo` within AutoSelectEnemyRange, the current target first, then the
    /// nearest: the first (or a random one) becomes the result, or the first that `filter` accepts. With
    /// `settarget` the pick becomes the current target. Without a hit the current target is cleared.
    Creature* DetectSceneObjectInRange(std::uint32_t typo, bool random, bool settarget,
                                       const EntityFilter& filter);
    /// The handle of DetectSceneObjectInRange's result, 0 for none.
    std::int64_t DetectEntityInRange(std::uint32_t typo, bool random, bool settarget,
                                     const EntityFilter& filter);
    /// The same in a rectangle reaching forward from the player; metres, 0 for AutoSelectEnemyRange.
    Creature* DetectSceneObjectInRect(std::uint32_t typo, float width, float height, bool random,
                                      bool settarget);
    /// A monster of boss type or above.
    static bool MonsterBossFilter(const Creature* creature);
    /// A target around the player, preferring bosses for `typo` 0; 0 without searching while the player is
    /// busy, the AI runs, the player fights or a preferred target stands.
    std::int64_t SelectRandomTarget(bool random, std::uint32_t typo);
    /// Another target than the preferred one, ahead first, then around; it becomes the preferred target.
    std::int64_t ChangeTargetRandomly(bool random, float width, float height, std::uint32_t typo);
    /// The enemy after the current target among at most `targetMaxCount` within AverageAwareRange, ordered
    /// by `sortType`; it becomes the current and preferred target, locked.
    bool TargetNextEnemy(int targetMaxCount, int sortType);
    /// The first attackable enemy within AverageAwareRange, the current target first, becomes the target.
    bool AwareEnemyInRange();
    /// The entity id of the first entity, in the registry's order, whose 2D flags share a bit with
    /// `collider2DFlag` and that stands less than `radius` metres away on the ground; 0 for none. A radius of
    /// 0 or less is taken off AverageAwareRange.
    std::int32_t HasEnemyInRange(std::int32_t collider2DFlag, float radius, bool checkSelectable);
    /// The same among the entities of the given ids only.
    std::int32_t HasSpecifiedEntityInRange(std::int32_t collider2DFlag,
                                           const std::vector<std::int32_t>& entityIds, float radius,
                                           bool checkSelectable);
    /// No current target, told to the scripts, and no preferred one.
    void ClearTargetAll();
    /// The creature of `handle` as the current target, and as the preferred one when there is one; 0 or an
    /// unknown handle clears the current target.
    void SetTargetAll(std::int64_t handle, bool postMessage);
    /// The camp and the 2D flags; no selection look.
    void SetCampValue(std::uint32_t value) override;
    /// Another player in a safe region is never an enemy, and always a friend.
    bool IsEnemy(const SceneObject& other) const override;
    bool IsFriendly(const SceneObject& other) const override;
    /// The camps of the monsters by stand point, against the player's.
    void InitMonsterCamp();

    bool ShowGotoMarker = true;
    std::int32_t mScheduledSkill = -1;
    float mScheduledSkillSetTime = 0;
    std::int32_t AIConfigID = -1;
    std::int64_t LastAttackedTargetHandle = 0;
    bool StopCheckEntityInRangeWhenAIRunning = true;
    /// The camps that target searches look for by default.
    std::uint32_t CheckEntityInRangeTypo = 0;
    float AverageAwareRange = 0;
    bool mAIUseAttackOnly = false;
    float AutoSelectEnemyRange = 0;
    float AutoDeselectEnemyRange = 0;
    eAILockMode mAILockMode = eAILockMode::UNLOCK;
    /// Empty for none.
    CreaturePtr _mPreferredTarget;
    std::optional<TailCommand> mTailCommand;

protected:
    void DidWake() override;
    void FrameStep() override;
    void OnDestroy() override;

private:
    /// Queues the text of a changed attribute that the attribute table describes.
    void QueueAttrText(int key, std::int64_t new_value, std::int64_t change);
    void StartAttrTextRoutine();
    engine::Routine AttrTextRoutine();
    void SendWarning(std::string_view key) const;
    /// The camp that the record's PK mode gives the main player, applied.
    void ApplyPKModeCamp();
    void UpdateAudioPosition();
    /// The hits of a search, `mTempTargets` cleared first.
    Creature* PickHit(bool random, bool settarget, const EntityFilter& filter);
    std::int32_t FirstEntityInRange(std::int32_t collider2DFlag, float radius, bool checkSelectable,
                                    const std::vector<std::int32_t>* entityIds);

    engine::Handle<ActorSystem::ActorFormation> m_actorFormation;
    engine::Handle<engine::Node> DirectionArrow;
    bool mSwitchingWeapon = false;
    engine::RoutineHandle m_attrTextRoutine;
    std::deque<std::string> m_flowAttrQueue;
    std::vector<engine::Vector3> mGuideLinePoints;
    std::vector<CollideInfo> mTempTargets;
    std::vector<CollideInfo> mTargets;
};

}  // namespace GameLogic
