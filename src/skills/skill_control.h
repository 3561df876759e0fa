#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/models/game_state_listener.h"
#include "config/models/skill_usage.h"
#include "core/lifetime/singleton.h"
#include "entity/collider/actor_easy_collider_2d.h"

namespace Framework {
class EntityLookup;
}

namespace ConfigData {
struct skillaction;
enum class SkillTargeType;
}  // namespace ConfigData

namespace GameEffects {
class EffectAlarmRegion;
}

namespace GameLogic {
class Creature;
}

namespace Messages {
struct IsPlayerCastSkillOK;
struct PetUseSkillRequest;
struct PlayerCastSkillRet;
struct UseSkill;
struct EntityCastSkill;
struct EntityCastSkillActionResult;
struct EntityCastSkillActionStart;
struct EntityStartSing;
struct EntityStopSing;
struct SkillDamage;
struct SkillText;
}  // namespace Messages

namespace GameState {

/// The player's skill use: whether a skill may be cast now, the request to the server for the main player
/// and its pet, and what the server answers about the main player's own requests and casts. The server
/// decides every outcome. Main thread only.
class SkillControl final : public GameCore::Singleton<SkillControl>,
                           public IGameStateListener,
                           public GameLogic::SkillControl {
public:
    /// The server's answer to a skill request; each name is also the language key of its warning.
    enum eUseSkillRet : std::uint16_t {
        usErrSucc = 0,
        usErrCd = 1,
        usErrSkillPassive = 2,
        usErrCheckBuff = 3,
        usErrSelectTarget = 4,
        usErrCantAttackTarget = 5,
        usErrAreaCant = 6,
        usErrCantMove = 7,
        usErrNoTarget = 8,
        usErrCantUse = 9,
        usErrTooFar = 10,
        usErrMainAction = 11,
        usErrMainActionTarget = 12,
        usErrOther = 13,
    };
    /// The name of a result, or "usErrOther" for one the server should not send.
    static std::string_view ResultName(std::uint16_t result);

    // Warning keys of the language table, raised by the creatures' own checks.
    static constexpr std::string_view skillUse_NoHP = "skillUse_NoHP";
    static constexpr std::string_view skillUse_NoMP = "skillUse_NoMP";
    static constexpr std::string_view skillUse_CoolDown = "skillUse_CoolDown";
    static constexpr std::string_view skillUse_Disabled = "skillUse_Disabled";
    static constexpr std::string_view skillUse_SwitchWeapon = "skillUse_SwitchWeapon";
    static constexpr std::string_view skillUse_Dead = "skillUse_Dead";
    static constexpr std::string_view skillUse_BlockByPrevious = "skillUse_BlockByPrevious";
    static constexpr std::string_view skillUse_cantUse = "skillUse_cantUse";
    static constexpr std::string_view skillUse_cantMove = "skillUse_cantMove";
    /// Centimetres on the wire to metres.
    static constexpr float TOMETER = 0.01f;
    /// Seconds added to the common cool-down after a refused request.
    static constexpr float kRefusedCommonCDOffset = 0.5f;
    /// The floating-text kind of a skill's name on success.
    static constexpr int kSkillSpriteTextKind = 200;
    static constexpr int TYPE_MAIN_PLAYER = 20;
    static constexpr int TYPE_PLAYER_PET = 21;

    void StartupApplication() override;
    void LeaveGameState() override;

    // Skill use. `usingAIManager` is the player AI machine in which a dash or chase starts, -1 the running
    // one; target points are metres, -1 for none.
    /// The cool-down in seconds that started, or 0 when the skill was not used.
    static float PlayerUseSkill(GameLogic::Creature& creature, int skillID, int skllLevel, float cdtime,
                                const Framework::EntityLookup& lookup, int usingAIManager,
                                std::int64_t targetHandle, bool logError, float targetX, float targetZ);
    static bool PlayerUseSkillSlot(const GameLogic::SkillUsage& skill, GameLogic::Creature& player);
    static void ScheduleUseSkillSlot(const engine::Shared<GameLogic::SkillUsage>& skill,
                                     GameLogic::Creature& player);
    /// `skillID` 0 and `cdtime` -1 when the player has no usable normal attack.
    static bool PlayerUseNormalAttackSlot(GameLogic::Creature& player, int usingAIManager, int& skillID,
                                          float& cdtime);
    static void StopCreatureSkill(GameLogic::Creature* creatrue, int ID);
    /// A projectile's hit is the server's to judge: nothing is sent.
    static void Req_FlyHit(std::int64_t srcHandle, GameLogic::Creature* cc, std::uint32_t SkillID);

    // Sending. Points are metres; a negative target x stands for no point.
    /// The main player's request is 5/2, its pet's 34/15; other creatures send nothing.
    static void SendUseSkillServer(int SkillID, int SkillActionID, GameLogic::Creature& creature,
                                   std::int64_t TargetHandle, float TargetPointX, float TargetPointZ,
                                   bool IsMoving, float MoveX, float MoveZ, int moveType,
                                   const std::vector<GameLogic::CollideInfo>& Targets);
    /// The main player's request as it goes on the wire; at most 255 hits, the first ones.
    static Messages::UseSkill MakePlayerRequest(int SkillID, const GameLogic::Creature& creature,
                                                std::int64_t TargetHandle, float TargetPointX,
                                                float TargetPointZ, bool IsMoving, float MoveX, float MoveZ,
                                                int moveType,
                                                const std::vector<GameLogic::CollideInfo>& Targets);
    static Messages::PetUseSkillRequest MakePetRequest(int SkillID, const GameLogic::Creature& pet,
                                                       std::int64_t TargetHandle, float TargetPointX,
                                                       float TargetPointZ, bool IsMoving, float MoveX,
                                                       float MoveZ,
                                                       const std::vector<GameLogic::CollideInfo>& Targets);

    // Answers about the main player.
    void Recv_IsPlayerCastSkillOK(const Messages::IsPlayerCastSkillOK& message);
    void Recv_PlayerCastSkillRet(const Messages::PlayerCastSkillRet& message);

    // What other creatures do with skills, and every creature's numbers and notices. Skill messages are
    // ignored while the map sleeps, each handler as far as it says.
    void Recv_EntityCastSkill_ActionResult(const Messages::EntityCastSkillActionResult& message);
    void Recv_EntityCastSkill_ActionStart(const Messages::EntityCastSkillActionStart& message);
    void Recv_EntityStartSing(const Messages::EntityStartSing& message);
    void Recv_EntityStopSing(const Messages::EntityStopSing& message);
    void Recv_EntityCastSkill(const Messages::EntityCastSkill& message);
    void Recv_SkillText(const Messages::SkillText& message);
    void Recv_SkillDamage(const Messages::SkillDamage& message);
    /// Shows an action's start: its warning area and its effects, once per listed delay. The point is in
    /// centimetres; `lookup` finds the creatures and schedules the delayed plays.
    static void RUN_EntityCastSkill_ActionStart_ClientDelay(std::int64_t srchandle, int skillid, int actionid,
                                                            int sx, int sz, int dir,
                                                            Framework::EntityLookup& lookup);

    /// The kinds of creature, besides the main player, whose damage numbers float.
    static std::vector<int>& ShowDamgeTypeList();
    static bool AddShowDamegeType(int AddType);
    /// False when the kind was not in the list.
    static bool RemoveShowDamgeType(int AddType);

    // Ground warnings; `dir` is a yaw in degrees.
    /// From a warning-area list: [placement, life in ms, shape, size, size]. None for an empty list or an
    /// unknown shape.
    static engine::Handle<GameEffects::EffectAlarmRegion> CreateAlarmRegion(
        const std::vector<int>& alarmRegion, engine::Vector3 basePos, float dir, int targetTeam);
    /// Shaped like the action's own range, for `nlife` milliseconds; none without an action.
    static engine::Handle<GameEffects::EffectAlarmRegion> CreateAlarmRegion(
        const ConfigData::skillaction* skillaction, int nlife, engine::Vector3 basePos, float dir,
        int targetTeam);

    // Effects.
    static void PreLoadSkillEffects(int skillID);
    static void SetSkillEffectCache(int skillID, bool marker);

private:
    static void OnPlayerSkillUseError(int skillId);
    /// Hands the out-of-range player to a dash or a chase; true when the skill is not to be cast now.
    static bool OnTargetOutOfRange(GameLogic::Creature& creature, int skillID,
                                   ConfigData::SkillTargeType needTarget, int usingAIManager);
    static bool StartChase(GameLogic::Creature& creature, int skillID, int usingAIManager);
};

}  // namespace GameState
