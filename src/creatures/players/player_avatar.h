#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "creatures/players/avatar.h"
#include "effects/mapevents/map_event_owner.h"
#include "engine/scene/frame/routine.h"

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
    /// Attacks a second.
    float AttackSpeed() const override;
    /// The whole 64-bit values.
    std::uint64_t HP() const override;
    std::uint64_t MAXHP() const override;
    std::uint32_t MP() const override;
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
    void Relocate() override;
    /// Not while turning is forbidden.
    void ChangeDir(std::int32_t dir, bool now) override;
    void OnStateChange(std::uint32_t new_value, std::uint32_t old_value) override;

    // Attribute changes.
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override;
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
    void SetAutoPickupSetting(const std::string& key, int value);
    /// The next region check reports the region again.
    void DirtyRegionDate() { ForgetRegion(); }

    bool SwitchingWeapon() const { return mSwitchingWeapon; }
    void SetSwitchingWeapon(bool value) { mSwitchingWeapon = value; }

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

    engine::Handle<ActorSystem::ActorFormation> m_actorFormation;
    engine::Handle<engine::Node> DirectionArrow;
    bool mSwitchingWeapon = false;
    engine::RoutineHandle m_attrTextRoutine;
    std::deque<std::string> m_flowAttrQueue;
    std::vector<engine::Vector3> mGuideLinePoints;
};

}  // namespace GameLogic
